/*
 * Runs the editor's main window and works it with menus, keys and the mouse, then compares what
 * the user would see with what is expected. A session is started before a test and stopped after
 * it, so a test may close the window or move its bars. The actions carry their command id as data,
 * and this ties menus, toolbar buttons and shortcuts to the rows of the command table. Where a
 * command opens a dialog or asks a question, the handler or the answer is set up before the
 * command is given. States that may settle a little later are awaited with the QTRY macros.
 */
#include "editordriver.h"
#include "editorsession.h"

#include "aboutdlg.h"
#include "appresource.h"
#include "commandids.h"
#include "document.h"
#include "lockkeys.h"
#include "prompt.h"
#include "resource.h"

#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>

using namespace driver;
using namespace modal;

namespace {

// What the user reads in a popup: each item's text and the key shown beside
// it, "-" for a separator; hidden items are left out.
QStringList MenuTexts(QMenu* pMenu)
{
    QStringList texts;
    for (QAction* pAction : pMenu->actions()) {
        // Visibility is tested before the separator, so a hidden separator leaves no "-" behind.
        if (!pAction->isVisible())
            continue;
        if (pAction->isSeparator()) {
            texts.append(QStringLiteral("-"));
            continue;
        }
        // shortcut() gives the first of an action's keys, so an action with several shows one: Cut
        // answers Ctrl+X and Shift+Delete and reads "Cu&t", a tab and "Ctrl+X".
        QString strText = pAction->text();
        if (!pAction->shortcut().isEmpty())
            strText += QLatin1Char('\t') + pAction->shortcut().toString(QKeySequence::NativeText);
        texts.append(strText);
    }
    return texts;
}

// The title is compared with its mnemonic mark, as in "&File". The result is null when no title
// matches, so callers that cannot be sure test it.
QMenu* PopupTitled(const QString& strTitle)
{
    for (QAction* pAction : MainFrame()->menuBar()->actions()) {
        if (pAction->text() == strTitle)
            return pAction->menu();
    }
    return nullptr;
}

// QIcon has no comparison of its own, so both are drawn at the same size and their pixels
// compared.
bool SameImage(const QIcon& a, const QIcon& b)
{
    return a.pixmap(QSize(32, 32)).toImage() == b.pixmap(QSize(32, 32)).toImage();
}

// Moves the mouse onto a widget as the user points at it.
void PointAt(QWidget* pWidget, QPoint pos)
{
    QEnterEvent enter(pos, pWidget->mapTo(pWidget->window(), pos), pWidget->mapToGlobal(pos));
    // sendEvent returns after the widget has handled the event, so the enter has taken effect
    // whatever the platform makes of the mouse move that follows.
    QApplication::sendEvent(pWidget, &enter);
    QTest::mouseMove(pWidget, pos);
}

// The pointer itself stays where it is. Only the leave event is delivered, which is enough to end
// the hovering as far as the widget knows.
void PointAway(QWidget* pWidget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pWidget, &leave);
}

} // namespace

class TestMainFrame : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls these two around each row of a data-driven test as well, so the rows do not see
    // one another's windows or toolbar positions.
    void init();
    void cleanup();

    void commandTableIsComplete();
    void menuBar_data();
    void menuBar();
    void accelerators_data();
    void accelerators();
    void toolBar();
    void toolBarTips_data();
    void toolBarTips();
    void toolBarDocksAtAnyEdge_data();
    void toolBarDocksAtAnyEdge();
    void prompts();
    void statesFollowWithoutAMenu();
    void lockKeyIndicators_data();
    void lockKeyIndicators();
    void viewMenuShowsAndHidesBars_data();
    void viewMenuShowsAndHidesBars();
    void windowArrangement();
    void systemMenuPrompts_data();
    void systemMenuPrompts();
    void aboutBox();
    void icons();
    void exitAsksForModifiedDocuments();
    void closeAndQuitKeysAsk();
    void helpOpensTheGuide();
    void tabbedDocuments();
    void newWindowFillsTheArea();
    void mainTitleShowsModified();

private:
    // Shared by the tests but started anew for each. tabbedDocuments also ends and restarts it in
    // the middle, to see what outlasts a session.
    CEditorSession m_session;
};

void TestMainFrame::init()
{
    // When this fails QtTest does not go on to the test function, so the tests use MainFrame()
    // without asking whether there is one.
    QVERIFY(m_session.Start());
    // The pointer rests on the empty window area, away from the bars.
    QTest::mouseMove(MainFrame()->GetMDIClient()->viewport());
}

void TestMainFrame::cleanup()
{
    m_session.Stop();
}

