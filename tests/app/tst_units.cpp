// View > Units driven as a user drives it: the submenu and its kept choice,
// the list's labels and values in SI and degrees, the value and the table
// dialogs showing and taking the shown unit, a unit typed with a value, and
// a file that stays byte for byte as it was unless a value is edited.

#include "editordriver.h"
#include "editorsession.h"

#include "aircraftmodel.h"
#include "appresource.h"
#include "commandids.h"
#include "editresource.h"
#include "gridwnd.h"
#include "modelfixtures.h"
#include "paramvalue.h"
#include "prompt.h"
#include "resource.h"
#include "skyloomdoc.h"
#include "tableplotwnd.h"
#include "testapp.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>

#include <bit>
#include <cstdint>
#include <utility>

using namespace driver;
using namespace modal;

namespace {

// Null when no frame is active or when the active document is of another class, so callers check
// it before use.
CSkyloomDoc* ActiveDocument()
{
    CSplitterFrame* pFrame = ActiveFrame();
    return pFrame ? dynamic_cast<CSkyloomDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

// Gives an empty array for a file that can't be opened as well as for an empty one. A caller that
// compares two results has to check that one of them isn't empty, or two failed reads would pass
// as equal.
QByteArray FileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Comparing bits is stricter than QCOMPARE on floats, which accepts values that are merely close.
// It also tells 0.0 from -0.0 and lets a NaN equal itself.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// View > Units as the user reaches it: the menu bar's popup, and the item
// that opens the submenu.
std::pair<QMenu*, QAction*> UnitsItem()
{
    // Matches on the command id and on having a submenu, not on the item's text. A menu bar entry
    // without a popup gives an empty list and is passed over.
    for (QAction* pTop : MainFrame()->menuBar()->actions()) {
        QMenu* pMenu = pTop->menu();
        for (QAction* pItem : pMenu ? pMenu->actions() : QList<QAction*>()) {
            if (pItem->data().toInt() == ID_VIEW_UNITS && pItem->menu())
                return { pMenu, pItem };
        }
    }
    return { nullptr, nullptr };
}

QMenu* UnitsMenu()
{
    return UnitsItem().second ? UnitsItem().second->menu() : nullptr;
}

// Opens View, then Units from it with the right arrow, and clicks the item.
void ChooseUnitsItem(int nID)
{
    ChooseSubmenuItem(ID_VIEW_UNITS, nID);
}

// Opens the row's dialog with a double-click on its label.
void EditRow(CSkyloomList* pList, const QString& strLabel)
{
    // The label includes the unit on show, so the text has to fit the current choice: the same
    // member is "wingSpan [ft]" as stored and "wingSpan [m]" in SI.
    const int nRow = RowOf(pList, strLabel);
    QVERIFY2(nRow >= 0, qPrintable(strLabel));
    DoubleClickCell(pList, nRow, 0);
}

// Also null while the box or a parent of it is hidden, so call it when the dialog is up, as the
// Drive handlers do.
QLineEdit* FloatBox(QDialog* pDialog)
{
    auto* pEdit = Control<QLineEdit>(pDialog, IDC_VALUE_FLOAT);
    return pEdit && pEdit->isVisible() ? pEdit : nullptr;
}

// The click gives the box the focus, and selecting everything makes the first typed key replace
// the old text instead of adding to it.
void Retype(QLineEdit* pEdit, const QString& strText)
{
    QTest::mouseClick(pEdit, Qt::LeftButton);
    QTest::keyClick(pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pEdit, strText);
}

} // namespace

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void submenuKeepsTheChoice();
    void okWithoutAChangeKeepsTheFile();
    void unitTypedWithTheValue();
    void wrongDimensionIsRefused();
    void gridCellFixedByOneDigit();

private:
    CSkyloomDoc* Open(const QString& strPath);

    CEditorSession m_session;
    QString m_strModel;
};

void TestUnits::init()
{
    QVERIFY(m_session.Prepare());
    // Any bits in every member (NaN payloads, subnormals), and the values the
    // tests open in the sizes an aircraft has.
    m_strModel = m_session.WriteModel(QStringLiteral("plane.slm"), [](CAircraftModel& model) {
        // Comes first because it writes to every member; after the lines below it would overwrite
        // the values the tests count on.
        fixtures::FillArbitrary(model, 23, 2);
        model.wingSpan.SetValue(35.8f);
        // 25 degrees in radians.
        model.rudderLimit.SetValue(0.4363323f);
        const float heights[] = { 0, 10000, 20000, 5000, 15000, 25000, 30000, 35000, 40000.5f };
        // SetCell takes the column first, then the row. So 10000 (i = 1) lands in column 1 of row
        // 0, 15000 (i = 4) in the middle cell, and 40000.5 (i = 8) in column 2 of row 2. The table
        // tests below look at these three cells.
        for (int i = 0; i < 9; ++i)
            model.FlightHeightConditions.SetCell(i % 3, i / 3, heights[i]);
    });
    QVERIFY(m_session.Start());
}

