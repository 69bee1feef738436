// A model compared with another file in the editor: what the tree, the
// list and the table dialog mark, moving between differences, and taking
// the other values as steps of the history. The editor and slmtool diff
// must agree on what differs.

#include "editordriver.h"
#include "editorsession.h"

#include "aircraftmodel.h"
#include "commandids.h"
#include "commandline.h"
#include "editresource.h"
#include "gridwnd.h"
#include "modelfixtures.h"
#include "paramvalue.h"
#include "prompt.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"
#include "slmformat.h"
#include "storedvalue.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QStatusBar>
#include <QUndoStack>

#include <algorithm>
#include <bit>
#include <functional>

using namespace driver;
using namespace modal;

namespace {

// Logical index of the column that shows the other model's value. The list has columns 0 to 2 on
// its own, so comparing makes the column count 4 and stopping brings it back to 3.
constexpr int kOtherColumn = 3;
const QSize kFrameSize(1000, 640);

using Change = std::function<void(CAircraftModel&)>;

// The model both files start from: a propeller twin, every value set.
void Baseline(CAircraftModel& model)
{
    // The tests need this fill to give the same values on every call: the two files are built by
    // separate calls, and editorAndToolAgree builds both models once more for the tool's side.
    fixtures::FillArbitrary(model, 7, 2, fixtures::Bits::Textual);
    // Set after the fill, so that the type is fixed whatever the fill chose. The "engine type" row
    // needs it to be other than 3, and hiddenDifferencesAreTold needs a type that leaves the
    // thrust row unused.
    model.engineType.SetValue(2);
}

// Cells are numbered by place: engine row 1 gets 11, 12, 13. Models with 2 and 4 engines therefore
// agree in the rows they share, and their position tables differ only by the added rows.
void SetEngines(CAircraftModel& model, int engines)
{
    model.numberOfEngines.SetValue(engines);
    // Takes its size from the model, so the count has to be set before it, and the cells can be
    // written only after it, when the rows exist.
    model.ShapeEnginePositions();
    for (int row = 0; row < engines; ++row) {
        for (int column = 0; column < 3; ++column)
            model.enginePositions.SetCell(column, row, float(10 * row + column + 1));
    }
}

// A value the baseline, filled at random, cannot hold already.
float OtherThan(float value)
{
    // Gives 4321.5 for 1234.5 and 1234.5 for anything else. A NaN compares unequal to 1234.5, so
    // it is replaced by 1234.5 too.
    return value == 1234.5f ? 4321.5f : 1234.5f;
}

void Alter(CFloatParam& value)
{
    value.SetValue(OtherThan(value.GetValue()));
}

// Changes the first cell only, which is enough to make the whole table one difference. The table
// must have at least one cell.
void Bump(CTableParam& table)
{
    table.SetCell(0, 0, OtherThan(table.GetCell(0, 0)));
}

// Where the advance-mode tree shows a member: its section and its label.
struct Place
{
    // The bare section name, without the count in brackets that the tree adds while comparing.
    QString strSection;
    // The label as the list shows it, with its unit where it has one, such as "wingSpan [ft]".
    QString strLabel;

    friend bool operator==(const Place&, const Place&) = default;
    friend bool operator<(const Place& a, const Place& b)
    {
        // Section first, then label. The order serves only to sort lists gathered in different
        // ways, so that they can be compared element by element.
        return std::pair(a.strSection, a.strLabel) < std::pair(b.strSection, b.strLabel);
    }
};

// Searches the sections in the order shown and returns the first row that stands for the member.
// The rows are built from the given model, so the answer is for that model's layout.
Place PlaceOf(CAircraftModel& model, MemberId member)
{
    for (ModelSection section : GetShownSections(true)) {
        for (const SectionRow& row : BuildSectionRows(section, model, true)) {
            if (row.member == member)
                return { QString::fromUtf8(GetSectionName(section)), QString::fromUtf8(row.label) };
        }
    }
    // A member without a row gives an empty place. In editorAndToolAgree it equals no marked row,
    // because those carry a section name, and so the comparison fails there.
    return {};
}

CSkyloomDoc* ActiveDocument()
{
    // The result is null without a frame, without a document in it, or with a document of another
    // class, so callers test it before use.
    CSplitterFrame* pFrame = ActiveFrame();
    return pFrame ? dynamic_cast<CSkyloomDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

// A row counts as marked only when all three signs are there: bold text, a value in the other
// model's column, and "differs" in the text for screen readers. The row must exist, since
// topLevelItem gives null for an index such as -1.
bool RowMarked(const CSkyloomList* pList, int nRow)
{
    const QTreeWidgetItem* pItem = pList->topLevelItem(nRow);
    return pItem->font(0).bold() && !pList->GetItemText(nRow, kOtherColumn).isEmpty()
        && pItem->data(0, Qt::AccessibleTextRole).toString().contains(QLatin1String("differs"));
}

// The texts of the tree's section items, in tree order.
QStringList SectionTexts(CSkyloomView* pTree)
{
    QStringList texts;
    const QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    // Without a root item the loop does not run and the list stays empty.
    for (int i = 0; pRoot && i < pRoot->childCount(); ++i)
        texts << pRoot->child(i)->text(0);
    return texts;
}

// Selects the section whose item's text starts with its name, marked or not.
void SelectMarkedSection(CSkyloomView* pTree, const QString& strName)
{
    for (const QString& strText : SectionTexts(pTree)) {
        // The " (" after the name lets "Geometric data (2)" match "Geometric data" while a longer
        // name that merely begins the same does not. The item's full text is passed on, because
        // the count is part of it.
        if (strText == strName || strText.startsWith(strName + QStringLiteral(" ("))) {
            SelectSection(pTree, strText);
            return;
        }
    }
    // QFAIL records the failure and returns from this helper only, not from the test that called
    // it.
    QFAIL(qPrintable(QStringLiteral("no section %1 in the tree").arg(strName)));
}

} // namespace

// Lets changes and members travel through the data tables of Qt Test, in addColumn and QFETCH. The
// macros have to stand at global scope, outside the unnamed namespace, and before the first use of
// the types there.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(MemberId)

class TestCompare : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every data row and cleanup after it, so each row starts with a
    // session of its own.
    void init();
    void cleanup();

