// Which target carries out a command, and the enabled and checked state the
// user sees on actions.

#include "commandtesting.h"
#include "prompt.h"
#include "testapp.h"

#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QUndoCommand>

#include <memory>

using namespace testapp;

namespace {

// Commands of this test only; each level of the route handles the ids from
// ID_ALL up to its own.
enum TestCommandId : int {
    // The ids from here to ID_NOBODY have to stay consecutive and in route order, since the
    // command ranges and the loop in init() count through them.
    ID_ALL = 40001,
    ID_FROM_DOC = 40002,
    ID_FROM_FRAME = 40003,
    ID_FROM_MAIN = 40004,
    ID_FROM_APP = 40005,
    // One past the application's range, the widest of all, so no map in this test takes it.
    ID_NOBODY = 40006,
    // This id and the two after it lie outside the ranges. Each has a handler in a single class
    // and so shows whether that class is on the route.
    ID_LIST_ONLY = 40010,
    ID_TREE_ONLY = 40011,
    ID_DOC_TOGGLE = 40012,
};

// Shared log of the handlers: each one appends the name of its level. init() empties it, so a test
// can compare the whole list and also notice a handler that ran without being asked.
QStringList g_ranBy;

// The document's part in the tests: it takes the first two routed ids and owns a toggle whose
// check mark mirrors m_bOn. Each new document starts with the toggle off.
class CRouteDoc : public CTestDoc
{
public:
    void OnRouted(int) { g_ranBy << QStringLiteral("document"); }
    void OnToggle() { m_bOn = !m_bOn; }
    void OnUpdateToggle(CCmdUI* pCmdUI)
    {
        // Counts the recomputations of the toggle's state, which is how
        // burstOfChangesRecomputesOnce can tell one from several.
        ++m_nToggleUpdates;
        pCmdUI->SetCheck(m_bOn ? 1 : 0);
    }

    bool m_bOn = false;
    int m_nToggleUpdates = 0;

protected:
    const CCommandMap* GetCommandMap() const override
    {
        // Built once, on the first call, and shared by all the documents. Passing the base class's
        // map keeps the commands that CTestDoc handles itself.
        static const CCommandMap map(CTestDoc::GetCommandMap(),
            {
                OnCommandRange(ID_ALL, ID_FROM_DOC, &CRouteDoc::OnRouted),
                OnCommand(ID_DOC_TOGGLE, &CRouteDoc::OnToggle, &CRouteDoc::OnUpdateToggle),
            });
        return &map;
    }
};

// The list pane and the first stop of the route while it is active. It takes ID_ALL, and it can
// switch its own command off through a plain flag.
class CRouteListView : public CTestListView
{
public:
    using CTestListView::CTestListView;

    void OnRouted(int) { g_ranBy << QStringLiteral("view"); }
    void OnListOnly() { g_ranBy << QStringLiteral("list"); }
    void OnUpdateListOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bListCommandEnabled); }

    // A plain member: setting it tells nobody. The tests use this to separate the change itself
    // from whatever makes the states be recomputed.
    bool m_bListCommandEnabled = true;

protected:
    const CCommandMap* GetCommandMap() const override
    {
        // A range of one id is used for ID_ALL because OnRouted takes the command id as an
        // argument, as range handlers do.
        static const CCommandMap map(CTestListView::GetCommandMap(),
            {
                OnCommandRange(ID_ALL, ID_ALL, &CRouteListView::OnRouted),
                OnCommand(ID_LIST_ONLY, &CRouteListView::OnListOnly, &CRouteListView::OnUpdateListOnly),
            });
        return &map;
    }
};

// Takes no routed id at all, so with the tree active ID_ALL passes on to the document.
class CRouteTreeView : public CTestTreeView
{
public:
    using CTestTreeView::CTestTreeView;

    void OnTreeOnly() { g_ranBy << QStringLiteral("tree"); }

protected:
    const CCommandMap* GetCommandMap() const override
    {
        static const CCommandMap map(CTestTreeView::GetCommandMap(),
            {
                OnCommand(ID_TREE_ONLY, &CRouteTreeView::OnTreeOnly),
            });
        return &map;
    }
};