// Every command the user can reach is a row of the table, and every row says
// all the user meets of it.
void TestMainFrame::commandTableIsComplete()
{
    // The recent files are named by the list, Modify and Advance mode have
    // no prompt, and the Advance mode button has no tip.
    const QSet<int> withoutText { ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3,
        ID_FILE_MRU_FILE4 };
    const QSet<int> withoutPrompt { ID_VIEW_MODIFY, ID_VIEW_ADVANCE_MODE };
    const QSet<int> withoutTip { ID_VIEW_ADVANCE_MODE };

    QSet<int> ids;
    QSet<int> withKeys;
    // Remembers which command claimed a key, both to find a key used twice and to compare with the
    // window's actions afterwards.
    QMap<QKeySequence, int> owners;
    for (const CCommandInfo& command : CommandTable()) {
        const QString strID = QString::number(command.nID);
        QVERIFY2(!ids.contains(command.nID), qPrintable(strID + QStringLiteral(" has two rows")));
        ids.insert(command.nID);
        // The comparison works both ways: a command outside the set must have a text, and one
        // inside it must have none. A command that gains a text therefore has to leave the set.
        QCOMPARE(command.pszText != nullptr && *command.pszText, !withoutText.contains(command.nID));
        QCOMPARE(command.pszPrompt != nullptr && *command.pszPrompt, !withoutPrompt.contains(command.nID));
        if (!command.pszKeys)
            continue;
        withKeys.insert(command.nID);
        // Several keys for one command stand in one string, parted by a semicolon and a space:
        // "Ctrl+X; Shift+Del" gives two.
        const QStringList keyTexts = QString::fromLatin1(command.pszKeys).split(QStringLiteral("; "));
        for (const QString& strKeys : keyTexts) {
            const QKeySequence keys(strKeys);
            // A QKeySequence can hold up to four presses made one after another. A command's key
            // must be a single one.
            QVERIFY2(!keys.isEmpty() && keys.count() == 1, qPrintable(strID + QLatin1Char(' ') + strKeys));
            // Qt treats keys claimed by two enabled actions in the same window as ambiguous and
            // triggers neither.
            QVERIFY2(!owners.contains(keys), qPrintable(strKeys + QStringLiteral(" is taken twice")));
            owners.insert(keys, command.nID);
        }
        // The keys work as they are written, the first of them shown in the menu.
        QCOMPARE(MainFrame()->FindCommandAction(command.nID)->shortcuts().size(), keyTexts.size());
    }
    // Nothing else in the window answers a command's keys.
    for (QAction* pAction : MainFrame()->actions()) {
        // Actions with keys outside the table are passed over. One that has a key from the table
        // must carry the id of the row that owns it.
        for (const QKeySequence& keys : pAction->shortcuts()) {
            if (owners.contains(keys))
                QCOMPARE(pAction->data().toInt(), owners.value(keys));
        }
    }

    // Every menu item and toolbar button is a command of the table; every
    // row is reached from one of them or by its keys.
    QSet<int> reached;
    // A queue of menus still to be walked: it starts with those of the menu bar, and submenus join
    // it as they are met.
    QList<QMenu*> menus;
    for (QAction* pTitle : MainFrame()->menuBar()->actions())
        menus.append(pTitle->menu());
    while (!menus.isEmpty()) {
        // The loop runs over the menu's own actions, so the queue can grow meanwhile. Items that
        // are hidden at the moment count as well, unlike in MenuTexts.
        for (QAction* pItem : menus.takeFirst()->actions()) {
            // The Window menu's list of windows is made as it opens.
            if (pItem->isSeparator() || pItem->data().isNull())
                continue;
            QVERIFY2(ids.contains(pItem->data().toInt()), qPrintable(pItem->text()));
            reached.insert(pItem->data().toInt());
            // A submenu is entered only when its title carries a command id, since titles without
            // data were passed over above.
            if (pItem->menu())
                menus.append(pItem->menu());
        }
    }
    for (QAction* pButton : MainFrame()->m_wndToolBar->actions()) {
        if (pButton->isSeparator())
            continue;
        const int nID = pButton->data().toInt();
        const CCommandInfo* pCommand = FindCommandInfo(nID);
        // The row must exist before its image and tip are read.
        QVERIFY2(pCommand, qPrintable(QString::number(nID)));
        QVERIFY2(pCommand->pszImage, pCommand->pszText);
        QCOMPARE(pCommand->pszTip != nullptr && *pCommand->pszTip, !withoutTip.contains(nID));
        reached.insert(nID);
    }
    // The items met were already found in the table, so a difference here is a row that neither a
    // menu, nor a button, nor a key leads to.
    QCOMPARE(reached | withKeys, ids);
}

// The texts are written as MenuTexts returns them: an ampersand before the mnemonic letter, a tab
// before the key, and "-" for a separator.
void TestMainFrame::menuBar_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("File") << "&File"
                          << QStringList { "&New\tCtrl+N", "&Open...\tCtrl+O", "&Close\tCtrl+W",
                                 "&Save\tCtrl+S", "Save &As...\tCtrl+Shift+S", "-", "Co&mpare With...",
                                 "Stop Comparin&g", "-", "&Print...\tCtrl+P", "Print Pre&view",
                                 "P&rint Setup...", "Export as P&DF...", "-", "Recent File", "-",
                                 "E&xit\tCtrl+Q" };
    QTest::newRow("Edit") << "&Edit"
                          << QStringList { "&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X",
                                 "&Copy\tCtrl+C", "&Paste\tCtrl+V" };
    QTest::newRow("View") << "&View"
                          << QStringList { "&Modify", "-", "A&dvance mode", "&Units", "-",
                                 "&Next Difference	F8", "&Previous Difference	Shift+F8",
                                 "Take Other &Value", "Take Other S&ection", "-", "&Toolbar", "&Status Bar",
                                 "&Check Model", "Derived &Figures", "&Aircraft View" };
    QTest::newRow("Window") << "&Window"
                            << QStringList { "&Cascade", "&Tile", "&Arrange Icons", "-",
                                   "Ta&bbed Documents" };
    QTest::newRow("Help") << "&Help" << QStringList { "Skyloom &Help	F1", "-", "&About Skyloom..." };
}

void TestMainFrame::menuBar()
{
    QFETCH(QString, title);
    QFETCH(QStringList, items);

    QStringList titles;
    for (QAction* pAction : MainFrame()->menuBar()->actions())
        titles.append(pAction->text());
    // Repeated for each row, this also fixes the order of the titles, which looking up one title
    // would not notice.
    QCOMPARE(titles, QStringList({ "&File", "&Edit", "&View", "&Window", "&Help" }));

    QMenu* pMenu = PopupTitled(title);
    QVERIFY(pMenu);
    // The menu is opened before it is read, because the Window menu's list of windows is made on
    // opening. No document is open here, so that menu ends with "Ta&bbed Documents".
    DRIVE(OpenMenu(pMenu));
    QCOMPARE(MenuTexts(pMenu), items);
    // The menus show texts; the images are the toolbar's.
    for (QAction* pAction : pMenu->actions())
        QVERIFY(!pAction->isIconVisibleInMenu() || pAction->icon().isNull());
    CloseMenus();
}