    void editorAndToolAgree_data();
    void editorAndToolAgree();
    void takeUndoRedo_data();
    void takeUndoRedo();
    void stepThroughDifferences();
    void flightConditionsStayReadOnly();
    void hiddenDifferencesAreTold();
    void tableDialogMarksCells();
    void stopAndFailedCompare();
    void commandLine_data();
    void commandLine();
    void startCompared();
    void differencesUpFront_data();
    void differencesUpFront();
    void screenshotOfAComparison();

private:
    // Taken values leave the document modified; nothing is to be saved.
    void ForgetTakenValues();
    // Writes a.slm from the baseline and b.slm from the baseline changed.
    void WriteModels(const Change& changeA, const Change& changeB);
    // Opens a.slm and compares it with b.slm from the File menu.
    CSkyloomDoc* OpenCompared();

    CEditorSession m_session;
    QString m_strA;
    QString m_strB;
};

void TestCompare::init()
{
    QVERIFY(m_session.Prepare());
    m_strA = m_session.FilePath(QStringLiteral("a.slm"));
    m_strB = m_session.FilePath(QStringLiteral("b.slm"));
}

void TestCompare::cleanup()
{
    // Runs after a failed row as well, when documents may still hold taken values, and must come
    // before the session is stopped.
    ForgetTakenValues();
    m_session.Stop();
}

void TestCompare::ForgetTakenValues()
{
    // There is no main frame when the session was never started, as in commandLine, which only
    // calls the parser.
    if (CMainFrame* pFrame = MainFrame()) {
        for (QMdiSubWindow* pWindow : pFrame->GetMDIClient()->subWindowList()) {
            // The cast gives null for a subwindow of another class, which is then skipped.
            if (auto* pChild = qobject_cast<CMDIChildWnd*>(pWindow))
                if (CDocument* pDoc = pChild->GetActiveDocument())
                    pDoc->SetModifiedFlag(false);
        }
    }
}

void TestCompare::WriteModels(const Change& changeA, const Change& changeB)
{
    // Each model gets its own Baseline before its change, so the files differ only by what the two
    // changes do. A change that does nothing leaves the plain baseline.
    CAircraftModel a;
    Baseline(a);
    changeA(a);
    QVERIFY(fixtures::WriteModelFile(m_strA.toStdString(), a));
    CAircraftModel b;
    Baseline(b);
    changeB(b);
    QVERIFY(fixtures::WriteModelFile(m_strB.toStdString(), b));
}

// Needs both files written and the session started. It returns null if a.slm did not open or the
// comparison did not begin, so one QVERIFY on the result covers both steps.
CSkyloomDoc* TestCompare::OpenCompared()
{
    // The name is queued before the command is chosen, because the command asks for it while it
    // runs.
    CPromptSeam::QueueFileName(m_strA);
    ChooseMenuItem(ID_FILE_OPEN);
    CSkyloomDoc* pDoc = ActiveDocument();
    if (!pDoc)
        return nullptr;
    CPromptSeam::QueueFileName(m_strB);
    ChooseMenuItem(ID_FILE_COMPARE_WITH);
    return pDoc->IsComparing() ? pDoc : nullptr;
}

