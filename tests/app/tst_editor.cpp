/*
 * Tests the editor from the outside: menus, keys, mouse clicks and dialogs go in, and the tree,
 * list, titles, status bar, saved files and the model itself are read back. A test starts a
 * session, makes or opens a document, chooses a section in the tree and then works on rows of the
 * list. Modal dialogs are answered by a handler set up before the action that opens them, and file
 * names and message box answers are queued in the same way beforehand. Prompts are recorded until
 * they are taken, so a test empties the record before it counts new ones.
 */
#include "editordriver.h"
#include "editorsession.h"

#include "aircraftmodel.h"
#include "appresource.h"
#include "commandids.h"
#include "editresource.h"
#include "gridwnd.h"
#include "memberexplanations.h"
#include "modelfixtures.h"
#include "modelreport.h"
#include "paramvalue.h"
#include "prompt.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"
#include "tableplotwnd.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QUndoStack>

#include <algorithm>
#include <optional>

using namespace driver;
using namespace modal;

namespace {

// The routes into an edit that StartEdit can take; they should all end in the same dialog.
enum class Way { DoubleClick, Modify, Enter };

// The order counts, since the list is compared as a whole with the children of the tree's root. It
// is the full list below without lift, side force, roll moment and yaw moment: 12 - 4 = 8
// sections.
const QStringList kNormalSections = {
    "Flight conditions",
    "Geometric data",
    "Performance data",
    "Engine data",
    "Control surfaces data",
    "Gears mechanism data",
    "Drag coefficients data",
    "Pitch Moment coefficients data",
};

const QStringList kAllSections = {
    "Flight conditions",
    "Geometric data",
    "Performance data",
    "Engine data",
    "Control surfaces data",
    "Gears mechanism data",
    "Lift coefficients data",
    "Drag coefficients data",
    "Side force coefficients data",
    "Roll Moment coefficients data",
    "Pitch Moment coefficients data",
    "Yaw Moment coefficients data",
};

// Null when no window is active, and also when the active window's document is of another type.
// The result changes with the active window, so tests keep the pointer when they work with several
// documents.
CSkyloomDoc* ActiveDocument()
{
    CSplitterFrame* pFrame = ActiveFrame();
    return pFrame ? dynamic_cast<CSkyloomDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

// Direct children only, in the order shown, each with its first column.
QStringList ChildTexts(const QTreeWidgetItem* pItem)
{
    QStringList texts;
    for (int i = 0; i < pItem->childCount(); ++i)
        texts.append(pItem->child(i)->text(0));
    return texts;
}

// Starts an edit of the row as the user does it: a double-click on its
// label, or a click on the row and View > Modify.
void StartEdit(CSkyloomList* pList, int nRow, Way way)
{
    // A failed check leaves this helper but not its caller. The caller then finds its own flag
    // unset when it waits for the dialog, and fails there.
    QVERIFY2(nRow >= 0, "no such row");
    if (way == Way::DoubleClick) {
        DoubleClickCell(pList, nRow, 0);
        return;
    }
    // Modify and Enter act on the selected row, so the row is clicked first and the selection
    // checked before either is used.
    ClickCell(pList, nRow, 0);
    QCOMPARE(pList->GetSelectionMark(), nRow);
    if (way == Way::Modify)
        ChooseMenuItem(ID_VIEW_MODIFY);
    else
        PressKey(Qt::Key_Return);
}

// Picks an entry of the value dialog's list with the arrow keys, then OK.
void PickChoice(QDialog* pDialog, const QString& strChoice)
{
    // The dialog has controls for several kinds of value, so the list must be visible as well as
    // present.
    auto* pCombo = Control<QComboBox>(pDialog, IDC_VALUE_CHOICE);
    QVERIFY(pCombo && pCombo->isVisible());
    // Gives -1 when the text is not among the entries, which the next check reports with the
    // entry's name.
    const int nTarget = pCombo->findText(strChoice);
    QVERIFY2(nTarget >= 0, qPrintable(strChoice));
    pCombo->setFocus(Qt::TabFocusReason);
    // At most one of the two loops runs. From entry 0 to entry 2 the first presses Down twice and
    // the second finds nothing to do; when the entry is already chosen neither presses a key.
    while (pCombo->currentIndex() < nTarget)
        QTest::keyClick(pCombo, Qt::Key_Down);
    while (pCombo->currentIndex() > nTarget)
        QTest::keyClick(pCombo, Qt::Key_Up);
    QCOMPARE(pCombo->currentText(), strChoice);
    ClickButton(pDialog, IDOK);
}

// The ID picks the field, as whole numbers and decimals are typed into different controls of the
// dialog.
void TypeNumber(QDialog* pDialog, int nID, const QString& strText)
{
    auto* pEdit = Control<QLineEdit>(pDialog, nID);
    QVERIFY(pEdit && pEdit->isVisible());
    QTest::mouseClick(pEdit, Qt::LeftButton);
    // Selects the old text so that the typed number replaces it; otherwise 42.5 would be added to
    // what the field already holds.
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pEdit, strText);
    ClickButton(pDialog, IDOK);
}

// Clicks a data cell of the table dialog's grid (row and column from 1).
void ClickGridCell(QDialog* pDialog, int nRow, int nCol)
{
    auto* pGrid = pDialog->findChild<CGXGridWnd*>();
    QVERIFY(pGrid && pGrid->isVisible());
    // The grid's model counts from 0 and the arguments from 1, so row 2, column 3 is index (1, 2).
    const QRect rect = pGrid->visualRect(pGrid->model()->index(nRow - 1, nCol - 1));
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, rect.center());
}

// Types into a data cell of the table dialog's grid, then OK.
void TypeCell(QDialog* pDialog, int nRow, int nCol, const QString& strText)
{
    ClickGridCell(pDialog, nRow, nCol);
    // The focus is looked up again for each key, because the first one may open an editor inside
    // the cell and the rest must go there. The text has to be plain Latin-1, as each character is
    // sent as one byte.
    for (QChar ch : strText)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    ClickButton(pDialog, IDOK);
}

// Changes an enumeration row to the choice, by double-click or by Modify.
void ChangeChoice(CSkyloomList* pList, const QString& strLabel, const QString& strChoice, Way way)
{
    // The flag is set as the handler's last step and waited for at the end, so the function
    // returns after the dialog has been answered, not merely after it was asked for.
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        PickChoice(pDialog, strChoice);
        bDone = true;
    });
    StartEdit(pList, RowOf(pList, strLabel), way);
    QTRY_VERIFY(bDone);
}

// The text and state of a command's menu item, read with its menu open.
QString MenuItemText(int nID, bool* pbEnabled)
{
    // The enabled state goes out through the pointer, which is written without a test and must not
    // be null.
    QString strText;
    *pbEnabled = MenuItemEnabled(nID, nullptr, &strText);
    return strText;
}

} // namespace

// Has to stand at global scope and before the first use of the type in a data table, which is why
// the unnamed namespace is closed here and opened again below.
Q_DECLARE_METATYPE(Way)

namespace {

// Both ways the user starts an edit, as the rows of a data table.
void AddWaysToEdit()
{
    // Shared by the engine tests, so that each of them runs once for every way of starting an
    // edit.
    QTest::addColumn<Way>("way");
    QTest::newRow("double-click") << Way::DoubleClick;
    QTest::newRow("Modify") << Way::Modify;
    QTest::newRow("Enter") << Way::Enter;
}

} // namespace

// Functions ending in _data fill the rows for the test of the same name, which runs once per row,
// each run with a freshly started session.
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDocumentsAreNumbered();
    void newWindowsOpenInsideTheArea();
    void treeFollowsTheMode_data();
    void treeFollowsTheMode();
    void performanceData();
    void onlyALabelStartsAnEdit_data();
    void onlyALabelStartsAnEdit();
    void flightConditionsReadOnlyInNormalMode_data();
    void flightConditionsReadOnlyInNormalMode();
    void engineTypeBringsItsRows_data();
    void engineTypeBringsItsRows();
    void engineCountKeepsPositions_data();
    void engineCountKeepsPositions();
    void editSaveCloseReopen();
    void undoAndRedoFromTheEditMenu();
    void closingAfterAnEditAsks_data();
    void closingAfterAnEditAsks();
    void commandStates_data();
    void commandStates();
    void editKeysDoNothing_data();
    void editKeysDoNothing();
    void gridKeepsItsClipboardKeys();
    void paneKeys();
    void keyboardPath();
    void windowKeys();
    void arrangeWindows_data();
    void arrangeWindows();
    void closingReturnsToTheWindowUsedBefore_data();
    void closingReturnsToTheWindowUsedBefore();
    void maximizedWindowNamesItsDocumentOnce();
    void screenReaderNamesEveryControl();
    void printFromEitherPane();
    void recentFilesSurviveARestart();
    void screenshotOfAModel();
    void explanationInTheStatusBar();
    void promptsGiveTheExplanationBack_data();
    void promptsGiveTheExplanationBack();

private:
    CSkyloomDoc* NewDocument();
    QString SaveAs(const QString& strName);
    CSkyloomDoc* Open(const QString& strPath);

    CEditorSession m_session;
};

void TestEditor::init()
{
    // A failed start fails init, and Qt Test then skips the test function itself.
    QVERIFY(m_session.Start());
}

void TestEditor::cleanup()
{
    m_session.Stop();
}

// Counts the windows before and after Ctrl+N and gives null unless exactly one was added, so a
// test can check the result instead of working on an older document.
CSkyloomDoc* TestEditor::NewDocument()
{
    const qsizetype nBefore = MainFrame()->GetMDIClient()->subWindowList().size();
    PressKey(Qt::Key_N, Qt::ControlModifier);
    if (MainFrame()->GetMDIClient()->subWindowList().size() != nBefore + 1)
        return nullptr;
    return ActiveDocument();
}

// The name is queued first because the menu command asks for it at once. The path comes back
// whether or not the file was written; tests check the file or the document's state.
QString TestEditor::SaveAs(const QString& strName)
{
    QString strPath = m_session.FilePath(strName);
    CPromptSeam::QueueFileName(strPath);
    ChooseMenuItem(ID_FILE_SAVE_AS);
    return strPath;
}

