#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

// Runs the event loop's follow-up work of a step until a pass delivers no
// event: the queued command updates, the paints, the timers they start and
// the deferred deletes. Counts the events through a filter on the
// application, which the constructor installs.
class CProcessIdle : public QObject
{
public:
    CProcessIdle() { QApplication::instance()->installEventFilter(this); }

    void Run()
    {
        for (;;) {
            const long long nBefore = m_nEvents;
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (m_nEvents == nBefore)
                return;
        }
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        ++m_nEvents;
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    long long m_nEvents = 0;
};