// Each row gives a change for either file and the members that must then differ. The expected list
// is written by hand, so the editor and the tool are both held to it and not merely to each other.
void TestCompare::editorAndToolAgree_data()
{
    QTest::addColumn<Change>("changeA");
    QTest::addColumn<Change>("changeB");
    QTest::addColumn<QList<MemberId>>("differing");

    const Change none = [](CAircraftModel&) {};
    QTest::newRow("float") << none << Change([](CAircraftModel& m) { Alter(m.wingSpan); })
                           << QList<MemberId> { MemberId::wingSpan };
    // Flips the value, so the row holds whichever way the baseline was filled.
    QTest::newRow("boolean") << none << Change([](CAircraftModel& m) {
        m.fixedGears.SetValue(m.fixedGears.GetValue() ? 0 : 1);
    }) << QList<MemberId> { MemberId::fixedGears };
    QTest::newRow("engine type") << none << Change([](CAircraftModel& m) { m.engineType.SetValue(3); })
                                 << QList<MemberId> { MemberId::engineType };
    // Two members differ: the count, 2 against 4, and the table, which has two rows more. The
    // first two rows are equal.
    QTest::newRow("engine count and positions")
        << Change([](CAircraftModel& m) { SetEngines(m, 2); })
        << Change([](CAircraftModel& m) { SetEngines(m, 4); })
        << QList<MemberId> { MemberId::numberOfEngines, MemberId::enginePositions };
    QTest::newRow("positions only") << Change([](CAircraftModel& m) { SetEngines(m, 2); })
                                    << Change([](CAircraftModel& m) {
                                           SetEngines(m, 2);
                                           // SetEngines left 13 in this cell (10 * 1 + 2 + 1), so
                                           // -4 is a change in one cell of a table of equal size.
                                           m.enginePositions.SetCell(2, 1, -4.0f);
                                       })
                                    << QList<MemberId> { MemberId::enginePositions };
    QTest::newRow("one table cell") << none << Change([](CAircraftModel& m) {
        m.cd0.SetCell(2, 1, OtherThan(m.cd0.GetCell(2, 1)));
    }) << QList<MemberId> { MemberId::cd0 };
    // Both values are NaN but their bits differ, and that counts as a difference.
    QTest::newRow("NaN payloads") << Change([](CAircraftModel& m) {
        m.fuelFlow.SetValue(std::bit_cast<float>(0x7FC00001u));
    }) << Change([](CAircraftModel& m) { m.fuelFlow.SetValue(std::bit_cast<float>(0x7FC00002u)); })
                                  << QList<MemberId> { MemberId::fuelFlow };
    // The same bits on both sides are no difference. A plain float comparison would report one
    // here, since a NaN is unequal even to itself.
    QTest::newRow("same NaN") << Change([](CAircraftModel& m) {
        m.fuelFlow.SetValue(std::bit_cast<float>(0x7FC00001u));
    }) << Change([](CAircraftModel& m) { m.fuelFlow.SetValue(std::bit_cast<float>(0x7FC00001u)); })
                              << QList<MemberId> {};
    // The reverse case: 0 and -0 are equal as floats, yet their sign bits differ and the row must
    // be marked. Together with the NaN rows this pins the comparison to the stored bits.
    QTest::newRow("-0 against 0") << Change([](CAircraftModel& m) { m.wingSpan.SetValue(0.0f); })
                                  << Change([](CAircraftModel& m) { m.wingSpan.SetValue(-0.0f); })
                                  << QList<MemberId> { MemberId::wingSpan };
    QTest::newRow("-0 against 0 in a cell")
        << Change([](CAircraftModel& m) { m.cm0.SetCell(0, 0, 0.0f); })
        << Change([](CAircraftModel& m) { m.cm0.SetCell(0, 0, -0.0f); }) << QList<MemberId> { MemberId::cm0 };
    // Two members in one section and one in another, so that the tree has to show "(2)" and "(1)"
    // at once.
    QTest::newRow("several sections") << none << Change([](CAircraftModel& m) {
        Alter(m.wingSpan);
        Alter(m.wingArea);
        Bump(m.cl0);
    }) << QList<MemberId> { MemberId::wingSpan, MemberId::wingArea, MemberId::cl0 };
}

// Three lists of places are gathered: expected from the data row, marked from the editor's list,
// reported from slm::DiffLines. Each is sorted before the comparison, because they arise in
// different orders.
void TestCompare::editorAndToolAgree()
{
    QFETCH(Change, changeA);
    QFETCH(Change, changeB);
    QFETCH(QList<MemberId>, differing);
    DRIVE(WriteModels(changeA, changeB));
    QVERIFY(m_session.Start(kFrameSize));
    CSkyloomDoc* pDoc = OpenCompared();
    QVERIFY(pDoc);
    // PlaceOf looks places up in the advance-mode layout, so the editor must show that layout too.
    // In normal mode a change to cl0 would have no section to be found in.
    DRIVE(ChooseMenuItem(ID_VIEW_ADVANCE_MODE));

    // What the editor marks, section by section in the advance-mode tree.
    std::vector<Place> marked;
    QStringList expectedTexts;
    std::vector<Place> expected;
    for (MemberId member : differing)
        expected.push_back(PlaceOf(*pDoc->m_pModel, member));
    std::sort(expected.begin(), expected.end());
    for (ModelSection section : GetShownSections(true)) {
        const QString strName = QString::fromUtf8(GetSectionName(section));
        const auto nCount = std::count_if(expected.begin(), expected.end(),
            [&](const Place& place) { return place.strSection == strName; });
        // A section with two expected members must read "Geometric data (2)", one without any
        // keeps its bare name. The texts are collected in the order of GetShownSections, which the
        // tree has to follow.
        expectedTexts << (nCount > 0 ? QStringLiteral("%1 (%2)").arg(strName).arg(nCount) : strName);
        DRIVE(SelectMarkedSection(Tree(), strName));
        CSkyloomList* pList = List();
        QCOMPARE(pList->GetColumnCount(), kOtherColumn + 1);
        for (int nRow = 0; nRow < pList->GetItemCount(); ++nRow) {
            // A row without the full set of signs must not be bold either, so a half-marked row
            // fails instead of passing as unmarked.
            if (RowMarked(pList, nRow))
                marked.push_back({ strName, pList->GetItemText(nRow, 0) });
            else
                QVERIFY2(!pList->topLevelItem(nRow)->font(0).bold(), qPrintable(pList->GetItemText(nRow, 0)));
        }
    }
    std::sort(marked.begin(), marked.end());
    QCOMPARE(SectionTexts(Tree()), expectedTexts);

    // What slmtool diff reports, as "section: label: a -> b".
    CAircraftModel a;
    // Both models are built again from the same changes, so the tool's answer does not depend on
    // the editor's document or on the files.
    CAircraftModel b;
    Baseline(a);
    changeA(a);
    Baseline(b);
    changeB(b);
    std::vector<Place> reported;
    for (const std::string& line : slm::DiffLines(a, b)) {
        // A line splits into section, label and the values. Only the first two parts are used;
        // there may be more than three if a later part contains the separator itself.
        const QStringList parts = QString::fromStdString(line).split(QStringLiteral(": "));
        QVERIFY(parts.size() >= 3);
        reported.push_back({ parts[0], parts[1] });
    }
    std::sort(reported.begin(), reported.end());
    // Comparing the sizes first puts both numbers in the failure message, where the comparisons
    // below say only that they were false.
    QCOMPARE(marked.size(), expected.size());
    QVERIFY(marked == expected);
    QVERIFY(reported == expected);
    // The JSON form has to be empty exactly when no member differs, as in the "same NaN" row.
    QCOMPARE(slm::DiffJson(a, b).empty(), differing.isEmpty());
}