void TestMainFrame::accelerators_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("command");

    // The column is declared int, and QtTest compares the type of a streamed value with that of
    // its column, so the ids are converted.
    QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << int(ID_FILE_NEW);
    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << int(ID_FILE_OPEN);
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << int(ID_FILE_SAVE);
    QTest::newRow("Ctrl+Shift+S") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << int(ID_FILE_SAVE_AS);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << int(ID_FILE_CLOSE);
    QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << int(ID_APP_EXIT);
    QTest::newRow("Ctrl+P") << QKeySequence(Qt::CTRL | Qt::Key_P) << int(ID_FILE_PRINT);
    QTest::newRow("Ctrl+Z") << QKeySequence(Qt::CTRL | Qt::Key_Z) << int(ID_EDIT_UNDO);
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y) << int(ID_EDIT_REDO);
    // Redo, like the rows from Alt+Backspace to Shift+Insert, is a second key for a command listed
    // above. The menu shows only the first one, so these are covered here.
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << int(ID_EDIT_REDO);
    QTest::newRow("Ctrl+X") << QKeySequence(Qt::CTRL | Qt::Key_X) << int(ID_EDIT_CUT);
    QTest::newRow("Ctrl+C") << QKeySequence(Qt::CTRL | Qt::Key_C) << int(ID_EDIT_COPY);
    QTest::newRow("Ctrl+V") << QKeySequence(Qt::CTRL | Qt::Key_V) << int(ID_EDIT_PASTE);
    QTest::newRow("Alt+Backspace") << QKeySequence(Qt::ALT | Qt::Key_Backspace) << int(ID_EDIT_UNDO);
    QTest::newRow("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << int(ID_EDIT_CUT);
    QTest::newRow("Ctrl+Insert") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << int(ID_EDIT_COPY);
    QTest::newRow("Shift+Insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << int(ID_EDIT_PASTE);
    QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << int(ID_HELP_FINDER);
    QTest::newRow("F6") << QKeySequence(Qt::Key_F6) << int(ID_NEXT_PANE);
    QTest::newRow("Shift+F6") << QKeySequence(Qt::SHIFT | Qt::Key_F6) << int(ID_PREV_PANE);
}

void TestMainFrame::accelerators()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, command);

    // Exactly one command answers the keys, and it works in the whole main window.
    std::vector<int> owners;
    // The search does not stop at the first match, because a second action with the same keys
    // would make them ambiguous.
    for (QAction* pAction : MainFrame()->actions()) {
        if (pAction->shortcuts().contains(keys))
            owners.push_back(pAction->data().toInt());
    }
    QCOMPARE(owners, std::vector<int>({ command }));
    // With this context the keys work wherever the focus is within the main window, be it the
    // tree, the list or a bar.
    QCOMPARE(MainFrame()->FindCommandAction(command)->shortcutContext(), Qt::WindowShortcut);
}