void TestUnits::cleanup()
{
    m_session.Stop();
}

CSkyloomDoc* TestUnits::Open(const QString& strPath)
{
    // The name is queued before the command runs, because the command asks for it while it opens
    // the file.
    CPromptSeam::QueueFileName(strPath);
    ChooseMenuItem(ID_FILE_OPEN);
    return ActiveDocument();
}

void TestUnits::submenuKeepsTheChoice()
{
    QMenu* pUnits = UnitsMenu();
    QVERIFY(pUnits);
    QStringList texts;
    for (QAction* pAction : pUnits->actions())
        texts.append(pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    QCOMPARE(texts, QStringList({ "As &Stored", "S&I", "&Imperial", "-", "Angles in &Degrees" }));

    QVERIFY(Open(m_strModel));
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    // Before anything is chosen the list shows stored units, which for this member is feet.
    QVERIFY(RowOf(List(), QStringLiteral("wingSpan [ft]")) >= 0);
    QVERIFY(MainFrame()->FindCommandAction(ID_VIEW_UNITS_STORED)->isChecked());

    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_SI));
    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_DEGREES));
    // The list follows at once, rows and selection as they were.
    QTRY_VERIFY(RowOf(List(), QStringLiteral("wingSpan [m]")) >= 0);
    // The unit system and the angle setting are separate: turning degrees on leaves SI checked.
    QVERIFY(MainFrame()->FindCommandAction(ID_VIEW_UNITS_SI)->isChecked());
    QVERIFY(!MainFrame()->FindCommandAction(ID_VIEW_UNITS_STORED)->isChecked());
    QVERIFY(MainFrame()->FindCommandAction(ID_VIEW_UNITS_DEGREES)->isChecked());
    Screenshot(MainFrame(), QStringLiteral("units-si-degrees"));

    // The choice is kept in the profile, and a new start reads it from there.
    m_session.Exit();
    // Read after Exit, so these are the values that the finished run left behind.
    QSettings profile(testapp::kProfileName, testapp::kProfileName);
    QCOMPARE(profile.value(QStringLiteral("Units/System")).toString(), QStringLiteral("si"));
    QCOMPARE(profile.value(QStringLiteral("Units/AnglesInDegrees")).toBool(), true);
    // Both settings are changed to something the first run did not leave, so the labels after the
    // restart can only fit if they were read from the profile. sync writes them out before the
    // editor starts.
    profile.setValue(QStringLiteral("Units/System"), QStringLiteral("imperial"));
    profile.setValue(QStringLiteral("Units/AnglesInDegrees"), false);
    profile.sync();
    QVERIFY(m_session.Start());
    QVERIFY(Open(m_strModel));
    DRIVE(SelectSection(Tree(), QStringLiteral("Performance data")));
    // xCG is stored in metres, so feet here show that the imperial choice took effect; radians in
    // the next row show that degrees are off.
    QVERIFY(RowOf(List(), QStringLiteral("xCG [ft]")) >= 0);
    QVERIFY(RowOf(List(), QStringLiteral("Max Roll rate [rad/s]")) >= 0);
    QVERIFY(MainFrame()->FindCommandAction(ID_VIEW_UNITS_IMPERIAL)->isChecked());
    QVERIFY(!MainFrame()->FindCommandAction(ID_VIEW_UNITS_DEGREES)->isChecked());

    // Back as stored: today's labels.
    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_STORED));
    QTRY_VERIFY(RowOf(List(), QStringLiteral("xCG [m]")) >= 0);
}