void TestCompare::takeUndoRedo_data()
{
    QTest::addColumn<QString>("section");
    // Rows clicked (the first) and Ctrl+clicked (the others); none takes the section.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<MemberId>>("taken");
    QTest::addColumn<QString>("stepName");

    QTest::newRow("one row") << "Geometric data" << QStringList { "wingSpan [ft]" }
                             << QList<MemberId> { MemberId::wingSpan } << "Take wingSpan";
    // With more than one row taken, the step's name gives their number instead of a label.
    QTest::newRow("selection") << "Geometric data" << QStringList { "wingSpan [ft]", "wingArea [ft^2]" }
                               << QList<MemberId> { MemberId::wingSpan, MemberId::wingArea }
                               << "Take 2 Values";
    // All three geometric values altered in b.slm are expected, though no row is clicked.
    QTest::newRow("section") << "Geometric data" << QStringList {}
                             << QList<MemberId> { MemberId::wingSpan, MemberId::wingArea,
                                    MemberId::aspectRatio }
                             << "Take Geometric data";
    // Only the count's row is clicked, but the positions must come along: with 4 engines and a
    // table for 2 the model would not fit together.
    QTest::newRow("engine count brings positions")
        << "Engine data" << QStringList { "Number of Engines" }
        << QList<MemberId> { MemberId::numberOfEngines, MemberId::enginePositions }
        << "Take Number of Engines";
}

void TestCompare::takeUndoRedo()
{
    QFETCH(QString, section);
    QFETCH(QStringList, rows);
    QFETCH(QList<MemberId>, taken);
    QFETCH(QString, stepName);
    // The files are the same for every data row: 2 engines against 4, and three altered geometric
    // values. What varies is the part that is taken.
    DRIVE(WriteModels([](CAircraftModel& m) { SetEngines(m, 2); },
        [](CAircraftModel& m) {
            SetEngines(m, 4);
            Alter(m.wingSpan);
            Alter(m.wingArea);
            Alter(m.aspectRatio);
        }));
    QVERIFY(m_session.Start(kFrameSize));
    CSkyloomDoc* pDoc = OpenCompared();
    QVERIFY(pDoc);
    CAircraftModel& model = *pDoc->m_pModel;
    const CAircraftModel& other = *pDoc->GetOtherModel();
    // Copied before any command runs and in the order of taken, so before[i] belongs to taken[i]
    // when undo is checked.
    std::vector<StoredValue> before;
    for (MemberId member : taken)
        before.push_back(TakeStoredValue(model.GetMember(member)));
    // Both values are fetched anew on each call, so the same lambda serves after the take and
    // again after the redo.
    auto isOther = [&](MemberId member) {
        return TakeStoredValue(model.GetMember(member))
            == TakeStoredValue(const_cast<CAircraftModel&>(other).GetMember(member));
    };

    DRIVE(SelectMarkedSection(Tree(), section));
    CSkyloomList* pList = List();
    if (rows.isEmpty()) {
        DRIVE(ChooseMenuItem(ID_VIEW_TAKE_OTHER_SECTION));
    } else {
        ClickCell(pList, RowOf(pList, rows.front()), 0);
        for (const QString& strRow : rows.mid(1)) {
            const int nRow = RowOf(pList, strRow);
            QVERIFY(nRow >= 0);
            // A plain click would replace the selection made so far; with Ctrl the row is added to
            // it. The click goes to the viewport, whose coordinates GetSubItemRect is used in
            // here.
            QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::ControlModifier,
                pList->GetSubItemRect(nRow, 0).center());
        }
        DRIVE(ChooseMenuItem(ID_VIEW_TAKE_OTHER_VALUE));
    }
    // One command must be one step of the history, however many members it changes, so that a
    // single undo takes all of them back.
    QCOMPARE(pDoc->GetUndoStack()->count(), 1);
    QCOMPARE(pDoc->GetUndoStack()->undoText(), stepName);
    for (MemberId member : taken)
        QVERIFY(isOther(member));
    QVERIFY(pDoc->IsModified());
    // The taken rows are no longer marked, and the tree counts what is left.
    auto markedRows = [&] {
        // Calls List() each time instead of using pList, so it reads the list as it stands after
        // the latest command. Only the rows of the section now selected are seen.
        QStringList labels;
        for (int nRow = 0; nRow < List()->GetItemCount(); ++nRow) {
            if (RowMarked(List(), nRow))
                labels << List()->GetItemText(nRow, 0);
        }
        return labels;
    };
    for (MemberId member : taken)
        QVERIFY(!markedRows().contains(PlaceOf(model, member).strLabel));

    // One undo has to bring back the values, the marks and the unmodified state, since the take
    // was the only step since opening.
    DRIVE(ChooseMenuItem(ID_EDIT_UNDO));
    for (std::size_t i = 0; i < before.size(); ++i)
        QVERIFY(TakeStoredValue(model.GetMember(taken[qsizetype(i)])) == before[i]);
    for (MemberId member : taken)
        QVERIFY(markedRows().contains(PlaceOf(model, member).strLabel));
    QVERIFY(!pDoc->IsModified());

    DRIVE(ChooseMenuItem(ID_EDIT_REDO));
    for (MemberId member : taken)
        QVERIFY(isOther(member));
    // Dimension 1 counts the engine rows. It must agree with the count in every case: 4 after the
    // engines were taken, still 2 where only geometric values were.
    QCOMPARE(model.enginePositions.GetDimension(1), model.numberOfEngines.GetValue());
}