void TestMainFrame::toolBar()
{
    QToolBar* pToolBar = MainFrame()->m_wndToolBar;
    QVERIFY(pToolBar);
    QCOMPARE(pToolBar->iconSize(), QSize(16, 15));
    QCOMPARE(MainFrame()->toolBarArea(pToolBar), Qt::TopToolBarArea);

    // A zero stands for a separator: thirteen entries, of which nine are commands and four are
    // separators.
    const int expected[] = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_VIEW_ADVANCE_MODE, 0, ID_EDIT_CUT,
        ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT };
    const QList<QAction*> actions = pToolBar->actions();
    // The number is compared first, since the loop uses the index of an action to read the
    // expected array.
    QCOMPARE(actions.size(), int(std::size(expected)));
    for (int i = 0; i < actions.size(); ++i) {
        if (expected[i] == 0) {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        QCOMPARE(actions[i]->data().toInt(), expected[i]);
        QVERIFY(!actions[i]->icon().isNull());
        // A button is needed here, not just a widget, because its style is asked next.
        auto* pButton = qobject_cast<QToolButton*>(pToolBar->widgetForAction(actions[i]));
        QVERIFY(pButton);
        QCOMPARE(pButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    // Nine images, each of its own.
    QSet<qint64> images;
    for (QAction* pAction : actions) {
        if (!pAction->isSeparator())
            images.insert(pAction->icon().pixmap(QSize(16, 15)).toImage().cacheKey());
    }
    QCOMPARE(images.size(), 9);

    QVERIFY(QTest::qWaitForWindowExposed(pToolBar));
    // The bar may be longer than its buttons, so the picture is cut to the part its children
    // cover.
    DRIVE(Screenshot(pToolBar, QStringLiteral("toolbar"), pToolBar->childrenRect()));
}

void TestMainFrame::toolBarTips_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("prompt");

    QTest::newRow("New") << int(ID_FILE_NEW) << "New"
                         << "Create a new document";
    QTest::newRow("Open") << int(ID_FILE_OPEN) << "Open"
                          << "Open an existing document";
    QTest::newRow("Save") << int(ID_FILE_SAVE) << "Save"
                          << "Save the active document";
    // Both texts are empty, in agreement with the exceptions in commandTableIsComplete.
    QTest::newRow("Advance mode") << int(ID_VIEW_ADVANCE_MODE) << ""
                                  << "";
    QTest::newRow("Cut") << int(ID_EDIT_CUT) << "Cut"
                         << "Cut the selection and put it on the Clipboard";
    QTest::newRow("Copy") << int(ID_EDIT_COPY) << "Copy"
                          << "Copy the selection and put it on the Clipboard";
    QTest::newRow("Paste") << int(ID_EDIT_PASTE) << "Paste"
                           << "Insert Clipboard contents";
    QTest::newRow("Print") << int(ID_FILE_PRINT) << "Print"
                           << "Print the active document";
    QTest::newRow("About") << int(ID_APP_ABOUT) << "About"
                           << "Display program information, version number and copyright";
}

void TestMainFrame::toolBarTips()
{
    QFETCH(int, command);
    QFETCH(QString, tip);
    QFETCH(QString, prompt);

    QWidget* pButton = ToolBarButton(command);
    QVERIFY(pButton);
    QVERIFY(QTest::qWaitForWindowExposed(pButton));
    // Qt has one tooltip for the whole application and may take a moment to hide it, so one that
    // is still up must be gone before this row looks for its own.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // Hovering shows the tip beside the button and the prompt in the status bar.
    const QPoint pos = pButton->rect().center();
    PointAt(pButton, pos);
    // No waiting is needed, as PointAt delivers the enter event directly. For Advance mode this
    // means an empty pane, not "Ready".
    QCOMPARE(MainFrame()->GetMessageText(), prompt);
    // The tooltip event is sent by hand, which spares the test the delay before a tip appears.
    QHelpEvent help(QEvent::ToolTip, pos, pButton->mapToGlobal(pos));
    QApplication::sendEvent(pButton, &help);
    if (tip.isEmpty()) {
        // The event has been handled by now, so a tip that was going to be shown would be visible.
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    PointAway(pButton);
    // Leaving the button must bring the idle text back, also after the blank prompt of Advance
    // mode.
    QCOMPARE(MainFrame()->GetMessageText(), QStringLiteral("Ready"));
    QToolTip::hideText();
}

void TestMainFrame::toolBarDocksAtAnyEdge_data()
{
    QTest::addColumn<Qt::ToolBarArea>("area");
    QTest::newRow("left") << Qt::LeftToolBarArea;
    QTest::newRow("right") << Qt::RightToolBarArea;
    QTest::newRow("bottom") << Qt::BottomToolBarArea;
    QTest::newRow("top") << Qt::TopToolBarArea;
}

void TestMainFrame::toolBarDocksAtAnyEdge()
{
    QFETCH(Qt::ToolBarArea, area);

    QToolBar* pToolBar = MainFrame()->m_wndToolBar;
    // Dragged by its handle it docks at any edge, or floats away from them.
    QVERIFY(pToolBar->isMovable());
    QVERIFY(pToolBar->isFloatable());
    QVERIFY(pToolBar->isAreaAllowed(area));
    // Adding a toolbar the window already has moves it to the given edge and does not make
    // another.
    MainFrame()->addToolBar(area, pToolBar);
    QCOMPARE(MainFrame()->toolBarArea(pToolBar), area);
    // The bar turns with its edge: upright at the left and right, level at the top and bottom.
    QCOMPARE(pToolBar->orientation(),
        area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea ? Qt::Vertical : Qt::Horizontal);
    // Still the frame's toolbar: the View menu finds it.
    bool bChecked = false;
    // The second argument receives whether the item is ticked, while the result tells whether it
    // can be chosen.
    QVERIFY(MenuItemEnabled(ID_VIEW_TOOLBAR, &bChecked));
    QVERIFY(bChecked);
}

void TestMainFrame::prompts()
{
    QCOMPARE(MainFrame()->GetMessageText(), QStringLiteral("Ready"));

    QMenu* pFile = PopupTitled(QStringLiteral("&File"));
    DRIVE(OpenMenu(pFile));
    // No two of these prompts are alike, so the text left by the item pointed at before cannot
    // pass for the next one.
    const struct
    {
        int nID;
        const char* pszPrompt;
    } fileItems[] = {
        { ID_FILE_NEW, "Create a new document" },
        { ID_FILE_OPEN, "Open an existing document" },
        { ID_FILE_CLOSE, "Close the active document" },
        { ID_FILE_SAVE, "Save the active document" },
        { ID_FILE_SAVE_AS, "Save the active document with a new name" },
        { ID_FILE_PRINT, "Print the active document" },
        { ID_FILE_PRINT_PREVIEW, "Show the pages of the active document's report as they will print" },
        { ID_FILE_PRINT_SETUP, "Change the printer and printing options" },
        { ID_FILE_EXPORT_PDF, "Write the report of the active document to a PDF file" },
        { ID_FILE_MRU_FILE1, "Open this document" },
        { ID_APP_EXIT, "Quit the application; prompts to save documents" },
    };
    for (const auto& item : fileItems) {
        QAction* pAction = MainFrame()->FindCommandAction(item.nID);
        // actionGeometry is in the menu's own coordinates, which is also what mouseMove expects
        // for the widget it is given.
        QTest::mouseMove(pFile, pFile->actionGeometry(pAction).center());
        QTRY_COMPARE(MainFrame()->GetMessageText(), QString::fromUtf8(item.pszPrompt));
    }
    CloseMenus();
    QTRY_COMPARE(MainFrame()->GetMessageText(), QStringLiteral("Ready"));

    // Modify and Advance mode have no prompt: the pane is blank while they are pointed at.
    QMenu* pView = PopupTitled(QStringLiteral("&View"));
    DRIVE(OpenMenu(pView));
    // An item with a prompt is visited before each one without. The pane then has to change from a
    // text to nothing, and a pane that was empty all along cannot pass.
    QTest::mouseMove(pView, pView->actionGeometry(MainFrame()->FindCommandAction(ID_VIEW_TOOLBAR)).center());
    QTRY_COMPARE(MainFrame()->GetMessageText(), QStringLiteral("Show or hide the toolbar"));
    QTest::mouseMove(pView, pView->actionGeometry(MainFrame()->FindCommandAction(ID_VIEW_MODIFY)).center());
    QTRY_COMPARE(MainFrame()->GetMessageText(), QString());
    QTest::mouseMove(
        pView, pView->actionGeometry(MainFrame()->FindCommandAction(ID_VIEW_STATUS_BAR)).center());
    QTRY_COMPARE(MainFrame()->GetMessageText(), QStringLiteral("Show or hide the status bar"));
    QTest::mouseMove(
        pView, pView->actionGeometry(MainFrame()->FindCommandAction(ID_VIEW_ADVANCE_MODE)).center());
    QTRY_COMPARE(MainFrame()->GetMessageText(), QString());
    CloseMenus();
    // The blank left by Advance mode must give way to the idle text once the menu is gone.
    QTRY_COMPARE(MainFrame()->GetMessageText(), QStringLiteral("Ready"));
}

// The toolbar's buttons and the actions follow what they depend on as it
// changes, without a menu opening to bring them up to date.
void TestMainFrame::statesFollowWithoutAMenu()
{
    // Counts the opening of any menu of the menu bar. It has to stay at zero, or a state might
    // have been refreshed by the menu and not by the change itself.
    int nMenusShown = 0;
    for (QAction* pTitle : MainFrame()->menuBar()->actions())
        connect(pTitle->menu(), &QMenu::aboutToShow, this, [&nMenusShown] { ++nMenusShown; });

    // The document is made with its key and not from the File menu, which would count as a menu
    // shown.
    PressKey(Qt::Key_N, Qt::ControlModifier);
    QVERIFY(ActiveFrame());
    // Waits for the first state after the new window. The states checked right after it are
    // expected to be up to date by then.
    QTRY_VERIFY(ToolBarButton(ID_FILE_SAVE)->isEnabled());
    QVERIFY(ToolBarButton(ID_VIEW_ADVANCE_MODE)->isEnabled());
    // The document prints from the list, active in a new window, as from the tree.
    QVERIFY(ToolBarButton(ID_FILE_PRINT)->isEnabled());

    // A click in the tree makes it the active view.
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
    QTRY_VERIFY(ToolBarButton(ID_FILE_PRINT)->isEnabled());
    QAction* pModify = MainFrame()->FindCommandAction(ID_VIEW_MODIFY);
    // Modify needs a chosen row in the list, so it is off while the tree is active. This makes the
    // change below visible.
    QVERIFY(!pModify->isEnabled());

    // A row chosen with the keyboard in the list.
    List()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ToolBarButton(ID_FILE_PRINT)->isEnabled());
    PressKey(Qt::Key_Down);
    // A mark of zero or more means that a row is chosen. Only then is Modify expected to come on.
    QTRY_VERIFY(List()->GetSelectionMark() >= 0);
    QTRY_VERIFY(pModify->isEnabled());

    // The window closed from its own button, no command run.
    ActiveFrame()->close();
    QTRY_VERIFY(!ActiveFrame());
    QTRY_VERIFY(!ToolBarButton(ID_FILE_SAVE)->isEnabled());
    QVERIFY(!ToolBarButton(ID_VIEW_ADVANCE_MODE)->isEnabled());
    QVERIFY(!ToolBarButton(ID_FILE_PRINT)->isEnabled());
    QVERIFY(!pModify->isEnabled());
    // Makes the results above count: they came about with no menu opened at any point.
    QCOMPARE(nMenusShown, 0);
}

void TestMainFrame::lockKeyIndicators_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("pane");
    QTest::addColumn<QString>("name");
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << int(ID_INDICATOR_CAPS) << "CAP";
    QTest::newRow("Num Lock") << int(Qt::Key_NumLock) << int(ID_INDICATOR_NUM) << "NUM";
    QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << int(ID_INDICATOR_SCRL) << "SCRL";
}

