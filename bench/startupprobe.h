#pragma once

#include "processstats.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Read as the program's own static objects are made, just before main: what
// came before is loading the program and its libraries.
inline const long long g_nStartupMainNs = MonotonicNs();

// Tells the start-up driver when a window's first paint has finished: after
// the window's first paint event has been handled, a zero timer runs once the
// event loop has drawn everything of that frame (the paint of the top-level
// window and of its children, and the flush); it prints the monotonic clock
// in nanoseconds, the clock when main was about to run, and the resident
// set, and ends the program. With SKYLOOM_STARTUP_GRAB set to a file name
// it saves a picture of the window there first.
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
            QTimer::singleShot(0, this, [this] {
                std::printf("shown %lld\n", MonotonicNs());
                std::printf("main %lld\n", g_nStartupMainNs);
                std::printf("rss %ld\n", ResidentKb());
                std::fflush(stdout);
                // To see that a floor shows what the editor shows.
                if (const QString strGrab = qEnvironmentVariable("SKYLOOM_STARTUP_GRAB"); !strGrab.isEmpty())
                    static_cast<QWidget*>(parent())->grab().save(strGrab);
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