void TestCompare::stepThroughDifferences()
{
    // One difference in each of three sections; the lift section is shown
    // in Advance mode only, and cmAlpha is an advance-mode row.
    DRIVE(WriteModels([](CAircraftModel&) {},
        [](CAircraftModel& m) {
            Alter(m.wingSpan);
            Bump(m.cl0);
            Bump(m.cm0);
            Bump(m.cmAlpha);
        }));
    QVERIFY(m_session.Start(kFrameSize));
    CSkyloomDoc* pDoc = OpenCompared();
    QVERIFY(pDoc);

    // Reads the position as "section: label". The label is empty while no row has the mark, which
    // keeps a step that reached only the section from passing.
    auto where = [&] {
        const int nRow = List()->GetSelectionMark();
        return QStringLiteral("%1: %2").arg(QString::fromUtf8(GetSectionName(pDoc->GetCurrentSection())),
            nRow < 0 ? QString() : List()->GetItemText(nRow, 0));
    };
    auto step = [&](Qt::KeyboardModifiers modifiers) {
        // Cleared first, so a message found afterwards can only come from this step.
        MainFrame()->statusBar()->clearMessage();
        PressKey(Qt::Key_F8, modifiers);
        return where();
    };
    // From the tree's root, with the tree's focus, in normal mode.
    QCOMPARE(step({}), QStringLiteral("Geometric data: wingSpan [ft]"));
    // An ordinary step says nothing; only a step that wraps round gives a message.
    QVERIFY(MainFrame()->statusBar()->currentMessage().isEmpty());
    // cl0 lies between the two in tree order, but its section is hidden in normal mode, so the
    // step passes over it.
    QCOMPARE(step({}), QStringLiteral("Pitch Moment coefficients data: cm0"));
    // cmAlpha is not shown in normal mode either, so cm0 was the last stop and the step wraps to
    // the first.
    QCOMPARE(step({}), QStringLiteral("Geometric data: wingSpan [ft]"));
    QVERIFY(MainFrame()->statusBar()->currentMessage().contains(QLatin1String("last difference")));
    // Backwards from the first difference the step wraps to the last one visible, with a message
    // of its own.
    QCOMPARE(step(Qt::ShiftModifier), QStringLiteral("Pitch Moment coefficients data: cm0"));
    QVERIFY(MainFrame()->statusBar()->currentMessage().contains(QLatin1String("first difference")));

    // The mark stood on cm0 before the switch, yet the next step must give wingSpan: stepping
    // begins again at the top, now with all four differences as stops.
    DRIVE(ChooseMenuItem(ID_VIEW_ADVANCE_MODE));
    QCOMPARE(step({}), QStringLiteral("Geometric data: wingSpan [ft]"));
    QCOMPARE(step({}), QStringLiteral("Lift coefficients data: cl0"));
    QCOMPARE(step({}), QStringLiteral("Pitch Moment coefficients data: cm0"));
    QCOMPARE(step({}), QStringLiteral("Pitch Moment coefficients data: cmAlpha"));
    QCOMPARE(step(Qt::ShiftModifier), QStringLiteral("Pitch Moment coefficients data: cm0"));
    QCOMPARE(step(Qt::ShiftModifier), QStringLiteral("Lift coefficients data: cl0"));
}