void TestMainFrame::lockKeyIndicators()
{
    QFETCH(int, key);
    QFETCH(int, pane);
    QFETCH(QString, name);

    CMainFrame* pFrame = MainFrame();
    // Fixes the order of the panes too, with the separator for the message text ahead of the three
    // lock keys.
    QCOMPARE(std::vector<int>(std::begin(CMainFrame::indicators), std::end(CMainFrame::indicators)),
        std::vector<int>({ ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL }));
    // A pane is found by its object name, which is "pane" followed by the number of its indicator.
    auto* pPane = pFrame->m_wndStatusBar->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane));
    QVERIFY(pPane && pPane->isVisible());
    // The pane keeps room for its name while the key is off.
    QVERIFY(pPane->width() >= pPane->fontMetrics().horizontalAdvance(name));

    // Without a keyboard there is no state to show, whatever is pressed.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QCOMPARE(CLockKeyState::PlatformSource(), CLockKeyState::NoKeyboard);
    // The source is set by the test, so the outcome does not depend on the lock keys of the
    // machine it runs on.
    pFrame->GetLockKeyState().SetSource(CLockKeyState::NoKeyboard);
    QCOMPARE(pFrame->GetIndicatorText(pane), QString());
    PressKey(Qt::Key(key));
    QCOMPARE(pFrame->GetIndicatorText(pane), QString());

    // Counted from the keys, each press flips its own pane only.
    pFrame->GetLockKeyState().SetSource(CLockKeyState::KeyEvents);
    // The press made while there was no keyboard must not have been counted. Had it been, this one
    // would be the second and would turn the indicator off again.
    PressKey(Qt::Key(key));
    QCOMPARE(pFrame->GetIndicatorText(pane), name);
    // The other two panes have to stay empty, since their keys were not pressed.
    for (int other : { ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL }) {
        if (other != pane)
            QCOMPARE(pFrame->GetIndicatorText(other), QString());
    }
    // An ordinary key in between must leave the indicator as it is.
    PressKey(Qt::Key_A);
    QCOMPARE(pFrame->GetIndicatorText(pane), name);
    // The second counted press switches back: off, on, off.
    PressKey(Qt::Key(key));
    QCOMPARE(pFrame->GetIndicatorText(pane), QString());
}

void TestMainFrame::viewMenuShowsAndHidesBars_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("Toolbar") << int(ID_VIEW_TOOLBAR);
    QTest::newRow("Status Bar") << int(ID_VIEW_STATUS_BAR);
}

void TestMainFrame::viewMenuShowsAndHidesBars()
{
    QFETCH(int, command);

    // The two bars have different types, and the conditional operator needs one common type, hence
    // the casts.
    QWidget* pBar = command == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(MainFrame()->m_wndToolBar)
                                               : static_cast<QWidget*>(MainFrame()->m_wndStatusBar);
    // Filled anew by each call of MenuItemEnabled below, so that the tick is compared with the bar
    // after every change.
    bool bChecked = false;
    QVERIFY(pBar->isVisible());
    QVERIFY(MenuItemEnabled(command, &bChecked));
    QVERIFY(bChecked);

    DRIVE(ChooseMenuItem(command));
    QVERIFY(!pBar->isVisible());
    QVERIFY(MenuItemEnabled(command, &bChecked));
    QVERIFY(!bChecked);

    // The same command a second time brings the bar back, which shows that it toggles and does not
    // merely hide.
    DRIVE(ChooseMenuItem(command));
    QVERIFY(pBar->isVisible());
    QVERIFY(MenuItemEnabled(command, &bChecked));
    QVERIFY(bChecked);
}

