#include "mdiframewnd.h"

#include "commandids.h"
#include "document.h"
#include "mdichildwnd.h"
#include "view.h"
#include "winapp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// A key or a click that comes before the pending recompute meets the states
// it would have met a moment later: a shortcut of a disabled action would
// do nothing, a disabled button would not take the click.
class CPendingInputFilter : public QObject
{
public:
    explicit CPendingInputFilter(CMDIFrameWnd* pFrame)
        : QObject(pFrame)
        , m_pFrame(pFrame)
    {
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pFrame->UpdateCommandUIIfPending();
            break;
        default:
            break;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    CMDIFrameWnd* m_pFrame;
};

} // namespace

CMDIFrameWnd::CMDIFrameWnd(QWidget* pParent)
    : QMainWindow(pParent)
    , m_pMDIClient(new QMdiArea(this))
    , m_pPendingInputFilter(new CPendingInputFilter(this))
{
    setCentralWidget(m_pMDIClient);
    connect(m_pMDIClient, &QMdiArea::subWindowActivated, this, [this] {
        OnUpdateFrameTitle();
        RequestCommandUIUpdate();
        OnMessageTextChanged();
    });
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &CMDIFrameWnd::OnFocusChanged);
    // The frame is on its own route too.
    connect(GetCmdUINotifier(), &CCmdUINotifier::changed, this, &CMDIFrameWnd::RequestCommandUIUpdate);
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Disconnect early: the children's destruction moves the focus about.
    disconnect(m_focusConnection);
    disconnect(m_pMDIClient, nullptr, this, nullptr);
    for (const QPointer<CCmdUINotifier>& pNotifier : m_listenedNotifiers) {
        if (pNotifier)
            disconnect(pNotifier, nullptr, this, nullptr);
    }
    qApp->removeEventFilter(m_pPendingInputFilter);
}

const CCommandMap* CMDIFrameWnd::GetCommandMap() const
{
    static const CCommandMap map(CCmdTarget::GetCommandMap(),
        {
            OnCommandRange(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd,
                &CMDIFrameWnd::OnUpdateMDIWindowCmd),
            OnCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CMDIFrameWnd::OnBarCheck,
                &CMDIFrameWnd::OnUpdateControlBarMenu),
        });
    return &map;
}

bool CMDIFrameWnd::LoadFrame(int)
{
    if (OnCreate() == -1)
        return false;
    OnUpdateFrameTitle();
    UpdateCommandUI();
    return true;
}

int CMDIFrameWnd::OnCreate()
{
    return 0;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // The current window stays current while a dialog has the activation.
    return qobject_cast<CMDIChildWnd*>(m_pMDIClient->currentSubWindow());
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pFrame)
{
    if (pFrame)
        pFrame->ActivateFrame();
}

CView* CMDIFrameWnd::GetActiveView() const
{
    CMDIChildWnd* pFrame = MDIGetActive();
    return pFrame ? pFrame->GetActiveView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
    CMDIChildWnd* pFrame = MDIGetActive();
    return pFrame ? pFrame->GetActiveDocument() : nullptr;
}

QAction* CMDIFrameWnd::CommandAction(int nID)
{
    if (QAction* pAction = FindCommandAction(nID))
        return pAction;
    auto* pAction = new QAction(this);
    pAction->setData(nID);
    // Part of the window itself, so its shortcut works without a menu or toolbar.
    addAction(pAction);
    connect(pAction, &QAction::triggered, this, [this, nID] { ExecuteCommand(nID); });
    m_actions.emplace(nID, pAction);

    UpdateAction(pAction, nID, GetCommandRoute());
    return pAction;
}

