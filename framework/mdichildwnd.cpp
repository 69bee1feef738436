#include "mdichildwnd.h"

#include "cmdui.h"
#include "commandids.h"
#include "document.h"
#include "mdiframewnd.h"
#include "view.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QTimer>

CMDIChildWnd::CMDIChildWnd(QWidget* pParent)
    : QMdiSubWindow(pParent)
{
    // Ctrl+W is File > Close's, which the menu shows; a second owner of the
    // key would make it do nothing. The window keeps Ctrl+F4.
    if (QMenu* pMenu = systemMenu()) {
        const QKeySequence closeKey(Qt::CTRL | Qt::Key_W);
        for (QAction* pAction : pMenu->actions()) {
            QList<QKeySequence> keys = pAction->shortcuts();
            if (keys.removeAll(closeKey) > 0)
                pAction->setShortcuts(keys);
        }
    }
}

CMDIChildWnd::~CMDIChildWnd() = default;

const CCommandMap* CMDIChildWnd::GetCommandMap() const
{
    static const CCommandMap map(CCmdTarget::GetCommandMap(),
        {
            OnCommand(ID_FILE_PRINT, &CMDIChildWnd::OnFilePrint, &CMDIChildWnd::OnUpdateFilePrint),
        });
    return &map;
}

CView* CMDIChildWnd::PrintingView() const
{
    for (CView* pView : GetViews()) {
        CCmdUI state(ID_FILE_PRINT);
        if (pView->OnCmdMsg(ID_FILE_PRINT, &state) && state.m_bEnabled)
            return pView;
    }
    return nullptr;
}

void CMDIChildWnd::OnFilePrint()
{
    if (CView* pView = PrintingView())
        pView->OnCmdMsg(ID_FILE_PRINT, nullptr);
}

void CMDIChildWnd::OnUpdateFilePrint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(PrintingView() != nullptr);
}

bool CMDIChildWnd::LoadFrame(CCreateContext* pContext)
{
    return OnCreateClient(pContext);
}

bool CMDIChildWnd::OnCreateClient(CCreateContext* pContext)
{
    CView* pView = pContext ? CreateView(pContext->m_pNewViewClass, this, pContext) : nullptr;
    if (!pView)
        return false;
    setWidget(pView->GetWidget());
    return true;
}

CView* CMDIChildWnd::GetActiveView() const
{
    // A view being destroyed no longer casts to CView, so it is never handed out.
    return m_pActiveView ? dynamic_cast<CView*>(m_pActiveView.data()) : nullptr;
}

void CMDIChildWnd::SetActiveView(CView* pView, bool bNotify)
{
    QWidget* pWidget = pView ? pView->GetWidget() : nullptr;
    const bool bChanged = m_pActiveView != pWidget;
    m_pActiveView = pWidget;
    if (bNotify && pWidget)
        pWidget->setFocus(Qt::OtherFocusReason);
    if (bChanged) {
        // The route starts at the active view.
        CmdUIChanged();
        if (CMDIFrameWnd* pMainFrame = GetMDIFrame())
            pMainFrame->OnMessageTextChanged();
    }
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    if (CView* pView = GetActiveView())
        return pView->GetDocument();
    for (CView* pView : GetViews()) {
        if (pView->GetDocument())
            return pView->GetDocument();
    }
    return nullptr;
}

std::vector<CView*> CMDIChildWnd::GetViews() const
{
    std::vector<CView*> views;
    for (QWidget* pChild : findChildren<QWidget*>()) {
        if (auto* pView = dynamic_cast<CView*>(pChild))
            views.push_back(pView);
    }
    return views;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    for (QWidget* pParent = parentWidget(); pParent; pParent = pParent->parentWidget()) {
        if (auto* pFrame = qobject_cast<CMDIFrameWnd*>(pParent))
            return pFrame;
    }
    return nullptr;
}

void CMDIChildWnd::InitialUpdateFrame(CDocument*, bool bMakeVisible)
{
    const std::vector<CView*> views = GetViews();
    if (!GetActiveView() && !views.empty())
        SetActiveView(views.front(), false);
    for (CView* pView : views)
        pView->OnInitialUpdate();
    if (bMakeVisible)
        ActivateFrame();
    OnUpdateFrameTitle();
    CmdUIChanged();
}

void CMDIChildWnd::ActivateFrame()
{
    if (!m_bShownBefore) {
        // A new window fills the area from where it opens: the first all of
        // it, the next ones a step down and right each, so none hides another's title.
        m_bShownBefore = true;
        if (QMdiArea* pArea = mdiArea()) {
            const QSize area = pArea->viewport()->size();
            resize((area * 3 / 4).expandedTo(sizeHint()));
            const QPoint pos = CascadePosition(*pArea);
            move(pos);
            resize((area - QSize(pos.x(), pos.y())).expandedTo(size()));
        }
    }
    // A minimized window comes back as it was before, so bringing it
    // forward is something the user sees.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    if (QMdiArea* pArea = mdiArea())
        pArea->setActiveSubWindow(this);
    // Activation restores the focus to whichever pane had it; the active view wins.
    if (CView* pView = GetActiveView())
        pView->GetWidget()->setFocus(Qt::OtherFocusReason);
}

// New windows step down and right by a title bar from the last one, and
// start again at the corner when the next step would leave the area, so no
// new window opens half outside the view.
QPoint CMDIChildWnd::CascadePosition(const QMdiArea& area) const
{
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QSize room = area.viewport()->size() - size();
    int others = 0;
    for (QMdiSubWindow* pWindow : area.subWindowList())
        others += pWindow != this && pWindow->isVisible();
    const int stepsThatFit = step > 0 ? std::max(1, std::min(room.width(), room.height()) / step + 1) : 1;
    const int offset = (others % stepsThatFit) * step;
    return QPoint(offset, offset);
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    if (CDocument* pDoc = GetActiveDocument()) {
        setWindowTitle(pDoc->GetWindowTitle() + QStringLiteral("[*]"));
        setWindowModified(pDoc->IsModified());
    }
    if (CMDIFrameWnd* pMainFrame = GetMDIFrame())
        pMainFrame->OnUpdateFrameTitle();
}

void CMDIChildWnd::closeEvent(QCloseEvent* pEvent)
{
    // The question and the destruction run once the close event is over:
    // a window must not delete itself while Qt is still delivering to it.
    pEvent->ignore();
    QTimer::singleShot(0, this, &CMDIChildWnd::OnClose);
}

void CMDIChildWnd::OnClose()
{
    CDocument* pDoc = GetActiveDocument();
    if (!pDoc) {
        DestroyWindow();
        return;
    }
    if (!pDoc->CanCloseFrame(this))
        return;
    const std::vector<CMDIChildWnd*> frames = pDoc->GetFrames();
    if (frames.size() <= 1)
        pDoc->OnCloseDocument();
    else
        DestroyWindow();
}

void CMDIChildWnd::DestroyWindow()
{
    // The user goes back to the window used before this one; left to itself
    // the area would take the next one in the order they were made.
    if (QMdiArea* pArea = mdiArea(); pArea && pArea->currentSubWindow() == this) {
        const QList<QMdiSubWindow*> history = pArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); it != history.rend(); ++it) {
            if (auto* pFrame = qobject_cast<CMDIChildWnd*>(*it);
                pFrame && pFrame != this && !pFrame->isHidden()) {
                pFrame->ActivateFrame();
                break;
            }
        }
    }
    // Told first: the frame listens to this window only while it is on the route.
    CmdUIChanged();
    delete this;
}