void TestMainFrame::windowArrangement()
{
    for (int i = 0; i < 3; ++i)
        DRIVE(ChooseMenuItem(ID_FILE_NEW));
    QMdiArea* pArea = MainFrame()->GetMDIClient();
    // In order of creation the neighbours in the list are the neighbours in the cascade and in the
    // row of icons, whichever window is active.
    const QList<QMdiSubWindow*> windows = pArea->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), 3);

    DRIVE(ChooseMenuItem(ID_WINDOW_TILE_HORZ));
    QRect covered;
    for (int i = 0; i < windows.size(); ++i) {
        // Starting at i + 1 compares each pair once: with three windows 0 and 1, 0 and 2, then 1
        // and 2.
        for (int j = i + 1; j < windows.size(); ++j)
            QVERIFY(!windows[i]->geometry().intersects(windows[j]->geometry()));
        covered |= windows[i]->geometry();
    }
    // The union is the smallest rectangle around the windows. Equal to the viewport, it shows that
    // they reach its four edges and do not go beyond them.
    QCOMPARE(covered, pArea->viewport()->rect());

    DRIVE(ChooseMenuItem(ID_WINDOW_CASCADE));
    // A cascade steps right and down from one window to the next, yet each still overlaps the one
    // before it.
    for (int i = 1; i < windows.size(); ++i) {
        const QRect previous = windows[i - 1]->geometry();
        const QRect current = windows[i]->geometry();
        QVERIFY(current.intersects(previous));
        QVERIFY(current.left() > previous.left());
        QVERIFY(current.top() > previous.top());
    }

    // Minimised windows line up along the bottom edge.
    for (QMdiSubWindow* pWindow : windows)
        pWindow->showMinimized();
    DRIVE(ChooseMenuItem(ID_WINDOW_ARRANGE));
    const int nBottom = pArea->viewport()->height();
    for (int i = 0; i < windows.size(); ++i) {
        // QRect::bottom() and right() name the last row and column inside, so one is added. A
        // window from row 570 with a height of 30 ends at 599, and 599 + 1 is the height of a
        // viewport of 600. In the same way the next window starts one column after the last one
        // ends.
        QCOMPARE(windows[i]->geometry().bottom() + 1, nBottom);
        if (i > 0)
            QCOMPARE(windows[i]->geometry().left(), windows[i - 1]->geometry().right() + 1);
    }
}

void TestMainFrame::systemMenuPrompts_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("Move") << "&Move"
                          << "Change the window position";
    QTest::newRow("Size") << "&Size"
                          << "Change the window size";
    QTest::newRow("Minimize") << "Mi&nimize"
                              << "Reduce the window to an icon";
    QTest::newRow("Maximize") << "Ma&ximize"
                              << "Enlarge the window to full size";
    QTest::newRow("Close") << "&Close"
                           << "Close the active window and prompts to save the documents";
}

void TestMainFrame::systemMenuPrompts()
{
    QFETCH(QString, item);
    QFETCH(QString, prompt);

    // The system menu belongs to a document's window, so there has to be one.
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    QMenu* pMenu = ActiveFrame()->systemMenu();
    QVERIFY(pMenu);
    QAction* pItem = nullptr;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == item)
            pItem = pAction;
    }
    QVERIFY2(pItem, qPrintable(item));
    // popup() returns at once, where exec() would hold the test until the menu closed.
    pMenu->popup(ActiveFrame()->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(pMenu));
    QTest::mouseMove(pMenu, pMenu->actionGeometry(pItem).center());
    // The menu is the document window's, but its prompts appear in the status bar of the main
    // frame.
    QTRY_COMPARE(MainFrame()->GetMessageText(), prompt);
    CloseMenus();
}

void TestMainFrame::aboutBox()
{
    bool bChecked = false;
    // The handler is handed over before the command, because the dialog is modal and the code
    // after the command would come too late. A failed check inside only leaves the handler, so
    // bChecked, set near its end, tells that it got through.
    Drive([&](QDialog* pDialog) {
        auto* pAbout = qobject_cast<CAboutDlg*>(pDialog);
        QVERIFY(pAbout);
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("About Skyloom"));
        // The template measures in dialog units. MapDialogRect turns 235 by 55 of them into
        // pixels, so the comparison holds for whatever font the dialog has.
        QCOMPARE(pDialog->size(), pAbout->MapDialogRect(QRect(0, 0, 235, 55)).size());
        QStringList texts;
        for (QLabel* pLabel : pDialog->findChildren<QLabel*>())
            texts.append(pLabel->text());
        // The version --version gives, and the licence.
        QCOMPARE(texts,
            QStringList({ "Skyloom Version " SKYLOOM_VERSION, "(C) 2026 Skyloom developers",
                "Released under the MIT licence" }));
        // Every control where the template puts it, the notice line within its width.
        const QList<QWidget*> controls
            = pDialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Counts the static items alone, so that it picks the label text belonging to the item:
        // the first static item goes with the first label, and so on. Past the last label, value()
        // gives an empty string.
        qsizetype nStatic = 0;
        for (const CDialogItem& item : pAbout->GetTemplate().items) {
            // The template's units are converted as for the dialog itself, and one direct child
            // must have exactly this rectangle.
            const QRect rect = pAbout->MapDialogRect(QRect(item.x, item.y, item.cx, item.cy));
            bool bFound = false;
            for (QWidget* pControl : controls)
                bFound = bFound || pControl->geometry() == rect;
            QVERIFY2(bFound, item.pszText);
            if (item.nClass == CDialogItem::Static)
                QVERIFY2(
                    QFontMetrics(pDialog->font()).horizontalAdvance(texts.value(nStatic++)) <= rect.width(),
                    item.pszText);
        }
        auto* pOK = Control<QPushButton>(pDialog, IDOK);
        QVERIFY(pOK && pOK->isDefault());
        // The dialog has to be on screen before its picture is taken.
        QVERIFY(QTest::qWaitForWindowExposed(pDialog));
        DRIVE(Screenshot(pDialog, QStringLiteral("about")));
        bChecked = true;
        // Comes last, because the dialog closes with it and the lines above need it open.
        ClickButton(pDialog, IDOK);
    });
    DRIVE(ChooseMenuItem(ID_APP_ABOUT));
    QTRY_VERIFY(bChecked);
    QVERIFY(!QApplication::activeModalWidget());

    // The toolbar's button opens the same box.
    bool bOpened = false;
    // Return presses the default button, which the first handler found to be OK, so this dialog is
    // closed by key where the other was closed by a click.
    Drive([&](QDialog* pDialog) {
        bOpened = qobject_cast<CAboutDlg*>(pDialog) != nullptr;
        PressKey(Qt::Key_Return);
    });
    DRIVE(ClickToolBarButton(ID_APP_ABOUT));
    QTRY_VERIFY(bOpened);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestMainFrame::icons()
{
    const QIcon application(QStringLiteral(":/icons/skyloom.svg"));
    // Two empty icons would give equal images, so the icon to compare with must hold something
    // first.
    QVERIFY(!application.isNull());
    QVERIFY(SameImage(QApplication::windowIcon(), application));
    QVERIFY(SameImage(MainFrame()->windowIcon(), application));

    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    QVERIFY(ActiveFrame());
    const QIcon document(QStringLiteral(":/icons/document.svg"));
    QVERIFY(!document.isNull());
    QVERIFY(SameImage(ActiveFrame()->windowIcon(), document));
    // The comparisons above could not tell the two icons apart if they were drawn alike.
    QVERIFY(!SameImage(document, application));
}

