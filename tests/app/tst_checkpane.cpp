/*
 * Drives the running application by menu, key and mouse, and compares what the check pane lists,
 * what the section tree marks and what the sidecar file beside a model holds. The slots init and
 * cleanup run around every test and data row, so the session and the faulty model are set up anew
 * each time. Small helpers turn the pane's list into strings, so that severity, place, wording and
 * order are compared in one step. The pane exists only once its menu command was first chosen, so
 * that command has to come before anything that reads the list. Where the widgets may follow an
 * action late, the tests poll with the QTRY macros instead of comparing at once.
 */
#include "editordriver.h"
#include "editorsession.h"

#include "aircraftmodel.h"
#include "appresource.h"
#include "checkpane.h"
#include "editresource.h"
#include "modelcheck.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "shownunits.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "testapp.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace driver;
using namespace modal;

namespace {

// The tests put this in a float or a table cell to make an error: the check reports it as "not a
// finite number".
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Goes through the pane without a null check, so it may be called only after ID_VIEW_CHECK_MODEL
// has made the pane. Hiding the pane does not end that: the list can still be read then.
QTreeWidget* Findings()
{
    return MainFrame()->GetCheckPane()->GetFindingList();
}

// Each finding as the pane lists it: severity, section, parameter, message.
QStringList FindingRows()
{
    QStringList rows;
    QTreeWidget* pList = Findings();
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = pList->topLevelItem(i);
        QStringList columns;
        for (int column = 0; column < pList->columnCount(); ++column)
            columns.append(pItem->text(column));
        // Joined in column order, so a row reads like kGWarning below, and a swapped or missing
        // column fails the comparison as a wrong text does.
        rows.append(columns.join(" | "));
    }
    return rows;
}

// QIcon has no equality operator, so both icons are drawn at 16 pixels and their images compared.
// The null test comes first because a null icon must not count as a match.
bool SameIcon(const QIcon& icon, QStyle::StandardPixmap standard)
{
    const QIcon expected = MainFrame()->style()->standardIcon(standard);
    return !icon.isNull() && icon.pixmap(16).toImage() == expected.pixmap(16).toImage();
}

// Looks only at the direct children of the first root and matches the whole text of column 0. The
// result is null when the tree is empty or has no such section, and it points into the tree, so it
// must be looked up again once the tree has been rebuilt.
QTreeWidgetItem* SectionItem(const QString& strName)
{
    QTreeWidgetItem* pRoot = Tree()->topLevelItem(0);
    for (int i = 0; pRoot && i < pRoot->childCount(); ++i) {
        if (pRoot->child(i)->text(0) == strName)
            return pRoot->child(i);
    }
    return nullptr;
}

// Types a number into the value dialog of a row of the current section.
void EditNumber(const QString& strLabel, const QString& strText)
{
    // Set as the last step of the handler. A failed check inside the handler returns from the
    // handler alone, and bDone then stays false, so the wait at the end of this method fails too.
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        auto* pEdit = Control<QLineEdit>(pDialog, IDC_VALUE_FLOAT);
        QVERIFY(pEdit && pEdit->isVisible());
        QTest::mouseClick(pEdit, Qt::LeftButton);
        // Selects the old number, so that the typed text replaces it instead of being added to it.
        QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pEdit, strText);
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    // The handler above is given before the double-click that opens the dialog, so it is in place
    // when the dialog appears. A label that is not in the list gives a negative row, which is
    // caught before it is clicked.
    const int nRow = RowOf(List(), strLabel);
    QVERIFY2(nRow >= 0, qPrintable(strLabel));
    DoubleClickCell(List(), nRow, 0);
    QTRY_VERIFY(bDone);
}