// Returns whichever document is active afterwards. If nothing was opened that can be an older one,
// so a test that must be sure also compares the title or the path.
CSkyloomDoc* TestEditor::Open(const QString& strPath)
{
    CPromptSeam::QueueFileName(strPath);
    ChooseMenuItem(ID_FILE_OPEN);
    return ActiveDocument();
}

void TestEditor::newWindowsOpenInsideTheArea()
{
    CMainFrame* pFrame = MainFrame();
    pFrame->resize(900, 700);
    QMdiArea* pArea = pFrame->GetMDIClient();
    QList<QPoint> corners;
    // Twelve windows are meant to be more than the steps down and right have room for at this
    // size, so the steps must start over at least once.
    for (int i = 0; i < 12; ++i) {
        DRIVE(ClickToolBarButton(ID_FILE_NEW));
        QMdiSubWindow* pWindow = pArea->activeSubWindow();
        QVERIFY(pWindow);
        const QRect frame = pWindow->geometry();
        // Both rectangles are in the viewport's coordinates, so the frame can be compared without
        // being mapped.
        QVERIFY2(pArea->viewport()->rect().contains(frame),
            qPrintable(QString("window %1 at %2,%3 %4x%5 leaves the area")
                           .arg(i + 1)
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())));
        corners.append(frame.topLeft());
    }
    // Each new window steps down and right from the one before, until the steps start over.
    QVERIFY(corners[1].x() > corners[0].x() && corners[1].y() > corners[0].y());
    QVERIFY(corners[2].x() > corners[1].x() && corners[2].y() > corners[1].y());
    // The first corner is in the list once by itself; a second time shows that the steps went back
    // to it.
    QVERIFY(corners.count(corners[0]) > 1);
}

void TestEditor::newDocumentsAreNumbered()
{
    CMainFrame* pFrame = MainFrame();
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom"));
    QVERIFY(pFrame->GetMDIClient()->subWindowList().isEmpty());

    CSkyloomDoc* pFirst = NewDocument();
    QVERIFY(pFirst);
    QCOMPARE(pFirst->GetTitle(), QStringLiteral("Skyloo1"));
    DRIVE(ClickToolBarButton(ID_FILE_NEW));
    CSkyloomDoc* pSecond = ActiveDocument();
    QVERIFY(pSecond && pSecond != pFirst);
    QCOMPARE(pSecond->GetTitle(), QStringLiteral("Skyloo2"));
    // The [*] is Qt's placeholder for the modified mark. windowTitle gives it back as it stands,
    // whether or not the mark is shown.
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - Skyloo2[*]"));
    QVERIFY(!pFirst->IsModified());

    // Each in a window of its own, listed in the Window menu with the active one checked.
    QCOMPARE(pFrame->GetMDIClient()->subWindowList().size(), 2);
    DRIVE(OpenMenu(pFrame->GetWindowMenu()));
    QStringList listed;
    QStringList checked;
    for (QAction* pAction : pFrame->GetWindowMenu()->actions()) {
        // Window entries begin with an ampersand before their number and can be checked; this
        // picks them out from the menu's other commands.
        if (pAction->text().startsWith(QLatin1Char('&')) && pAction->isCheckable()) {
            listed.append(pAction->text());
            if (pAction->isChecked())
                checked.append(pAction->text());
        }
    }
    CloseMenus();
    QCOMPARE(listed, QStringList({ "&1 Skyloo1", "&2 Skyloo2" }));
    QCOMPARE(checked, QStringList({ "&2 Skyloo2" }));

    // Choosing the first entry brings its window forward.
    DRIVE(OpenMenu(pFrame->GetWindowMenu()));
    QMenu* pMenu = pFrame->GetWindowMenu();
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == QStringLiteral("&1 Skyloo1")) {
            QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAction).center());
            break;
        }
    }
    // Activation may come after the click has been handled, so the document is polled and the
    // title read once it is right.
    QTRY_COMPARE(ActiveDocument(), pFirst);
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - Skyloo1[*]"));
}

void TestEditor::treeFollowsTheMode_data()
{
    // The number of times the mode is switched before anything is checked. An even number ends in
    // normal mode, an odd one in advance mode.
    QTest::addColumn<int>("toggles");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("normal mode") << 0 << kNormalSections;
    QTest::newRow("advance mode") << 1 << kAllSections;
    QTest::newRow("normal mode again") << 2 << kNormalSections;
    QTest::newRow("advance mode again") << 3 << kAllSections;
}

void TestEditor::treeFollowsTheMode()
{
    QFETCH(int, toggles);
    QFETCH(QStringList, sections);

    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CSkyloomView* pTree = Tree();
    CSkyloomList* pList = List();

    for (int i = 0; i < toggles; ++i) {
        // A section chosen before the toggle is forgotten by it.
        DRIVE(SelectSection(pTree, QStringLiteral("Performance data")));
        // Makes sure there is something to forget; with an empty list the check after the switch
        // would pass for the wrong reason.
        QCOMPARE(pList->GetItemCount(), 18);
        DRIVE(ClickToolBarButton(ID_VIEW_ADVANCE_MODE));
    }
    // Three switches leave 3 % 2 = 1, so advance mode; none or two leave normal mode.
    QCOMPARE(pDoc->m_bAdvanceMode, toggles % 2 == 1);

    // One collapsed root titled with the document, selected; an empty list with its columns.
    QCOMPARE(pTree->topLevelItemCount(), 1);
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    QCOMPARE(pRoot->text(0), QStringLiteral("Skyloo1"));
    QVERIFY(!pRoot->isExpanded());
    QCOMPARE(pTree->currentItem(), pRoot);
    QVERIFY(pRoot->isSelected());
    // The root stands for no section, and that is what keeps the list empty though an item is
    // selected.
    QCOMPARE(int(pDoc->GetCurrentSection()), int(SECTION_NONE));
    QCOMPARE(pList->GetItemCount(), 0);
    QCOMPARE(pList->GetColumnCount(), 3);
    QCOMPARE(pList->GetColumnHeading(0), QStringLiteral("Key"));
    QCOMPARE(pList->GetColumnHeading(1), QStringLiteral("Data"));
    QCOMPARE(pList->GetColumnHeading(2), QStringLiteral("Explanation"));
    bool bChecked = false;
    QVERIFY(MenuItemEnabled(ID_VIEW_ADVANCE_MODE, &bChecked));
    QCOMPARE(bChecked, toggles % 2 == 1);

    ExpandRoot(pTree);
    QVERIFY(pRoot->isExpanded());
    QCOMPARE(ChildTexts(pRoot), sections);

    // Every section reached by keyboard fills the list; back on the root it empties.
    for (int i = 0; i < pRoot->childCount(); ++i) {
        // Begins with the root as the current item, so press number i, counted from 0, lands on
        // child i. A skipped or doubled step shows at once in the comparison.
        QTest::keyClick(pTree, Qt::Key_Down);
        QCOMPARE(pTree->currentItem(), pRoot->child(i));
        QVERIFY2(pList->GetItemCount() > 0, qPrintable(pRoot->child(i)->text(0)));
    }
    QTest::keyClick(pTree, Qt::Key_Home);
    QCOMPARE(pTree->currentItem(), pRoot);
    QCOMPARE(pList->GetItemCount(), 0);
    // Looking through the sections and switching the mode are not edits.
    QVERIFY(!pDoc->IsModified());
}

void TestEditor::performanceData()
{
    QVERIFY(NewDocument());
    CSkyloomView* pTree = Tree();
    CSkyloomList* pList = List();
    // The tree starts wide enough for its longest section with a count; the
    // list has its column widths, the explanation taking the rest.
    QCOMPARE(pTree->width(), pTree->FittingWidth());
    // The longest title with a count of two digits must fit beside two levels of indentation, so
    // counts added to the titles later do not cut them off.
    QVERIFY(pTree->fontMetrics().horizontalAdvance(QStringLiteral("Yaw Moment coefficients data (12)"))
        < pTree->width() - 2 * pTree->indentation());
    // The list's columns fit its width, the explanation last: the key wide
    // enough for the labels, the others narrowed.
    QVERIFY(pList->viewport()->width() < 550);
    // Kept to show that the first column is as wide in the larger window as in the narrow one.
    const int nKey = pList->columnWidth(0);
    QVERIFY(nKey > 150);
    QVERIFY(pList->columnWidth(1) < 200);
    // The right edge of the last column meets the edge of the viewport: no gap, and nothing to
    // scroll sideways.
    QCOMPARE(pList->columnViewportPosition(2) + pList->columnWidth(2), pList->viewport()->width());
    // Wide enough, each has its own width.
    MainFrame()->resize(1600, 900);
    // Enlarges the document's window inside the main window, which was itself made larger just
    // above so that there is room for more than 550 pixels.
    ActiveFrame()->showMaximized();
    QTRY_VERIFY(pList->viewport()->width() > 550);
    QCOMPARE(pList->columnWidth(0), nKey);
    QCOMPARE(pList->columnWidth(1), 200);
    QCOMPARE(pList->columnViewportPosition(2) + pList->columnWidth(2), pList->viewport()->width());
    // Back to the narrow case, so the labels are measured where they have the least room.
    ActiveFrame()->showNormal();

    DRIVE(SelectSection(pTree, QStringLiteral("Performance data")));
    // Its labels are seen whole, and the key keeps its width.
    QTRY_VERIFY(pList->viewport()->width() < 550);
    QCOMPARE(pList->columnWidth(0), nKey);
    for (int i = 0; i < pList->GetItemCount(); ++i) {
        // The size hint is the width the label asks for, so a hint no wider than the column means
        // the text is not cut.
        QVERIFY2(pList->sizeHintForIndex(pList->model()->index(i, 0)).width() <= pList->columnWidth(0),
            qPrintable(pList->GetItemText(i, 0)));
    }
    QCOMPARE(pList->columnViewportPosition(2) + pList->columnWidth(2), pList->viewport()->width());
    QCOMPARE(pList->GetItemCount(), 18);
    QCOMPARE(pList->GetItemText(0, 0), QStringLiteral("maxG [g]"));
    QCOMPARE(pList->GetItemText(0, 1), QStringLiteral("0"));
    QCOMPARE(pList->GetItemText(17, 0), QStringLiteral("Are Forces In Body Frame ?"));
    QCOMPARE(pList->GetItemText(17, 1), QStringLiteral("false"));
    // The explanations are UTF-8, and the list has to show them unchanged for its first and last
    // rows.
    QCOMPARE(pList->GetItemText(0, 2), QString::fromUtf8(GetMemberExplanation(MemberId::maxG)));
    QCOMPARE(
        pList->GetItemText(17, 2), QString::fromUtf8(GetMemberExplanation(MemberId::areForcesInBodyFrame)));
}