void TestUnits::okWithoutAChangeKeepsTheFile()
{
    const QByteArray before = FileBytes(m_strModel);
    // Without this, an unreadable model and an unreadable copy would compare as equal at the end.
    QVERIFY(!before.isEmpty());
    CSkyloomDoc* pDoc = Open(m_strModel);
    QVERIFY(pDoc);
    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_SI));
    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_DEGREES));
    const float fSpan = pDoc->m_pModel->wingSpan.GetValue();

    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    // The list and the dialog show the same text, in metres.
    const int nSpan = RowOf(List(), QStringLiteral("wingSpan [m]"));
    QVERIFY(nSpan >= 0);
    // 35.8 ft times 0.3048 is 10.91184 m. The check after next divides the text by 0.3048 again
    // and gets back to 35.8.
    const QString strShown = List()->GetItemText(nSpan, 1);
    QCOMPARE(strShown, QStringLiteral("10.91184"));
    QCOMPARE(static_cast<float>(strShown.toDouble() / 0.3048), fSpan);
    bool bDone = false;
    // The handler is handed over before EditRow opens the dialog it works on. A QVERIFY that fails
    // in the lambda returns from the lambda alone, so bDone, set on its last line, tells the test
    // that the handler got all the way through.
    Drive([&](QDialog* pDialog) {
        QLineEdit* pEdit = FloatBox(pDialog);
        QVERIFY(pEdit);
        QCOMPARE(pEdit->text(), strShown);
        Screenshot(pDialog, QStringLiteral("units-value-dialog"));
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    DRIVE(EditRow(List(), QStringLiteral("wingSpan [m]")));
    QTRY_VERIFY(bDone);

    // A radian value in degrees, and a table in feet shown in metres.
    DRIVE(SelectSection(Tree(), QStringLiteral("Control surfaces data")));
    bDone = false;
    Drive([&](QDialog* pDialog) {
        QVERIFY(FloatBox(pDialog));
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    DRIVE(EditRow(List(), QStringLiteral("Rudder Limit [deg]")));
    QTRY_VERIFY(bDone);

    DRIVE(SelectSection(Tree(), QStringLiteral("Flight conditions")));
    bDone = false;
    Drive([&](QDialog* pDialog) {
        auto* pGrid = pDialog->findChild<CGXGridWnd*>();
        QVERIFY(pGrid);
        // The grid counts rows and columns from 1, with the row first, so this is column 1 of row
        // 0 in the table: 10000 ft, or 3048 m.
        QCOMPARE(pGrid->GetValueRowCol(1, 2), QStringLiteral("3048"));
        // 40000.5 ft is 12192.1524 m. The last digit can go because 12192.152 / 0.3048 is about
        // 40000.4987, and the nearest single to that is still 40000.5, as singles lie about 0.0039
        // apart there.
        QCOMPARE(pGrid->GetValueRowCol(3, 3), QStringLiteral("12192.152"));
        Screenshot(pDialog, QStringLiteral("units-table-dialog"));
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    // The flight conditions are read only in normal mode; advance mode edits them.
    ChooseMenuItem(ID_VIEW_ADVANCE_MODE);
    // Selected again after the mode change and before the row is opened, so that the list shows
    // the section as advance mode has it.
    DRIVE(SelectSection(Tree(), QStringLiteral("Flight conditions")));
    DRIVE(EditRow(List(), QStringLiteral("FlightHeightConditions [m]")));
    QTRY_VERIFY(bDone);

    QVERIFY(!pDoc->IsModified());
    // Pressing OK on an unchanged value must not leave an undo step behind, any more than a
    // modified mark.
    QVERIFY(pDoc->GetUndoStack()->count() == 0);
    const QString strCopy = m_session.FilePath(QStringLiteral("copy.slm"));
    CPromptSeam::QueueFileName(strCopy);
    ChooseMenuItem(ID_FILE_SAVE_AS);
    // The model holds arbitrary bits in its members, so equal bytes also show that loading,
    // showing and saving kept values such as NaN payloads.
    QCOMPARE(FileBytes(strCopy), before);
    QVERIFY(CPromptSeam::TakePrompts().size() <= 2);
}

void TestUnits::unitTypedWithTheValue()
{
    CSkyloomDoc* pDoc = Open(m_strModel);
    QVERIFY(pDoc);
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    // Shown in feet, typed in metres: converted once to the float nearest 32.808399 ft.
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        Retype(FloatBox(pDialog), QStringLiteral("10 m"));
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    DRIVE(EditRow(List(), QStringLiteral("wingSpan [ft]")));
    QTRY_VERIFY(bDone);
    // The expected value is worked out in double and rounded once, 10 / 0.3048 = 32.80839895...,
    // and the bits must match exactly. The list then shows 32.8084, a shorter text for the same
    // single.
    QCOMPARE(Bits(pDoc->m_pModel->wingSpan.GetValue()), Bits(static_cast<float>(10 / 0.3048)));
    QCOMPARE(
        List()->GetItemText(RowOf(List(), QStringLiteral("wingSpan [ft]")), 1), QStringLiteral("32.8084"));

    // Degrees into a radian box in SI.
    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_SI));
    DRIVE(SelectSection(Tree(), QStringLiteral("Control surfaces data")));
    bDone = false;
    Drive([&](QDialog* pDialog) {
        // Degrees are switched off, so the box shows radians; the unit typed after the number
        // decides how it is read. 30 deg is about 0.5236 rad.
        Retype(FloatBox(pDialog), QStringLiteral("30 deg"));
        ClickButton(pDialog, IDOK);
        bDone = true;
    });
    DRIVE(EditRow(List(), QStringLiteral("Rudder Limit [rad]")));
    QTRY_VERIFY(bDone);
    QCOMPARE(Bits(pDoc->m_pModel->rudderLimit.GetValue()),
        Bits(static_cast<float>(30 * (3.14159265358979323846 / 180))));
}

void TestUnits::wrongDimensionIsRefused()
{
    CSkyloomDoc* pDoc = Open(m_strModel);
    QVERIFY(pDoc);
    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_SI));
    DRIVE(SelectSection(Tree(), QStringLiteral("Geometric data")));
    const std::uint32_t before = Bits(pDoc->m_pModel->wingSpan.GetValue());
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        // Queued before OK is clicked, because the refusal puts up a message box that needs an
        // answer.
        CPromptSeam::QueueAnswer(IDOK);
        Retype(FloatBox(pDialog), QStringLiteral("12 kg"));
        ClickButton(pDialog, IDOK);
        // A refused value keeps the dialog open for another try, so Cancel has to close it before
        // the test can go on.
        QVERIFY(pDialog->isVisible());
        ClickButton(pDialog, IDCANCEL);
        bDone = true;
    });
    DRIVE(EditRow(List(), QStringLiteral("wingSpan [m]")));
    QTRY_VERIFY(bDone);
    QStringList messages;
    for (const CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts()) {
        // Prompts of other kinds are passed over, so the comparison below is about the refusal
        // alone and also shows that it was told once.
        if (prompt.kind == CPromptSeam::MessageBox)
            messages.append(prompt.strText);
    }
    QCOMPARE(messages,
        QStringList {
            "The value for wingSpan [m] has the unit kg, of mass, but this value is of length, in m." });
    QCOMPARE(Bits(pDoc->m_pModel->wingSpan.GetValue()), before);
}

