#pragma once

// Counts the paint events a widget gets, so that a step can show that it
// was painted by the event loop, as a user sees it, rather than forcing a
// paint of its own: a forced paint comes before the view lays out its
// items, and the view is then painted again. The tests and the benchmarks
// both count with it.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <utility>

class CPaintCount : public QObject
{
public:
    CPaintCount() = default;
    explicit CPaintCount(QWidget* pWidget) { Watch(pWidget); }
    ~CPaintCount() override
    {
        if (m_pWidget)
            m_pWidget->removeEventFilter(this);
    }
    CPaintCount(const CPaintCount&) = delete;
    CPaintCount& operator=(const CPaintCount&) = delete;

    void Watch(QWidget* pWidget)
    {
        if (m_pWidget)
            m_pWidget->removeEventFilter(this);
        m_pWidget = pWidget;
        m_nPaints = 0;
        pWidget->installEventFilter(this);
    }
    int Count() const { return m_nPaints; }
    // The paints since the last call.
    int Take() { return std::exchange(m_nPaints, 0); }

protected:
    bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }

private:
    QPointer<QWidget> m_pWidget;
    int m_nPaints = 0;
};