void TestEditor::onlyALabelStartsAnEdit_data()
{
    // Only the first column takes part in starting an edit; a double-click on the value or the
    // explanation is expected to do nothing more than select.
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Key") << 0 << true;
    QTest::newRow("Data") << 1 << false;
    QTest::newRow("Explanation") << 2 << false;
}

void TestEditor::onlyALabelStartsAnEdit()
{
    QFETCH(int, column);
    QFETCH(bool, opens);

    QVERIFY(NewDocument());
    CSkyloomList* pList = List();
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    // Made before the action it watches and asked afterwards. A second guard is used below so that
    // the dialog opened here does not count there.
    NoDialogGuard guard;
    DoubleClickCell(pList, 0, column);
    QCOMPARE(guard.DialogOpened(), opens);

    // Below the last row there is nothing to edit.
    NoDialogGuard emptyGuard;
    const QRect last = pList->GetSubItemRect(pList->GetItemCount() - 1, 0);
    // Three row heights below the centre of the last row falls on the empty part of the list.
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, 3 * last.height()));
    QVERIFY(!emptyGuard.DialogOpened());
    QVERIFY(!ActiveDocument()->IsModified());
}

void TestEditor::flightConditionsReadOnlyInNormalMode_data()
{
    QTest::addColumn<bool>("advance");
    QTest::newRow("normal mode") << false;
    QTest::newRow("advance mode") << true;
}

void TestEditor::flightConditionsReadOnlyInNormalMode()
{
    QFETCH(bool, advance);

    QVERIFY(NewDocument());
    if (advance)
        DRIVE(ChooseMenuItem(ID_VIEW_ADVANCE_MODE));
    CSkyloomList* pList = List();
    DRIVE(SelectSection(Tree(), QStringLiteral("Flight conditions")));
    QCOMPARE(pList->GetItemCount(), 2);
    ClickCell(pList, 1, 0);
    QCOMPARE(pList->GetSelectionMark(), 1);

    NoDialogGuard guard;
    DoubleClickCell(pList, 1, 0);
    // In normal mode the row can be selected, but the double-click, Enter and Modify must all
    // refuse it. The menu item has to be greyed, not just without effect.
    if (!advance) {
        QVERIFY(!guard.DialogOpened());
        NoDialogGuard enterGuard;
        PressKey(Qt::Key_Return);
        QVERIFY(!enterGuard.DialogOpened());
        QVERIFY(!MenuItemEnabled(ID_VIEW_MODIFY));
        return;
    }
    // The same double-click that did nothing in normal mode opens the dialog here.
    QVERIFY(guard.DialogOpened());

    // In advance mode Modify opens the table dialog for the selected row.
    QString strTitle;
    // The texts are copied out in the handler, since the dialog and its controls may be gone by
    // the time they are compared.
    QString strName;
    Drive([&](QDialog* pDialog) {
        strTitle = pDialog->windowTitle();
        strName = Control<QLineEdit>(pDialog, IDC_VALUE_NAME)->text();
        ClickButton(pDialog, IDCANCEL);
    });
    DRIVE(ChooseMenuItem(ID_VIEW_MODIFY));
    QTRY_COMPARE(strTitle, QStringLiteral("Edit arrays"));
    QCOMPARE(strName, QStringLiteral("flightMachConditions"));
}

void TestEditor::engineTypeBringsItsRows_data()
{
    AddWaysToEdit();
}

void TestEditor::engineTypeBringsItsRows()
{
    QFETCH(Way, way);

    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CSkyloomList* pList = List();
    DRIVE(SelectSection(Tree(), QStringLiteral("Engine data")));
    // The new model's engine type gives 12 rows. The propeller types bring in more, and the count
    // of 18 below is how the test sees the list being filled again.
    QCOMPARE(pList->GetItemCount(), 12);
    QCOMPARE(pList->GetItemText(11, 0), QStringLiteral("IDL Thrust LookUp Table [lbf]"));

    DRIVE(ChangeChoice(pList, QStringLiteral("Engine Type"), QStringLiteral("Prop Engine"), way));
    // The choice's text is stored as a number: "Prop Engine" is 2, and the constant speed kind is
    // 3 in the save test below.
    QCOMPARE(pDoc->m_pModel->engineType.GetValue(), 2);
    QCOMPARE(pList->GetItemCount(), 18);
    QCOMPARE(pList->GetItemText(0, 1), QStringLiteral("Prop Engine"));
    QCOMPARE(pList->GetItemText(10, 0), QStringLiteral("Number Of Engine Pistons [N/A]"));
    QVERIFY(pDoc->IsModified());

    // Choosing the held value again refills nothing: the row keeps its selection.
    DRIVE(ChangeChoice(pList, QStringLiteral("Engine Type"), QStringLiteral("Prop Engine"), way));
    QCOMPARE(pList->GetItemCount(), 18);
    // A refill would lose the selection made by the edit, so a mark still on row 0 shows that the
    // list was left alone.
    QCOMPARE(pList->GetSelectionMark(), 0);
}

void TestEditor::engineCountKeepsPositions_data()
{
    AddWaysToEdit();
}

void TestEditor::engineCountKeepsPositions()
{
    QFETCH(Way, way);

    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CSkyloomList* pList = List();
    DRIVE(SelectSection(Tree(), QStringLiteral("Engine data")));

    // The single engine's position, set first, stays the first engine's.
    bool bSet = false;
    // Row 1, column 2 of the grid is the first engine's second coordinate. In the model, which
    // counts from 0 and takes the column first, that is GetCell(1, 0).
    Drive([&](QDialog* pDialog) {
        TypeCell(pDialog, 1, 2, QStringLiteral("4.5"));
        bSet = true;
    });
    DoubleClickCell(pList, RowOf(pList, QStringLiteral("Engine Positions [m]")), 0);
    QTRY_VERIFY(bSet);
    QCOMPARE(pDoc->m_pModel->enginePositions.GetCell(1, 0), 4.5f);

    DRIVE(ChangeChoice(pList, QStringLiteral("Number of Engines"), QStringLiteral("Twin Engine"), way));
    // A reference to the model's own table, so the checks after undo and redo below read it as it
    // is then.
    const CTableParam& positions = pDoc->m_pModel->enginePositions;
    // Dimension 0 is the three coordinates and dimension 1 the engines: one more engine adds a row
    // and must not move what is already there.
    QCOMPARE(positions.GetDimension(0), 3);
    QCOMPARE(positions.GetDimension(1), 2);
    // Goes through all six cells: 4.5 is still in the first engine's second place, and the other
    // five, the whole new engine among them, are 0.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(positions.GetCell(c, r), r == 0 && c == 1 ? 4.5f : 0.0f);
    }
    QCOMPARE(pList->GetItemText(RowOf(pList, QStringLiteral("Number of Engines")), 1),
        QStringLiteral("Twin Engine"));
    // Two engines are written as a list of lists, one inner list for each. After the undo a single
    // engine is shown without the outer braces.
    const QString strTwin = QStringLiteral("{{0,4.5,0},{0,0,0}}");
    QCOMPARE(pList->GetItemText(RowOf(pList, QStringLiteral("Engine Positions [m]")), 1), strTwin);

    // Ctrl+Z takes the engine count back with the positions; Ctrl+Y brings both again.
    DRIVE(PressKey(Qt::Key_Z, Qt::ControlModifier));
    // The count and the table were changed by one choice and must come back in one step; otherwise
    // the model would have one engine and two positions in between.
    QCOMPARE(pDoc->m_pModel->numberOfEngines.GetValue(), 1);
    QCOMPARE(positions.GetDimension(1), 1);
    QCOMPARE(pList->GetItemText(RowOf(pList, QStringLiteral("Engine Positions [m]")), 1),
        QStringLiteral("{0,4.5,0}"));
    DRIVE(PressKey(Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(pDoc->m_pModel->numberOfEngines.GetValue(), 2);
    QCOMPARE(pList->GetItemText(RowOf(pList, QStringLiteral("Engine Positions [m]")), 1), strTwin);

    // What is saved opens again, with both engines.
    const QString strPath = SaveAs(QStringLiteral("twin.slm"));
    QVERIFY(!pDoc->IsModified());
    QCOMPARE(QFileInfo(strPath).size(), qint64(1968 + 12));
    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));
    QVERIFY(MainFrame()->GetMDIClient()->subWindowList().isEmpty());

    CSkyloomDoc* pOpened = Open(strPath);
    QVERIFY(pOpened);
    // The save and open dialogs have left records too, and those are expected. A message box among
    // them would mean that saving or opening had something to report.
    for (const CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
        QVERIFY2(prompt.kind != CPromptSeam::MessageBox, qPrintable(prompt.strText));
    // Shows that the saved file was opened and that the pointer is not some other active document.
    QCOMPARE(pOpened->GetTitle(), QStringLiteral("twin.slm"));
    QCOMPARE(pOpened->m_pModel->numberOfEngines.GetValue(), 2);
    QCOMPARE(pOpened->m_pModel->enginePositions.GetDimension(1), 2);
    DRIVE(SelectSection(Tree(), QStringLiteral("Engine data")));
    QCOMPARE(List()->GetItemText(RowOf(List(), QStringLiteral("Engine Positions [m]")), 1), strTwin);
}