void TestMainFrame::exitAsksForModifiedDocuments()
{
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    auto* pDoc = ActiveFrame()->GetActiveDocument();
    // Without the flag there would be nothing to ask, and the exit would go through in silence.
    pDoc->SetModifiedFlag(true);

    // Cancel keeps everything open.
    CPromptSeam::QueueAnswer(IDCANCEL);
    DRIVE(ChooseMenuItem(ID_APP_EXIT));
    // One question for one modified document. TakePrompts gives those asked since it was last
    // called, which is why the second exit expects one again and not two.
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    QVERIFY(MainFrame()->isVisible());
    QCOMPARE(MainFrame()->GetMDIClient()->subWindowList().size(), 1);

    CPromptSeam::QueueAnswer(IDNO);
    DRIVE(ChooseMenuItem(ID_APP_EXIT));
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    // With No the changes are dropped and the window goes, possibly after a turn of the event
    // loop.
    QTRY_VERIFY(!MainFrame()->isVisible());
}

// The keys go the menu items' way, through the same question.
void TestMainFrame::closeAndQuitKeysAsk()
{
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    // Two documents are open and the second, being active, is the one marked. Ctrl+W has to ask
    // about that one and leave the other alone.
    ActiveFrame()->GetActiveDocument()->SetModifiedFlag(true);

    CPromptSeam::QueueAnswer(IDCANCEL);
    DRIVE(PressKey(Qt::Key_W, Qt::ControlModifier));
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    // Cancel must keep both windows, the modified one and the other.
    QCOMPARE(MainFrame()->GetMDIClient()->subWindowList().size(), 2);
    CPromptSeam::QueueAnswer(IDNO);
    DRIVE(PressKey(Qt::Key_W, Qt::ControlModifier));
    // The window may leave the area only after the close event has been dealt with, so the number
    // is awaited.
    QTRY_COMPARE(MainFrame()->GetMDIClient()->subWindowList().size(), 1);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));

    // The document left is the first one, which was never marked, so it needs the flag before
    // Ctrl+Q has anything to ask.
    ActiveFrame()->GetActiveDocument()->SetModifiedFlag(true);
    CPromptSeam::QueueAnswer(IDCANCEL);
    DRIVE(PressKey(Qt::Key_Q, Qt::ControlModifier));
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    QVERIFY(MainFrame()->isVisible());
    QCOMPARE(MainFrame()->GetMDIClient()->subWindowList().size(), 1);
    CPromptSeam::QueueAnswer(IDNO);
    DRIVE(PressKey(Qt::Key_Q, Qt::ControlModifier));
    QTRY_VERIFY(!MainFrame()->isVisible());
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
}

void TestMainFrame::mainTitleShowsModified()
{
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    CDocument* pDoc = ActiveFrame()->GetActiveDocument();
    // Qt keeps the placeholder "[*]" in the title and shows a star there only while the window is
    // marked as modified. The lambda does the same, so the tests compare the title as it is read
    // on screen.
    const auto shownTitle = [] {
        QString strTitle = MainFrame()->windowTitle();
        return strTitle.replace(QStringLiteral("[*]"), MainFrame()->isWindowModified() ? "*" : "");
    };
    QCOMPARE(shownTitle(), QStringLiteral("Skyloom - Skyloo1"));
    // The title has to follow the flag at once, with no window activated in between.
    pDoc->SetModifiedFlag(true);
    QCOMPARE(shownTitle(), QStringLiteral("Skyloom - Skyloo1*"));
    // A second, unmodified document takes the title over, marker and all.
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    QCOMPARE(shownTitle(), QStringLiteral("Skyloom - Skyloo2"));
    // Going back to the first document must bring its star back, as its flag is still set.
    MainFrame()->MDIActivate(pDoc->GetFrames().front());
    QCOMPARE(shownTitle(), QStringLiteral("Skyloom - Skyloo1*"));
    pDoc->SetModifiedFlag(false);
    QCOMPARE(shownTitle(), QStringLiteral("Skyloom - Skyloo1"));
}

