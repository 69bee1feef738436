/*
 * Builds the main window from constant tables: a row for each command gives its text, keys, prompt
 * and picture, and lists of command ids lay out the menus and the toolbar. OnCreate turns them
 * into actions, then menus, toolbar and status bar, in that order. When another document window is
 * activated, the undo group takes that document's history and activeModelChanged goes out, which
 * the docked panes refresh from. The panes are made at their first use. The message pane shows the
 * prompt of the item pointed at, and otherwise the active view's text or the idle string.
 */
#include "mainframe.h"

#include "aircraftview.h"
#include "appresource.h"
#include "checkpane.h"
#include "cmdui.h"
#include "commandids.h"
#include "derivedpane.h"
#include "document.h"
#include "imagefileicon.h"
#include "lockkeys.h"
#include "mdichildwnd.h"
#include "resource.h"
#include "shownunits.h"
#include "skyloomdoc.h"
#include "stringtable.h"
#include "view.h"
#include "winapp.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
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
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUrl>

#include <functional>
#include <memory>
#include <span>

namespace {

// Every command once, in the order of the menus.
constexpr CCommandInfo kCommands[] = {
    { ID_FILE_NEW, QT_TRANSLATE_NOOP("CMainFrame", "&New"), "Ctrl+N",
        QT_TRANSLATE_NOOP("CMainFrame", "Create a new document"), QT_TRANSLATE_NOOP("CMainFrame", "New"),
        ":/icons/new" },
    { ID_FILE_OPEN, QT_TRANSLATE_NOOP("CMainFrame", "&Open..."), "Ctrl+O",
        QT_TRANSLATE_NOOP("CMainFrame", "Open an existing document"), QT_TRANSLATE_NOOP("CMainFrame", "Open"),
        ":/icons/open" },
    { ID_FILE_CLOSE, QT_TRANSLATE_NOOP("CMainFrame", "&Close"), "Ctrl+W",
        QT_TRANSLATE_NOOP("CMainFrame", "Close the active document"),
        QT_TRANSLATE_NOOP("CMainFrame", "Close"), nullptr },
    { ID_FILE_SAVE, QT_TRANSLATE_NOOP("CMainFrame", "&Save"), "Ctrl+S",
        QT_TRANSLATE_NOOP("CMainFrame", "Save the active document"), QT_TRANSLATE_NOOP("CMainFrame", "Save"),
        ":/icons/save" },
    { ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("CMainFrame", "Save &As..."), "Ctrl+Shift+S",
        QT_TRANSLATE_NOOP("CMainFrame", "Save the active document with a new name"),
        QT_TRANSLATE_NOOP("CMainFrame", "Save As"), nullptr },
    { ID_FILE_COMPARE_WITH, QT_TRANSLATE_NOOP("CMainFrame", "Co&mpare With..."), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Compare this model with another model file, which is only read"),
        QT_TRANSLATE_NOOP("CMainFrame", "Compare With"), nullptr },
    { ID_FILE_STOP_COMPARING, QT_TRANSLATE_NOOP("CMainFrame", "Stop Comparin&g"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Stop comparing this model with the other file"),
        QT_TRANSLATE_NOOP("CMainFrame", "Stop Comparing"), nullptr },
    { ID_FILE_PRINT, QT_TRANSLATE_NOOP("CMainFrame", "&Print..."), "Ctrl+P",
        QT_TRANSLATE_NOOP("CMainFrame", "Print the active document"),
        QT_TRANSLATE_NOOP("CMainFrame", "Print"), ":/icons/print" },
    { ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("CMainFrame", "Print Pre&view"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show the pages of the active document's report as they will print"),
        QT_TRANSLATE_NOOP("CMainFrame", "Print Preview"), nullptr },
    { ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("CMainFrame", "P&rint Setup..."), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Change the printer and printing options"),
        QT_TRANSLATE_NOOP("CMainFrame", "Print Setup"), nullptr },
    { ID_FILE_EXPORT_PDF, QT_TRANSLATE_NOOP("CMainFrame", "Export as P&DF..."), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Write the report of the active document to a PDF file"),
        QT_TRANSLATE_NOOP("CMainFrame", "Export as PDF"), nullptr },
    // The recent files are named by the list itself.
    { ID_FILE_MRU_FILE1, nullptr, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Open this document"), nullptr,
        nullptr },
    { ID_FILE_MRU_FILE2, nullptr, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Open this document"), nullptr,
        nullptr },
    { ID_FILE_MRU_FILE3, nullptr, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Open this document"), nullptr,
        nullptr },
    { ID_FILE_MRU_FILE4, nullptr, nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Open this document"), nullptr,
        nullptr },
    { ID_APP_EXIT, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"), "Ctrl+Q",
        QT_TRANSLATE_NOOP("CMainFrame", "Quit the application; prompts to save documents"),
        QT_TRANSLATE_NOOP("CMainFrame", "Exit"), nullptr },
    { ID_EDIT_UNDO, QT_TRANSLATE_NOOP("CMainFrame", "&Undo"), "Ctrl+Z; Alt+Backspace",
        QT_TRANSLATE_NOOP("CMainFrame", "Undo the last action"), QT_TRANSLATE_NOOP("CMainFrame", "Undo"),
        nullptr },
    { ID_EDIT_REDO, QT_TRANSLATE_NOOP("CMainFrame", "&Redo"), "Ctrl+Y; Ctrl+Shift+Z",
        QT_TRANSLATE_NOOP("CMainFrame", "Redo the previously undone action"),
        QT_TRANSLATE_NOOP("CMainFrame", "Redo"), nullptr },
    { ID_EDIT_CUT, QT_TRANSLATE_NOOP("CMainFrame", "Cu&t"), "Ctrl+X; Shift+Del",
        QT_TRANSLATE_NOOP("CMainFrame", "Cut the selection and put it on the Clipboard"),
        QT_TRANSLATE_NOOP("CMainFrame", "Cut"), ":/icons/cut" },
    { ID_EDIT_COPY, QT_TRANSLATE_NOOP("CMainFrame", "&Copy"), "Ctrl+C; Ctrl+Ins",
        QT_TRANSLATE_NOOP("CMainFrame", "Copy the selection and put it on the Clipboard"),
        QT_TRANSLATE_NOOP("CMainFrame", "Copy"), ":/icons/copy" },
    { ID_EDIT_PASTE, QT_TRANSLATE_NOOP("CMainFrame", "&Paste"), "Ctrl+V; Shift+Ins",
        QT_TRANSLATE_NOOP("CMainFrame", "Insert Clipboard contents"),
        QT_TRANSLATE_NOOP("CMainFrame", "Paste"), ":/icons/paste" },
    // Modify and Advance mode have neither a prompt nor a tip.
    { ID_VIEW_MODIFY, QT_TRANSLATE_NOOP("CMainFrame", "&Modify"), nullptr, nullptr, nullptr, nullptr },
    { ID_VIEW_ADVANCE_MODE, QT_TRANSLATE_NOOP("CMainFrame", "A&dvance mode"), nullptr, nullptr, nullptr,
        ":/icons/advance" },
    { ID_VIEW_NEXT_DIFFERENCE, QT_TRANSLATE_NOOP("CMainFrame", "&Next Difference"), "F8",
        QT_TRANSLATE_NOOP("CMainFrame", "Select the next row that differs from the compared model"),
        QT_TRANSLATE_NOOP("CMainFrame", "Next Difference"), nullptr },
    { ID_VIEW_PREV_DIFFERENCE, QT_TRANSLATE_NOOP("CMainFrame", "&Previous Difference"), "Shift+F8",
        QT_TRANSLATE_NOOP("CMainFrame", "Select the previous row that differs from the compared model"),
        QT_TRANSLATE_NOOP("CMainFrame", "Previous Difference"), nullptr },
    { ID_VIEW_TAKE_OTHER_VALUE, QT_TRANSLATE_NOOP("CMainFrame", "Take Other &Value"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Give the selected rows the compared model's values"),
        QT_TRANSLATE_NOOP("CMainFrame", "Take Other Value"), nullptr },
    { ID_VIEW_TAKE_OTHER_SECTION, QT_TRANSLATE_NOOP("CMainFrame", "Take Other S&ection"), nullptr,
        QT_TRANSLATE_NOOP(
            "CMainFrame", "Give every differing row of this section the compared model's value"),
        QT_TRANSLATE_NOOP("CMainFrame", "Take Other Section"), nullptr },
    { ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("CMainFrame", "&Toolbar"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the toolbar"),
        QT_TRANSLATE_NOOP("CMainFrame", "Toggle ToolBar"), nullptr },
    { ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("CMainFrame", "&Status Bar"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the status bar"),
        QT_TRANSLATE_NOOP("CMainFrame", "Toggle StatusBar"), nullptr },
    { ID_VIEW_UNITS, QT_TRANSLATE_NOOP("CMainFrame", "&Units"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Choose the units values are shown and entered in"),
        QT_TRANSLATE_NOOP("CMainFrame", "Units"), nullptr },
    { ID_VIEW_UNITS_STORED, QT_TRANSLATE_NOOP("CMainFrame", "As &Stored"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show every value in the unit the model stores it in"),
        QT_TRANSLATE_NOOP("CMainFrame", "As Stored"), nullptr },
    { ID_VIEW_UNITS_SI, QT_TRANSLATE_NOOP("CMainFrame", "S&I"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show and enter values in SI units: m, kg, N, W, m/s"),
        QT_TRANSLATE_NOOP("CMainFrame", "SI"), nullptr },
    { ID_VIEW_UNITS_IMPERIAL, QT_TRANSLATE_NOOP("CMainFrame", "&Imperial"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show and enter values in imperial units: ft, slug, lbf, hp, knots"),
        QT_TRANSLATE_NOOP("CMainFrame", "Imperial"), nullptr },
    { ID_VIEW_UNITS_DEGREES, QT_TRANSLATE_NOOP("CMainFrame", "Angles in &Degrees"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show and enter angles and angular rates in degrees"),
        QT_TRANSLATE_NOOP("CMainFrame", "Angles in Degrees"), nullptr },
    { ID_VIEW_CHECK_MODEL, QT_TRANSLATE_NOOP("CMainFrame", "&Check Model"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the findings of the model check"),
        QT_TRANSLATE_NOOP("CMainFrame", "Check Model"), nullptr },
    { ID_VIEW_DERIVED_FIGURES, QT_TRANSLATE_NOOP("CMainFrame", "Derived &Figures"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the figures the model implies"),
        QT_TRANSLATE_NOOP("CMainFrame", "Derived Figures"), nullptr },
    { ID_VIEW_AIRCRAFT_VIEW, QT_TRANSLATE_NOOP("CMainFrame", "&Aircraft View"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame",
            "Show or hide the engines, wheels, centre of gravity and wing from "
            "the top, the side and the front"),
        QT_TRANSLATE_NOOP("CMainFrame", "Aircraft View"), nullptr },
    { ID_WINDOW_CASCADE, QT_TRANSLATE_NOOP("CMainFrame", "&Cascade"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Arrange windows so they overlap"),
        QT_TRANSLATE_NOOP("CMainFrame", "Cascade Windows"), nullptr },
    { ID_WINDOW_TILE_HORZ, QT_TRANSLATE_NOOP("CMainFrame", "&Tile"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Arrange windows as non-overlapping tiles"),
        QT_TRANSLATE_NOOP("CMainFrame", "Tile Windows"), nullptr },
    { ID_WINDOW_ARRANGE, QT_TRANSLATE_NOOP("CMainFrame", "&Arrange Icons"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Arrange icons at the bottom of the window"),
        QT_TRANSLATE_NOOP("CMainFrame", "Arrange Icons"), nullptr },
    { ID_WINDOW_TABBED, QT_TRANSLATE_NOOP("CMainFrame", "Ta&bbed Documents"), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Show the documents as tabs instead of windows"),
        QT_TRANSLATE_NOOP("CMainFrame", "Tabbed Documents"), nullptr },
    { ID_HELP_FINDER, QT_TRANSLATE_NOOP("CMainFrame", "Skyloom &Help"), "F1",
        QT_TRANSLATE_NOOP("CMainFrame", "Open the user guide"),
        QT_TRANSLATE_NOOP("CMainFrame", "Skyloom Help"), nullptr },
    { ID_APP_ABOUT, QT_TRANSLATE_NOOP("CMainFrame", "&About Skyloom..."), nullptr,
        QT_TRANSLATE_NOOP("CMainFrame", "Display program information, version number and copyright"),
        QT_TRANSLATE_NOOP("CMainFrame", "About"), ":/icons/about" },
    // Keys without a menu item.
    { ID_NEXT_PANE, QT_TRANSLATE_NOOP("CMainFrame", "Next Pane"), "F6",
        QT_TRANSLATE_NOOP("CMainFrame", "Switch to the next window pane"),
        QT_TRANSLATE_NOOP("CMainFrame", "Next Pane"), nullptr },
    { ID_PREV_PANE, QT_TRANSLATE_NOOP("CMainFrame", "Previous Pane"), "Shift+F6",
        QT_TRANSLATE_NOOP("CMainFrame", "Switch back to the previous window pane"),
        QT_TRANSLATE_NOOP("CMainFrame", "Previous Pane"), nullptr },
};

// The menus' and the toolbar's layouts; a zero is a separator.
constexpr int kFileMenu[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0,
    ID_FILE_COMPARE_WITH, ID_FILE_STOP_COMPARING, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
    ID_FILE_PRINT_SETUP, ID_FILE_EXPORT_PDF, 0, ID_FILE_MRU_FILE1, 0, ID_APP_EXIT };
constexpr int kEditMenu[] = { ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE };
constexpr int kViewMenu[]
    = { ID_VIEW_MODIFY, 0, ID_VIEW_ADVANCE_MODE, ID_VIEW_UNITS, 0, ID_VIEW_NEXT_DIFFERENCE,
          ID_VIEW_PREV_DIFFERENCE, ID_VIEW_TAKE_OTHER_VALUE, ID_VIEW_TAKE_OTHER_SECTION, 0, ID_VIEW_TOOLBAR,
          ID_VIEW_STATUS_BAR, ID_VIEW_CHECK_MODEL, ID_VIEW_DERIVED_FIGURES, ID_VIEW_AIRCRAFT_VIEW };
// View > Units, in the place of ID_VIEW_UNITS.
constexpr int kUnitsMenu[]
    = { ID_VIEW_UNITS_STORED, ID_VIEW_UNITS_SI, ID_VIEW_UNITS_IMPERIAL, 0, ID_VIEW_UNITS_DEGREES };
// The list of windows follows these.
constexpr int kWindowMenu[]
    = { ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE, 0, ID_WINDOW_TABBED };
constexpr int kHelpMenu[] = { ID_HELP_FINDER, 0, ID_APP_ABOUT };

// The first recent file stands for them all in a menu's layout.
constexpr int kRecentFileSlot = ID_FILE_MRU_FILE1;
// The recent files' ids must run without a gap, since LoadMenus reaches each one by adding an
// index to the first.
constexpr int kRecentFileCount = ID_FILE_MRU_FILE4 - ID_FILE_MRU_FILE1 + 1;

// One menu of the bar. The span only points at its layout array and copies nothing; LoadMenus
// relies on that when it knows the Window menu by the array's address.
struct PopupSpec
{
    const char* pszTitle;
    std::span<const int> items;
};

constexpr PopupSpec kMenuBar[] = {
    { QT_TRANSLATE_NOOP("CMainFrame", "&File"), kFileMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&Edit"), kEditMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&View"), kViewMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&Window"), kWindowMenu },
    { QT_TRANSLATE_NOOP("CMainFrame", "&Help"), kHelpMenu },
};

// The buttons show icons only, so a command listed here needs a picture in its row of kCommands.
constexpr int kToolBar[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_VIEW_ADVANCE_MODE, 0, ID_EDIT_CUT,
    ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT };

// The size of the plain pictures. The @2x ones are taken as twice this, 32 by 30.
constexpr QSize kToolBarImageSize(16, 15);

// What a screen reader calls the status bar's indicators, in their order.
constexpr const char* kIndicatorNames[] = { QT_TRANSLATE_NOOP("CMainFrame", "Caps Lock"),
    QT_TRANSLATE_NOOP("CMainFrame", "Num Lock"), QT_TRANSLATE_NOOP("CMainFrame", "Scroll Lock") };

// Menus whose disabled items can be pointed at, so that their prompts show too.
class CMenuStyle : public QProxyStyle
{
public:
    // Answers a single hint and passes the rest to the style it wraps, so the menus otherwise look
    // and behave as the user's style has them.
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
        QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

// The tables hold the source texts, which QT_TRANSLATE_NOOP only marks; the lookup happens here,
// at run time, once the translations are installed. The context must be the one used in the marks.
// A null pointer gives a null string, so a row may leave a text out.
QString Translated(const char* pszText)
{
    return pszText ? QCoreApplication::translate("CMainFrame", pszText) : QString();
}

} // namespace

// A view of the constant table, good for as long as the program runs.
std::span<const CCommandInfo> CommandTable()
{
    return kCommands;
}

// Null for an id without a row, so callers must test the result. The search goes through the table
// from the start, which is short enough for that.
const CCommandInfo* FindCommandInfo(int nID)
{
    for (const CCommandInfo& command : kCommands) {
        if (command.nID == nID)
            return &command;
    }
    return nullptr;
}

// The first entry stands for the message pane, so indicator pane i has its id at i + 1. The rest
// must keep the order of kIndicatorNames and of kKeys in UpdateIndicators, as all three are read
// by the same index.
const int CMainFrame::indicators[4] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

// Connects what follows the active window and sets the icon, the title and the size. The toolbar
// and the status bar are made later, in OnCreate, so slots connected here, such as
// UpdateIndicators, must bear panes that do not exist yet.
CMainFrame::CMainFrame()
    : m_pLockKeys(new CLockKeyState(this))
    , m_pUndoGroup(new QUndoGroup(this))
{
    // Undo and Redo work on the active document's history, and their items
    // follow it as it changes.
    connect(GetMDIClient(), &QMdiArea::subWindowActivated, this, &CMainFrame::FollowActiveHistory);
    // Queued: a closing document must be gone before the active one is looked for.
    connect(GetMDIClient(), &QMdiArea::subWindowActivated, this, &CMainFrame::FollowActiveModel,
        Qt::QueuedConnection);
    // A new document's tab comes with it.
    connect(GetMDIClient(), &QMdiArea::subWindowActivated, this, &CMainFrame::NameTabs);
    // Asked for, not run: a closing document's history leaves the group
    // from its destructor, when the command route must not reach it any more.
    for (auto signal : { &QUndoGroup::canUndoChanged, &QUndoGroup::canRedoChanged })
        connect(m_pUndoGroup, signal, this, &CMainFrame::RequestCommandUIUpdate);
    // The texts are followed as well as the flags: after a second edit Undo is as possible as
    // before, but the item must name the newer step.
    for (auto signal : { &QUndoGroup::undoTextChanged, &QUndoGroup::redoTextChanged })
        connect(m_pUndoGroup, signal, this, &CMainFrame::RequestCommandUIUpdate);

    // Pictures drawn at the build: an SVG would load Qt's SVG icon engine at
    // every start. The window system is handed every size of a window's icon
    // as the window maps (on X11 each is drawn and copied to the server);
    // title bars, task bars and switchers take these, and the installed
    // desktop icons serve the larger sizes.
    setWindowIcon(ApplicationIcon(64));
    SetTitle(LoadString(IDR_MAINFRAME));
    menuBar()->setAccessibleName(tr("Menu bar"));
    GetMDIClient()->setAccessibleName(tr("Documents"));
    connect(m_pLockKeys, &CLockKeyState::changed, this, &CMainFrame::UpdateIndicators);

    QSize size(960, 680);
    // At most nine tenths of the screen's free area: with 1000 by 700 free the window starts at
    // 900 by 630, not 960 by 680.
    if (const QScreen* pScreen = screen())
        size = size.boundedTo(pScreen->availableSize() * 9 / 10);
    resize(size);
    // Without this no drag event would arrive; which drags are taken is settled in dragEnterEvent.
    setAcceptDrops(true);

    // The next and the previous document window, as their menus promise.
    // Ctrl+F4 is the windows' own, from Qt; a second one here would make
    // the key ambiguous and do nothing.
    const auto addWindowKey = [this](const QKeySequence& keys, void (QMdiArea::*pStep)()) {
        auto* pAction = new QAction(this);
        pAction->setShortcut(keys);
        // The action is in no menu, so it must belong to the window itself for its key to work.
        addAction(pAction);
        // pStep points at a member function of QMdiArea, so one lambda serves both directions.
        connect(pAction, &QAction::triggered, this, [this, pStep] { (GetMDIClient()->*pStep)(); });
    };
    addWindowKey(QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow);
    addWindowKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow);
}

// The child windows, documents and panes are taken down by the base destructors, when the
// CMainFrame part of the object has already ended. A signal they send then must not reach a slot
// of this class, so the connections are cut here first.
CMainFrame::~CMainFrame()
{
    // Disconnect early: the documents' histories leave the group as they close.
    disconnect(m_pUndoGroup, nullptr, this, nullptr);
    disconnect(GetMDIClient(), nullptr, this, nullptr);
    disconnect(m_activeModelConnection);
    // The pane is hidden as the window goes, when this is a frame no more.
    if (m_pCheckPane)
        disconnect(m_pCheckPane, nullptr, this, nullptr);
    if (m_pDerivedPane)
        disconnect(m_pDerivedPane, nullptr, this, nullptr);
    if (m_pAircraftPane)
        disconnect(m_pAircraftPane, nullptr, this, nullptr);
}

// The map is built at the first call and kept. Each entry pairs the handler that runs a command
// with the one that sets its item's state. The units are one range, so their ids must be
// consecutive, with ID_VIEW_UNITS first and ID_VIEW_UNITS_DEGREES last.
const CCommandMap* CMainFrame::GetCommandMap() const
{
    static const CCommandMap map(CMDIFrameWnd::GetCommandMap(),
        {
            OnCommand(
                ID_VIEW_CHECK_MODEL, &CMainFrame::OnViewCheckModel, &CMainFrame::OnUpdateViewCheckModel),
            OnCommandRange(ID_VIEW_UNITS, ID_VIEW_UNITS_DEGREES, &CMainFrame::OnViewUnits,
                &CMainFrame::OnUpdateViewUnits),
            OnCommand(ID_WINDOW_TABBED, &CMainFrame::OnWindowTabbed, &CMainFrame::OnUpdateWindowTabbed),
            OnCommand(ID_VIEW_DERIVED_FIGURES, &CMainFrame::OnViewDerivedFigures,
                &CMainFrame::OnUpdateViewDerivedFigures),
            OnCommand(ID_VIEW_AIRCRAFT_VIEW, &CMainFrame::OnViewAircraftView,
                &CMainFrame::OnUpdateViewAircraftView),
            OnCommand(ID_EDIT_UNDO, &CMainFrame::OnEditUndo, &CMainFrame::OnUpdateEditUndo),
            OnCommand(ID_EDIT_REDO, &CMainFrame::OnEditRedo, &CMainFrame::OnUpdateEditRedo),
        });
    return &map;
}

// Picks the local paths ending in .slm, in capitals or not, and passes over the rest without
// complaint: wing.SLM and notes.txt dropped together give one file. A web address has no local
// path and comes out empty. The drag handlers and the drop use the same test, so what the pointer
// promises is what the drop does.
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

// A drag that is not accepted here sends the window no drop, so other files are refused before the
// button is let go.
void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!DroppedModelFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

// The same test as on entering, so the answer does not change as the pointer crosses the window.
void CMainFrame::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!DroppedModelFiles(pEvent->mimeData()).isEmpty())
        pEvent->acceptProposedAction();
}

// The paths are copied into the lambda, because the event and its data are gone by the time the
// timer fires. The frame is the timer's context, so nothing is opened if the frame has been
// destroyed meanwhile.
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

// Makes the active document's undo stack the one that Undo and Redo act on. A stack joins the
// group when its document is first active. With no document, or one without a stack, the group is
// given null and can neither undo nor redo.
void CMainFrame::FollowActiveHistory()
{
    CDocument* pDoc = GetActiveDocument();
    QUndoStack* pStack = pDoc ? pDoc->GetUndoStack() : nullptr;
    if (pStack && !m_pUndoGroup->stacks().contains(pStack))
        m_pUndoGroup->addStack(pStack);
    m_pUndoGroup->setActiveStack(pStack);
}

// Null when no document is active, and also when the active one is of another class; callers must
// test for it.
CSkyloomDoc* CMainFrame::GetActiveModelDocument() const
{
    return dynamic_cast<CSkyloomDoc*>(GetActiveDocument());
}

// Moves the one model connection from the document that was active to the one that is now, so
// edits to a document in the background do not refresh the panes. The signal goes out even when no
// model is active, because the panes must then empty themselves.
void CMainFrame::FollowActiveModel()
{
    // Dropped first in every case: activating the same document again would otherwise connect it
    // twice.
    disconnect(m_activeModelConnection);
    if (CSkyloomDoc* pDoc = GetActiveModelDocument()) {
        m_activeModelConnection = connect(
            pDoc->GetModelNotifier(), &CModelNotifier::changed, this, &CMainFrame::AfterActiveModelChanges);
    }
    emit activeModelChanged();
}

void CMainFrame::AfterActiveModelChanges()
{
    // A reload clears the history and reads the model again, and tells
    // both: the panes refresh once, when it is over.
    if (m_bActiveModelChangePending)
        return;
    // Until the timer fires, further changes return above. Five changes made in one step therefore
    // send one signal and cost a shown pane one refresh.
    m_bActiveModelChangePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the signal, so a change that a listener makes while refreshing starts a
        // round of its own and is not lost.
        m_bActiveModelChangePending = false;
        emit activeModelChanged();
    });
}

// Shows a hidden pane and hides a shown one. bSized is the caller's own flag, passed by reference,
// so each pane remembers its first sizing apart from the others. nSize is a height for the top and
// bottom areas and a width for the sides.
void CMainFrame::TogglePane(QDockWidget* pPane, bool& bSized, Qt::DockWidgetArea area, int nSize)
{
    // isHidden tells the pane's own state, even while the frame itself is not on the screen.
    const bool bShow = pPane->isHidden();
    pPane->setVisible(bShow);
    // Sized once, where it first docks; the user's size stands after that.
    if (bShow && !bSized && dockWidgetArea(pPane) == area) {
        resizeDocks({ pPane }, { nSize },
            area == Qt::BottomDockWidgetArea || area == Qt::TopDockWidgetArea ? Qt::Vertical
                                                                              : Qt::Horizontal);
        // Set only once the size has been given: a pane first shown floating or at another edge
        // still gets it when it is later shown in this area.
        bSized = true;
    }
}

void CMainFrame::OnViewCheckModel()
{
    // Made when first asked for: most sessions never show it, and every
    // start would pay for it.
    if (!m_pCheckPane)
        CreateCheckPane();
    // A few findings high the first time, rather than half the window.
    TogglePane(m_pCheckPane, m_bCheckPaneSized, Qt::BottomDockWidgetArea, fontMetrics().height() * 10);
}

// Tests the pointer and leaves the pane unmade, as making it here would undo the saving of making
// it late. No pane counts as not shown.
void CMainFrame::OnUpdateViewCheckModel(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pCheckPane && !m_pCheckPane->isHidden() ? 1 : 0);
}

// Reads the whole choice, changes one part and writes it back, so the other part survives: with SI
// and degrees chosen, Imperial gives imperial units with angles still in degrees.
void CMainFrame::OnViewUnits(int nID)
{
    // ID_VIEW_UNITS only opens the submenu.
    if (nID == ID_VIEW_UNITS)
        return;
    UnitChoice choice = CShownUnits::Instance().Get();
    // Degrees is a switch that flips at each call, while the three systems replace one another.
    if (nID == ID_VIEW_UNITS_DEGREES)
        choice.bDegrees = !choice.bDegrees;
    else if (nID == ID_VIEW_UNITS_SI)
        choice.system = UnitSystem::SI;
    else if (nID == ID_VIEW_UNITS_IMPERIAL)
        choice.system = UnitSystem::Imperial;
    else
        choice.system = UnitSystem::AsStored;
    CShownUnits::Instance().Set(choice);
    RequestCommandUIUpdate();
}

// Runs for each id of the range. The three systems act as radio items, with at most one checked at
// a time; the degrees item is checked apart from them.
void CMainFrame::OnUpdateViewUnits(CCmdUI* pCmdUI)
{
    const UnitChoice choice = CShownUnits::Instance().Get();
    switch (pCmdUI->m_nID) {
    case ID_VIEW_UNITS:
        // This item only opens the submenu; were it disabled, the units in it would be out of
        // reach.
        pCmdUI->Enable(true);
        break;
    case ID_VIEW_UNITS_DEGREES:
        pCmdUI->SetCheck(choice.bDegrees ? 1 : 0);
        break;
    case ID_VIEW_UNITS_SI:
        pCmdUI->SetCheck(choice.system == UnitSystem::SI ? 1 : 0);
        break;
    case ID_VIEW_UNITS_IMPERIAL:
        pCmdUI->SetCheck(choice.system == UnitSystem::Imperial ? 1 : 0);
        break;
    default:
        pCmdUI->SetCheck(choice.system == UnitSystem::AsStored ? 1 : 0);
        break;
    }
}

// The frame is the pane's parent and so owns it. The lambda holds a copy of the pointer, which is
// sound because AddPane ties its connections to the pane's own life.
void CMainFrame::CreateCheckPane()
{
    m_pCheckPane = new CCheckPane(this);
    AddPane(m_pCheckPane, Qt::BottomDockWidgetArea, [pPane = m_pCheckPane] { pPane->Recheck(); });
}

// Docks a new pane, hidden, and makes refresh its answer to a changed model. For example, hide the
// pane, edit three times and show it again: each edit only sets the stale flag, and the showing
// runs refresh once. A pane shown again with no change in between does not run it at all.
void CMainFrame::AddPane(QDockWidget* pPane, Qt::DockWidgetArea area, const std::function<void()>& refresh)
{
    addDockWidget(area, pPane);
    // Hidden before its visibility is connected, so this step sets off no update of its own.
    pPane->hide();
    // Its own close button hides it too.
    connect(pPane, &QDockWidget::visibilityChanged, this, &CMainFrame::RequestCommandUIUpdate);
    // It follows the active model while it shows, and catches up when it
    // shows again: a closed pane costs an edit nothing.
    auto pStale = std::make_shared<bool>(false);
    // Both lambdas share the flag and keep it alive; a plain local would be gone when AddPane
    // returns. The pane is the context of both connections, so they end with it.
    connect(this, &CMainFrame::activeModelChanged, pPane, [pPane, refresh, pStale] {
        *pStale = !pPane->isVisible();
        if (!*pStale)
            refresh();
    });
    connect(pPane, &QDockWidget::visibilityChanged, pPane, [refresh, pStale](bool bVisible) {
        if (bVisible && *pStale) {
            *pStale = false;
            refresh();
        }
    });
    // Fills the pane while it is still hidden. The flag starts as false, so the first showing does
    // not do the work a second time.
    refresh();
}

// Serves both the start, which restores the setting, and the menu command. It saves nothing
// itself, so restoring the setting does not write it back.
void CMainFrame::SetTabbedDocuments(bool bTabbed)
{
    QMdiArea* pArea = GetMDIClient();
    pArea->setViewMode(bTabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    if (bTabbed) {
        pArea->setDocumentMode(true);
        pArea->setTabsClosable(true);
        pArea->setTabsMovable(true);
        // Must come after setViewMode, as the tab bar exists only in the tabbed view, and after
        // setTabsClosable, which makes the buttons that get their names here.
        NameTabs();
    }
    RequestCommandUIUpdate();
}

// Gives the tab bar and its close buttons names for screen readers. It can be called at any time
// and as often as needed, which the constructor relies on by connecting it to every activation.
void CMainFrame::NameTabs()
{
    // The tab bar makes a close button for every tab it adds, with no name of its own.
    auto* pTabs = GetMDIClient()->findChild<QTabBar*>();
    // There is no tab bar while the documents show as windows.
    if (!pTabs)
        return;
    pTabs->setAccessibleName(tr("Documents"));
    for (int i = 0; i < pTabs->count(); ++i) {
        // The style decides which side the close button is on, so both are tried; a side without a
        // button gives null. A button that has a name already is left alone.
        for (auto side : { QTabBar::LeftSide, QTabBar::RightSide }) {
            if (QWidget* pButton = pTabs->tabButton(i, side); pButton && pButton->accessibleName().isEmpty())
                pButton->setAccessibleName(tr("Close the document"));
        }
    }
}

// Turns the current mode round and saves it as 1 or 0. OnCreate reads it back with 0 as the
// default, so a first start shows windows, not tabs.
void CMainFrame::OnWindowTabbed()
{
    const bool bTabbed = GetMDIClient()->viewMode() != QMdiArea::TabbedView;
    SetTabbedDocuments(bTabbed);
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("TabbedDocuments"), bTabbed ? 1 : 0);
}

// Asks the area itself, so the check mark cannot drift from the mode in use.
void CMainFrame::OnUpdateWindowTabbed(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetMDIClient()->viewMode() == QMdiArea::TabbedView ? 1 : 0);
}

// The width follows the font: with characters 7 pixels wide on average, 75 of them make 525
// pixels.
void CMainFrame::OnViewDerivedFigures()
{
    // Made when first asked for, as the Check pane is.
    if (!m_pDerivedPane)
        CreateDerivedPane();
    // Wide enough for a figure's name and three values the first time.
    TogglePane(
        m_pDerivedPane, m_bDerivedPaneSized, Qt::RightDockWidgetArea, fontMetrics().averageCharWidth() * 75);
}

// A pane not made yet counts as not shown, as with the Check pane.
void CMainFrame::OnUpdateViewDerivedFigures(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pDerivedPane && !m_pDerivedPane->isHidden() ? 1 : 0);
}

// Only changes of the model come by way of AddPane; the pane hears a change of the shown units by
// itself.
void CMainFrame::CreateDerivedPane()
{
    m_pDerivedPane = new CDerivedPane(this);
    AddPane(m_pDerivedPane, Qt::RightDockWidgetArea, [pPane = m_pDerivedPane] { pPane->Refresh(); });
}

// This pane docks on the right, as Derived Figures does, but has a size flag of its own. With
// characters 7 pixels wide it asks for 490 pixels.
void CMainFrame::OnViewAircraftView()
{
    // Made when first asked for, as the other panes are.
    if (!m_pAircraftPane)
        CreateAircraftPane();
    // Wide enough for the three views side by side the first time.
    TogglePane(m_pAircraftPane, m_bAircraftPaneSized, Qt::RightDockWidgetArea,
        fontMetrics().averageCharWidth() * 70);
}

void CMainFrame::OnUpdateViewAircraftView(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pAircraftPane && !m_pAircraftPane->isHidden() ? 1 : 0);
}

// The view inside the pane does the work, so refresh goes to it, while the pane's visibility
// decides when. The view must live as long as the pane, whose life bounds the connections.
void CMainFrame::CreateAircraftPane()
{
    m_pAircraftPane = new CAircraftPane(this);
    AddPane(
        m_pAircraftPane, Qt::RightDockWidgetArea, [pView = m_pAircraftPane->GetView()] { pView->Refresh(); });
}

// The group passes this on to its active stack and does nothing when there is none, so no test is
// needed here.
void CMainFrame::OnEditUndo()
{
    m_pUndoGroup->undo();
}

// The item names the step it would undo: a step called Paste gives "Undo Paste". When there is
// nothing to undo the bare word comes back, so the name of an old step does not linger on a
// disabled item.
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

// The counterpart of OnUpdateEditUndo, naming the step that would be done again.
void CMainFrame::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    const bool bCan = m_pUndoGroup->canRedo();
    pCmdUI->Enable(bCan);
    pCmdUI->SetText(bCan ? tr("&Redo %1").arg(m_pUndoGroup->redoText()) : tr("&Redo"));
}

// Gives 0, or -1 as soon as a step fails. A key in the table that comes out empty, a command
// picture that is missing or an indicator without a string each stop the creation here, so a
// mistake in the tables shows at the first start.
int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    if (!LoadCommands())
        return -1;
    // The menus and the toolbar use the actions LoadCommands has just filled in, so a command
    // looks the same in both places.
    LoadMenus();
    LoadToolBar();
    if (!CreateStatusBar())
        return -1;
    // The documents come back as the user last showed them.
    if (CWinApp* pApp = AfxGetApp())
        SetTabbedDocuments(
            pApp->GetProfileInt(QStringLiteral("Settings"), QStringLiteral("TabbedDocuments"), 0) != 0);
    // The toolbar goes to the top and may be dragged to any edge or float.
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    return 0;
}

// Gives each command's action what its row holds. A null text, key or picture leaves that part of
// the action alone, while a null prompt or tip is set as an empty one.
bool CMainFrame::LoadCommands()
{
    for (const CCommandInfo& command : kCommands) {
        QAction* pAction = CommandAction(command.nID);
        if (command.pszText)
            pAction->setText(Translated(command.pszText));
        if (command.pszKeys) {
            // One string may hold several keys, parted by a semicolon and a space: "Ctrl+Y;
            // Ctrl+Shift+Z" gives two. The first is the one a menu shows beside the item.
            const QList<QKeySequence> keys = QKeySequence::listFromString(
                QString::fromLatin1(command.pszKeys), QKeySequence::NativeText);
            // A single empty sequence fails the whole load, rather than leave a command quietly
            // short of a key.
            if (keys.contains(QKeySequence()))
                return false;
            pAction->setShortcuts(keys);
        }
        pAction->setStatusTip(Translated(command.pszPrompt));
        // For an empty tip Qt would show the action's text instead; LoadToolBar deals with the
        // buttons this concerns.
        pAction->setToolTip(Translated(command.pszTip));
        if (command.pszImage) {
            const QString strImage = QString::fromUtf8(command.pszImage);
            // The same picture at 16 by 15 and at 32 by 30, so a screen of double density gets the
            // sharper one unscaled.
            const QIcon icon = ImageFileIcon({ { strImage + QStringLiteral(".png"), kToolBarImageSize },
                { strImage + QStringLiteral("@2x.png"), kToolBarImageSize * 2 } });
            // Null only when neither file exists; one of the two is enough to go on.
            if (icon.isNull())
                return false;
            pAction->setIcon(icon);
            // The menus show texts only, as the toolbar's images are the toolbar's.
            pAction->setIconVisibleInMenu(false);
        }
    }
    return true;
}

// Makes each menu of the bar from its layout. Not every id becomes a plain item: zero gives a
// separator, the first recent file spreads into all of them, and ID_VIEW_UNITS opens a submenu.
void CMainFrame::LoadMenus()
{
    // One style object serves all the menus. A widget does not own the style set on it, so the
    // frame becomes its parent and deletes it.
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
        for (const int nID : popup.items) {
            if (nID == 0) {
                pMenu->addSeparator();
            } else if (nID == kRecentFileSlot) {
                for (int i = 0; i < kRecentFileCount; ++i)
                    pMenu->addAction(CommandAction(kRecentFileSlot + i));
            } else if (nID == ID_VIEW_UNITS) {
                // The submenu's item is the command's action, with its prompt.
                auto* pUnits = new QMenu(this);
                // A style set on one widget is not passed on to others, so the submenu needs it
                // set too.
                pUnits->setStyle(pMenuStyle);
                CommandAction(ID_VIEW_UNITS)->setMenu(pUnits);
                pMenu->addAction(CommandAction(ID_VIEW_UNITS));
                for (const int nUnitID : kUnitsMenu) {
                    if (nUnitID == 0)
                        pUnits->addSeparator();
                    else
                        pUnits->addAction(CommandAction(nUnitID));
                }
            } else {
                pMenu->addAction(CommandAction(nID));
            }
        }
        // Known by the address of its layout, as the title is translated. Its list of windows is
        // made anew each time the menu opens, so nothing has to follow the windows as they come
        // and go.
        if (popup.items.data() == kWindowMenu) {
            m_pWindowMenu = pMenu;
            connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateWindowList);
        }
    }
}

// Makes and fills the toolbar but does not dock it; OnCreate does that at its end.
void CMainFrame::LoadToolBar()
{
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar"));
    m_wndToolBar->setAccessibleName(tr("Toolbar"));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setIconSize(kToolBarImageSize);
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    for (const int nID : kToolBar) {
        if (nID == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* pAction = CommandAction(nID);
        m_wndToolBar->addAction(pAction);
        // Among the toolbar's commands only Advance mode has no tip. Its button gets this frame as
        // an event filter, which holds back the tooltip and blanks the prompt.
        if (const CCommandInfo* pCommand = FindCommandInfo(nID); pCommand && !pCommand->pszTip) {
            // Qt would fall back on the action's text for a tooltip.
            if (QWidget* pButton = m_wndToolBar->widgetForAction(pAction))
                pButton->installEventFilter(this);
        }
    }
}

// Puts a message pane that stretches on the left and a small pane for each lock key on the right.
// The objects are named after their command ids, so each pane can be found by its id.
bool CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = new QStatusBar(this);
    m_wndStatusBar->setObjectName(QStringLiteral("statusbar"));
    m_wndStatusBar->setAccessibleName(tr("Status bar"));
    setStatusBar(m_wndStatusBar);
    // A note shown for a while is painted by the bar itself, which no
    // screen reader sees: it is told as the bar's description as well.
    connect(m_wndStatusBar, &QStatusBar::messageChanged, m_wndStatusBar,
        [this](const QString& strText) { m_wndStatusBar->setAccessibleDescription(strText); });

    m_pMessagePane = new QLabel(m_wndStatusBar);
    m_pMessagePane->setObjectName(QStringLiteral("pane%1").arg(ID_SEPARATOR));
    m_pMessagePane->setTextFormat(Qt::PlainText);
    // A long prompt must not widen the window.
    m_pMessagePane->setMinimumWidth(1);
    // Stretch 1 gives this pane the room the indicators leave.
    m_wndStatusBar->addWidget(m_pMessagePane, 1);

    for (std::size_t i = 0; i < m_indicatorPanes.size(); ++i) {
        const int nID = indicators[i + 1];
        const QString strName = LoadString(nID);
        // Without its string an indicator would have nothing to show and no width to keep.
        if (strName.isEmpty())
            return false;
        auto* pPane = new QLabel(m_wndStatusBar);
        pPane->setObjectName(QStringLiteral("pane%1").arg(nID));
        // Named for the key whatever it shows; its text says whether the key is on.
        pPane->setAccessibleName(Translated(kIndicatorNames[i]));
        pPane->setAlignment(Qt::AlignCenter);
        pPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // As wide as its name, whether the key is on or off.
        pPane->setMinimumWidth(pPane->fontMetrics().horizontalAdvance(strName) + 12);
        // A permanent widget stays in view while the bar shows a temporary message, which covers
        // the ordinary ones.
        m_wndStatusBar->addPermanentWidget(pPane);
        m_indicatorPanes[i] = pPane;
    }
    ShowIdleMessage();
    // The lock keys may have been read when their object was made, before these panes existed, so
    // their state is put up once by hand.
    UpdateIndicators();
    return true;
}

QString CMainFrame::GetMessageText() const
{
    return m_pMessagePane ? m_pMessagePane->text() : QString();
}

// Empty for a key that is off, and equally for an id that is no indicator.
QString CMainFrame::GetIndicatorText(int nID) const
{
    for (std::size_t i = 0; i < m_indicatorPanes.size(); ++i) {
        if (indicators[i + 1] == nID && m_indicatorPanes[i])
            return m_indicatorPanes[i]->text();
    }
    return QString();
}

// Does nothing before the status bar is made.
void CMainFrame::SetMessageText(const QString& strPrompt)
{
    if (m_pMessagePane)
        m_pMessagePane->setText(strPrompt);
}

// The text for when nothing is pointed at: the active view's own, or the idle string when there is
// no view or it has nothing to say.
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

// A pane shows its string while the key is on and is blank while it is off. Panes not made yet are
// skipped, since the keys can signal a change before the status bar exists.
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

// Takes out the items added last time and lists the windows again. They come in the order they
// were made, not the order last used, so activating a window does not change its number.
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
        // A hidden window is left out and takes up no number.
        if (pFrame && !pFrame->isHidden())
            frames.push_back(pFrame);
    }
    if (frames.empty())
        return;

    // The separator is kept in the list with the items, so it goes when they go; with no windows
    // there is none.
    m_windowListActions.push_back(m_pWindowMenu->addSeparator());
    int nNumber = 1;
    for (CMDIChildWnd* pFrame : frames) {
        QString strTitle = pFrame->windowTitle();
        // Qt swaps [*] for the mark of a changed document only in title bars, so a menu text needs
        // it done by hand.
        strTitle.replace(QStringLiteral("[*]"), pFrame->isWindowModified() ? QStringLiteral("*") : QString());
        // A single & would mark the next letter as the access key: R&D.slm is written R&&D.slm and
        // shows as R&D.slm. This comes before the number is added, whose own & must stay single.
        strTitle.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine windows get their digit as the access key; from the tenth on the title
        // stands alone. The title is put in last, so a %1 in a file's name is not taken for a
        // place to fill.
        const QString strText = nNumber <= 9 ? QStringLiteral("&%1 %2").arg(nNumber).arg(strTitle) : strTitle;
        QAction* pAction = m_pWindowMenu->addAction(strText);
        pAction->setCheckable(true);
        pAction->setChecked(pFrame == pActive);
        pAction->setStatusTip(LoadString(AFX_IDS_MDICHILD));
        // The QPointer becomes null if the window is destroyed before the item is chosen, and the
        // item then does nothing.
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
    // An empty tip has two meanings. With a menu open, the item pointed at has no prompt, so the
    // pane goes blank; with none open, the pointer has left a button, so the text at rest returns.
    if (pEvent->type() == QEvent::StatusTip) {
        // Prompts of menu items and toolbar buttons; a menu item without one shows nothing.
        const QString strTip = static_cast<QStatusTipEvent*>(pEvent)->tip();
        if (!strTip.isEmpty())
            SetMessageText(strTip);
        else if (qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            SetMessageText(QString());
        else
            ShowIdleMessage();
        // Not passed on: QMainWindow would show the tip as a temporary message of the status bar,
        // over the message pane.
        return true;
    }
    return CMDIFrameWnd::event(pEvent);
}

// The cases test the event alone and not pWatched, so a widget given this frame as its filter
// loses its tooltips, whatever it is. Install it only where that is wanted.
bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The toolbar buttons of commands without a string: no tooltip, no prompt.
    switch (pEvent->type()) {
    case QEvent::ToolTip:
        // Ends the event here, so the button never gets to show the action's text as its tooltip.
        return true;
    case QEvent::Enter:
        SetMessageText(QString());
        // Entering and leaving still go on to the button, which needs them to draw itself as
        // pointed at.
        break;
    case QEvent::Leave:
        ShowIdleMessage();
        break;
    default:
        break;
    }
    return CMDIFrameWnd::eventFilter(pWatched, pEvent);
}