void TestEditor::undoAndRedoFromTheEditMenu()
{
    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    bool bEnabled = true;
    // With no history the item has its bare text; later the name of the changed member is added to
    // it.
    QCOMPARE(MenuItemText(ID_EDIT_UNDO, &bEnabled), QStringLiteral("&Undo"));
    QVERIFY(!bEnabled);

    DRIVE(SelectSection(Tree(), QStringLiteral("Drag coefficients data")));
    // A block pasted at A1, then one cell typed over; OK makes it one step.
    QGuiApplication::clipboard()->setText(QStringLiteral("0.5\t-1e-3\n2\t3"));
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        // The paste starts at the clicked cell. Tabs part the columns and line ends the rows, so
        // the four numbers fill a block of two by two: 0.5 and -0.001 above, 2 and 3 below.
        DRIVE(ClickGridCell(pDialog, 1, 1));
        QTest::keyClick(pDialog->findChild<CGXGridWnd*>(), Qt::Key_V, Qt::ControlModifier);
        // Row 2, column 3 lies outside the pasted block and is read back as GetCell(2, 1). The
        // helper also presses OK.
        TypeCell(pDialog, 2, 3, QStringLiteral("7.25"));
        bDone = true;
    });
    StartEdit(List(), RowOf(List(), QStringLiteral("cd0")), Way::DoubleClick);
    QTRY_VERIFY(bDone);
    const CTableParam& cd0 = pDoc->m_pModel->cd0;
    QCOMPARE(cd0.GetCell(0, 0), 0.5f);
    QCOMPARE(cd0.GetCell(1, 0), -1e-3f);
    QCOMPARE(cd0.GetCell(0, 1), 2.0f);
    QCOMPARE(cd0.GetCell(1, 1), 3.0f);
    // The paste and the typed cell are separate changes within the dialog, but the document takes
    // them as one.
    QCOMPARE(pDoc->GetUndoStack()->count(), 1);
    const int nRow = RowOf(List(), QStringLiteral("cd0"));
    // Kept in order to tell the edited text from the undone one, and to find it again after the
    // redo.
    const QString strEdited = List()->GetItemText(nRow, 1);
    QCOMPARE(pDoc->m_pModel->cd0.GetCell(2, 1), 7.25f);
    // The item follows the history at once, not only when its menu opens.
    QAction* pUndo = MainFrame()->FindCommandAction(ID_EDIT_UNDO);
    QTRY_VERIFY(pUndo->isEnabled());
    QCOMPARE(pUndo->text(), QStringLiteral("&Undo cd0"));
    QCOMPARE(MenuItemText(ID_EDIT_UNDO, &bEnabled), QStringLiteral("&Undo cd0"));
    QVERIFY(bEnabled);
    QMenu* pEditMenu = MenuOf(MainFrame()->FindCommandAction(ID_EDIT_UNDO));
    DRIVE(OpenMenu(pEditMenu));
    DRIVE(Screenshot(pEditMenu, QStringLiteral("edit-menu")));
    CloseMenus();

    // Undo from another section shows the member it takes back.
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    DRIVE(ChooseMenuItem(ID_EDIT_UNDO));
    // The undo was asked for while the geometry was shown, so it has to bring back both the
    // section and the row that it changes.
    QCOMPARE(int(pDoc->GetCurrentSection()), int(SECTION_DRAG));
    QCOMPARE(List()->GetSelectionMark(), nRow);
    // Three by three takes in the pasted block and the cell typed at (2, 1), so one pass shows
    // that all of the step was undone.
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col)
            QCOMPARE(cd0.GetCell(col, r), 0.0f);
    }
    QVERIFY(List()->GetItemText(nRow, 1) != strEdited);
    // With its only step undone the document is back at the state it was made in, so neither it
    // nor its window may count as modified.
    QVERIFY(!pDoc->IsModified());
    QVERIFY(!ActiveFrame()->isWindowModified());
    QCOMPARE(MenuItemText(ID_EDIT_REDO, &bEnabled), QStringLiteral("&Redo cd0"));
    QVERIFY(bEnabled);

    // Ctrl+Shift+Z redoes as Ctrl+Y does; both are used in this test.
    DRIVE(PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    QCOMPARE(pDoc->m_pModel->cd0.GetCell(2, 1), 7.25f);
    QCOMPARE(List()->GetItemText(nRow, 1), strEdited);
    QVERIFY(ActiveFrame()->isWindowModified());

    // Saved, then undone past the save: modified again; redone: clean, and
    // closing asks nothing.
    CPromptSeam::QueueFileName(m_session.FilePath(QStringLiteral("undone.slm")));
    DRIVE(PressKey(Qt::Key_S, Qt::ControlModifier));
    QVERIFY(!pDoc->IsModified());
    // The older key for undo. It goes back behind the saved state, so the model now differs from
    // the file and counts as modified though the step was removed.
    DRIVE(PressKey(Qt::Key_Backspace, Qt::AltModifier));
    QVERIFY(pDoc->IsModified());
    DRIVE(PressKey(Qt::Key_Y, Qt::ControlModifier));
    QVERIFY(!pDoc->IsModified());
    // Takes out the record of the save dialog, so the empty list after closing speaks for the
    // closing alone.
    CPromptSeam::TakePrompts();
    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));
    QVERIFY(MainFrame()->GetMDIClient()->subWindowList().isEmpty());
    QVERIFY(CPromptSeam::TakePrompts().empty());
    // Without a document the item must lose the member's name as well as its enabled state.
    QCOMPARE(MenuItemText(ID_EDIT_UNDO, &bEnabled), QStringLiteral("&Undo"));
    QVERIFY(!bEnabled);
}

// Makes one edit with each kind of value, a decimal, a yes or no, a choice, a whole number and a
// table cell, then follows them all into a file and back out of it.
void TestEditor::editSaveCloseReopen()
{
    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CSkyloomView* pTree = Tree();
    CSkyloomList* pList = List();

    DRIVE(SelectSection(pTree, QStringLiteral("Geometric data")));
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Edit float"));
        TypeNumber(pDialog, IDC_VALUE_FLOAT, QStringLiteral("42.5"));
        bDone = true;
    });
    StartEdit(pList, RowOf(pList, QStringLiteral("wingSpan [ft]")), Way::DoubleClick);
    QTRY_VERIFY(bDone);
    QCOMPARE(pList->GetItemText(0, 1), QStringLiteral("42.5"));

    DRIVE(SelectSection(pTree, QStringLiteral("Performance data")));
    DRIVE(ChangeChoice(
        pList, QStringLiteral("Are Forces In Body Frame ?"), QStringLiteral("True"), Way::Modify));
    QCOMPARE(pList->GetItemText(17, 1), QStringLiteral("true"));

    DRIVE(SelectSection(pTree, QStringLiteral("Engine data")));
    // Must come before the pistons are edited, because their row is in the list only for a
    // propeller engine.
    DRIVE(ChangeChoice(
        pList, QStringLiteral("Engine Type"), QStringLiteral("Const Speed Prop Engine"), Way::DoubleClick));
    bDone = false;
    Drive([&](QDialog* pDialog) {
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Edit integer"));
        // A negative number shows that the sign gets through the dialog, the file and the list.
        TypeNumber(pDialog, IDC_VALUE_INT, QStringLiteral("-6"));
        bDone = true;
    });
    StartEdit(pList, RowOf(pList, QStringLiteral("Number Of Engine Pistons [N/A]")), Way::Modify);
    QTRY_VERIFY(bDone);

    DRIVE(SelectSection(pTree, QStringLiteral("Drag coefficients data")));
    bDone = false;
    Drive([&](QDialog* pDialog) {
        TypeCell(pDialog, 2, 3, QStringLiteral("7.25"));
        bDone = true;
    });
    StartEdit(pList, RowOf(pList, QStringLiteral("cd0")), Way::DoubleClick);
    QTRY_VERIFY(bDone);
    QVERIFY(pDoc->IsModified());

    // Ctrl+S on a document without a file asks for a name.
    const QString strPath = m_session.FilePath(QStringLiteral("edited.slm"));
    CPromptSeam::QueueFileName(strPath);
    PressKey(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(strPath));
    QVERIFY(!pDoc->IsModified());
    QCOMPARE(pDoc->GetTitle(), QStringLiteral("edited.slm"));
    std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // Exactly one prompt: the name was asked for once, and no message box came with it.
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts[0].kind, CPromptSeam::SaveFile);
    // The name offered is the document's title with the extension added.
    QCOMPARE(prompts[0].strText, QStringLiteral("Skyloo1.slm"));
    QCOMPARE(prompts[0].strFilter, QStringLiteral("Skyloom Files (*.slm)"));
    QCOMPARE(prompts[0].strDefaultExt, QStringLiteral("slm"));
    // The tree's root takes the new title at once, and keeps it when rebuilt.
    QCOMPARE(pTree->topLevelItem(0)->text(0), QStringLiteral("edited.slm"));
    DRIVE(ClickToolBarButton(ID_VIEW_ADVANCE_MODE));
    QCOMPARE(Tree()->topLevelItem(0)->text(0), QStringLiteral("edited.slm"));
    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));
    QVERIFY(MainFrame()->GetMDIClient()->subWindowList().isEmpty());

    // From here on the values can come from the file alone, as the document that was edited is
    // closed.
    CSkyloomDoc* pOpened = Open(strPath);
    QVERIFY(pOpened);
    prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts[0].kind, CPromptSeam::OpenFile);
    QCOMPARE(prompts[0].strFilter, QStringLiteral("Skyloom Files (*.slm)"));
    const CAircraftModel& model = *pOpened->m_pModel;
    QCOMPARE(model.wingSpan.GetValue(), 42.5f);
    // The yes or no value is held as a byte, and "True" is kept as 1.
    QCOMPARE(model.areForcesInBodyFrame.GetValue(), std::uint8_t(1));
    QCOMPARE(model.engineType.GetValue(), 3);
    QCOMPARE(model.numberOfEnginePistons.GetValue(), -6);
    QCOMPARE(model.cd0.GetCell(2, 1), 7.25f);
    // The opened document starts in normal mode with nothing selected.
    QCOMPARE(pOpened->m_bAdvanceMode, false);
    QCOMPARE(Tree()->topLevelItem(0)->text(0), QStringLiteral("edited.slm"));
    DRIVE(SelectSection(Tree(), QStringLiteral("Engine data")));
    // The row count depends on the engine type, so 18 rows show that the list was built from the
    // type read from the file.
    QCOMPARE(List()->GetItemCount(), 18);
    QCOMPARE(List()->GetItemText(RowOf(List(), QStringLiteral("Number Of Engine Pistons [N/A]")), 1),
        QStringLiteral("-6"));
}