// F1 opens the guide shipped in the program, once however often it is asked for.
void TestMainFrame::helpOpensTheGuide()
{
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    PressKey(Qt::Key_F1);
    QTextBrowser* pBrowser = nullptr;
    // The assignment is part of the condition, so the search is repeated until the browser exists
    // and the pointer is then ready for use. The extra parentheses mark the assignment as meant.
    QTRY_VERIFY((pBrowser = MainFrame()->findChild<QTextBrowser*>(QStringLiteral("guide"))));
    // The browser sits inside a window of its own, and that window is what is shown, closed and
    // shown again.
    QWidget* pWindow = pBrowser->window();
    QTRY_VERIFY(pWindow->isVisible());
    QCOMPARE(pWindow->windowTitle(), QStringLiteral("Skyloom Help"));
    QCOMPARE(pBrowser->source(), QUrl(QStringLiteral("qrc:/help/guide.html")));
    const QString strGuide = pBrowser->toPlainText();
    for (const char* pszTopic : { "Opening and editing", "Tables and paste", "Undo", "Units", "Compare",
             "Check", "Print and export", "slmtool" })
        QVERIFY2(strGuide.contains(QLatin1String(pszTopic)), pszTopic);
    // A link inside the guide stays in it.
    pBrowser->setSource(QUrl(QStringLiteral("qrc:/help/guide.html#slmtool")));
    QVERIFY(pBrowser->toPlainText().contains(QStringLiteral("slmtool dump")));
    DRIVE(Screenshot(pWindow, QStringLiteral("help")));

    // Closing must only hide the window. The same pointer is used after the second request, and it
    // has to become visible again.
    pWindow->close();
    QTRY_VERIFY(!pWindow->isVisible());
    DRIVE(ChooseMenuItem(ID_HELP_FINDER));
    QTRY_VERIFY(pWindow->isVisible());
    // Asked for by key and then by menu, the guide still has a single browser.
    QCOMPARE(MainFrame()->findChildren<QTextBrowser*>().size(), 1);
}

// The window menu's list and Ctrl+F6 go through the documents in either
// mode, and the mode is kept for the next start.
void TestMainFrame::tabbedDocuments()
{
    QMdiArea* pArea = MainFrame()->GetMDIClient();
    // The default is established first, so that the switch below is known to change something.
    QCOMPARE(pArea->viewMode(), QMdiArea::SubWindowView);
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    DRIVE(ChooseMenuItem(ID_WINDOW_TABBED));
    QCOMPARE(pArea->viewMode(), QMdiArea::TabbedView);
    QVERIFY(MainFrame()->FindCommandAction(ID_WINDOW_TABBED)->isChecked());
    // QMdiArea makes its tab bar for the tabbed view, so it is looked up after the switch.
    auto* pTabs = pArea->findChild<QTabBar*>();
    QVERIFY(pTabs && pTabs->isVisible());
    QCOMPARE(pTabs->count(), 2);
    QCOMPARE(pTabs->tabText(pTabs->currentIndex()), QStringLiteral("Skyloo2"));
    // Windows to arrange there are none.
    QVERIFY(!MainFrame()->FindCommandAction(ID_WINDOW_CASCADE)->isEnabled());

    // With two documents, going on from the second comes round to the first.
    PressKey(Qt::Key_F6, Qt::ControlModifier);
    QTRY_COMPARE(pTabs->tabText(pTabs->currentIndex()), QStringLiteral("Skyloo1"));
    // The active window has to follow the tab, not just the tab bar itself.
    QCOMPARE(ActiveFrame()->GetActiveDocument()->GetTitle(), QStringLiteral("Skyloo1"));
    QMenu* pWindowMenu = PopupTitled(QStringLiteral("&Window"));
    // The entries for the windows are made as the menu opens, so the search has to come after
    // this. An entry is a number and the title, as in "&2 Skyloo2".
    DRIVE(OpenMenu(pWindowMenu));
    QAction* pSecond = nullptr;
    for (QAction* pAction : pWindowMenu->actions())
        if (pAction->text() == QStringLiteral("&2 Skyloo2"))
            pSecond = pAction;
    QVERIFY(pSecond);
    // Triggered while the menu is still open, as the entry may not outlast it.
    pSecond->trigger();
    CloseMenus();
    QTRY_COMPARE(pTabs->tabText(pTabs->currentIndex()), QStringLiteral("Skyloo2"));
    DRIVE(Screenshot(MainFrame(), QStringLiteral("tabbed")));

    // Kept for the next start, and undone the same way.
    m_session.Exit();
    QVERIFY(m_session.Start());
    QCOMPARE(MainFrame()->GetMDIClient()->viewMode(), QMdiArea::TabbedView);
    // The tick in the menu has to be restored along with the view, or the next choice would seem
    // to switch the wrong way.
    QVERIFY(MainFrame()->FindCommandAction(ID_WINDOW_TABBED)->isChecked());
    DRIVE(ChooseMenuItem(ID_WINDOW_TABBED));
    QCOMPARE(MainFrame()->GetMDIClient()->viewMode(), QMdiArea::SubWindowView);
    // The second restart shows that switching back is kept as well, and leaves the kept mode as
    // the test found it.
    m_session.Exit();
    QVERIFY(m_session.Start());
    QCOMPARE(MainFrame()->GetMDIClient()->viewMode(), QMdiArea::SubWindowView);
}

// The first window takes the whole area, not a corner of it.
void TestMainFrame::newWindowFillsTheArea()
{
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    QMdiArea* pArea = MainFrame()->GetMDIClient();
    // Measured against the viewport, which is the part of the area where the windows lie.
    QCOMPARE(ActiveFrame()->geometry(), pArea->viewport()->rect());
    DRIVE(ChooseMenuItem(ID_FILE_NEW));
    const QRect second = ActiveFrame()->geometry();
    // The second window is moved in from the top left but keeps the bottom right corner. In a
    // viewport of 800 by 600, a window at 20, 20 would be 780 by 580. It leaves the edges of the
    // first in view and does not reach outside the area.
    QVERIFY(second.topLeft().x() > 0 && second.topLeft().y() > 0);
    QCOMPARE(second.bottomRight(), pArea->viewport()->rect().bottomRight());
    DRIVE(Screenshot(MainFrame(), QStringLiteral("new-window")));
}

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"