QAction* CMDIFrameWnd::FindCommandAction(int nID) const
{
    const auto it = m_actions.find(nID);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu* CMDIFrameWnd::AddMenu(const QString& strTitle)
{
    QMenu* pMenu = menuBar()->addMenu(strTitle);
    // An update handler may read what tells nobody of its changes; a menu
    // opens seldom enough to ask the whole route once more.
    connect(pMenu, &QMenu::aboutToShow, this, &CMDIFrameWnd::UpdateCommandUI);
    return pMenu;
}

std::vector<CCmdTarget*> CMDIFrameWnd::GetCommandRoute() const
{
    std::vector<CCmdTarget*> route;
    if (CMDIChildWnd* pFrame = MDIGetActive()) {
        if (CView* pView = pFrame->GetActiveView()) {
            route.push_back(pView);
            if (CDocument* pDoc = pView->GetDocument())
                route.push_back(pDoc);
        }
        route.push_back(pFrame);
    }
    route.push_back(const_cast<CMDIFrameWnd*>(this));
    if (CWinApp* pApp = AfxGetApp())
        route.push_back(pApp);
    return route;
}

namespace {

bool RouteAlong(const std::vector<CCmdTarget*>& route, int nID, CCmdUI* pCmdUI)
{
    for (CCmdTarget* pTarget : route) {
        if (pTarget->OnCmdMsg(nID, pCmdUI))
            return true;
    }
    return false;
}

} // namespace

bool CMDIFrameWnd::RouteCommand(int nID, CCmdUI* pCmdUI)
{
    return RouteAlong(GetCommandRoute(), nID, pCmdUI);
}

CCmdUI CMDIFrameWnd::QueryCommandUI(int nID)
{
    CCmdUI cmdUI(nID);
    if (!RouteCommand(nID, &cmdUI))
        cmdUI.Enable(false);
    return cmdUI;
}

bool CMDIFrameWnd::ExecuteCommand(int nID)
{
    bool bDone = false;
    if (QueryCommandUI(nID).m_bEnabled)
        bDone = RouteCommand(nID, nullptr);
    // What the command changed shows at once, and what it told of is
    // covered by this same recompute.
    UpdateCommandUI();
    return bDone;
}

void CMDIFrameWnd::UpdateCommandUI()
{
    if (m_bCommandUIPending) {
        m_bCommandUIPending = false;
        qApp->removeEventFilter(m_pPendingInputFilter);
    }
    // Update handlers do not change the route, so it is taken once for all.
    const std::vector<CCmdTarget*> route = GetCommandRoute();
    ListenAlong(route);
    for (const auto& [nID, pAction] : m_actions)
        UpdateAction(pAction, nID, route);
}

void CMDIFrameWnd::RequestCommandUIUpdate()
{
    if (m_bCommandUIPending)
        return;
    m_bCommandUIPending = true;
    qApp->installEventFilter(m_pPendingInputFilter);
    // Queued, so that a burst of changes costs one recompute, and so that
    // a target that tells of a change while it is being destroyed is off
    // the route by the time the route is taken.
    QMetaObject::invokeMethod(this, &CMDIFrameWnd::UpdateCommandUIIfPending, Qt::QueuedConnection);
}

void CMDIFrameWnd::UpdateCommandUIIfPending()
{
    if (m_bCommandUIPending)
        UpdateCommandUI();
}

void CMDIFrameWnd::ListenAlong(const std::vector<CCmdTarget*>& route)
{
    std::vector<QPointer<CCmdUINotifier>> notifiers;
    for (CCmdTarget* pTarget : route) {
        if (pTarget != this)
            notifiers.emplace_back(pTarget->GetCmdUINotifier());
    }
    // A target destroyed since shows as null, so a new one made in its
    // place is still listened to.
    if (notifiers == m_listenedNotifiers)
        return;
    for (const QPointer<CCmdUINotifier>& pNotifier : m_listenedNotifiers) {
        if (pNotifier)
            disconnect(pNotifier, nullptr, this, nullptr);
    }
    for (const QPointer<CCmdUINotifier>& pNotifier : notifiers)
        connect(pNotifier, &CCmdUINotifier::changed, this, &CMDIFrameWnd::RequestCommandUIUpdate);
    m_listenedNotifiers = std::move(notifiers);
}

void CMDIFrameWnd::UpdateAction(QAction* pAction, int nID, const std::vector<CCmdTarget*>& route)
{
    CCmdUI cmdUI(nID);
    const bool bHandled = RouteAlong(route, nID, &cmdUI);
    ApplyCommandUI(pAction, cmdUI, bHandled);
}

void CMDIFrameWnd::ApplyCommandUI(QAction* pAction, const CCmdUI& cmdUI, bool bHandled)
{
    if (!bHandled) {
        pAction->setEnabled(false);
        if (pAction->isCheckable())
            pAction->setChecked(false);
        return;
    }
    pAction->setEnabled(cmdUI.m_bEnabled);
    if (cmdUI.m_bCheckChanged) {
        pAction->setCheckable(true);
        pAction->setChecked(cmdUI.m_nCheck != 0);
    }
    if (cmdUI.m_bTextChanged)
        pAction->setText(cmdUI.m_strText);
    if (cmdUI.m_bStatusTipChanged) {
        // A prompt this did not put there is the command's own, set with the
        // action, and comes back when the handler gives none.
        const char* const pszApplied = "appliedStatusTip";
        const char* const pszOwn = "ownStatusTip";
        if (pAction->statusTip() != pAction->property(pszApplied).toString())
            pAction->setProperty(pszOwn, pAction->statusTip());
        const QString strTip
            = cmdUI.m_strStatusTip.isEmpty() ? pAction->property(pszOwn).toString() : cmdUI.m_strStatusTip;
        pAction->setStatusTip(strTip);
        pAction->setProperty(pszApplied, strTip);
    }
    if (cmdUI.m_bVisibleChanged)
        pAction->setVisible(cmdUI.m_bVisible);
}

void CMDIFrameWnd::OnFocusChanged(QWidget*, QWidget* pNow)
{
    // A click or a Tab into a pane makes that pane the frame's active view.
    if (!pNow || !m_pMDIClient->isAncestorOf(pNow))
        return;
    CView* pView = CView::FromWidget(pNow);
    CMDIChildWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (pFrame && pFrame->GetActiveView() != pView)
        pFrame->SetActiveView(pView, false);
}

void CMDIFrameWnd::SetTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
    OnUpdateFrameTitle();
}