class CRouteFrame : public CTestSplitFrame
{
public:
    // Makes the list pane a CRouteListView; the tests cast the active view to that class.
    CRouteFrame() { m_listViewClass = RuntimeClass<CRouteListView>(); }

    void OnRouted(int) { g_ranBy << QStringLiteral("child frame"); }

protected:
    const CCommandMap* GetCommandMap() const override
    {
        // The frame's range includes the ids of the view and the document, so the order of the
        // route alone decides who runs them.
        static const CCommandMap map(CTestSplitFrame::GetCommandMap(),
            {
                OnCommandRange(ID_ALL, ID_FROM_FRAME, &CRouteFrame::OnRouted),
            });
        return &map;
    }
};

class CRouteMainFrame : public CMDIFrameWnd
{
public:
    void OnRouted(int) { g_ranBy << QStringLiteral("main frame"); }

protected:
    const CCommandMap* GetCommandMap() const override
    {
        static const CCommandMap map(CMDIFrameWnd::GetCommandMap(),
            {
                OnCommandRange(ID_ALL, ID_FROM_MAIN, &CRouteMainFrame::OnRouted),
            });
        return &map;
    }
};

class CRouteApp : public CTestApp
{
public:
    // The document, frame and tree classes are given here, while the list class is chosen by the
    // frame's constructor.
    CRouteApp()
        : CTestApp(RuntimeClass<CRouteDoc>(), RuntimeClass<CRouteFrame>(), RuntimeClass<CRouteTreeView>())
    {
    }

    void OnRouted(int) { g_ranBy << QStringLiteral("application"); }

protected:
    // Puts a main frame with the routed handler in place of the usual one, which gives the route
    // its stop between child frame and application.
    CMDIFrameWnd* CreateMainFrame() override { return new CRouteMainFrame; }

    const CCommandMap* GetCommandMap() const override
    {
        static const CCommandMap map(CTestApp::GetCommandMap(),
            {
                OnCommandRange(ID_ALL, ID_FROM_APP, &CRouteApp::OnRouted),
            });
        return &map;
    }
};

} // namespace

// Each test gets a fresh application with its main frame and no document. It changes something on
// the route, then reads the state of the frame's actions or the log of the handlers that ran.
class TestCommandRoute : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstHandlerOnTheRouteRuns_data();
    void firstHandlerOnTheRouteRuns();
    void disabledCommandDoesNotRun();
    void activePaneDecides();
    void statesFollowEveryCommand();
    void menuBringsStatesUpToDate();
    void statesFollowWhatTheRouteTells_data();
    void statesFollowWhatTheRouteTells();
    void burstOfChangesRecomputesOnce();
    void keyBeforeTheRecomputeMeetsTheNewState();
    void checkFollowsActiveDocument();
    void documentCommandsNeedADocument();
    void nextPaneCyclesThePanes();
    void barsAndWindowCommands();

private:
    CPrivateProfile m_profile;
    // Returns the new active document, or null if there is none or it is of another class; callers
    // check the result with QVERIFY.
    CRouteDoc* NewDocument();
    void MakeCommandActions();

    std::unique_ptr<CRouteApp> m_pApp;
    // Taken from the application in init(), so it may be used only until cleanup() resets m_pApp.
    CMDIFrameWnd* m_pMainFrame = nullptr;
};

void TestCommandRoute::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestCommandRoute::init()
{
    // Comes before InitInstance, so that the application does not start from settings stored by an
    // earlier test.
    ClearProfile();
    g_ranBy.clear();
    m_pApp = std::make_unique<CRouteApp>();
    QVERIFY(m_pApp->InitInstance());
    m_pMainFrame = m_pApp->MainFrame();
    // Asks for an action for each test id up front, ID_NOBODY included, so that the tests can look
    // up the state of a command that no target handles.
    for (int nID = ID_ALL; nID <= ID_NOBODY; ++nID)
        m_pMainFrame->CommandAction(nID);
    for (int nID : { ID_LIST_ONLY, ID_TREE_ONLY, ID_DOC_TOGGLE })
        m_pMainFrame->CommandAction(nID);
}