void TestCompare::flightConditionsStayReadOnly()
{
    DRIVE(WriteModels([](CAircraftModel&) {}, [](CAircraftModel& m) { Bump(m.FlightHeightConditions); }));
    QVERIFY(m_session.Start(kFrameSize));
    CSkyloomDoc* pDoc = OpenCompared();
    QVERIFY(pDoc);
    const QString strLabel = QStringLiteral("FlightHeightConditions [ft]");
    DRIVE(SelectMarkedSection(Tree(), QStringLiteral("Flight conditions")));
    // The row is selected first, so that a disabled command below is due to the read-only mode and
    // not to an empty selection.
    ClickCell(List(), RowOf(List(), strLabel), 0);
    QVERIFY(RowMarked(List(), RowOf(List(), strLabel)));
    // Read-only in normal mode, as for every other way to change a row.
    QVERIFY(!MenuItemEnabled(ID_VIEW_TAKE_OTHER_VALUE));
    QVERIFY(!MenuItemEnabled(ID_VIEW_TAKE_OTHER_SECTION));
    // Moving between differences changes nothing in the model, so it stays available on read-only
    // rows.
    QVERIFY(MenuItemEnabled(ID_VIEW_NEXT_DIFFERENCE));

    DRIVE(ChooseMenuItem(ID_VIEW_ADVANCE_MODE));
    DRIVE(SelectMarkedSection(Tree(), QStringLiteral("Flight conditions")));
    ClickCell(List(), RowOf(List(), strLabel), 0);
    DRIVE(ChooseMenuItem(ID_VIEW_TAKE_OTHER_VALUE));
    // The taken table was the only difference. The comparison itself goes on, but there is nothing
    // left to step to.
    QVERIFY(pDoc->GetDifferences().IsEmpty());
    QVERIFY(!MenuItemEnabled(ID_VIEW_NEXT_DIFFERENCE));
}

void TestCompare::hiddenDifferencesAreTold()
{
    // cl0 lies in a section and cmAlpha in a row that only Advance mode
    // shows; the jet engine's thrust is a row a propeller model does not use.
    DRIVE(WriteModels([](CAircraftModel&) {},
        [](CAircraftModel& m) {
            Bump(m.cl0);
            Bump(m.cmAlpha);
            Alter(m.thrustVectorAngleLimit);
        }));
    QVERIFY(m_session.Start(kFrameSize));
    CSkyloomDoc* pDoc = OpenCompared();
    QVERIFY(pDoc);
    QTreeWidgetItem* pRoot = Tree()->topLevelItem(0);
    // The total covers all three changes, also those without a visible row. The bracket names only
    // the two that Advance mode would reveal, cl0 and cmAlpha.
    QCOMPARE(pRoot->text(0), QStringLiteral("a.slm \u2014 3 differences (2 more in Advance mode)"));
    QVERIFY(pRoot->toolTip(0).contains(QLatin1String("2 differences lie in rows only Advance mode shows")));
    QVERIFY(pRoot->toolTip(0).contains(
        QLatin1String("1 difference lies in parameters this engine type does not use")));
    // No section of the normal tree is marked.
    for (const QString& strText : SectionTexts(Tree()))
        QVERIFY2(!strText.endsWith(QLatin1Char(')')), qPrintable(strText));

    DRIVE(ChooseMenuItem(ID_VIEW_ADVANCE_MODE));
    // Fetched again, since the item held from before the switch need not be the one the tree has
    // now.
    pRoot = Tree()->topLevelItem(0);
    // Still 3, although just two rows are marked: the thrust value goes on being counted while no
    // mode shows it for this engine type.
    QCOMPARE(pRoot->text(0), QStringLiteral("a.slm \u2014 3 differences"));
    QVERIFY(SectionTexts(Tree()).contains(QStringLiteral("Lift coefficients data (1)")));
    QVERIFY(SectionTexts(Tree()).contains(QStringLiteral("Pitch Moment coefficients data (1)")));
    QVERIFY(!pRoot->toolTip(0).contains(QLatin1String("Advance mode")));
}

void TestCompare::tableDialogMarksCells()
{
    DRIVE(WriteModels([](CAircraftModel& m) { m.cd0.SetCell(2, 1, 0.25f); },
        [](CAircraftModel& m) { m.cd0.SetCell(2, 1, 0.5f); }));
    QVERIFY(m_session.Start(kFrameSize));
    QVERIFY(OpenCompared());
    DRIVE(SelectMarkedSection(Tree(), QStringLiteral("Drag coefficients data")));
    CSkyloomList* pList = List();
    const int nRow = RowOf(pList, QStringLiteral("cd0"));
    QVERIFY(RowMarked(pList, nRow));

    QStringList marks;
    bool bDone = false;
    // Set up before the double click, which opens the dialog. A QVERIFY that fails in here leaves
    // only the lambda, so bDone stays false and the wait below fails as well.
    Drive([&](QDialog* pDialog) {
        auto* pGrid = pDialog->findChild<CGXGridWnd*>();
        QVERIFY(pGrid);
        for (int r = 0; r < pGrid->model()->rowCount(); ++r) {
            for (int c = 0; c < pGrid->model()->columnCount(); ++c) {
                const QModelIndex index = pGrid->model()->index(r, c);
                if (index.data(Qt::FontRole).value<QFont>().bold())
                    marks << QStringLiteral("%1,%2 %3")
                                 .arg(r)
                                 .arg(c)
                                 .arg(index.data(Qt::ToolTipRole).toString());
            }
        }
        DRIVE(Screenshot(pDialog, QStringLiteral("compare-table")));
        ClickButton(pDialog, IDCANCEL);
        bDone = true;
    });
    DoubleClickCell(pList, nRow, 0);
    QTRY_VERIFY(bDone);
    // SetCell takes column then row, so cell (2, 1) appears in the grid as row 1, column 2.
    // Comparing the whole list also proves that no other cell is bold.
    QCOMPARE(marks, QStringList { "1,2 Differs from b.slm: 0.5" });
}