void TestEditor::closingAfterAnEditAsks_data()
{
    // The answer is used only after an edit. Cancel is the one that leaves the window open, and
    // Yes the one that writes a file.
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no edit") << false << 0 << true << false;
    QTest::newRow("edit, No") << true << int(IDNO) << true << false;
    QTest::newRow("edit, Cancel") << true << int(IDCANCEL) << false << false;
    QTest::newRow("edit, Yes") << true << int(IDYES) << true << true;
}

void TestEditor::closingAfterAnEditAsks()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);

    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    if (edit) {
        DRIVE(SelectSection(Tree(), QStringLiteral("Gears mechanism data")));
        DRIVE(
            ChangeChoice(List(), QStringLiteral("Fixed Gears ?"), QStringLiteral("True"), Way::DoubleClick));
    }
    QCOMPARE(pDoc->IsModified(), edit);
    // Leaves just the prompts of the closing to be counted.
    CPromptSeam::TakePrompts();

    const QString strPath = m_session.FilePath(QStringLiteral("asked.slm"));
    if (edit)
        CPromptSeam::QueueAnswer(answer);
    // Saying Yes for a document without a file leads on to the save dialog, so that row needs a
    // file name queued after the answer.
    if (saved)
        CPromptSeam::QueueFileName(strPath);
    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));

    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    if (edit) {
        // The answer Yes brings a second prompt for the file name, so only the first one is looked
        // at and the number is not fixed.
        QVERIFY(!prompts.empty());
        QCOMPARE(prompts.front().kind, CPromptSeam::MessageBox);
        QCOMPARE(prompts.front().strText, QStringLiteral("Save changes to Skyloo1?"));
    } else {
        QVERIFY(prompts.empty());
    }
    QCOMPARE(MainFrame()->GetMDIClient()->subWindowList().isEmpty(), closes);
    // The file is looked for in every row, so No and Cancel are also shown to write nothing.
    QCOMPARE(QFileInfo::exists(strPath), saved);
}

// The situations in which the commands are checked: without a document, then with the tree or the
// list active, then with a row selected that may or may not be changed. At file scope so that the
// next line can make the type known to the data tables.
enum class Setup { NoDocument, TreeActive, ListActiveEmpty, ListTableRow, FlightRowNormal, FlightRowAdvance };
Q_DECLARE_METATYPE(Setup)

void TestEditor::commandStates_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("modify");
    // Covers every command that needs an open document and nothing else, such as closing, saving
    // and arranging the windows.
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("advanceChecked");

    QTest::newRow("no document") << Setup::NoDocument << false << false << false << false;
    QTest::newRow("tree active") << Setup::TreeActive << true << false << true << false;
    // Print, like Print Preview, is the document's whichever pane is active.
    QTest::newRow("list active, no row") << Setup::ListActiveEmpty << true << false << true << false;
    QTest::newRow("list active, a data table") << Setup::ListTableRow << true << true << true << false;
    QTest::newRow("flight conditions, normal mode")
        << Setup::FlightRowNormal << true << false << true << false;
    QTest::newRow("flight conditions, advance mode")
        << Setup::FlightRowAdvance << true << true << true << true;
}

void TestEditor::commandStates()
{
    QFETCH(Setup, setup);
    QFETCH(bool, print);
    QFETCH(bool, modify);
    QFETCH(bool, document);
    QFETCH(bool, advanceChecked);

    if (setup != Setup::NoDocument)
        QVERIFY(NewDocument());
    switch (setup) {
    case Setup::NoDocument:
        break;
    case Setup::ListActiveEmpty:
        // The tree has the focus on open; F6 goes to the empty list.
        PressKey(Qt::Key_F6);
        break;
    case Setup::TreeActive:
        // A spot near the bottom left corner, below the items, so the click makes the tree active
        // without choosing a section.
        QTest::mouseClick(
            Tree()->viewport(), Qt::LeftButton, {}, QPoint(5, Tree()->viewport()->height() - 5));
        break;
    case Setup::ListTableRow:
        DRIVE(SelectSection(Tree(), QStringLiteral("Drag coefficients data")));
        // A single click on the value is enough to select the row, and it opens no dialog.
        ClickCell(List(), 0, 1);
        break;
    case Setup::FlightRowAdvance:
        // The mode has to be switched first, since switching forgets the chosen section. The rest
        // is the same as in normal mode, hence the fall through.
        DRIVE(ClickToolBarButton(ID_VIEW_ADVANCE_MODE));
        [[fallthrough]];
    case Setup::FlightRowNormal:
        DRIVE(SelectSection(Tree(), QStringLiteral("Flight conditions")));
        ClickCell(List(), 0, 0);
        break;
    }
    if (setup != Setup::NoDocument && setup != Setup::TreeActive) {
        // Checks that the setup got where it meant to; otherwise a wrong pane could be taken for a
        // wrong command state.
        QCOMPARE(ActiveFrame()->GetActiveView(), static_cast<CView*>(List()));
    } else if (setup == Setup::TreeActive) {
        QCOMPARE(ActiveFrame()->GetActiveView(), static_cast<CView*>(Tree()));
    }

    // Nothing handles the edit commands.
    for (int nID : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO }) {
        // Undo is in this list because the document has just been made and has no step to take
        // back.
        QVERIFY(MainFrame()->FindCommandAction(nID));
        QVERIFY(!MainFrame()->FindCommandAction(nID)->isEnabled());
    }
    for (int nID : { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE })
        QVERIFY(!ToolBarButton(nID)->isEnabled());

    QCOMPARE(ToolBarButton(ID_FILE_PRINT)->isEnabled(), print);
    // Being selected is not enough for Modify: the same flight conditions row allows it in advance
    // mode and refuses it in normal mode.
    QCOMPARE(MenuItemEnabled(ID_VIEW_MODIFY), modify);
    bool bChecked = false;
    QCOMPARE(MenuItemEnabled(ID_VIEW_ADVANCE_MODE, &bChecked), document);
    QCOMPARE(bChecked, advanceChecked);
    QCOMPARE(ToolBarButton(ID_VIEW_ADVANCE_MODE)->isEnabled(), document);
    // The menu shows the mode with a check mark, and the action behind the toolbar button has to
    // agree with it.
    QCOMPARE(MainFrame()->FindCommandAction(ID_VIEW_ADVANCE_MODE)->isChecked(), advanceChecked);
    for (int nID : { ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS })
        QCOMPARE(MenuItemEnabled(nID), document);
    QCOMPARE(ToolBarButton(ID_FILE_SAVE)->isEnabled(), document);
    // What needs no document is always there.
    for (int nID : { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_APP_ABOUT,
             ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR })
        QVERIFY(MenuItemEnabled(nID));
    for (int nID : { ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE })
        QCOMPARE(MenuItemEnabled(nID), document);
}

void TestEditor::editKeysDoNothing_data()
{
    // The keys are pressed once with the list focused and once with the tree, as each pane could
    // handle them in its own way.
    QTest::addColumn<bool>("inTree");
    QTest::newRow("list") << false;
    QTest::newRow("tree") << true;
}

void TestEditor::editKeysDoNothing()
{
    QFETCH(bool, inTree);

    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    CSkyloomList* pList = List();
    ClickCell(pList, 1, 0);
    if (inTree)
        PressKey(Qt::Key_F6);
    // The casts give both branches the same type, since the two panes are of different classes.
    QCOMPARE(
        QApplication::focusWidget(), inTree ? static_cast<QWidget*>(Tree()) : static_cast<QWidget*>(pList));

    // Known text on the clipboard shows a copy or a cut, which would replace it, and gives a paste
    // something to insert if one were to happen.
    const QString strSentinel = QStringLiteral("left by the test");
    QGuiApplication::clipboard()->setText(strSentinel);
    // Each command in both its common and its older form: Ctrl+C and Ctrl+Insert, Ctrl+X and
    // Shift+Delete, Ctrl+V and Shift+Insert, Ctrl+Z and Alt+Backspace.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        { Qt::Key_C, Qt::ControlModifier },
        { Qt::Key_Insert, Qt::ControlModifier },
        { Qt::Key_X, Qt::ControlModifier },
        { Qt::Key_Delete, Qt::ShiftModifier },
        { Qt::Key_V, Qt::ControlModifier },
        { Qt::Key_Insert, Qt::ShiftModifier },
        { Qt::Key_Z, Qt::ControlModifier },
        { Qt::Key_Backspace, Qt::AltModifier },
    };
    for (const auto& key : keys) {
        // A new guard for each key, so a failure belongs to the key just pressed.
        NoDialogGuard guard;
        PressKey(key.key, key.modifiers);
        QVERIFY(!guard.DialogOpened());
        QCOMPARE(QGuiApplication::clipboard()->text(), strSentinel);
    }
    QCOMPARE(pList->GetItemCount(), 4);
    // The selected row is the one a paste or a cut would have hit.
    QCOMPARE(pList->GetItemText(1, 1), QStringLiteral("0"));
    QVERIFY(!pDoc->IsModified());
    QCOMPARE(MainFrame()->GetMDIClient()->subWindowList().size(), 1);
}

