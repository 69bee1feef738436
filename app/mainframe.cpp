#include "mainframe.h"

#include "appresource.h"
#include "checkpane.h"
#include "cmdui.h"
#include "commandids.h"
#include "document.h"
#include "imagefileicon.h"
#include "lockkeys.h"
#include "mdichildwnd.h"
#include "resource.h"
#include "stringtable.h"
#include "view.h"
#include "winapp.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUrl>

#include <span>

namespace {

// One item of a popup; a zero id is a separator.
struct MenuItemSpec
{
    int nID;
    const char* pszText;
    // What the menu shows beside the text; the accelerator below makes it work.
    const char* pszKey;
};

constexpr MenuItemSpec kFileMenu[] = {
    { ID_FILE_NEW, QT_TRANSLATE_NOOP("CMainFrame", "&New"), "Ctrl+N" },
    { ID_FILE_OPEN, QT_TRANSLATE_NOOP("CMainFrame", "&Open..."), "Ctrl+O" },
    { ID_FILE_CLOSE, QT_TRANSLATE_NOOP("CMainFrame", "&Close"), nullptr },
    { ID_FILE_SAVE, QT_TRANSLATE_NOOP("CMainFrame", "&Save"), "Ctrl+S" },
    { ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("CMainFrame", "Save &As..."), nullptr },
    { 0, nullptr, nullptr },
    { ID_FILE_COMPARE_WITH, QT_TRANSLATE_NOOP("CMainFrame", "Co&mpare With..."), nullptr },
    { ID_FILE_STOP_COMPARING, QT_TRANSLATE_NOOP("CMainFrame", "Stop Comparin&g"), nullptr },
    { 0, nullptr, nullptr },
    { ID_FILE_PRINT, QT_TRANSLATE_NOOP("CMainFrame", "&Print..."), "Ctrl+P" },
    { ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("CMainFrame", "Print Pre&view"), nullptr },
    { ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("CMainFrame", "P&rint Setup..."), nullptr },
    { ID_FILE_EXPORT_PDF, QT_TRANSLATE_NOOP("CMainFrame", "Export as P&DF..."), nullptr },
    { 0, nullptr, nullptr },
    { ID_FILE_MRU_FILE1, "Recent File", nullptr },
    { 0, nullptr, nullptr },
    { ID_APP_EXIT, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"), nullptr },
};

constexpr MenuItemSpec kEditMenu[] = {
    { ID_EDIT_UNDO, QT_TRANSLATE_NOOP("CMainFrame", "&Undo"), "Ctrl+Z" },
    { ID_EDIT_REDO, QT_TRANSLATE_NOOP("CMainFrame", "&Redo"), "Ctrl+Y" },
    { 0, nullptr, nullptr },
    { ID_EDIT_CUT, QT_TRANSLATE_NOOP("CMainFrame", "Cu&t"), "Ctrl+X" },
    { ID_EDIT_COPY, QT_TRANSLATE_NOOP("CMainFrame", "&Copy"), "Ctrl+C" },
    { ID_EDIT_PASTE, QT_TRANSLATE_NOOP("CMainFrame", "&Paste"), "Ctrl+V" },
};

constexpr MenuItemSpec kViewMenu[] = {
    { ID_VIEW_MODIFY, QT_TRANSLATE_NOOP("CMainFrame", "&Modify"), nullptr },
    { 0, nullptr, nullptr },
    { ID_VIEW_ADVANCE_MODE, QT_TRANSLATE_NOOP("CMainFrame", "A&dvance mode"), nullptr },
    { 0, nullptr, nullptr },
    { ID_VIEW_NEXT_DIFFERENCE, QT_TRANSLATE_NOOP("CMainFrame", "&Next Difference"), "F8" },
    { ID_VIEW_PREV_DIFFERENCE, QT_TRANSLATE_NOOP("CMainFrame", "&Previous Difference"), "Shift+F8" },
    { ID_VIEW_TAKE_OTHER_VALUE, QT_TRANSLATE_NOOP("CMainFrame", "Take Other &Value"), nullptr },
    { ID_VIEW_TAKE_OTHER_SECTION, QT_TRANSLATE_NOOP("CMainFrame", "Take Other S&ection"), nullptr },
    { 0, nullptr, nullptr },
    { ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("CMainFrame", "&Toolbar"), nullptr },
    { ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("CMainFrame", "&Status Bar"), nullptr },
    { ID_VIEW_CHECK_MODEL, QT_TRANSLATE_NOOP("CMainFrame", "&Check Model"), nullptr },
};

constexpr MenuItemSpec kWindowMenu[] = {
    { ID_WINDOW_CASCADE, QT_TRANSLATE_NOOP("CMainFrame", "&Cascade"), nullptr },
    { ID_WINDOW_TILE_HORZ, QT_TRANSLATE_NOOP("CMainFrame", "&Tile"), nullptr },
    { ID_WINDOW_ARRANGE, QT_TRANSLATE_NOOP("CMainFrame", "&Arrange Icons"), nullptr },
};

constexpr MenuItemSpec kHelpMenu[] = {
    { ID_APP_ABOUT, QT_TRANSLATE_NOOP("CMainFrame", "&About Skyloom..."), nullptr },
};

struct PopupSpec
{
    const char* pszTitle;
    std::span<const MenuItemSpec> items;
};

constexpr PopupSpec kMenuBar[] = {
    { QT_TRANSLATE_NOOP("CMainFrame", "&File"), kFileMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&Edit"), kEditMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&View"), kViewMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&Window"), kWindowMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&Help"), kHelpMenu },
};