void TestCommandRoute::cleanup()
{
    // The application goes first, so a prompt raised while it shuts down is still caught by the
    // check that follows.
    m_pApp.reset();
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

CRouteDoc* TestCommandRoute::NewDocument()
{
    // Goes through the File New command as a user would. Its result is not read here, because a
    // failure shows as a null document.
    m_pMainFrame->ExecuteCommand(ID_FILE_NEW);
    CDocument* pDoc = m_pMainFrame->GetActiveDocument();
    return dynamic_cast<CRouteDoc*>(pDoc);
}

void TestCommandRoute::firstHandlerOnTheRouteRuns_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<QString>("runner");

    QTest::newRow("view first") << int(ID_ALL) << true << "view";
    QTest::newRow("then the document") << int(ID_FROM_DOC) << true << "document";
    QTest::newRow("then the child frame") << int(ID_FROM_FRAME) << true << "child frame";
    QTest::newRow("then the main frame") << int(ID_FROM_MAIN) << true << "main frame";
    QTest::newRow("then the application") << int(ID_FROM_APP) << true << "application";
    // An empty runner means that no target takes the command; the test derives the expected
    // enabled state from it.
    QTest::newRow("handled by nobody") << int(ID_NOBODY) << true << "";
    // Without a document there is no view, document or child frame on the route, so the main frame
    // is the first stop and its range takes ID_ALL.
    QTest::newRow("no document: view's command") << int(ID_ALL) << false << "main frame";
    QTest::newRow("no document: document's command") << int(ID_FROM_DOC) << false << "main frame";
    QTest::newRow("no document: application") << int(ID_FROM_APP) << false << "application";
    QTest::newRow("no document: nobody") << int(ID_NOBODY) << false << "";
}

void TestCommandRoute::firstHandlerOnTheRouteRuns()
{
    QFETCH(int, command);
    QFETCH(bool, withDocument);
    QFETCH(QString, runner);

    if (withDocument)
        QVERIFY(NewDocument());
    const bool bHandled = !runner.isEmpty();
    // An action is to be enabled exactly when some target on the route handles its command.
    QCOMPARE(IsCommandEnabled(m_pMainFrame, command), bHandled);
    if (bHandled)
        TRIGGER_COMMAND(m_pMainFrame, command);
    else
        QVERIFY(!m_pMainFrame->ExecuteCommand(command));
    // Compares the whole log, not just its last entry: ID_ALL has a handler at all five levels,
    // and just one of them may run.
    QCOMPARE(g_ranBy, bHandled ? QStringList { runner } : QStringList {});
}

void TestCommandRoute::disabledCommandDoesNotRun()
{
    QVERIFY(NewDocument());
    auto* pList = dynamic_cast<CRouteListView*>(m_pMainFrame->GetActiveView());
    QVERIFY(pList);
    pList->m_bListCommandEnabled = false;
    // The flag alone changes no action, so the states are recomputed by hand before they are read.
    m_pMainFrame->UpdateCommandUI();
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));

    // Neither the action nor a direct call gets past the update handler.
    m_pMainFrame->FindCommandAction(ID_LIST_ONLY)->trigger();
    // trigger() does nothing on a disabled action, so this direct call is the one that shows
    // ExecuteCommand asking the update handler as well.
    QVERIFY(!m_pMainFrame->ExecuteCommand(ID_LIST_ONLY));
    QVERIFY(g_ranBy.isEmpty());
}

void TestCommandRoute::activePaneDecides()
{
    CRouteDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CTestSplitFrame* pFrame = FrameOf(pDoc);
    // Shortcuts work only in an active window, so the key presses below have to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(m_pMainFrame));
    QAction* pListAction = m_pMainFrame->FindCommandAction(ID_LIST_ONLY);
    pListAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));

    // The list is active in a new frame.
    QCOMPARE(pFrame->GetActiveView(), static_cast<CView*>(pFrame->List()));
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_TREE_ONLY));
    QTest::keyClick(m_pMainFrame, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(g_ranBy, QStringList { QStringLiteral("list") });

    // A click in the tree pane activates it, and the states follow at once.
    QTest::mouseClick(pFrame->Tree()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_COMPARE(pFrame->GetActiveView(), static_cast<CView*>(pFrame->Tree()));
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_TREE_ONLY));
    // The shortcut belongs to a command that the tree does not handle, so the key must do nothing
    // and the log keeps its single entry.
    QTest::keyClick(m_pMainFrame, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(g_ranBy, QStringList { QStringLiteral("list") });
    // The route's first stop is now the tree, which does not take ID_ALL.
    TRIGGER_COMMAND(m_pMainFrame, ID_ALL);
    // The log still holds the earlier list entry, so only the last one is compared.
    QCOMPARE(g_ranBy.last(), QStringLiteral("document"));
}