void TestEditor::gridKeepsItsClipboardKeys()
{
    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    // Written straight into the model and before the section is chosen, so that the dialog opens
    // with a value worth copying.
    pDoc->m_pModel->cd0.SetCell(0, 0, 1.25f);
    DRIVE(SelectSection(Tree(), QStringLiteral("Drag coefficients data")));
    // With the clipboard empty, the text compared below can only have come from the grid's copy.
    QGuiApplication::clipboard()->clear();

    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        auto* pGrid = pDialog->findChild<CGXGridWnd*>();
        QVERIFY(pGrid);
        DRIVE(ClickGridCell(pDialog, 1, 1));
        QTest::keyClick(pGrid, Qt::Key_C, Qt::ControlModifier);
        // Trimmed because a copied cell may come with a line end.
        QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("1.25"));
        // Copied from the first cell and pasted one row down and one column right, which is
        // GetCell(1, 1) in the model.
        DRIVE(ClickGridCell(pDialog, 2, 2));
        QTest::keyClick(pGrid, Qt::Key_V, Qt::ControlModifier);
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    StartEdit(List(), RowOf(List(), QStringLiteral("cd0")), Way::DoubleClick);
    QTRY_VERIFY(bDone);
    QCOMPARE(pDoc->m_pModel->cd0.GetCell(1, 1), 1.25f);
}

void TestEditor::windowKeys()
{
    CSkyloomDoc* pFirst = NewDocument();
    CSkyloomDoc* pSecond = NewDocument();
    QVERIFY(pFirst && pSecond);
    QCOMPARE(ActiveDocument(), pSecond);

    // Two windows are open, so a step either way leads to the other one.
    DRIVE(PressKey(Qt::Key_F6, Qt::ControlModifier));
    QCOMPARE(ActiveDocument(), pFirst);
    DRIVE(PressKey(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier));
    QCOMPARE(ActiveDocument(), pSecond);

    // Ctrl+F4 closes the active window; an unchanged model asks nothing.
    DRIVE(PressKey(Qt::Key_F4, Qt::ControlModifier));
    // The window may go a little after the key, so its end is polled before the active document is
    // read.
    QTRY_COMPARE(MainFrame()->GetMDIClient()->subWindowList().size(), 1);
    QCOMPARE(ActiveDocument(), pFirst);
}

void TestEditor::arrangeWindows_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("windows");
    QTest::newRow("cascade 3") << int(ID_WINDOW_CASCADE) << 3;
    // Thirty steps down and right cannot fit in the area, so the cascade has to begin again at the
    // top left and still keep every window inside.
    QTest::newRow("cascade 30, the offsets start over") << int(ID_WINDOW_CASCADE) << 30;
    QTest::newRow("tile 3") << int(ID_WINDOW_TILE_HORZ) << 3;
}

void TestEditor::arrangeWindows()
{
    QFETCH(int, command);
    QFETCH(int, windows);
    MainFrame()->resize(960, 700);
    QMdiArea* pArea = MainFrame()->GetMDIClient();
    for (int i = 0; i < windows; ++i)
        QVERIFY(NewDocument());
    // Taken before the command, because arranging the windows must not change which one is active.
    QMdiSubWindow* pActive = pArea->activeSubWindow();
    DRIVE(ChooseMenuItem(command));

    const QRect area = pArea->viewport()->rect();
    // The first in this order gives the size that the other cascaded windows are compared with.
    const QList<QMdiSubWindow*> list = pArea->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(pArea->activeSubWindow(), pActive);
    // The height used up so far when tiling: the place where the next window has to begin.
    int nTop = 0;
    for (QMdiSubWindow* pWindow : list) {
        const QRect frame = pWindow->geometry();
        QVERIFY2(area.contains(frame),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())));
        if (command == ID_WINDOW_CASCADE) {
            // A useful size: at least half the area each way, the same for all.
            QVERIFY(frame.width() >= area.width() / 2 && frame.height() >= area.height() / 2);
            QCOMPARE(frame.size(), list.front()->size());
        }
    }
    if (command == ID_WINDOW_TILE_HORZ) {
        // Stacked one above the other, the whole width each, nothing overlapping.
        QList<QMdiSubWindow*> byTop = list;
        // The order in which the windows were made need not be the order in which they are
        // stacked, so they are sorted by their top edges first.
        std::sort(
            byTop.begin(), byTop.end(), [](QMdiSubWindow* a, QMdiSubWindow* b) { return a->y() < b->y(); });
        for (QMdiSubWindow* pWindow : byTop) {
            QCOMPARE(pWindow->x(), 0);
            QCOMPARE(pWindow->width(), area.width());
            // A top edge higher than this would overlap the window above, and a lower one would
            // leave a gap.
            QCOMPARE(pWindow->y(), nTop);
            nTop += pWindow->height();
        }
        // The heights must add up to the whole area. When it does not divide by three, some window
        // has to take the remaining pixels.
        QCOMPARE(nTop, area.height());
    }
}

void TestEditor::closingReturnsToTheWindowUsedBefore_data()
{
    // Windows by their place in the order they were made, from 0; each made
    // window was used as it came. The last one used is closed.
    QTest::addColumn<QList<int>>("used");
    // The place, counted from 0, of the window that should be active after the closing.
    QTest::addColumn<int>("expected");
    // Window 0 is used last and closed; the one used just before it was 2.
    QTest::newRow("back to a later window") << QList<int> { 1, 2, 0 } << 2;
    QTest::newRow("back to an earlier window") << QList<int> { 0, 2 } << 0;
    // Window 1 is closed, and the answer is 0, used before it, and not 2, which follows it in the
    // order of making.
    QTest::newRow("back past the next window") << QList<int> { 2, 0, 1 } << 0;
    // Making the windows counts as using them: 0, 1, 2, then 1 again. Closing 1 leads back to 2.
    QTest::newRow("back to the last made") << QList<int> { 1 } << 2;
}

void TestEditor::closingReturnsToTheWindowUsedBefore()
{
    QFETCH(QList<int>, used);
    QFETCH(int, expected);

    std::vector<CSkyloomDoc*> docs;
    for (int i = 0; i < 3; ++i) {
        docs.push_back(NewDocument());
        QVERIFY(docs.back());
    }
    QMdiArea* pArea = MainFrame()->GetMDIClient();
    // The same order as docs, so one index stands for a document and its window.
    const QList<QMdiSubWindow*> windows = pArea->subWindowList(QMdiArea::CreationOrder);
    for (int nWindow : used) {
        // As the user does: from the Window menu.
        DRIVE(OpenMenu(MainFrame()->GetWindowMenu()));
        QMenu* pMenu = MainFrame()->GetWindowMenu();
        // The entry carries the number and the title: for index 1 it is "&2 Skyloo2".
        const QString strEntry = QStringLiteral("&%1 %2").arg(nWindow + 1).arg(docs[nWindow]->GetTitle());
        const QList<QAction*> actions = pMenu->actions();
        const auto it = std::find_if(actions.begin(), actions.end(),
            [&](const QAction* pAction) { return pAction->text() == strEntry; });
        QVERIFY(it != actions.end());
        QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(*it).center());
        // The next choice must not start before this one has taken effect, or the order of use
        // would not be the one in the data row.
        QTRY_COMPARE(ActiveDocument(), docs[nWindow]);
    }

    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));
    QTRY_COMPARE(pArea->subWindowList().size(), 2);
    QCOMPARE(ActiveDocument(), docs[expected]);
    // The document comes from the program's own notion of the active frame and the window from
    // Qt's; both have to agree.
    QCOMPARE(pArea->activeSubWindow(), windows[expected]);
    QCOMPARE(MainFrame()->windowTitle(), QStringLiteral("Skyloom - ") + docs[expected]->GetTitle() + "[*]");
    // The keyboard goes with it.
    QVERIFY(windows[expected]->isAncestorOf(QApplication::focusWidget()));
}

void TestEditor::maximizedWindowNamesItsDocumentOnce()
{
    CMainFrame* pFrame = MainFrame();
    QVERIFY(NewDocument());
    QVERIFY(NewDocument());
    QMdiSubWindow* pSecond = pFrame->GetMDIClient()->activeSubWindow();
    pSecond->showMaximized();
    QTRY_VERIFY(pSecond->isMaximized());
    // Qt by itself adds the title of a maximized subwindow to that of the main window. The
    // document's name must still appear only once.
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - Skyloo2[*]"));

    // Renamed by a save, while maximized.
    const QString strPath = SaveAs(QStringLiteral("plane1.slm"));
    QVERIFY(!strPath.isEmpty());
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - plane1.slm[*]"));

    // The other window takes its place maximized.
    PressKey(Qt::Key_F6, Qt::ControlModifier);
    QTRY_COMPARE(ActiveDocument()->GetTitle(), QStringLiteral("Skyloo1"));
    // Changing windows keeps the maximized state, so the title is built anew for a window that the
    // test never maximized itself.
    QVERIFY(pFrame->GetMDIClient()->activeSubWindow()->isMaximized());
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - Skyloo1[*]"));
    PressKey(Qt::Key_F6, Qt::ControlModifier);
    QTRY_COMPARE(ActiveDocument()->GetTitle(), QStringLiteral("plane1.slm"));
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - plane1.slm[*]"));
    modal::Screenshot(pFrame, QStringLiteral("maximized-title"));

    pSecond->showNormal();
    // Leaving the maximized state and entering it again are the moments when a title could be put
    // together twice or an old one restored.
    QTRY_VERIFY(!pSecond->isMaximized());
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - plane1.slm[*]"));
    pSecond->showMaximized();
    QTRY_VERIFY(pSecond->isMaximized());
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - plane1.slm[*]"));

    // Closing every window leaves the program's name alone.
    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));
    // The other window remains, and its name takes over from that of the closed document.
    QTRY_COMPARE(pFrame->GetMDIClient()->subWindowList().size(), 1);
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom - Skyloo1[*]"));
    DRIVE(ChooseMenuItem(ID_FILE_CLOSE));
    QTRY_VERIFY(pFrame->GetMDIClient()->subWindowList().isEmpty());
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloom"));
}