struct AccelSpec
{
    const char* pszKeys;
    int nID;
};

// A command with several keys lists its main one first: that one the menu shows.
constexpr AccelSpec kAccelerators[] = {
    { "Ctrl+N", ID_FILE_NEW },
    { "Ctrl+O", ID_FILE_OPEN },
    { "Ctrl+S", ID_FILE_SAVE },
    { "Ctrl+P", ID_FILE_PRINT },
    { "Ctrl+Z", ID_EDIT_UNDO },
    { "Ctrl+Y", ID_EDIT_REDO },
    { "Ctrl+Shift+Z", ID_EDIT_REDO },
    { "Ctrl+X", ID_EDIT_CUT },
    { "Ctrl+C", ID_EDIT_COPY },
    { "Ctrl+V", ID_EDIT_PASTE },
    { "Alt+Backspace", ID_EDIT_UNDO },
    { "Shift+Del", ID_EDIT_CUT },
    { "Ctrl+Ins", ID_EDIT_COPY },
    { "Shift+Ins", ID_EDIT_PASTE },
    { "F8", ID_VIEW_NEXT_DIFFERENCE },
    { "Shift+F8", ID_VIEW_PREV_DIFFERENCE },
    { "F6", ID_NEXT_PANE },
    { "Shift+F6", ID_PREV_PANE },
};

struct ToolBarSpec
{
    // Zero for a separator.
    int nID;
    // The pictures drawn from the SVG at the build: the name with ".png" and "@2x.png".
    const char* pszImage;
};

constexpr ToolBarSpec kToolBar[] = {
    { ID_FILE_NEW, ":/icons/new" },
    { ID_FILE_OPEN, ":/icons/open" },
    { ID_FILE_SAVE, ":/icons/save" },
    { 0, nullptr },
    { ID_VIEW_ADVANCE_MODE, ":/icons/advance" },
    { 0, nullptr },
    { ID_EDIT_CUT, ":/icons/cut" },
    { ID_EDIT_COPY, ":/icons/copy" },
    { ID_EDIT_PASTE, ":/icons/paste" },
    { 0, nullptr },
    { ID_FILE_PRINT, ":/icons/print" },
    { 0, nullptr },
    { ID_APP_ABOUT, ":/icons/about" },
};

constexpr QSize kToolBarImageSize(16, 15);

// Menus whose disabled items can be pointed at, so that their prompts show too.
class CMenuStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
        QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

// The prompt and the tip of a command's string, "prompt\ntip".
QString StringPart(int nID, int nPart)
{
    return LoadString(nID).section(QLatin1Char('\n'), nPart, nPart);
}

} // namespace