void TestCommandRoute::statesFollowEveryCommand()
{
    QVERIFY(NewDocument());
    auto* pList = dynamic_cast<CRouteListView*>(m_pMainFrame->GetActiveView());
    QVERIFY(pList);
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));

    pList->m_bListCommandEnabled = false;
    // Any command will do: ID_FROM_APP has nothing to do with the list, yet running it must bring
    // the list command's state up to date.
    TRIGGER_COMMAND(m_pMainFrame, ID_FROM_APP);
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));
}

void TestCommandRoute::menuBringsStatesUpToDate()
{
    QVERIFY(NewDocument());
    auto* pList = dynamic_cast<CRouteListView*>(m_pMainFrame->GetActiveView());
    QVERIFY(pList);
    QMenu* pMenu = m_pMainFrame->AddMenu(QStringLiteral("&View"));
    pMenu->addAction(m_pMainFrame->FindCommandAction(ID_LIST_ONLY));
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));

    // Told nobody, so nothing is recomputed while the event loop turns: the
    // tests that a state follows a signal would catch a missing one.
    pList->m_bListCommandEnabled = false;
    // Lets the event loop turn, so that a recomputation already waiting would have run before the
    // old state is checked.
    QTest::qWait(10);
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
    pMenu->popup(m_pMainFrame->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(pMenu->isVisible());
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));
    pMenu->hide();
}

namespace {

// Adds each row at the end, so topLevelItem(i) is the row labelled i. Returns whether the list
// holds the number asked for, for the caller's QVERIFY.
bool FillList(CListCtrl* pList, int nRows)
{
    pList->InsertColumn(0, QStringLiteral("Name"));
    for (int i = 0; i < nRows; ++i)
        pList->InsertItem(i, QStringLiteral("row %1").arg(i));
    return pList->GetItemCount() == nRows;
}

// The ways in which a target lets the main frame know of a change. The first two come from the
// active view, the other three from the document.
enum class Tell {
    ListCurrentRow,
    ListSelection,
    DocumentHistory,
    DocumentModified,
    DocumentViews,
};

} // namespace

void TestCommandRoute::statesFollowWhatTheRouteTells_data()
{
    QTest::addColumn<Tell>("tell");
    QTest::newRow("the active view's current row") << Tell::ListCurrentRow;
    QTest::newRow("the active view's selection") << Tell::ListSelection;
    QTest::newRow("the document's history") << Tell::DocumentHistory;
    QTest::newRow("the document modified outside the history") << Tell::DocumentModified;
    QTest::newRow("the document's views told of a change") << Tell::DocumentViews;
}

// A state follows what a target on the route tells of, once the event loop
// turns, with no menu opened and no command run.
void TestCommandRoute::statesFollowWhatTheRouteTells()
{
    QFETCH(Tell, tell);

    CRouteDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    auto* pList = dynamic_cast<CRouteListView*>(m_pMainFrame->GetActiveView());
    QVERIFY(pList);
    QVERIFY(FillList(pList, 3));
    // Filling the list may itself have asked for a recomputation. It has to run before the flags
    // change, or it would pick up the new values and hide a missing signal.
    QTest::qWait(10);
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));

    // What the handlers read changes first, as it would inside the target.
    pList->m_bListCommandEnabled = false;
    pDoc->m_bOn = true;
    switch (tell) {
    case Tell::ListCurrentRow:
        // NoUpdate moves the current row and leaves the selection alone, so this row does not pass
        // by way of the selection signal.
        pList->setCurrentItem(pList->topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
        break;
    case Tell::ListSelection:
        // The opposite case: the selection changes and the current row stays where it is.
        pList->topLevelItem(2)->setSelected(true);
        break;
    case Tell::DocumentHistory:
        // The undo stack takes ownership of the pushed command.
        pDoc->GetUndoStack()->push(new QUndoCommand(QStringLiteral("step")));
        break;
    case Tell::DocumentModified:
        pDoc->SetModifiedFlag(true);
        break;
    case Tell::DocumentViews:
        pDoc->UpdateAllViews(nullptr);
        break;
    }
    // The view's changes are watched through the list command, which must go off, and the
    // document's through the toggle, which must become checked.
    const bool bFromView = tell == Tell::ListCurrentRow || tell == Tell::ListSelection;
    const auto followed = [&] {
        return bFromView ? !m_pMainFrame->FindCommandAction(ID_LIST_ONLY)->isEnabled()
                         : m_pMainFrame->FindCommandAction(ID_DOC_TOGGLE)->isChecked();
    };
    // Still the old state: a change is only noted at first, and the recomputation waits for the
    // event loop.
    QVERIFY(!followed());
    QTRY_VERIFY(followed());
}