void TestCompare::stopAndFailedCompare()
{
    DRIVE(WriteModels([](CAircraftModel&) {}, [](CAircraftModel& m) { m.wingSpan.SetValue(1234.5f); }));
    QVERIFY(m_session.Start(kFrameSize));
    CSkyloomDoc* pDoc = OpenCompared();
    QVERIFY(pDoc);
    CMDIChildWnd* pChild = ActiveFrame();
    // "[*]" is Qt's placeholder for the modified sign; windowTitle() returns it as set, whether or
    // not the document is modified.
    QCOMPARE(pChild->windowTitle(), QStringLiteral("a.slm \u2014 compared with b.slm[*]"));
    QCOMPARE(List()->headerItem()->text(kOtherColumn), QStringLiteral("b.slm"));

    // A file that cannot be read says why, and the comparison stays as it was.
    CPromptSeam::TakePrompts();
    CPromptSeam::QueueFileName(m_session.FilePath(QStringLiteral("missing.slm")));
    CPromptSeam::QueueAnswer(IDOK);
    DRIVE(ChooseMenuItem(ID_FILE_COMPARE_WITH));
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // The first prompt is the one for the file name, the second the message about the missing
    // file.
    QCOMPARE(prompts.size(), std::size_t(2));
    QVERIFY(prompts[1].strText.contains(QLatin1String("missing.slm")));
    QVERIFY(prompts[1].strText.contains(QLatin1String("the file does not exist")));
    QVERIFY(pDoc->IsComparing());
    QCOMPARE(pDoc->GetOtherName(), QStringLiteral("b.slm"));

    DRIVE(SelectMarkedSection(Tree(), QStringLiteral("Geometric data")));
    QVERIFY(RowMarked(List(), RowOf(List(), QStringLiteral("wingSpan [ft]"))));
    DRIVE(ChooseMenuItem(ID_FILE_STOP_COMPARING));
    QVERIFY(!pDoc->IsComparing());
    QCOMPARE(pChild->windowTitle(), QStringLiteral("a.slm[*]"));
    QCOMPARE(List()->GetColumnCount(), kOtherColumn);
    QVERIFY(!List()->topLevelItem(RowOf(List(), QStringLiteral("wingSpan [ft]")))->font(0).bold());
    // The whole text is matched, so this also shows that the count in brackets is gone.
    QVERIFY(SectionTexts(Tree()).contains(QStringLiteral("Geometric data")));
    QVERIFY(!MenuItemEnabled(ID_VIEW_NEXT_DIFFERENCE));
    QVERIFY(!MenuItemEnabled(ID_FILE_STOP_COMPARING));
    // Comparing and stopping are not edits and must not leave the document to be saved.
    QVERIFY(!pDoc->IsModified());
}

void TestCompare::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("compareWith");

    QTest::newRow("two files") << QStringList { "--compare", "a.slm", "b.slm" } << false
                               << QStringList { "a.slm" } << "b.slm";
    QTest::newRow("option after the files")
        << QStringList { "a.slm", "b.slm", "--compare" } << false << QStringList { "a.slm" } << "b.slm";
    // A comparison takes exactly two files; one or three make the parser fail and leave both the
    // file list and the compared name empty.
    QTest::newRow("one file") << QStringList { "--compare", "a.slm" } << true << QStringList {} << "";
    QTest::newRow("three files") << QStringList { "--compare", "a.slm", "b.slm", "c.slm" } << true
                                 << QStringList {} << "";
    // Without the option the same two names are simply two files to open.
    QTest::newRow("no comparison") << QStringList { "a.slm", "b.slm" } << false
                                   << QStringList { "a.slm", "b.slm" } << "";
}

void TestCompare::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, fails);
    QFETCH(QStringList, files);
    QFETCH(QString, compareWith);
    // The parser expects the program's name as the first argument, as the platform passes it.
    arguments.prepend(QStringLiteral("skyloom"));
    const CCommandLine commandLine = ParseCommandLine(arguments, QStringLiteral("1"));
    QCOMPARE(commandLine.action == CCommandLine::Fail, fails);
    if (fails)
        QVERIFY(commandLine.strText.contains(QLatin1String("two model files")));
    QCOMPARE(commandLine.files, files);
    QCOMPARE(commandLine.strCompareWith, compareWith);
}

void TestCompare::startCompared()
{
    DRIVE(WriteModels([](CAircraftModel&) {}, [](CAircraftModel& m) { m.wingSpan.SetValue(1234.5f); }));
    QVERIFY(m_session.Start(kFrameSize, { .files = { m_strA }, .strCompareWith = m_strB }));
    CSkyloomDoc* pDoc = ActiveDocument();
    QVERIFY(pDoc && pDoc->IsComparing());
    QCOMPARE(MainFrame()->windowTitle(), QStringLiteral("Skyloom - a.slm \u2014 compared with b.slm[*]"));
    // The session is started a second time within this test, so the first run has to end here,
    // with no document left modified.
    ForgetTakenValues();
    m_session.Exit();

    // A compared file that is missing gives Open's message; A opens alone.
    CPromptSeam::TakePrompts();
    CPromptSeam::QueueAnswer(IDOK);
    QVERIFY(m_session.Start(kFrameSize,
        { .files = { m_strA }, .strCompareWith = m_session.FilePath(QStringLiteral("missing.slm")) }));
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // Only the message: the name came from the start options, so no file prompt precedes it as it
    // does from the menu.
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts[0].strText,
        QStringLiteral("Cannot open \"%1\": the file does not exist.")
            .arg(QDir::toNativeSeparators(m_session.FilePath(QStringLiteral("missing.slm")))));
    pDoc = ActiveDocument();
    QVERIFY(pDoc);
    QCOMPARE(pDoc->GetTitle(), QStringLiteral("a.slm"));
    QVERIFY(!pDoc->IsComparing());
}

