/*
 * Lays views out in one row or one column and moves the frame's active view among them.
 * CreateStatic has to come first: it fixes the number of slots, and CreateView then fills them in
 * whatever order the caller likes. A slot holds a guarded pointer that turns null when its widget
 * is destroyed, so slot numbers and the splitter's own widget positions can differ.
 */
#include "splitterwnd.h"

#include "mdichildwnd.h"
#include "view.h"

#include <QMdiSubWindow>

CSplitterWnd::CSplitterWnd(QWidget* pParent)
    : QSplitter(pParent)
{
    setChildrenCollapsible(false);
}

CSplitterWnd::~CSplitterWnd() = default;

bool CSplitterWnd::CreateStatic(QWidget* pParentWnd, int nRows, int nCols)
{
    // A nonzero row count means the layout is already fixed, so a second call fails and changes
    // nothing.
    if (m_nRows != 0 || nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1))
        return false;
    m_nRows = nRows;
    m_nCols = nCols;
    m_panes.assign(static_cast<std::size_t>(nRows) * static_cast<std::size_t>(nCols), nullptr);
    m_initialSizes.assign(m_panes.size(), 0);
    setOrientation(nRows > 1 ? Qt::Vertical : Qt::Horizontal);

    if (auto* pFrame = qobject_cast<QMdiSubWindow*>(pParentWnd))
        pFrame->setWidget(this);
    else if (pParentWnd)
        setParent(pParentWnd);
    return true;
}

// Gives -1 outside the layout, and so for every position before CreateStatic, while both counts
// are 0.
int CSplitterWnd::IndexOf(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return -1;
    return row * m_nCols + col;
}

bool CSplitterWnd::CreateView(
    int row, int col, const ViewFactory& factory, QSize sizeInit, CCreateContext* pContext)
{
    const int nIndex = IndexOf(row, col);
    if (nIndex < 0 || m_panes[static_cast<std::size_t>(nIndex)])
        return false;
    CView* pView = ::CreateView(factory, this, pContext);
    if (!pView)
        return false;

    // Panes may be made in any order; each goes after those before it.
    int nPosition = 0;
    // Counts the live panes before this slot: with slots 0 and 2 filled, slot 1 goes in at
    // position 1, between them.
    for (int i = 0; i < nIndex; ++i) {
        if (m_panes[static_cast<std::size_t>(i)])
            ++nPosition;
    }
    insertWidget(nPosition, pView->GetWidget());
    m_panes[static_cast<std::size_t>(nIndex)] = pView->GetWidget();
    m_initialSizes[static_cast<std::size_t>(nIndex)]
        = orientation() == Qt::Horizontal ? sizeInit.width() : sizeInit.height();

    // Extra room always goes to the last pane, so the others keep their sizes.
    QList<int> sizes;
    // The length of sizes so far is the pane's position in the splitter, as empty slots add
    // nothing. Setting all sizes again also undoes any dragging done before this pane was made.
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i]) {
            setStretchFactor(static_cast<int>(sizes.size()), 0);
            sizes.append(m_initialSizes[i]);
        }
    }
    setStretchFactor(static_cast<int>(sizes.size()) - 1, 1);
    setSizes(sizes);
    return true;
}

int CSplitterWnd::GetPaneCount() const
{
    int nCount = 0;
    for (const QPointer<QWidget>& pPane : m_panes) {
        if (pPane)
            ++nCount;
    }
    return nCount;
}

CView* CSplitterWnd::GetPane(int row, int col) const
{
    const int nIndex = IndexOf(row, col);
    if (nIndex < 0)
        return nullptr;
    QWidget* pWidget = m_panes[static_cast<std::size_t>(nIndex)];
    return pWidget ? dynamic_cast<CView*>(pWidget) : nullptr;
}

// Steps through the live panes in slot order. With three panes, going back from 0 gives (0 + 2) %
// 3 = 2; adding nCount - 1 avoids a negative remainder. When none of them is active, it starts at
// the first, or at the last when going back.
void CSplitterWnd::ActivateNext(bool bPrev)
{
    std::vector<CView*> panes;
    for (const QPointer<QWidget>& pPane : m_panes) {
        if (auto* pView = pPane ? dynamic_cast<CView*>(pPane.data()) : nullptr)
            panes.push_back(pView);
    }
    // The panes' frame is this splitter's frame.
    CMDIChildWnd* pFrame = panes.empty() ? nullptr : panes.front()->GetParentFrame();
    if (!pFrame)
        return;

    const auto nCount = static_cast<int>(panes.size());
    int nCurrent = -1;
    for (int i = 0; i < nCount; ++i) {
        if (panes[static_cast<std::size_t>(i)] == pFrame->GetActiveView())
            nCurrent = i;
    }
    int nNext = 0;
    if (nCurrent >= 0)
        nNext = (nCurrent + (bPrev ? nCount - 1 : 1)) % nCount;
    else if (bPrev)
        nNext = nCount - 1;
    pFrame->SetActiveView(panes[static_cast<std::size_t>(nNext)], true);
}