const int CMainFrame::indicators[4] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

CMainFrame::CMainFrame()
    : m_pLockKeys(new CLockKeyState(this))
    , m_pUndoGroup(new QUndoGroup(this))
{
    // Undo and Redo work on the active document's history, and their items
    // follow it as it changes.
    connect(GetMDIClient(), &QMdiArea::subWindowActivated, this, &CMainFrame::FollowActiveHistory);
    // Queued: a closing document's history leaves the group from its
    // destructor, when the command route must not reach it any more.
    for (auto signal : { &QUndoGroup::canUndoChanged, &QUndoGroup::canRedoChanged })
        connect(m_pUndoGroup, signal, this, &CMainFrame::UpdateCommandUI, Qt::QueuedConnection);
    for (auto signal : { &QUndoGroup::undoTextChanged, &QUndoGroup::redoTextChanged })
        connect(m_pUndoGroup, signal, this, &CMainFrame::UpdateCommandUI, Qt::QueuedConnection);

    // Pictures drawn at the build: an SVG would load Qt's SVG icon engine at
    // every start. The window system is handed every size of a window's icon
    // as the window maps (on X11 each is drawn and copied to the server);
    // title bars, task bars and switchers take these, and the installed
    // desktop icons serve the larger sizes.
    setWindowIcon(ApplicationIcon(64));
    SetTitle(LoadString(IDR_MAINFRAME));
    connect(m_pLockKeys, &CLockKeyState::changed, this, &CMainFrame::UpdateIndicators);

    QSize size(960, 680);
    if (const QScreen* pScreen = screen())
        size = size.boundedTo(pScreen->availableSize() * 9 / 10);
    resize(size);
    setAcceptDrops(true);

    // The next and the previous document window, as their menus promise.
    // Ctrl+F4 is the windows' own, from Qt; a second one here would make
    // the key ambiguous and do nothing.
    const auto addWindowKey = [this](const QKeySequence& keys, void (QMdiArea::*pStep)()) {
        auto* pAction = new QAction(this);
        pAction->setShortcut(keys);
        addAction(pAction);
        connect(pAction, &QAction::triggered, this, [this, pStep] { (GetMDIClient()->*pStep)(); });
    };
    addWindowKey(QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow);
    addWindowKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow);
}

CMainFrame::~CMainFrame()
{
    // Disconnect early: the documents' histories leave the group as they close.
    disconnect(m_pUndoGroup, nullptr, this, nullptr);
    disconnect(GetMDIClient(), nullptr, this, nullptr);
    // The pane is hidden as the window goes, when this is a frame no more.
    if (m_pCheckPane)
        disconnect(m_pCheckPane, nullptr, this, nullptr);
}

const CCommandMap* CMainFrame::GetCommandMap() const
{
    static const CCommandMap map(CMDIFrameWnd::GetCommandMap(),
        {
            OnCommand(
                ID_VIEW_CHECK_MODEL, &CMainFrame::OnViewCheckModel, &CMainFrame::OnUpdateViewCheckModel),
            OnCommand(ID_EDIT_UNDO, &CMainFrame::OnEditUndo, &CMainFrame::OnUpdateEditUndo),
            OnCommand(ID_EDIT_REDO, &CMainFrame::OnEditRedo, &CMainFrame::OnUpdateEditRedo),
        });
    return &map;
}

QStringList CMainFrame::DroppedModelFiles(const QMimeData* pData)
{
    QStringList files;
    if (!pData || !pData->hasUrls())
        return files;
    for (const QUrl& url : pData->urls()) {
        const QString strPath = url.toLocalFile();
        if (!strPath.isEmpty() && strPath.endsWith(QStringLiteral(".slm"), Qt::CaseInsensitive))
            files.append(strPath);
    }
    return files;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!DroppedModelFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!DroppedModelFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* pEvent)
{
    const QStringList files = DroppedModelFiles(pEvent->mimeData());
    if (files.isEmpty())
        return;
    pEvent->acceptProposedAction();
    // Opened once the drop is over, so a message about a bad file does not
    // keep the source of the drag waiting.
    QTimer::singleShot(0, this, [files] {
        for (const QString& strPath : files) {
            if (CWinApp* pApp = AfxGetApp())
                pApp->OpenDocumentFile(strPath);
        }
    });
}

