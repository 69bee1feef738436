#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Tells the start-up driver when a window's first paint has finished: after
// the window's first paint event has been handled, a zero timer runs once the
// event loop has drawn everything of that frame (the paint of the top-level
// window and of its children, and the flush); it prints the monotonic clock
// in nanoseconds and ends the program.
class StartupProbe : public QObject
{
public:
    static void watch(QWidget* window) { window->installEventFilter(new StartupProbe(window)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The top-level window paints its whole frame, children included,
        // while it handles its update request.
        const bool bFrame = event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint;
        if (bFrame && watched == parent() && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit StartupProbe(QObject* parent)
        : QObject(parent)
    {
    }
    bool m_seen = false;
};