void TestCompare::differencesUpFront_data()
{
    QTest::addColumn<Change>("changeB");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("marked");

    // The marked sections are listed in tree order, Geometric before Engine, since the test
    // compares the lists without sorting them.
    QTest::newRow("three") << Change([](CAircraftModel& m) {
        Alter(m.wingSpan);
        Alter(m.wingArea);
        Alter(m.maxEnginePower);
    }) << QStringLiteral("a.slm \u2014 3 differences")
                           << QStringLiteral("3 differences; F8 for the next")
                           << QStringList { QStringLiteral("Geometric data (2)"),
                                  QStringLiteral("Engine data (1)") };
    // Equal models must be told as such in the root item and the status bar, with no section
    // counted.
    QTest::newRow("none") << Change([](CAircraftModel&) {}) << QStringLiteral("a.slm \u2014 no differences")
                          << QStringLiteral("No differences from b.slm") << QStringList {};
}

// Started as "skyloom --compare a.slm b.slm" at the default size, the editor
// tells at once whether and where the models differ, without a click.
void TestCompare::differencesUpFront()
{
    QFETCH(Change, changeB);
    QFETCH(QString, root);
    QFETCH(QString, status);
    QFETCH(QStringList, marked);
    DRIVE(WriteModels([](CAircraftModel&) {}, changeB));
    QVERIFY(m_session.Start(kFrameSize, { .files = { m_strA }, .strCompareWith = m_strB }));
    CSkyloomDoc* pDoc = ActiveDocument();
    QVERIFY(pDoc && pDoc->IsComparing());

    CSkyloomView* pTree = Tree();
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    QVERIFY(pRoot->isExpanded());
    QCOMPARE(pRoot->text(0), root);
    QCOMPARE(MainFrame()->GetMessageText(), status);
    QStringList counted;
    // A closing bracket at the end of the text is what tells a counted section from a plain one.
    for (const QString& strText : SectionTexts(pTree)) {
        if (strText.endsWith(QLatin1Char(')')))
            counted << strText;
    }
    QCOMPARE(counted, marked);

    // Every section's text, counted or not, is seen whole.
    for (int i = 0; i < pRoot->childCount(); ++i) {
        // The item's left edge already includes the indentation, so adding the width of the text
        // gives its right end, which must lie inside the viewport.
        const QRect item = pTree->visualItemRect(pRoot->child(i));
        const int nText = pTree->fontMetrics().horizontalAdvance(pRoot->child(i)->text(0));
        QVERIFY2(item.left() + nText <= pTree->viewport()->width(), qPrintable(pRoot->child(i)->text(0)));
    }

    // The other model's column comes right after Data and is seen whole.
    DRIVE(SelectMarkedSection(pTree, QStringLiteral("Geometric data")));
    CSkyloomList* pList = List();
    QHeaderView* pHeader = pList->header();
    // The header is reordered, not the data: logical column 3 stands in the third place and
    // logical column 2 moves to the end. Code that reads cells goes on using the logical numbers.
    QCOMPARE(pHeader->visualIndex(kOtherColumn), 2);
    QCOMPARE(pHeader->logicalIndex(pHeader->count() - 1), 2);
    QCOMPARE(pList->GetColumnHeading(kOtherColumn), QStringLiteral("b.slm"));
    // The column's position plus its width is its right edge, and beyond the viewport's width it
    // would need scrolling to be seen.
    QVERIFY2(pHeader->sectionViewportPosition(kOtherColumn) + pHeader->sectionSize(kOtherColumn)
            <= pList->viewport()->width(),
        qPrintable(QStringLiteral("%1 + %2 > %3")
                       .arg(pHeader->sectionViewportPosition(kOtherColumn))
                       .arg(pHeader->sectionSize(kOtherColumn))
                       .arg(pList->viewport()->width())));
    DRIVE(Screenshot(MainFrame(), QStringLiteral("compare-up-front-%1").arg(QTest::currentDataTag())));
}

// Compares no values; it brings the editor to a typical state and passes if each step up to the
// picture succeeds.
void TestCompare::screenshotOfAComparison()
{
    DRIVE(WriteModels([](CAircraftModel& m) { SetEngines(m, 2); },
        [](CAircraftModel& m) {
            SetEngines(m, 4);
            Alter(m.maxEnginePower);
            Alter(m.wingSpan);
        }));
    QVERIFY(m_session.Start(kFrameSize));
    QVERIFY(OpenCompared());
    DRIVE(ChooseMenuItem(ID_WINDOW_TILE_HORZ));
    DRIVE(SelectMarkedSection(Tree(), QStringLiteral("Engine data")));
    PressKey(Qt::Key_F8);
    // Runs the event loop for a moment, so that the repaint after the key press is done before the
    // picture is taken.
    QTest::qWait(50);
    DRIVE(Screenshot(MainFrame(), QStringLiteral("compare")));
}

// The test class with its Q_OBJECT is defined in a source file, so the generated .moc has to be
// included here, after the class.
QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