void CMainFrame::FollowActiveHistory()
{
    CDocument* pDoc = GetActiveDocument();
    QUndoStack* pStack = pDoc ? pDoc->GetUndoStack() : nullptr;
    if (pStack && !m_pUndoGroup->stacks().contains(pStack))
        m_pUndoGroup->addStack(pStack);
    m_pUndoGroup->setActiveStack(pStack);
}

void CMainFrame::OnViewCheckModel()
{
    // Made when first asked for: most sessions never show it, and every
    // start would pay for it.
    if (!m_pCheckPane)
        CreateCheckPane();
    const bool bShow = m_pCheckPane->isHidden();
    m_pCheckPane->setVisible(bShow);
    // A few findings high the first time, rather than half the window.
    if (bShow && !m_bCheckPaneSized && dockWidgetArea(m_pCheckPane) == Qt::BottomDockWidgetArea) {
        resizeDocks({ m_pCheckPane }, { fontMetrics().height() * 10 }, Qt::Vertical);
        m_bCheckPaneSized = true;
    }
}

void CMainFrame::OnUpdateViewCheckModel(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pCheckPane && !m_pCheckPane->isHidden() ? 1 : 0);
}

void CMainFrame::CreateCheckPane()
{
    m_pCheckPane = new CCheckPane(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pCheckPane);
    m_pCheckPane->hide();
    // Its own close button hides it too.
    connect(m_pCheckPane, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandUI);
    // The findings follow the active document and every step of its history.
    // Queued, as above: a closing document must be gone before the pane
    // looks for the active one.
    connect(GetMDIClient(), &QMdiArea::subWindowActivated, m_pCheckPane, &CCheckPane::Recheck,
        Qt::QueuedConnection);
    connect(
        m_pUndoGroup, &QUndoGroup::indexChanged, m_pCheckPane, &CCheckPane::Recheck, Qt::QueuedConnection);
    connect(m_pUndoGroup, &QUndoGroup::activeStackChanged, m_pCheckPane, &CCheckPane::Recheck,
        Qt::QueuedConnection);
    m_pCheckPane->Recheck();
}

void CMainFrame::OnEditUndo()
{
    m_pUndoGroup->undo();
}

void CMainFrame::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    const bool bCan = m_pUndoGroup->canUndo();
    pCmdUI->Enable(bCan);
    pCmdUI->SetText(bCan ? tr("&Undo %1").arg(m_pUndoGroup->undoText()) : tr("&Undo"));
}

void CMainFrame::OnEditRedo()
{
    m_pUndoGroup->redo();
}

void CMainFrame::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    const bool bCan = m_pUndoGroup->canRedo();
    pCmdUI->Enable(bCan);
    pCmdUI->SetText(bCan ? tr("&Redo %1").arg(m_pUndoGroup->redoText()) : tr("&Redo"));
}

int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    if (!LoadMenuAndAccelerators())
        return -1;
    if (!LoadToolBar())
        return -1;
    if (!CreateStatusBar())
        return -1;
    // The toolbar goes to the top and may be dragged to any edge or float.
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    return 0;
}

QAction* CMainFrame::SetUpCommand(int nID)
{
    QAction* pAction = CommandAction(nID);
    // Commands without a string (Modify, Advance mode) have no prompt and no tip.
    pAction->setStatusTip(StringPart(nID, 0));
    pAction->setToolTip(StringPart(nID, 1));
    return pAction;
}