void TestEditor::screenReaderNamesEveryControl()
{
    QVERIFY(NewDocument());
    // Brings up the list of findings, which is one of the panes checked below.
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    // The names a screen reader has to say for the three main panes, word for word.
    const struct
    {
        QWidget* pWidget;
        const char* pszName;
    } panes[] = {
        { Tree(), "Sections" },
        { List(), "Parameters" },
        { MainFrame()->findChild<QTreeWidget*>(QStringLiteral("findings")), "Findings" },
    };
    for (const auto& pane : panes) {
        QVERIFY(pane.pWidget && pane.pWidget->isVisible());
        // The interface belongs to Qt's accessibility cache and is not deleted here.
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pane.pWidget);
        QVERIFY(pAccessible);
        QCOMPARE(pAccessible->text(QAccessible::Name), QString::fromLatin1(pane.pszName));
    }
    // Whatever else the Tab key reaches has a name too.
    int nReached = 0;
    for (QWidget* pWidget : MainFrame()->findChildren<QWidget*>()) {
        // Focus policies are sets of bits, and those that also allow clicks or the wheel contain
        // the Tab bit, so the mask catches them too.
        if (!pWidget->isVisible() || !(pWidget->focusPolicy() & Qt::TabFocus))
            continue;
        ++nReached;
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pWidget);
        QVERIFY(pAccessible);
        // The message gives the class and the object name, as the thing missing is the very name
        // by which the widget would be known.
        QVERIFY2(!pAccessible->text(QAccessible::Name).isEmpty(),
            qPrintable(
                QStringLiteral("%1 \"%2\"").arg(pWidget->metaObject()->className(), pWidget->objectName())));
    }
    // Guards against a search that finds next to nothing and therefore passes.
    QVERIFY(nReached >= 3);
}

void TestEditor::paneKeys()
{
    QVERIFY(NewDocument());
    CSplitterFrame* pFrame = ActiveFrame();
    CView* pTree = Tree();
    CView* pList = List();
    QCOMPARE(pFrame->GetActiveView(), pTree);

    // With two panes, forward and backward each lead to the other one, so two steps each way
    // return to the start.
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        CView* pExpected;
    } steps[] = {
        { {}, pList },
        { {}, pTree },
        { Qt::ShiftModifier, pList },
        { Qt::ShiftModifier, pTree },
    };
    for (const auto& step : steps) {
        PressKey(Qt::Key_F6, step.modifiers);
        QCOMPARE(pFrame->GetActiveView(), step.pExpected);
        // The active view and the keyboard focus are kept apart, one by the frame and one by Qt,
        // and must move together.
        QCOMPARE(QApplication::focusWidget(), step.pExpected->GetWidget());
    }
}

// From open to an edited value and an edited table cell and back, with keys alone.
void TestEditor::keyboardPath()
{
    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CSkyloomView* pTree = Tree();
    CSkyloomList* pList = List();
    QCOMPARE(QApplication::focusWidget(), pTree);
    auto goToSection = [&](const QString& strName) {
        // Goes down only, and no more than 12 times, so a missing name ends in the failed
        // comparison below and not in an endless loop. A section above the current one has to be
        // reached from the root.
        for (int i = 0; i < 12 && pTree->currentItem()->text(0) != strName; ++i)
            PressKey(Qt::Key_Down);
        QCOMPARE(pTree->currentItem()->text(0), strName);
    };
    // Opens the collapsed root; the sections below it cannot be reached with the arrow keys before
    // that.
    PressKey(Qt::Key_Plus);
    DRIVE(goToSection(QStringLiteral("Geometric data")));

    // Tab into the list selects its current row; Enter edits it.
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pList);
    // Arriving by Tab must select a row by itself, or Enter would have nothing to edit.
    QCOMPARE(pList->GetSelectionMark(), 0);
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Edit float"));
        // The keys go to whatever has the focus, so this also shows that the dialog opens with its
        // field ready for typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        bDone = true;
    });
    PressKey(Qt::Key_Return);
    QTRY_VERIFY(bDone);
    QCOMPARE(pDoc->m_pModel->wingSpan.GetValue(), 42.5f);

    // Back to the tree, on to a section of tables and into the dialog's grid.
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pTree);
    DRIVE(goToSection(QStringLiteral("Drag coefficients data")));
    PressKey(Qt::Key_Tab);
    QCOMPARE(pList->GetSelectionMark(), 0);
    const std::optional<MemberId> table = pList->GetItemMember(0);
    // The row must belong to a member and that member must be a table, or the cast below would not
    // be allowed.
    QVERIFY(table && MemberKind(*table) == PARAM_TABLE);
    const auto& cells = static_cast<const CTableParam&>(pDoc->m_pModel->GetMember(*table));
    // Kept for comparison with the dialog's own undo and later with the document's.
    const float fBefore = cells.GetCell(0, 0);
    bDone = false;
    Drive([&](QDialog* pDialog) {
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Edit arrays"));
        auto* pGrid = pDialog->findChild<CGXGridWnd*>();
        QVERIFY(pGrid);
        // One Tab from where the dialog puts the focus has to reach the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pGrid));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        // Tab leaves the cell and thereby hands the typed 7 over to the grid, so it can be read on
        // the next line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(pGrid->GetFloatRowCol(1, 1), 7.0f);
        // The dialog's own history, step by step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pGrid->GetFloatRowCol(1, 1), fBefore);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(pGrid->GetFloatRowCol(1, 1), 7.0f);
        // The grid holds 7 again after the redo, and Return accepts the dialog although the focus
        // is in the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        bDone = true;
    });
    PressKey(Qt::Key_Return);
    QTRY_VERIFY(bDone);
    QCOMPARE(cells.GetCell(0, 0), 7.0f);
    // The keys go on from the edited row, after OK as after Cancel.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pList));
    QCOMPARE(pList->GetSelectionMark(), 0);
    // Moving to row 1 works only if the focus is back in the list and row 0 is still the current
    // one.
    PressKey(Qt::Key_Down);
    QCOMPARE(pList->GetSelectionMark(), 1);
    bDone = false;
    Drive([&](QDialog*) {
        // Escape must leave the list as OK does, so the next Down goes from row 1 to row 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        bDone = true;
    });
    PressKey(Qt::Key_Return);
    QTRY_VERIFY(bDone);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pList));
    PressKey(Qt::Key_Down);
    QCOMPARE(pList->GetSelectionMark(), 2);
    // The document's history takes the table as one step.
    QCOMPARE(pDoc->GetUndoStack()->count(), 2);
    // The wing span and the table are the two steps in the history, as the cancelled dialog added
    // none. The table is the later one and is undone first.
    DRIVE(ChooseMenuItem(ID_EDIT_UNDO));
    QCOMPARE(cells.GetCell(0, 0), fBefore);

    // A wheel's position opens with its grid and without lines across x, y and z.
    pList->setFocus(Qt::OtherFocusReason);
    PressKey(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pTree);
    // The helper goes down only, so the search starts from the root again.
    PressKey(Qt::Key_Home);
    DRIVE(goToSection(QStringLiteral("Gears mechanism data")));
    PressKey(Qt::Key_Tab);
    const int nWheel = pList->FindMemberRow(MemberId::fwdWheelPos);
    QVERIFY(nWheel >= 0);
    // Tab has put the selection on row 0, so as many steps as the row's number lead to it.
    for (int i = 0; i < nWheel; ++i)
        PressKey(Qt::Key_Down);
    bDone = false;
    Drive([&](QDialog* pDialog) {
        QCOMPARE(pDialog->windowTitle(), QStringLiteral("Edit arrays"));
        auto* pPlot = pDialog->findChild<CTablePlotWnd*>();
        // The plot is part of the dialog but hidden for this member, so it has to be found and
        // found invisible.
        QVERIFY(pPlot && !pPlot->isVisible());
        QVERIFY(pDialog->findChild<CGXGridWnd*>()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        bDone = true;
    });
    PressKey(Qt::Key_Return);
    QTRY_VERIFY(bDone);
}

