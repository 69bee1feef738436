// The document's history: every accepted change is one step that undo and
// redo take back and bring again bit for bit, with the views showing it and
// the modified flag following the history's clean state.

#include "aircraftmodel.h"
#include "paramvalue.h"
#include "prompt.h"
#include "sectioncatalogue.h"
#include "storedvalue.h"
#include "testapp.h"
#include "viewsapp.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cmath>
#include <functional>
#include <memory>

using namespace viewsapp;

namespace {

// One kind of edit: how the model looks before it, and the value it sets.
struct EditCase
{
    const char* pszName;
    MemberId member;
    // The text of the member's row, unit or question mark included. The step name below leaves
    // these out, so "wingSpan [ft]" gives the step "wingSpan".
    const char* pszLabel;
    const char* pszStepName;
    // Writes straight into the document's model, past the undo stack, so the edit that follows is
    // still the first step.
    std::function<void(CAircraftModel&)> prepare;
    // Gets the parameter of a scratch model. The casts in the table are unchecked, so the member
    // of a case must really have the type that its change casts to.
    std::function<void(CParamValue&)> change;
};

// Gives each cell its own number, so a moved or lost row shows: row 2, column 1 holds 22. No cell
// is 0, which sets kept rows apart from a new one. The table is shaped to the engine count before
// its cells are written.
void SetPositions(CAircraftModel& model, int engines)
{
    model.numberOfEngines.SetValue(engines);
    model.ShapeEnginePositions();
    for (int row = 0; row < engines; ++row) {
        for (int column = 0; column < 3; ++column)
            model.enginePositions.SetCell(column, row, float(10 * row + column + 1));
    }
}

const EditCase kCases[] = {
    { "float to a NaN with a payload", MemberId::fuelFlow, "Fuel Flow", "Fuel Flow", [](CAircraftModel&) {},
        [](CParamValue& v) { static_cast<CFloatParam&>(v).SetValue(std::bit_cast<float>(0x7FC12345u)); } },
    { "float to -0", MemberId::wingSpan, "wingSpan [ft]", "wingSpan",
        [](CAircraftModel& m) { m.wingSpan.SetValue(0.0f); },
        [](CParamValue& v) { static_cast<CFloatParam&>(v).SetValue(-0.0f); } },
    { "integer", MemberId::numberOfEnginePistons, "Number Of Engine Pistons [N/A]",
        "Number Of Engine Pistons", [](CAircraftModel& m) { m.engineType.SetValue(2); },
        [](CParamValue& v) { static_cast<CIntParam&>(v).SetValue(-7); } },
    { "boolean", MemberId::fixedGears, "Fixed Gears ?", "Fixed Gears", [](CAircraftModel&) {},
        [](CParamValue& v) { static_cast<CBoolParam&>(v).SetValue(1); } },
    { "engine type, other rows", MemberId::engineType, "Engine Type", "Engine Type",
        [](CAircraftModel& m) { m.engineType.SetValue(1); },
        [](CParamValue& v) { static_cast<CEnumParam&>(v).SetValue(3); } },
    { "more engines keep the positions", MemberId::numberOfEngines, "Number of Engines", "Number of Engines",
        [](CAircraftModel& m) { SetPositions(m, 1); },
        [](CParamValue& v) { static_cast<CEnumParam&>(v).SetValue(2); } },
    { "fewer engines, undo gives the dropped row back", MemberId::numberOfEngines, "Number of Engines",
        "Number of Engines", [](CAircraftModel& m) { SetPositions(m, 6); },
        [](CParamValue& v) { static_cast<CEnumParam&>(v).SetValue(5); } },
    { "whole table", MemberId::cd0, "cd0", "cd0", [](CAircraftModel&) {},
        [](CParamValue& v) {
            auto& table = static_cast<CTableParam&>(v);
            // The cells rise in steps of 0.25, so column 2 of row 1 gets 1.25. The middle cell is
            // a NaN with every bit set, which only a bitwise copy and comparison can follow.
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    table.SetCell(
                        c, r, r == 1 && c == 1 ? std::bit_cast<float>(0xFFFFFFFFu) : 0.25f * (c + 3 * r));
            }
        } },
};

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyEditIsOneStep_data();
    void everyEditIsOneStep();
    void unchangedValueIsNoStep();
    void sectionsAndModeAreNoSteps();