bool CMainFrame::LoadMenuAndAccelerators()
{
    auto* pMenuStyle = new CMenuStyle;
    pMenuStyle->setParent(this);
    for (const PopupSpec& popup : kMenuBar) {
        QMenu* pMenu = AddMenu(tr(popup.pszTitle));
        pMenu->setStyle(pMenuStyle);
        connect(pMenu, &QMenu::aboutToHide, this, [this] {
            // Another menu of the bar may be opening in its place.
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget())
                    ShowIdleMessage();
            });
        });
        for (const MenuItemSpec& item : popup.items) {
            if (item.nID == 0) {
                pMenu->addSeparator();
                continue;
            }
            if (item.nID == ID_FILE_MRU_FILE1) {
                // The recent files take the place of the placeholder item.
                for (int nMRU = ID_FILE_MRU_FILE1; nMRU <= ID_FILE_MRU_FILE4; ++nMRU)
                    pMenu->addAction(SetUpCommand(nMRU));
                continue;
            }
            QAction* pAction = SetUpCommand(item.nID);
            pAction->setText(tr(item.pszText));
            pMenu->addAction(pAction);
        }
        if (popup.items.data() == kWindowMenu) {
            m_pWindowMenu = pMenu;
            connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowList);
        }
    }

    for (const AccelSpec& accel : kAccelerators) {
        QAction* pAction = FindCommandAction(accel.nID);
        if (!pAction) {
            pAction = SetUpCommand(accel.nID);
            pAction->setText(StringPart(accel.nID, 1));
        }
        QList<QKeySequence> keys = pAction->shortcuts();
        keys.append(QKeySequence(QString::fromLatin1(accel.pszKeys)));
        pAction->setShortcuts(keys);
    }

    // Every key the menu shows must be the key that works.
    for (const PopupSpec& popup : kMenuBar) {
        for (const MenuItemSpec& item : popup.items) {
            if (!item.pszKey)
                continue;
            const QAction* pAction = FindCommandAction(item.nID);
            if (!pAction || pAction->shortcut() != QKeySequence(QString::fromLatin1(item.pszKey)))
                return false;
        }
    }
    return true;
}