// A missing file and an empty one both give an empty array, so a test that cares about the
// difference asks QFile::exists.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. A short write counts as failure, and the file is closed when the
// function returns, so the application can read the content at once.
bool WriteAll(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Accepts the listed finding as the pane's context menu does.
void AcceptRow(int nRow)
{
    // The click makes the row current before the action is triggered, which the comparison below
    // confirms. Triggering the action directly avoids opening a popup menu, so the test checks
    // separately that the list offers the action and that it is enabled.
    QTreeWidgetItem* pItem = Findings()->topLevelItem(nRow);
    QVERIFY(pItem);
    QTest::mouseClick(Findings()->viewport(), Qt::LeftButton, {}, Findings()->visualItemRect(pItem).center());
    QCOMPARE(Findings()->currentItem(), pItem);
    QAction* pAccept = MainFrame()->GetCheckPane()->GetAcceptAction();
    QVERIFY(Findings()->actions().contains(pAccept));
    QVERIFY(pAccept->isEnabled());
    QCOMPARE(pAccept->text(), QStringLiteral("Accept this finding"));
    pAccept->trigger();
}

// The one message box a refused acceptance shows.
QString TakeMessage()
{
    // Anything but exactly one message box gives a text such as "<2 prompts>", which matches no
    // expected message and shows the count in the test's output. Prompts left from earlier steps
    // would be counted too, so the tests empty the list before they act.
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    return prompts.size() == 1 && prompts.front().kind == CPromptSeam::MessageBox
        ? prompts.front().strText
        : QStringLiteral("<%1 prompts>").arg(prompts.size());
}

// Opens View, then Units from it with the right arrow, and clicks the item.
void ChooseUnitsItem(int nID)
{
    ChooseSubmenuItem(ID_VIEW_UNITS, nID);
}

QStringList FindingMessages()
{
    QStringList messages;
    for (int i = 0; i < Findings()->topLevelItemCount(); ++i)
        messages.append(Findings()->topLevelItem(i)->text(CCheckPane::COLUMN_MESSAGE));
    return messages;
}

// The two findings of the model that init writes, in the order the pane lists them. Tests address
// them by row: 0 is the error, 1 the warning, unless a sidecar already accepts one of them.
const QString kCellError
    = "Error | Pitch Moment coefficients data | cm0 | cm0 row 3, column 2 is nan, not a finite number";
const QString kGWarning = "Warning | Performance data | minG [g] | minG 3 is not below maxG 2";

} // namespace

// Qt Test calls the private slots in the order declared, and a slot named with _data supplies the
// rows for the test of the same name.
class TestCheckPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandShowsAndHidesThePane();
    void listsTheActiveDocumentsFindings();
    void listsFindingsOfADocumentOpenedBeforeItShows();
    void activatingAFindingShowsItsRow_data();
    void activatingAFindingShowsItsRow();
    void rechecksAfterEditUndoAndRedo();
    void treeMarksSectionsWithErrors();
    void errorsAreToldOnOpen();
    void tipExplainsTheRule();
    void acceptingAFindingIsAStepStoredBesideTheModel();
    void unusableSidecarIsToldAndKept_data();
    void unusableSidecarIsToldAndKept();
    void failedStoreChangesNothing_data();
    void failedStoreChangesNothing();
    void untitledModelCannotAccept();
    void messagesFollowTheShownUnits_data();
    void messagesFollowTheShownUnits();

private:
    CSkyloomDoc* Open(const QString& strPath);

    CEditorSession m_session;
    // Path of the model with one error and one warning. Its sidecar is the same path with ".check"
    // added, so "faulty.slm" goes with "faulty.slm.check".
    QString m_strFaulty;
};

// Runs before each data row as well as each plain test, so a row never meets a document or a pane
// that the row before it opened.
void TestCheckPane::init()
{
    QVERIFY(m_session.Prepare());
    // An error in a table cell and a warning between two floats.
    m_strFaulty = m_session.WriteModel("faulty.slm", [](CAircraftModel& m) {
        // The first index is the column and both count from zero, so (1, 2) is told to the user as
        // row 3, column 2.
        m.cm0.SetCell(1, 2, kNaN);
        m.minG.SetValue(3);
        m.maxG.SetValue(2);
        // The tests expect exactly two findings from this model, so the value given here must not
        // add a third.
        m.trimGFactor.SetValue(2.5f);
    });
    QVERIFY(m_session.Start());
}

// Qt Test calls this even when a check has failed and left the test early, so the session is
// stopped in that case too.
void TestCheckPane::cleanup()
{
    m_session.Stop();
}

// Callers test the result before they use it; a null pointer means that no document came of the
// menu command.
CSkyloomDoc* TestCheckPane::Open(const QString& strPath)
{
    return OpenFromMenu(strPath);
}

void TestCheckPane::commandShowsAndHidesThePane()
{
    // The pane is made when it is first shown.
    QVERIFY(!MainFrame()->GetCheckPane());
    // Starts as true so that the check for false below proves that the call wrote the menu item's
    // state.
    bool bChecked = true;
    // No document is needed to show the pane.
    QVERIFY(MenuItemEnabled(ID_VIEW_CHECK_MODEL, &bChecked));
    QVERIFY(!bChecked);
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    CCheckPane* pPane = MainFrame()->GetCheckPane();
    QVERIFY(pPane);
    QTRY_VERIFY(pPane->isVisible());
    QVERIFY(MenuItemEnabled(ID_VIEW_CHECK_MODEL, &bChecked));
    QVERIFY(bChecked);
    QCOMPARE(pPane->windowTitle(), QStringLiteral("Check"));
    QCOMPARE(MainFrame()->dockWidgetArea(pPane), Qt::BottomDockWidgetArea);

    // The pane's own close button hides it, and the menu follows.
    auto* pClose = pPane->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    // The button is found by the object name that QDockWidget itself gives it, so the test clicks
    // the real title bar button instead of calling hide.
    QVERIFY(pClose);
    QTest::mouseClick(pClose, Qt::LeftButton);
    QTRY_VERIFY(pPane->isHidden());
    QTRY_VERIFY(!MainFrame()->FindCommandAction(ID_VIEW_CHECK_MODEL)->isChecked());
    // The pointer taken above is used again: hiding keeps the pane, and the command shows the same
    // object.
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    QTRY_VERIFY(pPane->isVisible());
}