private:
    // The row of the member in the list, or -1.
    int RowOf(MemberId member) const;
    // Taken in every case, not just for the engine count, so that an edit reaching into the
    // positions by mistake is noticed.
    StoredValue Positions() { return TakeStoredValue(m_pDoc->m_pModel->enginePositions); }

    testapp::CPrivateProfile m_profile;
    std::unique_ptr<CViewsApp> m_pApp;
    // Set anew by init for each test row, and used only while m_pApp is alive.
    CSkyloomDoc* m_pDoc = nullptr;
};

void TestUndo::initTestCase()
{
    // Points the standard paths at test locations before an application is made, so the user's own
    // settings stay out of the test.
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestUndo::init()
{
    CPromptSeam::Reset();
    m_pApp = std::make_unique<CViewsApp>();
    // When a check in init fails, Qt Test does not run the test function, so the tests use m_pDoc
    // without checking it.
    QVERIFY(m_pApp->InitInstance());
    m_pDoc = m_pApp->NewDocument();
    QVERIFY(m_pDoc);
}

void TestUndo::cleanup()
{
    // The application goes first, so a prompt raised while it closes would still count in the
    // check below.
    m_pApp.reset();
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

int TestUndo::RowOf(MemberId member) const
{
    CSkyloomList* pList = FrameOf(m_pDoc)->List();
    for (int i = 0; i < pList->GetItemCount(); ++i) {
        if (pList->GetItemMember(i) == member)
            return i;
    }
    return -1;
}

void TestUndo::everyEditIsOneStep_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("way");
    // Crosses each case with each way: eight cases and three ways make 24 rows. The row carries
    // the index of the case, since the functions in it make a poor data column.
    for (int i = 0; i < int(std::size(kCases)); ++i) {
        for (const char* pszWay : { "undo", "redo", "undo after save" })
            QTest::addRow("%s, %s", kCases[i].pszName, pszWay) << i << QString::fromLatin1(pszWay);
    }
}

// Applies one edit through the document, checks the value, the list and the engine positions, then
// undoes it. The ways "redo" and "undo after save" also bring it forward again; they differ in
// where the clean state lies.
void TestUndo::everyEditIsOneStep()
{
    QFETCH(int, edit);
    QFETCH(QString, way);
    const EditCase& test = kCases[edit];
    CAircraftModel& model = *m_pDoc->m_pModel;
    test.prepare(model);
    // The calls to FindMemberSection and BuildSectionRows below pass true to match this mode.
    m_pDoc->m_bAdvanceMode = true;
    CParamValue& value = model.GetMember(test.member);
    // Taken after prepare, since undo must return to the prepared state and not to that of a new
    // document.
    const StoredValue before = TakeStoredValue(value);
    const StoredValue positionsBefore = Positions();
    const int enginesBefore = model.numberOfEngines.GetValue();

    // The change, made on a copy, as a dialog hands it back.
    CAircraftModel scratch;
    CParamValue& changed = scratch.GetMember(test.member);
    // The scratch model has its own defaults, so it first takes over the document's value; the
    // change then starts from what the user would see.
    RestoreStoredValue(changed, before);
    test.change(changed);
    const StoredValue after = TakeStoredValue(changed);
    // This and the comparisons below need StoredValue to compare bits. As floats, 0 and -0 would
    // be equal and fail here, while a NaN would never equal itself.
    QVERIFY(after != before);

    QUndoStack* pStack = m_pDoc->GetUndoStack();
    // The step is named after the member's row.
    QCOMPARE(GetMemberRow(test.member).label, test.pszLabel);
    m_pDoc->ApplyValue(test.member, after);
    // Also holds for the engine count, where the value and the reshaped position table must go
    // back together in one step.
    QCOMPARE(pStack->count(), 1);
    QCOMPARE(pStack->undoText(), QString::fromUtf8(test.pszStepName));
    QVERIFY(TakeStoredValue(value) == after);
    QVERIFY(m_pDoc->IsModified());
    const StoredValue positionsAfter = Positions();

    // The list shows the member's section with the new text, its row selected.
    CSkyloomList* pList = FrameOf(m_pDoc)->List();
    // Worked out from the model after the change, because the engine type decides which rows there
    // are.
    const ModelSection expectedSection = FindMemberSection(test.member, model, true);
    QVERIFY(expectedSection != SECTION_NONE);
    QCOMPARE(m_pDoc->GetCurrentSection(), expectedSection);
    int nRow = RowOf(test.member);
    QVERIFY(nRow >= 0);
    QCOMPARE(pList->GetSelectionMark(), nRow);
    QCOMPARE(pList->GetItemText(nRow, 1), QString::fromStdString(FormatValueText(value)));
    QCOMPARE(pList->GetItemCount(), int(BuildSectionRows(expectedSection, model, true).size()));

    if (test.member == MemberId::numberOfEngines) {
        // The engines that remain keep their positions; a new one starts at 0.
        const int engines = model.numberOfEngines.GetValue();
        // Dimension 1 counts rows. From one engine to two, row 0 keeps 1, 2, 3 and row 1 is all 0.
        // From six to five, rows 0 to 4 stay, and 51, 52, 53 of row 5 survive only in the history.
        QCOMPARE(model.enginePositions.GetDimension(1), engines);
        for (int row = 0; row < engines; ++row) {
            for (int column = 0; column < 3; ++column) {
                const float expected = row < enginesBefore ? float(10 * row + column + 1) : 0.0f;
                QCOMPARE(model.enginePositions.GetCell(column, row), expected);
            }
        }
    } else {
        QVERIFY(positionsAfter == positionsBefore);
    }

    QTemporaryDir dir;
    // Saving moves the clean state to after the step. Undo then leaves the clean state and redo
    // returns to it, the reverse of the unsaved case.
    if (way == QLatin1String("undo after save")) {
        QVERIFY(m_pDoc->OnSaveDocument(dir.filePath(QStringLiteral("saved.slm"))));
        QVERIFY(!m_pDoc->IsModified());
    }

    pStack->undo();
    QVERIFY(TakeStoredValue(value) == before);
    QVERIFY(Positions() == positionsBefore);
    QCOMPARE(m_pDoc->IsModified(), way == QLatin1String("undo after save"));
    // Looked up again, since undoing an engine type can move the rows.
    nRow = RowOf(test.member);
    QVERIFY(nRow >= 0);
    QCOMPARE(pList->GetItemText(nRow, 1), QString::fromStdString(FormatValueText(value)));
    QCOMPARE(pList->GetSelectionMark(), nRow);

    if (way != QLatin1String("undo")) {
        pStack->redo();
        QVERIFY(TakeStoredValue(value) == after);
        QVERIFY(Positions() == positionsAfter);
        QCOMPARE(m_pDoc->IsModified(), way == QLatin1String("redo"));
        nRow = RowOf(test.member);
        QVERIFY(nRow >= 0);
        QCOMPARE(pList->GetItemText(nRow, 1), QString::fromStdString(FormatValueText(value)));
    }
    // Undo and redo only move the position in the stack; the step itself stays.
    QCOMPARE(pStack->count(), 1);
}

void TestUndo::unchangedValueIsNoStep()
{
    CAircraftModel& model = *m_pDoc->m_pModel;
    // Compared as a float, this NaN would differ from itself and the unchanged table would count
    // as an edit.
    model.cd0.SetCell(1, 1, std::bit_cast<float>(0x7FC00001u));
    m_pDoc->ApplyValue(MemberId::cd0, TakeStoredValue(model.cd0));
    m_pDoc->ApplyValue(MemberId::wingSpan, TakeStoredValue(model.wingSpan));
    QCOMPARE(m_pDoc->GetUndoStack()->count(), 0);
    QVERIFY(!m_pDoc->IsModified());
}

// Choosing a section or calling OnAdvanceMode changes the view and not the aircraft, so the
// history stays empty and the document unmodified.
void TestUndo::sectionsAndModeAreNoSteps()
{
    m_pDoc->SetCurrentSection(SECTION_DRAG, nullptr);
    m_pDoc->OnAdvanceMode();
    m_pDoc->OnAdvanceMode();
    QCOMPARE(m_pDoc->GetUndoStack()->count(), 0);
    QVERIFY(!m_pDoc->IsModified());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