bool CMainFrame::LoadToolBar()
{
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar"));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setIconSize(kToolBarImageSize);
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    for (const ToolBarSpec& button : kToolBar) {
        if (button.nID == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        const QString strImage = QString::fromUtf8(button.pszImage);
        const QIcon icon = ImageFileIcon({ { strImage + QStringLiteral(".png"), kToolBarImageSize },
            { strImage + QStringLiteral("@2x.png"), kToolBarImageSize * 2 } });
        if (icon.isNull())
            return false;
        QAction* pAction = FindCommandAction(button.nID);
        if (!pAction) {
            pAction = SetUpCommand(button.nID);
            pAction->setText(StringPart(button.nID, 1));
        }
        pAction->setIcon(icon);
        // The menus show texts only, as the toolbar's images are the toolbar's.
        pAction->setIconVisibleInMenu(false);
        m_wndToolBar->addAction(pAction);
        if (StringPart(button.nID, 1).isEmpty()) {
            // Qt would fall back on the action's text for a tooltip.
            if (QWidget* pButton = m_wndToolBar->widgetForAction(pAction))
                pButton->installEventFilter(this);
        }
    }
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = new QStatusBar(this);
    m_wndStatusBar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(m_wndStatusBar);

    m_pMessagePane = new QLabel(m_wndStatusBar);
    m_pMessagePane->setObjectName(QStringLiteral("pane%1").arg(ID_SEPARATOR));
    m_pMessagePane->setTextFormat(Qt::PlainText);
    // A long prompt must not widen the window.
    m_pMessagePane->setMinimumWidth(1);
    m_wndStatusBar->addWidget(m_pMessagePane, 1);

    for (std::size_t i = 0; i < m_indicatorPanes.size(); ++i) {
        const int nID = indicators[i + 1];
        const QString strName = LoadString(nID);
        if (strName.isEmpty())
            return false;
        auto* pPane = new QLabel(m_wndStatusBar);
        pPane->setObjectName(QStringLiteral("pane%1").arg(nID));
        pPane->setAlignment(Qt::AlignCenter);
        pPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // As wide as its name, whether the key is on or off.
        pPane->setMinimumWidth(pPane->fontMetrics().horizontalAdvance(strName) + 12);
        m_wndStatusBar->addPermanentWidget(pPane);
        m_indicatorPanes[i] = pPane;
    }
    ShowIdleMessage();
    UpdateIndicators();
    return true;
}

QString CMainFrame::GetMessageText() const
{
    return m_pMessagePane ? m_pMessagePane->text() : QString();
}

QString CMainFrame::GetIndicatorText(int nID) const
{
    for (std::size_t i = 0; i < m_indicatorPanes.size(); ++i) {
        if (indicators[i + 1] == nID && m_indicatorPanes[i])
            return m_indicatorPanes[i]->text();
    }
    return QString();
}

void CMainFrame::SetMessageText(const QString& strPrompt)
{
    if (m_pMessagePane)
        m_pMessagePane->setText(strPrompt);
}

void CMainFrame::ShowIdleMessage()
{
    const CView* pView = GetActiveView();
    const QString strText = pView ? pView->GetMessageText() : QString();
    SetMessageText(strText.isEmpty() ? LoadString(AFX_IDS_IDLEMESSAGE) : strText);
}

void CMainFrame::OnMessageTextChanged()
{
    // An open menu's prompt stays; the pane comes back to rest as the menu closes.
    if (!qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        ShowIdleMessage();
}

void CMainFrame::UpdateIndicators()
{
    static const CLockKeyState::Key kKeys[]
        = { CLockKeyState::CapsLock, CLockKeyState::NumLock, CLockKeyState::ScrollLock };
    for (std::size_t i = 0; i < m_indicatorPanes.size(); ++i) {
        if (!m_indicatorPanes[i])
            continue;
        const bool bOn = m_pLockKeys->IsOn(kKeys[i]);
        m_indicatorPanes[i]->setText(bOn ? LoadString(indicators[i + 1]) : QString());
    }
}

void CMainFrame::UpdateWindowList()
{
    for (QAction* pAction : m_windowListActions) {
        m_pWindowMenu->removeAction(pAction);
        delete pAction;
    }
    m_windowListActions.clear();

    CMDIChildWnd* pActive = MDIGetActive();
    std::vector<CMDIChildWnd*> frames;
    for (QMdiSubWindow* pWindow : GetMDIClient()->subWindowList(QMdiArea::CreationOrder)) {
        auto* pFrame = qobject_cast<CMDIChildWnd*>(pWindow);
        if (pFrame && !pFrame->isHidden())
            frames.push_back(pFrame);
    }
    if (frames.empty())
        return;

    m_windowListActions.push_back(m_pWindowMenu->addSeparator());
    int nNumber = 1;
    for (CMDIChildWnd* pFrame : frames) {
        QString strTitle = pFrame->windowTitle();
        strTitle.replace(QStringLiteral("[*]"), pFrame->isWindowModified() ? QStringLiteral("*") : QString());
        strTitle.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString strText = nNumber <= 9 ? QStringLiteral("&%1 %2").arg(nNumber).arg(strTitle) : strTitle;
        QAction* pAction = m_pWindowMenu->addAction(strText);
        pAction->setCheckable(true);
        pAction->setChecked(pFrame == pActive);
        pAction->setStatusTip(LoadString(AFX_IDS_MDICHILD));
        connect(pAction, &QAction::triggered, this, [this, pFrame = QPointer<CMDIChildWnd>(pFrame)] {
            if (pFrame)
                MDIActivate(pFrame);
        });
        m_windowListActions.push_back(pAction);
        ++nNumber;
    }
}

bool CMainFrame::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::StatusTip) {
        // Prompts of menu items and toolbar buttons; a menu item without one shows nothing.
        const QString strTip = static_cast<QStatusTipEvent*>(pEvent)->tip();
        if (!strTip.isEmpty())
            SetMessageText(strTip);
        else if (qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            SetMessageText(QString());
        else
            ShowIdleMessage();
        return true;
    }
    return CMDIFrameWnd::event(pEvent);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The toolbar buttons of commands without a string: no tooltip, no prompt.
    switch (pEvent->type()) {
    case QEvent::ToolTip:
        return true;
    case QEvent::Enter:
        SetMessageText(QString());
        break;
    case QEvent::Leave:
        ShowIdleMessage();
        break;
    default:
        break;
    }
    return CMDIFrameWnd::eventFilter(pWatched, pEvent);
}