void TestCheckPane::listsTheActiveDocumentsFindings()
{
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    // With no document open the list is there but empty.
    QVERIFY(FindingRows().isEmpty());
    QVERIFY(Open(m_strFaulty));
    QTRY_COMPARE(FindingRows(), (QStringList { kCellError, kGWarning }));
    QVERIFY(SameIcon(
        Findings()->topLevelItem(0)->icon(CCheckPane::COLUMN_SEVERITY), QStyle::SP_MessageBoxCritical));
    QVERIFY(SameIcon(
        Findings()->topLevelItem(1)->icon(CCheckPane::COLUMN_SEVERITY), QStyle::SP_MessageBoxWarning));
    MainFrame()->resize(1100, 700);
    DRIVE(Screenshot(MainFrame(), QStringLiteral("check-pane")));
    // Kept so that this window can be activated again after two others have been opened over it.
    CMDIChildWnd* pFaultyFrame = ActiveFrame();

    // Members this mode or this engine type does not list still name their place.
    const QString strHidden = m_session.WriteModel("hidden.slm", [](CAircraftModel& m) {
        // An infinity breaks the same rule as NaN, and its sign is kept in the message. Cell (0,
        // 0) is told as row 1, column 1.
        m.cLr.SetCell(0, 0, -std::numeric_limits<float>::infinity());
        m.minPropPitch.SetValue(30);
        m.maxPropPitch.SetValue(20);
    });
    QVERIFY(Open(strHidden));
    QTRY_COMPARE(FindingRows(),
        (QStringList {
            "Error | Roll Moment coefficients data | cLr | cLr row 1, column 1 is -inf, not a finite "
            "number",
            "Warning | Engine data | Min Prop Pitch [] | minPropPitch 30 is above maxPropPitch 20" }));

    // A new model checks clean; the list follows the active window.
    DRIVE(PressKey(Qt::Key_N, Qt::ControlModifier));
    QTRY_VERIFY(FindingRows().isEmpty());
    MainFrame()->MDIActivate(pFaultyFrame);
    QTRY_COMPARE(FindingRows(), (QStringList { kCellError, kGWarning }));

    // With the last window gone there is no active document, and the findings of the closed one
    // must not stay listed.
    MainFrame()->GetMDIClient()->closeAllSubWindows();
    QTRY_VERIFY(MainFrame()->GetMDIClient()->subWindowList().isEmpty());
    QTRY_VERIFY(FindingRows().isEmpty());
}

void TestCheckPane::activatingAFindingShowsItsRow_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<int>("finding");
    // The first two columns say how a finding is activated and which row of the list it is; this
    // one and the next say where the editor must land.
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("label");
    QTest::newRow("double-click, warning") << false << 1 << int(SECTION_PERFORMANCE) << "minG [g]";
    QTest::newRow("Enter, warning") << true << 1 << int(SECTION_PERFORMANCE) << "minG [g]";
    QTest::newRow("double-click, table cell") << false << 0 << int(SECTION_PITCH_MOMENT) << "cm0";
}