void TestCommandRoute::burstOfChangesRecomputesOnce()
{
    CRouteDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    auto* pList = dynamic_cast<CRouteListView*>(m_pMainFrame->GetActiveView());
    QVERIFY(pList);
    QVERIFY(FillList(pList, 5));
    QTest::qWait(10);
    // Reset after the wait, so that updates from creating the document and filling the list do not
    // count.
    pDoc->m_nToggleUpdates = 0;

    // Five passes with two changes each, a new current row and a new history step, all without
    // returning to the event loop.
    for (int i = 0; i < 5; ++i) {
        pList->setCurrentItem(pList->topLevelItem(i));
        pDoc->GetUndoStack()->push(new QUndoCommand(QStringLiteral("step %1").arg(i)));
    }
    pDoc->m_bOn = true;
    pDoc->SetModifiedFlag(false);
    // None of the changes may recompute on the spot, or a long series would pay for each step.
    QCOMPARE(pDoc->m_nToggleUpdates, 0);
    QTRY_VERIFY(IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));
    // Leaves time for a second recomputation to happen, so that the count of 1 below is final.
    QTest::qWait(10);
    QCOMPARE(pDoc->m_nToggleUpdates, 1);
}

// A shortcut typed before the event loop has turned works on the state the
// change brought, not on the one before it.
void TestCommandRoute::keyBeforeTheRecomputeMeetsTheNewState()
{
    QVERIFY(NewDocument());
    QVERIFY(QTest::qWaitForWindowActive(m_pMainFrame));
    auto* pList = dynamic_cast<CRouteListView*>(m_pMainFrame->GetActiveView());
    QVERIFY(pList);
    m_pMainFrame->FindCommandAction(ID_LIST_ONLY)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    pList->m_bListCommandEnabled = false;
    // Brings the action into a truly disabled state, which the check below confirms; otherwise the
    // key could work without any recomputation.
    m_pMainFrame->UpdateCommandUI();
    QVERIFY(!m_pMainFrame->FindCommandAction(ID_LIST_ONLY)->isEnabled());

    pList->m_bListCommandEnabled = true;
    // Announces the change, but the event loop does not turn before the key is sent. A disabled
    // action ignores its shortcut, so the waiting recomputation has to be done when the key
    // arrives.
    pList->CmdUIChanged();
    QTest::keyClick(pList, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(g_ranBy, QStringList { QStringLiteral("list") });
}

void TestCommandRoute::checkFollowsActiveDocument()
{
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_DOC_TOGGLE));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));

    CRouteDoc* pFirst = NewDocument();
    QVERIFY(pFirst);
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_DOC_TOGGLE));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));
    TRIGGER_COMMAND(m_pMainFrame, ID_DOC_TOGGLE);
    QVERIFY(pFirst->m_bOn);
    QVERIFY(IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));

    // The second document has its own m_bOn, still false, so the check mark must go although the
    // first document's toggle is on.
    CRouteDoc* pSecond = NewDocument();
    QVERIFY(pSecond);
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));

    // Checked directly after activation, without waiting: switching documents has to update the
    // states at once.
    m_pMainFrame->MDIActivate(FrameOf(pFirst));
    QVERIFY(IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));
    m_pMainFrame->MDIActivate(FrameOf(pSecond));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));

    // The last document goes: no handler, so neither enabled nor checked.
    m_pMainFrame->MDIActivate(FrameOf(pFirst));
    // Closes the first document, which was just activated; the second call closes the one that is
    // left.
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_DOC_TOGGLE));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_DOC_TOGGLE));
}