void TestEditor::printFromEitherPane()
{
    QVERIFY(NewDocument());
    // The tree has the focus, as in a new window; from the list Ctrl+P still prints the document.
    QCOMPARE(ActiveFrame()->GetActiveView(), static_cast<CView*>(Tree()));
    QCOMPARE(QApplication::focusWidget(), Tree());
    PressKey(Qt::Key_F6);
    QCOMPARE(ActiveFrame()->GetActiveView(), static_cast<CView*>(List()));
    // The printer belongs to the application and is the one that printing uses. Sending its output
    // to a PDF file makes the result something the test can read.
    QPrinter& printer = m_session.App().GetPrinter();
    const QString strPdf = m_session.FilePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPdf);

    // The standard print dialog first; cancelling it prints nothing.
    bool bAsked = false;
    Drive([&](QDialog* pDialog) {
        // The handler takes whatever dialog comes; the cast tells whether it was the print dialog.
        bAsked = qobject_cast<QPrintDialog*>(pDialog) != nullptr;
        pDialog->reject();
    });
    PressKey(Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY(bAsked);
    // Cancelling must not even leave an empty file behind.
    QVERIFY(!QFileInfo::exists(strPdf));

    // Accepted, from the tree as from the list, it prints the model's report, every page of it.
    PressKey(Qt::Key_F6);
    QCOMPARE(ActiveFrame()->GetActiveView(), static_cast<CView*>(Tree()));
    // Set up before the button is clicked, since the print dialog opens within that click.
    Drive([&](QDialog* pDialog) { pDialog->accept(); });
    DRIVE(ClickToolBarButton(ID_FILE_PRINT));
    QFile pdf(strPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Lays the same report out once more on the same printer, so the expected number of pages
    // follows the settings and is not written down here.
    CModelReport report(*ActiveDocument()->m_pModel, ActiveDocument()->GetTitle());
    report.Layout(printer);
    // With a single page the comparison below could not show that the later pages are printed.
    QVERIFY(report.GetPageCount() > 1);
    // Each page is an object in the file with its type at the end of a line. Asking for the line
    // end leaves out "/Type /Pages", the node that holds the pages together.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), report.GetPageCount());
}

void TestEditor::recentFilesSurviveARestart()
{
    QStringList paths;
    // Five files for four places in the menu, so the one opened first has to drop out.
    for (int i = 1; i <= 5; ++i) {
        CAircraftModel model;
        fixtures::FillArbitrary(model, static_cast<unsigned>(i), 1, fixtures::Bits::Textual);
        const std::vector<std::uint8_t> bytes = fixtures::StoreModel(model);
        const QString strPath = m_session.FilePath(QStringLiteral("model%1.slm").arg(i));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The stored bytes are written as they are, so the files do not depend on the editor's own
        // save command.
        QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())),
            qint64(bytes.size()));
        file.close();
        paths.append(strPath);
    }

    // Before any file: one greyed placeholder.
    QVERIFY(!MenuItemEnabled(ID_FILE_MRU_FILE1));
    QCOMPARE(MainFrame()->FindCommandAction(ID_FILE_MRU_FILE1)->text(), QStringLiteral("Recent File"));

    for (const QString& strPath : paths)
        QVERIFY(Open(strPath));

    // Opens the menu before reading, as the user would see it, and leaves out places that are
    // hidden.
    auto listed = [] {
        QStringList texts;
        OpenMenu(MenuOf(MainFrame()->FindCommandAction(ID_FILE_MRU_FILE1)));
        // Relies on the four command IDs following one another.
        for (int nID = ID_FILE_MRU_FILE1; nID <= ID_FILE_MRU_FILE4; ++nID) {
            QAction* pAction = MainFrame()->FindCommandAction(nID);
            if (pAction->isVisible())
                texts.append(pAction->text());
        }
        CloseMenus();
        return texts;
    };
    QStringList expected;
    // The newest comes first: i = 0 takes paths[4], which is model5, and i = 3 takes paths[1],
    // model2. The file model1 is no longer listed.
    for (int i = 0; i < 4; ++i)
        expected.append(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(paths[4 - i])));
    QCOMPARE(listed(), expected);

    // Ends the session and starts it again within the test, so the list can only come back from
    // where it was stored.
    m_session.Exit();
    QVERIFY(m_session.Start());
    QVERIFY(MainFrame()->GetMDIClient()->subWindowList().isEmpty());
    QCOMPARE(listed(), expected);

    // Choosing the second entry opens it and moves it to the top.
    DRIVE(ChooseMenuItem(ID_FILE_MRU_FILE2));
    QVERIFY(ActiveDocument());
    // The second place held model4, which is paths[3].
    QCOMPARE(ActiveDocument()->GetPathName(), paths[3]);
    // The number is part of the text, so after the two entries change places their first two
    // characters have to be written anew.
    expected.swapItemsAt(0, 1);
    expected[0].replace(0, 2, QStringLiteral("&1"));
    expected[1].replace(0, 2, QStringLiteral("&2"));
    QCOMPARE(listed(), expected);
}

void TestEditor::screenshotOfAModel()
{
    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    // The values go straight into the model, without dialogs or undo steps, and before the section
    // is chosen, so that the list is filled from them.
    CAircraftModel& model = *pDoc->m_pModel;
    // A propeller engine, for the longer list of 18 rows.
    model.engineType.SetValue(2);
    model.maxEnginePower.SetValue(180.0f);
    model.maxEngineRPM.SetValue(2700.0f);
    model.numberOfEnginePistons.SetValue(4);
    model.propellerInertia.SetValue(2.75f);
    model.fuelFlow.SetValue(9.5f);

    model.numberOfEngines.SetValue(2);
    // Makes room for the second engine before its cells are set. The column comes first, so (1, 0)
    // and (1, 1) are the second coordinates of the two engines, -2.5 and 2.5.
    model.enginePositions.Resize(3, 2);
    model.enginePositions.SetCell(0, 0, 1.2f);
    model.enginePositions.SetCell(1, 0, -2.5f);
    model.enginePositions.SetCell(0, 1, 1.2f);
    model.enginePositions.SetCell(1, 1, 2.5f);
    MainFrame()->resize(920, 580);
    // The document's window fills the area, its own title bar showing.
    DRIVE(ChooseMenuItem(ID_WINDOW_TILE_HORZ));
    DRIVE(SelectSection(Tree(), QStringLiteral("Engine data")));
    ClickCell(List(), 3, 0);
    QCOMPARE(List()->GetItemCount(), 18);
    // Leaves time for pending layout and painting before the picture is taken.
    QTest::qWait(50);
    DRIVE(Screenshot(MainFrame(), QStringLiteral("mainwindow")));
    DRIVE(Screenshot(MainFrame()->m_wndToolBar, QStringLiteral("toolbar")));
}

// The status bar explains the parameter selected in the active window's
// list, and rests on "Ready" whenever none is.
void TestEditor::explanationInTheStatusBar()
{
    const QString strReady = QStringLiteral("Ready");
    const QString strSpan = QString::fromUtf8(GetMemberExplanation(MemberId::wingSpan));
    const QString strChord = QString::fromUtf8(GetMemberExplanation(MemberId::wingMeanChord));
    QVERIFY(NewDocument());
    CSkyloomList* pList = List();
    MainFrame()->resize(1000, 420);
    DRIVE(ChooseMenuItem(ID_WINDOW_TILE_HORZ));
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    // A chosen section is not yet a chosen parameter.
    QCOMPARE(MainFrame()->GetMessageText(), strReady);

    ClickCell(pList, 0, 1);
    // The list and the status bar are expected to take the same text for a member.
    QCOMPARE(pList->GetItemText(0, 2), strSpan);
    QCOMPARE(MainFrame()->GetMessageText(), strSpan);
    DRIVE(PressKey(Qt::Key_Down));
    QCOMPARE(pList->GetSelectionMark(), 1);
    QCOMPARE(MainFrame()->GetMessageText(), strChord);
    DRIVE(Screenshot(MainFrame(), QStringLiteral("explanation-statusbar")));

    // Ctrl+click takes the row out of the selection.
    ClickCell(pList, 1, 1);
    // Clicks the row that was selected just before, so Control removes it; on another row the
    // click would add or move the selection.
    QTest::mouseClick(
        pList->viewport(), Qt::LeftButton, Qt::ControlModifier, pList->GetSubItemRect(1, 1).center());
    QCOMPARE(pList->GetSelectionMark(), -1);
    QCOMPARE(MainFrame()->GetMessageText(), strReady);

    // Another window's list has nothing selected; back in the first, its row is explained again.
    ClickCell(pList, 1, 1);
    QCOMPARE(MainFrame()->GetMessageText(), strChord);
    QVERIFY(NewDocument());
    // The new window becomes active with an empty list, and the text must not stay behind from the
    // window before it.
    QCOMPARE(MainFrame()->GetMessageText(), strReady);
    DRIVE(PressKey(Qt::Key_F6, Qt::ControlModifier));
    // The pointer is still the first window's list, which proves that the key went back to it.
    QCOMPARE(List(), pList);
    QTRY_COMPARE(MainFrame()->GetMessageText(), strChord);

    // An edit that refills the list leaves the edited row selected and explained.
    Drive([&](QDialog* pDialog) { TypeNumber(pDialog, IDC_VALUE_FLOAT, QStringLiteral("4.5")); });
    StartEdit(pList, 1, Way::Enter);
    // Waits for the new value in the row, by which time the list has been filled again, and then
    // checks that the selection came through.
    QTRY_COMPARE(pList->GetItemText(1, 1), QStringLiteral("4.5"));
    QCOMPARE(pList->GetSelectionMark(), 1);
    QCOMPARE(MainFrame()->GetMessageText(), strChord);

    // Another section empties the list first.
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
    QCOMPARE(MainFrame()->GetMessageText(), strReady);
}

void TestEditor::promptsGiveTheExplanationBack_data()
{
    // Chooses between pointing at an entry in an open menu and pointing at a toolbar button, which
    // reach the status bar by different events.
    QTest::addColumn<bool>("menu");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("menu item") << true << int(ID_FILE_SAVE_AS) << "Save the active document with a new name";
    // An item without a prompt leaves the bar empty while it is pointed at; the explanation does
    // not show through.
    QTest::newRow("menu item without prompt") << true << int(ID_VIEW_ADVANCE_MODE) << QString();
    QTest::newRow("toolbar button") << false << int(ID_FILE_SAVE) << "Save the active document";
}

// A prompt replaces the explanation only while its item is pointed at.
void TestEditor::promptsGiveTheExplanationBack()
{
    QFETCH(bool, menu);
    QFETCH(int, command);
    QFETCH(QString, prompt);

    const QString strExplanation = QString::fromUtf8(GetMemberExplanation(MemberId::areForcesInBodyFrame));
    QVERIFY(NewDocument());
    CSkyloomList* pList = List();
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
    ClickCell(pList, RowOf(pList, QStringLiteral("Are Forces In Body Frame ?")), 0);
    QCOMPARE(MainFrame()->GetMessageText(), strExplanation);

    QAction* pAction = MainFrame()->FindCommandAction(command);
    QVERIFY(pAction);
    if (menu) {
        QMenu* pMenu = MenuOf(pAction);
        QVERIFY(pMenu);
        DRIVE(OpenMenu(pMenu));
        // Moves over the item without clicking, so the command itself does not run.
        QTest::mouseMove(pMenu, pMenu->actionGeometry(pAction).center());
        QTRY_COMPARE(MainFrame()->GetMessageText(), prompt);
        CloseMenus();
    } else {
        QWidget* pButton = ToolBarButton(command);
        QVERIFY(pButton);
        const QPoint pos = pButton->rect().center();
        // The event is built by hand with the same point in the button's, the window's and the
        // screen's coordinates, so the test does not depend on where the real pointer is.
        QEnterEvent enter(pos, pButton->mapTo(pButton->window(), pos), pButton->mapToGlobal(pos));
        QApplication::sendEvent(pButton, &enter);
        // The event is sent and not posted, so it has been handled already and no polling is
        // needed.
        QCOMPARE(MainFrame()->GetMessageText(), prompt);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pButton, &leave);
    }
    // Both branches meet here: once the menu is closed or the button left, the selected row's text
    // has to return by itself.
    QTRY_COMPARE(MainFrame()->GetMessageText(), strExplanation);
}

// As the class above is declared in this source file, its moc output has to be included here as
// well.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