void TestCheckPane::activatingAFindingShowsItsRow()
{
    QFETCH(bool, enter);
    QFETCH(int, finding);
    QFETCH(int, section);
    QFETCH(QString, label);
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    CSkyloomDoc* pDoc = Open(m_strFaulty);
    QVERIFY(pDoc);
    QTRY_COMPARE(Findings()->topLevelItemCount(), 2);
    // No section is chosen yet, so the section seen later can only come from activating the
    // finding.
    QCOMPARE(int(pDoc->GetCurrentSection()), int(SECTION_NONE));

    QTreeWidgetItem* pItem = Findings()->topLevelItem(finding);
    const QPoint point = Findings()->visualItemRect(pItem).center();
    if (enter) {
        // One click only makes the finding current; the Return key, sent to the list itself, is
        // what activates it.
        QTest::mouseClick(Findings()->viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(Findings()->currentItem(), pItem);
        QTest::keyClick(Findings(), Qt::Key_Return);
    } else {
        // A double-click starts with the press and release of a click.
        QTest::mouseClick(Findings()->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(Findings()->viewport(), Qt::LeftButton, {}, point);
    }
    QTRY_COMPARE(int(pDoc->GetCurrentSection()), section);
    QCOMPARE(Tree()->currentItem()->text(0), QString::fromUtf8(GetSectionName(ModelSection(section))));
    QCOMPARE(List()->GetSelectionMark(), RowOf(List(), label));
    // If the label were missing and nothing were selected, both sides of the comparison above
    // could be negative and agree. This line rules that out.
    QVERIFY(List()->GetSelectionMark() >= 0);
    // The keys go on from the row found.
    QTRY_COMPARE(QApplication::focusWidget(), List());
    // Nothing was changed by looking.
    QCOMPARE(pDoc->GetUndoStack()->count(), 0);
}

void TestCheckPane::listsFindingsOfADocumentOpenedBeforeItShows()
{
    QVERIFY(Open(m_strFaulty));
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    // Compared without polling: the list has to be full by the time the menu command has been
    // carried out, since no later change of the document would fill it.
    QCOMPARE(FindingRows(), (QStringList { kCellError, kGWarning }));
}

void TestCheckPane::rechecksAfterEditUndoAndRedo()
{
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    DRIVE(PressKey(Qt::Key_N, Qt::ControlModifier));
    QVERIFY(ActiveFrame());
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
    DRIVE(EditNumber(QStringLiteral("minG [g]"), QStringLiteral("3")));
    // A new model has maxG 0 and no findings, so setting minG to 3 is enough to raise this one
    // warning.
    const QStringList edited { "Warning | Performance data | minG [g] | minG 3 is not below maxG 0" };
    QTRY_COMPARE(FindingRows(), edited);
    DRIVE(PressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_VERIFY(FindingRows().isEmpty());
    DRIVE(PressKey(Qt::Key_Y, Qt::ControlModifier));
    QTRY_COMPARE(FindingRows(), edited);

    // Closed, the pane does no work for a step, and catches up when it shows again.
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    QTRY_VERIFY(MainFrame()->GetCheckPane()->isHidden());
    // Clearing a QTreeWidget resets its model, so a refill of the hidden list would be counted
    // here.
    QSignalSpy refills(Findings()->model(), &QAbstractItemModel::modelReset);
    DRIVE(PressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_COMPARE(ActiveFrame()->GetActiveDocument()->GetUndoStack()->index(), 0);
    // The count is 0 from the start, so polling for 0 would succeed at once. The fixed wait gives
    // a late refill time to happen before the count is read.
    QTest::qWait(50);
    QCOMPARE(refills.count(), 0);
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    // The list still held the warning when it was hidden and the undo has since removed its cause,
    // so an empty list shows that the check ran again on showing.
    QTRY_VERIFY(FindingRows().isEmpty());
}

void TestCheckPane::treeMarksSectionsWithErrors()
{
    // Two bad floats in one section, one bad cell in another and a warning in a third: this covers
    // the plural, the singular and the unmarked case.
    QVERIFY(Open(m_session.WriteModel("errors.slm", [](CAircraftModel& m) {
        m.wingSpan.SetValue(kNaN);
        m.wingArea.SetValue(kNaN);
        m.cm0.SetCell(0, 0, kNaN);
        m.minG.SetValue(3); // a warning only
    })));
    DRIVE(ExpandRoot(Tree()));
    QTreeWidgetItem* pGeometric = SectionItem("Geometric data");
    QTreeWidgetItem* pPitch = SectionItem("Pitch Moment coefficients data");
    QTreeWidgetItem* pPerformance = SectionItem("Performance data");
    QVERIFY(pGeometric && pPitch && pPerformance);
    QVERIFY(SameIcon(pGeometric->icon(0), QStyle::SP_MessageBoxCritical));
    QCOMPARE(pGeometric->toolTip(0), QStringLiteral("2 errors"));
    QVERIFY(SameIcon(pPitch->icon(0), QStyle::SP_MessageBoxCritical));
    QCOMPARE(pPitch->toolTip(0), QStringLiteral("1 error"));
    QVERIFY(pPerformance->icon(0).isNull());
    QCOMPARE(pPerformance->toolTip(0), QString());
    // The text stays the section's name.
    QCOMPARE(pGeometric->text(0), QStringLiteral("Geometric data"));
    DRIVE(Screenshot(Tree(), QStringLiteral("check-tree")));

    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    DRIVE(EditNumber(QStringLiteral("wingSpan [ft]"), QStringLiteral("30")));
    // The item pointers taken before the edits are still used here, so the marks have to be
    // updated in place, without building the tree again.
    QTRY_COMPARE(pGeometric->toolTip(0), QStringLiteral("1 error"));
    DRIVE(EditNumber(QStringLiteral("wingArea [ft^2]"), QStringLiteral("100")));
    QTRY_VERIFY(pGeometric->icon(0).isNull());
    QCOMPARE(pGeometric->toolTip(0), QString());
    DRIVE(PressKey(Qt::Key_Z, Qt::ControlModifier));
    // Undo takes back only the last edit: wingArea is NaN again while wingSpan stays 30, which
    // leaves one error and not two.
    QTRY_COMPARE(pGeometric->toolTip(0), QStringLiteral("1 error"));
    QVERIFY(SameIcon(pGeometric->icon(0), QStyle::SP_MessageBoxCritical));

    // Advance mode builds the tree again, marks included.
    DRIVE(ChooseMenuItem(ID_VIEW_ADVANCE_MODE));
    DRIVE(ExpandRoot(Tree()));
    // Looked up again because the earlier pointers belong to the tree as it was before the mode
    // changed.
    QVERIFY(SectionItem("Geometric data"));
    QCOMPARE(SectionItem("Geometric data")->toolTip(0), QStringLiteral("1 error"));
    QCOMPARE(SectionItem("Lift coefficients data")->toolTip(0), QString());
}

// A model with errors says so as it opens, in words a screen reader reads
// as well as by its marks, with the check pane still hidden.
void TestCheckPane::errorsAreToldOnOpen()
{
    QVERIFY(Open(m_session.WriteModel("errors.slm", [](CAircraftModel& m) {
        m.wingSpan.SetValue(kNaN);
        m.cm0.SetCell(0, 0, kNaN);
    })));
    QTreeWidgetItem* pRoot = Tree()->topLevelItem(0);
    // Nothing here expands the root, unlike in the test above: a model with errors must open with
    // its sections in view.
    QVERIFY(pRoot->isExpanded());
    QCOMPARE(pRoot->text(0), QStringLiteral("errors.slm \u2014 2 errors"));
    QVERIFY(SameIcon(pRoot->icon(0), QStyle::SP_MessageBoxCritical));
    QCOMPARE(MainFrame()->GetMessageText(), QStringLiteral("2 errors; View > Check Model lists them"));
    QCOMPARE(SectionItem("Geometric data")->data(0, Qt::AccessibleTextRole).toString(),
        QStringLiteral("Geometric data, 1 error"));
    // A null value, not an empty string: a section without errors sets no text of its own for
    // screen readers.
    QVERIFY(SectionItem("Performance data")->data(0, Qt::AccessibleTextRole).isNull());

    // The tree's accessible items carry the texts.
    QAccessibleInterface* pTreeAccess = QAccessible::queryAccessibleInterface(Tree());
    QVERIFY(pTreeAccess);
    QStringList spoken;
    // Held in a std::function because the lambda calls itself for each child and so needs a name
    // it can capture. Null children are skipped, and names are gathered at every depth, the root's
    // and the sections' alike.
    std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* pNode) {
        for (int i = 0; i < pNode->childCount(); ++i) {
            QAccessibleInterface* pChild = pNode->child(i);
            if (!pChild)
                continue;
            spoken << pChild->text(QAccessible::Name);
            collect(pChild);
        }
    };
    collect(pTreeAccess);
    // On failure the whole list of names is printed, which shows what a screen reader would have
    // been given.
    QVERIFY2(spoken.contains(QStringLiteral("errors.slm \u2014 2 errors")), qPrintable(spoken.join('|')));
    QVERIFY2(spoken.contains(QStringLiteral("Geometric data, 1 error")), qPrintable(spoken.join('|')));
    DRIVE(Screenshot(MainFrame(), QStringLiteral("errors-on-open")));

    // Mended, the model reads as any other.
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    DRIVE(EditNumber(QStringLiteral("wingSpan [ft]"), QStringLiteral("30")));
    // The NaN in cm0 is still there, so the count falls from 2 to 1 and the wording changes to the
    // singular.
    QTRY_COMPARE(pRoot->text(0), QStringLiteral("errors.slm \u2014 1 error"));
    DRIVE(SelectSection(Tree(), QStringLiteral("Pitch Moment coefficients data")));
    QTRY_COMPARE(MainFrame()->GetMessageText(), QStringLiteral("1 error; View > Check Model lists them"));
}

void TestCheckPane::tipExplainsTheRule()
{
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    QVERIFY(Open(m_strFaulty));
    QTRY_COMPARE(Findings()->topLevelItemCount(), 2);
    const QTreeWidgetItem* pWarning = Findings()->topLevelItem(1);
    const QString strTip = pWarning->toolTip(CCheckPane::COLUMN_PARAMETER);
    // The tip is the message, a blank line and then the reason for the rule. Only the start is
    // compared, so the rest of the explanation can be reworded without changing this test.
    QVERIFY2(
        strTip.startsWith("minG 3 is not below maxG 2\n\nThe load-factor envelope runs"), qPrintable(strTip));
    QCOMPARE(pWarning->toolTip(CCheckPane::COLUMN_MESSAGE), strTip);
    QVERIFY(Findings()->topLevelItem(0)->toolTip(CCheckPane::COLUMN_SEVERITY).contains("NaN or an infinity"));
}

void TestCheckPane::acceptingAFindingIsAStepStoredBesideTheModel()
{
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    CSkyloomDoc* pDoc = Open(m_strFaulty);
    QVERIFY(pDoc);
    QTRY_COMPARE(FindingRows(), (QStringList { kCellError, kGWarning }));
    const QString strSidecar = m_strFaulty + ".check";
    QVERIFY(!QFile::exists(strSidecar));

    // Row 1 is the warning; the error above it stays listed.
    DRIVE(AcceptRow(1));
    QTRY_COMPARE(FindingRows(), QStringList { kCellError });
    const QByteArray stored = ReadAll(strSidecar);
    // The stored line names the rule and the member but not the values. Only the end of the file
    // is compared, so text ahead of the header line is left open.
    QVERIFY2(stored.endsWith("skyloom-check 1\naccept g-limits minG\n"), stored);
    // The model file is as it was, and so is its saved state.
    QVERIFY(!pDoc->IsModified());
    // The acceptance is a step that can be undone, yet the document does not count as modified,
    // because what it changes is in the sidecar and not in the model.
    QCOMPARE(pDoc->GetUndoStack()->count(), 1);
    QCOMPARE(pDoc->GetUndoStack()->undoText(), QStringLiteral("Accept Finding"));
    MainFrame()->resize(1100, 700);
    DRIVE(Screenshot(MainFrame(), QStringLiteral("check-pane-accepted")));

    // Undone, the finding warns again and nothing is left accepted.
    DRIVE(PressKey(Qt::Key_Z, Qt::ControlModifier));
    QTRY_COMPARE(FindingRows(), (QStringList { kCellError, kGWarning }));
    // This was the only acceptance, so undoing it removes the file instead of leaving one with
    // just a header.
    QVERIFY(!QFile::exists(strSidecar));
    DRIVE(PressKey(Qt::Key_Y, Qt::ControlModifier));
    QTRY_COMPARE(FindingRows(), QStringList { kCellError });
    QCOMPARE(ReadAll(strSidecar), stored);

    // Whoever opens the model next finds it accepted.
    MainFrame()->GetMDIClient()->closeAllSubWindows();
    QTRY_VERIFY(MainFrame()->GetMDIClient()->subWindowList().isEmpty());
    // The undo history went with the closed window, so the acceptance can now come only from the
    // sidecar.
    QVERIFY(Open(m_strFaulty));
    QTRY_COMPARE(FindingRows(), QStringList { kCellError });
    for (const CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
        QVERIFY2(prompt.kind != CPromptSeam::MessageBox, qPrintable(prompt.strText));
}

void TestCheckPane::unusableSidecarIsToldAndKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    QTest::newRow("malformed") << QByteArray("skyloom-check 1\naccept g-limits\n")
                               << "line 2 is not \"accept RULE MEMBER\"";
    QTest::newRow("unknown rule") << QByteArray("skyloom-check 1\naccept g-limit minG\n")
                                  << "line 2 names no rule of the check";
}

// The check still runs in full, and the file is not written over.
void TestCheckPane::unusableSidecarIsToldAndKept()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    const QString strSidecar = m_strFaulty + ".check";
    // Put in place before the model is opened, so that the document meets it from the start.
    QVERIFY(WriteAll(strSidecar, content));
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    CSkyloomDoc* pDoc = Open(m_strFaulty);
    QVERIFY(pDoc);
    QTRY_COMPARE(FindingRows(), (QStringList { kCellError, kGWarning }));
    QLabel* pProblem = MainFrame()->GetCheckPane()->GetProblemLabel();
    QVERIFY(pProblem->isVisible());
    QCOMPARE(pProblem->text(),
        QStringLiteral("\"%1\" is not used: %2; no finding is accepted.").arg(strSidecar, problem));

    // Drops the prompts of the steps so far, so that TakeMessage sees only the refusal. The answer
    // is queued before the action, ready for the box when it comes up.
    CPromptSeam::TakePrompts();
    CPromptSeam::QueueAnswer(IDOK);
    DRIVE(AcceptRow(1));
    QCOMPARE(TakeMessage(),
        QStringLiteral("Cannot store the accepted finding in \"%1\": %2.").arg(strSidecar, problem));
    // A refused acceptance leaves no trace: the user's file keeps its bytes, no undo step is added
    // and both findings stay.
    QCOMPARE(ReadAll(strSidecar), content);
    QCOMPARE(pDoc->GetUndoStack()->count(), 0);
    QCOMPARE(FindingRows(), (QStringList { kCellError, kGWarning }));

    // A new model has no sidecar and no problem to tell.
    DRIVE(PressKey(Qt::Key_N, Qt::ControlModifier));
    QTRY_VERIFY(pProblem->isHidden());
}

void TestCheckPane::failedStoreChangesNothing_data()
{
    QTest::addColumn<bool>("readOnly");
    // Root writes into a read-only folder; a second hard link stops anyone.
    if (::geteuid() != 0)
        QTest::newRow("read-only folder") << true;
    QTest::newRow("hard-linked sidecar") << false;
}

void TestCheckPane::failedStoreChangesNothing()
{
    QFETCH(bool, readOnly);
    const QString strSidecar = m_strFaulty + ".check";
    // This sidecar is valid and accepts the error in cm0, so only the warning is listed and it is
    // row 0 here. It also gives the failed store an old content that must survive.
    const QByteArray old("skyloom-check 1\naccept finite cm0\n");
    QVERIFY(WriteAll(strSidecar, old));
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    CSkyloomDoc* pDoc = Open(m_strFaulty);
    QVERIFY(pDoc);
    QTRY_COMPARE(FindingRows(), QStringList { kGWarning });
    const QByteArray folder = m_session.Folder().toLocal8Bit();
    if (readOnly)
        QVERIFY(::chmod(folder.constData(), 0555) == 0);
    else
        QVERIFY(
            ::link(strSidecar.toLocal8Bit().constData(), m_session.FilePath("link").toLocal8Bit().constData())
            == 0);

    CPromptSeam::TakePrompts();
    CPromptSeam::QueueAnswer(IDOK);
    DRIVE(AcceptRow(0));
    const QString strMessage = TakeMessage();
    // Made writable again before the checks that follow, because a failed check leaves the method
    // and would otherwise leave the folder read-only. For the hard link row the call does no harm.
    QVERIFY(::chmod(folder.constData(), 0755) == 0);
    // Only the start is compared, since the reason after the colon depends on which of the two
    // ways made the store fail.
    QVERIFY2(strMessage.startsWith(
                 QStringLiteral("Cannot store the accepted finding in \"%1\": ").arg(strSidecar)),
        qPrintable(strMessage));
    QCOMPARE(ReadAll(strSidecar), old);
    QCOMPARE(pDoc->GetUndoStack()->count(), 0);
    QCOMPARE(FindingRows(), QStringList { kGWarning });
    QVERIFY(!pDoc->IsModified());
}

void TestCheckPane::untitledModelCannotAccept()
{
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    DRIVE(PressKey(Qt::Key_N, Qt::ControlModifier));
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
    DRIVE(EditNumber(QStringLiteral("minG [g]"), QStringLiteral("3")));
    QTRY_COMPARE(FindingRows().size(), 1);
    CPromptSeam::TakePrompts();
    CPromptSeam::QueueAnswer(IDOK);
    DRIVE(AcceptRow(0));
    QCOMPARE(TakeMessage(),
        QStringLiteral("Save the model first: accepted findings are kept in a file beside it."));
    QCOMPARE(FindingRows().size(), 1);
    // The one step is the edit of minG; the refused acceptance adds none.
    QCOMPARE(ActiveFrame()->GetActiveDocument()->GetUndoStack()->count(), 1);
    // The edit stays unsaved; closing would ask.
    ActiveFrame()->GetActiveDocument()->SetModifiedFlag(false);
}

QTEST_MAIN(TestCheckPane)
#include "tst_checkpane.moc"

// The numbers are the same values in every choice, worked by hand (a sum
// keeps the digits the stored text gives it):
// 1 kt = 1852/3600 m/s, 1 ft = 0.3048 m, 1 slug·ft² = 1.3558179 kg·m²; a
// value's text is the fewest digits that read back to the stored single.
void TestCheckPane::messagesFollowTheShownUnits_data()
{
    // The menu commands are chosen in this order. The "as stored" row goes to SI first, so that
    // its messages have to come back from converted ones.
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("wingSpanLabel");
    QTest::addColumn<QStringList>("messages");
    // The placeholder takes the limit with its unit, if one is shown, because this is the part of
    // the message that differs between the rows.
    const QString strElevator
        = "cmElevators is 0 in every cell: the elevator moves (elevatorLimitHigh %1) and "
          "must give a moment";
    // As stored: no unit named, the editor's notation for the large area.
    QTest::newRow("as stored") << QList<int> { ID_VIEW_UNITS_SI, ID_VIEW_UNITS_STORED } << "wingSpan [ft]"
                               << QStringList { "stallSpeed 72 is above landingSpeed 36",
                                      "Ix 2000 is larger than Iy + Iz = 1234.5",
                                      "wingArea -1.2345678e+07 is negative", "wingSpan -3 is negative",
                                      strElevator.arg("0.5") };
    // Worked through: 72 × 1852/3600 = 37.04 and 3 × 0.3048 = 0.9144. The sum 1234.5 × 1.3558179 =
    // 1673.757 is told as 1673.8, with one decimal as in 1234.5.
    QTest::newRow("SI") << QList<int> { ID_VIEW_UNITS_SI } << "wingSpan [m]"
                        << QStringList { "stallSpeed 37.04 m/s is above landingSpeed 18.52 m/s",
                               "Ix 2711.6359 kg·m² is larger than Iy + Iz = 1673.8 kg·m²",
                               "wingArea -1146951 m² is negative", "wingSpan -0.9144 m is negative",
                               strElevator.arg("0.5 rad") };
    // Speeds, inertias, area and span keep their stored numbers and only gain a unit name; the
    // angle is given in radians, as in the SI row.
    QTest::newRow("imperial") << QList<int> { ID_VIEW_UNITS_IMPERIAL } << "wingSpan [ft]"
                              << QStringList { "stallSpeed 72 knots is above landingSpeed 36 knots",
                                     "Ix 2000 slug·ft² is larger than Iy + Iz = 1234.5 slug·ft²",
                                     "wingArea -1.2345678e+07 ft² is negative", "wingSpan -3 ft is negative",
                                     strElevator.arg("0.5 rad") };
    // 0.5 rad = 28.6478898°.
    QTest::newRow("degrees") << QList<int> { ID_VIEW_UNITS_DEGREES } << "wingSpan [ft]"
                             << QStringList { "stallSpeed 72 is above landingSpeed 36",
                                    "Ix 2000 is larger than Iy + Iz = 1234.5",
                                    "wingArea -1.2345678e+07 is negative", "wingSpan -3 is negative",
                                    strElevator.arg("28.64789 deg") };
}

void TestCheckPane::messagesFollowTheShownUnits()
{
    QFETCH(QList<int>, commands);
    QFETCH(QString, wingSpanLabel);
    QFETCH(QStringList, messages);
    const QString strPath = m_session.WriteModel("sized.slm", [](CAircraftModel& m) {
        m.stallSpeed.SetValue(72);
        m.landingSpeed.SetValue(36);
        m.minimumTakeOffSpeed.SetValue(90);
        m.Ix.SetValue(2000);
        // Both parts and their sum, 1234.5, are exact in a single, so no rounding enters the
        // expected text.
        m.Iy.SetValue(1000.25f);
        m.Iz.SetValue(234.25f);
        m.wingArea.SetValue(-12345678);
        m.wingSpan.SetValue(-3);
        m.elevatorLimitHigh.SetValue(0.5f);
    });
    DRIVE(ChooseMenuItem(ID_VIEW_CHECK_MODEL));
    CSkyloomDoc* pDoc = Open(strPath);
    QVERIFY(pDoc);
    // Five findings are expected in every row. Waiting for them first means that the unit commands
    // act on a list that is already filled.
    QTRY_COMPARE(FindingMessages().size(), messages.size());
    for (int nID : commands)
        DRIVE(ChooseUnitsItem(nID));
    // The pane follows the choice without an edit.
    QTRY_COMPARE(FindingMessages(), messages);
    // The order of findings is the same in every choice, so index 3 is the wing span here and in
    // the expected messages. Its label has to change unit together with its message.
    QTreeWidgetItem* pSpan = Findings()->topLevelItem(3);
    QCOMPARE(pSpan->text(CCheckPane::COLUMN_PARAMETER), wingSpanLabel);
    QVERIFY(pSpan->toolTip(CCheckPane::COLUMN_MESSAGE).startsWith(messages[3] + "\n\n"));

    // The findings' own text, which slmtool prints, stays as stored whatever is shown.
    QStringList stored;
    // Runs the check directly on the model, past the pane, while the chosen units are still in
    // force.
    for (const CheckFinding& finding : CheckModel(*pDoc->m_pModel))
        stored.append(QString::fromStdString(FindingMessage(finding)));
    // The area is written out in full here, where the pane shows the same stored value as
    // -1.2345678e+07.
    QCOMPARE(stored[2], QStringLiteral("wingArea -12345678 is negative"));
    QCOMPARE(stored[3], QStringLiteral("wingSpan -3 is negative"));
}