void TestCommandRoute::documentCommandsNeedADocument()
{
    const int documentCommands[] = { ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS };
    for (int nID : documentCommands)
        QVERIFY2(!IsCommandEnabled(m_pMainFrame, nID), qPrintable(QString::number(nID)));
    // These ids are expected to be disabled with and without a document, since no target takes
    // them in either case.
    for (int nID : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_FILE_PRINT })
        QVERIFY(!IsCommandEnabled(m_pMainFrame, nID));
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_FILE_NEW));
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_FILE_OPEN));
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_APP_EXIT));

    QVERIFY(NewDocument());
    for (int nID : documentCommands)
        QVERIFY2(IsCommandEnabled(m_pMainFrame, nID), qPrintable(QString::number(nID)));
    // Nobody on the route takes the clipboard commands.
    for (int nID : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_FILE_PRINT })
        QVERIFY(!IsCommandEnabled(m_pMainFrame, nID));
}

void TestCommandRoute::nextPaneCyclesThePanes()
{
    // With no document open there is no child frame whose panes could be cycled.
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_NEXT_PANE));
    CRouteDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CTestSplitFrame* pFrame = FrameOf(pDoc);
    const CView* pTree = pFrame->Tree();
    const CView* pList = pFrame->List();

    // The list is active in a new frame, so the first step leads to the tree and the second wraps
    // back to the list.
    TRIGGER_COMMAND(m_pMainFrame, ID_NEXT_PANE);
    QCOMPARE(pFrame->GetActiveView(), pTree);
    TRIGGER_COMMAND(m_pMainFrame, ID_NEXT_PANE);
    QCOMPARE(pFrame->GetActiveView(), pList);
    TRIGGER_COMMAND(m_pMainFrame, ID_PREV_PANE);
    QCOMPARE(pFrame->GetActiveView(), pTree);
    // The states have to follow a pane change made by command just as they follow a click in
    // activePaneDecides.
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_TREE_ONLY));
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_LIST_ONLY));
}

void TestCommandRoute::barsAndWindowCommands()
{
    // There is no tool bar and no child window yet, so these commands have nothing to act on.
    for (int nID : { ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ })
        QVERIFY(!IsCommandEnabled(m_pMainFrame, nID));

    auto* pToolBar = m_pMainFrame->addToolBar(QStringLiteral("Standard"));
    pToolBar->show();
    m_pMainFrame->UpdateCommandUI();
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_VIEW_TOOLBAR));
    QVERIFY(IsCommandChecked(m_pMainFrame, ID_VIEW_TOOLBAR));
    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_TOOLBAR);
    // isHidden() tells whether the bar itself was hidden, while isVisible() would also depend on
    // the main window being shown.
    QVERIFY(pToolBar->isHidden());
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_VIEW_TOOLBAR));
    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_TOOLBAR);
    QVERIFY(!pToolBar->isHidden());
    QVERIFY(IsCommandChecked(m_pMainFrame, ID_VIEW_TOOLBAR));

    QVERIFY(NewDocument());
    QVERIFY(NewDocument());
    TRIGGER_COMMAND(m_pMainFrame, ID_WINDOW_TILE_HORZ);
    const QList<QMdiSubWindow*> windows = m_pMainFrame->GetMDIClient()->subWindowList();
    QCOMPARE(windows.size(), 2);
    // Tiled windows may not overlap, while the cascade below has to make the same two overlap, so
    // each check shows that its command really moved them.
    QVERIFY(!windows.at(0)->geometry().intersects(windows.at(1)->geometry()));
    TRIGGER_COMMAND(m_pMainFrame, ID_WINDOW_CASCADE);
    QVERIFY(windows.at(0)->geometry().intersects(windows.at(1)->geometry()));
}

QTEST_MAIN(TestCommandRoute)
#include "tst_commandroute.moc"