void TestUnits::gridCellFixedByOneDigit()
{
    CSkyloomDoc* pDoc = Open(m_strModel);
    QVERIFY(pDoc);
    DRIVE(ChooseUnitsItem(ID_VIEW_UNITS_SI));
    ChooseMenuItem(ID_VIEW_ADVANCE_MODE);
    DRIVE(SelectSection(Tree(), QStringLiteral("Flight conditions")));
    CTableParam before;
    // A copy, because the dialog changes the table in the model and the old bits are needed
    // afterwards.
    CTablePlotWnd::CopyTable(pDoc->m_pModel->FlightHeightConditions, before);
    QString strTyped;
    bool bDone = false;
    Drive([&](QDialog* pDialog) {
        auto* pGrid = pDialog->findChild<CGXGridWnd*>();
        QVERIFY(pGrid);
        // F2 opens the cell with its whole text; the last digit is replaced.
        const QRect rect = pGrid->visualRect(pGrid->model()->index(1, 1));
        // The click makes the cell current and gives the grid the focus, which F2 needs. The
        // editor it opens then holds the focus, and that is how it is found.
        QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        auto* pEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(pEditor);
        const QString strShown = pEditor->text();
        // The same cell counted two ways: the Qt model index (1, 1) starts from 0,
        // GetValueRowCol(2, 2) from 1.
        QCOMPARE(strShown, pGrid->GetValueRowCol(2, 2));
        const QChar last = strShown.back();
        // Picks a digit that differs from the last one, so the value does change. The cell holds
        // 15000 ft, shown as 4572 m, so the 2 becomes a 1 and 4571 is typed.
        const QChar other = last == u'1' ? u'2' : u'1';
        QTest::keyClick(pEditor, Qt::Key_End);
        QTest::keyClick(pEditor, Qt::Key_Backspace);
        QTest::keyClick(pEditor, other.toLatin1());
        strTyped = strShown.chopped(1) + other;
        QTest::keyClick(pEditor, Qt::Key_Return);
        // Return may finish the cell edit or close the dialog as well, so OK is clicked only if
        // the dialog is still there.
        if (pDialog->isVisible())
            ClickButton(pDialog, IDOK);
        bDone = true;
    });
    DRIVE(EditRow(List(), QStringLiteral("FlightHeightConditions [m]")));
    QTRY_VERIFY(bDone);
    const CTableParam& after = pDoc->m_pModel->FlightHeightConditions;
    for (int r = 0; r < before.GetDimension(1); ++r) {
        for (int c = 0; c < before.GetDimension(0); ++c) {
            // Only the middle cell may change, to the typed metres divided by 0.3048 (4571 m is
            // about 14996.72 ft). The others must keep their exact bits, which they would lose if
            // the whole grid were written back from rounded text.
            if (r == 1 && c == 1)
                QCOMPARE(Bits(after.GetCell(c, r)), Bits(static_cast<float>(strTyped.toDouble() / 0.3048)));
            else
                QCOMPARE(Bits(after.GetCell(c, r)), Bits(before.GetCell(c, r)));
        }
    }
}

QTEST_MAIN(TestUnits)
#include "tst_units.moc"