void CMDIFrameWnd::OnUpdateFrameTitle()
{
    const CDocument* pDoc = GetActiveDocument();
    // The active document's unsaved changes show here as in its own window.
    m_strShownTitle = pDoc
        ? m_strTitle + QStringLiteral(" - ") + pDoc->GetWindowTitle() + QStringLiteral("[*]")
        : m_strTitle;
    setWindowTitle(m_strShownTitle);
    setWindowModified(pDoc && pDoc->IsModified());
}

void CMDIFrameWnd::changeEvent(QEvent* pEvent)
{
    // A maximized document window puts its buttons in the menu bar and adds
    // " - [its title]" to this title, which names the document already.
    if (pEvent->type() == QEvent::WindowTitleChange && !m_strShownTitle.isNull()
        && windowTitle() != m_strShownTitle)
        setWindowTitle(m_strShownTitle);
    QMainWindow::changeEvent(pEvent);
}

void CMDIFrameWnd::OnMDIWindowCmd(int nID)
{
    switch (nID) {
    case ID_WINDOW_CASCADE:
        CascadeWindows();
        break;
    case ID_WINDOW_TILE_HORZ:
        TileWindowsHorizontally();
        break;
    case ID_WINDOW_ARRANGE:
        ArrangeIconicWindows();
        break;
    default:
        break;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // Tabs have no windows to arrange.
    pCmdUI->Enable(MDIGetActive() != nullptr && m_pMDIClient->viewMode() == QMdiArea::SubWindowView);
}

std::vector<QMdiSubWindow*> CMDIFrameWnd::ArrangedWindows() const
{
    // The active window ends on top, as the user was working in it.
    std::vector<QMdiSubWindow*> windows;
    QMdiSubWindow* pActive = m_pMDIClient->activeSubWindow();
    for (QMdiSubWindow* pWindow : m_pMDIClient->subWindowList(QMdiArea::CreationOrder)) {
        if (pWindow->isVisible() && !pWindow->isMinimized() && pWindow != pActive)
            windows.push_back(pWindow);
    }
    if (pActive && pActive->isVisible() && !pActive->isMinimized())
        windows.push_back(pActive);
    return windows;
}

void CMDIFrameWnd::CascadeWindows()
{
    // Each window one title bar down and right of the one before, all as
    // large as the area leaves room for.
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows();
    if (windows.empty())
        return;
    const QSize area = m_pMDIClient->viewport()->size();
    const int nStep = std::max(windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight), 16);
    const int nCount = static_cast<int>(windows.size());
    const QSize minimum(std::max(area.width() / 2, 200), std::max(area.height() / 2, 120));
    // Too many windows for the offsets to fit: the cascade starts again at the corner.
    const int nRoom = std::min(area.width() - minimum.width(), area.height() - minimum.height());
    const int nSteps = std::max(1, std::min(nCount, nRoom / nStep + 1));
    const QSize size(area.width() - (nSteps - 1) * nStep, area.height() - (nSteps - 1) * nStep);
    for (int i = 0; i < nCount; ++i) {
        QMdiSubWindow* pWindow = windows[static_cast<std::size_t>(i)];
        if (pWindow->isMaximized())
            pWindow->showNormal();
        const int nOffset = (i % nSteps) * nStep;
        pWindow->setGeometry(QRect(QPoint(nOffset, nOffset), size.expandedTo(pWindow->minimumSizeHint())));
        pWindow->raise();
    }
    windows.back()->setFocus();
}

void CMDIFrameWnd::TileWindowsHorizontally()
{
    // Stacked one above the other, each as wide as the area.
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows();
    if (windows.empty())
        return;
    const QSize area = m_pMDIClient->viewport()->size();
    const int nCount = static_cast<int>(windows.size());
    int nTop = 0;
    for (int i = 0; i < nCount; ++i) {
        QMdiSubWindow* pWindow = windows[static_cast<std::size_t>(i)];
        if (pWindow->isMaximized())
            pWindow->showNormal();
        const int nBottom = area.height() * (i + 1) / nCount;
        pWindow->setGeometry(QRect(0, nTop, area.width(), nBottom - nTop));
        nTop = nBottom;
    }
}

void CMDIFrameWnd::ArrangeIconicWindows()
{
    // Minimised windows in a row along the bottom edge, left to right.
    int x = 0;
    int nRowBottom = m_pMDIClient->viewport()->height();
    for (QMdiSubWindow* pWindow : m_pMDIClient->subWindowList(QMdiArea::CreationOrder)) {
        if (!pWindow->isMinimized() || !pWindow->isVisible())
            continue;
        const QSize size = pWindow->size();
        if (x > 0 && x + size.width() > m_pMDIClient->viewport()->width()) {
            x = 0;
            nRowBottom -= size.height();
        }
        pWindow->move(x, nRowBottom - size.height());
        x += size.width();
    }
}

QWidget* CMDIFrameWnd::FindControlBar(int nID) const
{
    if (nID == ID_VIEW_TOOLBAR)
        return findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (nID == ID_VIEW_STATUS_BAR)
        return findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

void CMDIFrameWnd::OnBarCheck(int nID)
{
    if (QWidget* pBar = FindControlBar(nID))
        pBar->setVisible(pBar->isHidden());
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    QWidget* pBar = FindControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && !pBar->isHidden() ? 1 : 0);
}

void CMDIFrameWnd::closeEvent(QCloseEvent* pEvent)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified()) {
            pEvent->ignore();
            return;
        }
        pApp->CloseAllDocuments();
    }
    QMainWindow::closeEvent(pEvent);
}
