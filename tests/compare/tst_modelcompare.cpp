// What two models store differently: the members, and for a table the
// cells, including the cells only one of the tables has.

#include "modelcompare.h"

#include <QTest>

#include <bit>
#include <functional>
#include <utility>

namespace {

using Change = std::function<void(CAircraftModel&)>;
using Cells = QList<std::pair<int, int>>; // (column, row)

// Stores the count before shaping, because ShapeEnginePositions takes no argument and has to find
// the number in the model. The expected cells further down count on the table then having one row
// per engine.
void SetEngines(CAircraftModel& model, int engines)
{
    model.numberOfEngines.SetValue(engines);
    model.ShapeEnginePositions();
}

} // namespace

// QTest keeps column values in QVariant, so both types have to be known to the meta-type system
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(MemberId)

class TestModelCompare : public QObject
{
    Q_OBJECT

private slots:
    void differences_data();
    void differences();
};

void TestModelCompare::differences_data()
{
    QTest::addColumn<Change>("changeA");
    QTest::addColumn<Change>("changeB");
    QTest::addColumn<QList<MemberId>>("members");
    // The cells of the one table among them, if any.
    QTest::addColumn<Cells>("cells");

    // Leaves the model as constructed, for rows that compare a changed model with a new one.
    const Change none = [](CAircraftModel&) {};
    QTest::newRow("new models") << none << none << QList<MemberId> {} << Cells {};
    // The two zeros are equal under ==, yet their sign bits differ. Expecting a difference here
    // pins the comparison to the stored bits, not the numeric value.
    QTest::newRow("-0 and 0") << none << Change([](CAircraftModel& m) { m.stallSpeed.SetValue(-0.0f); })
                              << QList<MemberId> { MemberId::stallSpeed } << Cells {};
    // A NaN is unequal to itself under ==, so a plain float comparison would report this pair. The
    // bits are the same, and no difference is expected.
    QTest::newRow("same NaN") << Change([](CAircraftModel& m) {
        m.maxG.SetValue(std::bit_cast<float>(0x7FC00001u));
    }) << Change([](CAircraftModel& m) { m.maxG.SetValue(std::bit_cast<float>(0x7FC00001u)); })
                              << QList<MemberId> {} << Cells {};
    // Both patterns are NaN; 0x7FC00001 and 0xFFC00001 differ in the top bit alone, and that is
    // enough to count.
    QTest::newRow("NaN payloads") << Change([](CAircraftModel& m) {
        m.maxG.SetValue(std::bit_cast<float>(0x7FC00001u));
    }) << Change([](CAircraftModel& m) { m.maxG.SetValue(std::bit_cast<float>(0xFFC00001u)); })
                                  << QList<MemberId> { MemberId::maxG } << Cells {};
    // Bytes 1 and 2 are both nonzero, but they are stored differently and so have to be reported.
    QTest::newRow("true bytes") << Change([](CAircraftModel& m) { m.fixedGears.SetValue(1); })
                                << Change([](CAircraftModel& m) { m.fixedGears.SetValue(2); })
                                << QList<MemberId> { MemberId::fixedGears } << Cells {};
    QTest::newRow("enumerations") << none << Change([](CAircraftModel& m) { m.engineType.SetValue(1); })
                                  << QList<MemberId> { MemberId::engineType } << Cells {};
    // Each side changes a different cell. The expected pairs are (column, row) and come row by
    // row, so { 2, 0 } stands before { 0, 2 } although its column is higher.
    QTest::newRow("cells") << Change([](CAircraftModel& m) { m.cyp.SetCell(0, 2, -0.0f); })
                           << Change([](CAircraftModel& m) { m.cyp.SetCell(2, 0, 1.0f); })
                           << QList<MemberId> { MemberId::cyp } << Cells { { 2, 0 }, { 0, 2 } };
    // Rows 0 and 1 exist in both tables, and there only cell (1, 0) was changed. Row 2 exists in b
    // alone, so its three cells are expected whatever they hold.
    QTest::newRow("more engines in b")
        << Change([](CAircraftModel& m) { SetEngines(m, 2); }) << Change([](CAircraftModel& m) {
               SetEngines(m, 3);
               m.enginePositions.SetCell(1, 0, 4.0f);
           })
        << QList<MemberId> { MemberId::numberOfEngines, MemberId::enginePositions }
        << Cells { { 1, 0 }, { 0, 2 }, { 1, 2 }, { 2, 2 } };
    // The reverse case: a has rows 0 and 1, b has row 0, so the three cells of row 1 count as
    // different.
    QTest::newRow("fewer engines in b")
        << Change([](CAircraftModel& m) { SetEngines(m, 2); })
        << Change([](CAircraftModel& m) { SetEngines(m, 1); })
        << QList<MemberId> { MemberId::numberOfEngines, MemberId::enginePositions }
        << Cells { { 0, 1 }, { 1, 1 }, { 2, 1 } };
}

void TestModelCompare::differences()
{
    QFETCH(Change, changeA);
    QFETCH(Change, changeB);
    QFETCH(QList<MemberId>, members);
    QFETCH(Cells, cells);
    CAircraftModel a;
    CAircraftModel b;
    changeA(a);
    changeB(b);

    // Compares in both directions against the same expectations, so a table row that one model
    // lacks must be found whether that model comes first or second. The pointers keep each result
    // together with its models in the matching order.
    for (const auto& [differences, first, second] :
        { std::tuple(CModelDifferences(a, b), &a, &b), std::tuple(CModelDifferences(b, a), &b, &a) }) {
        QList<MemberId> found;
        for (const MemberDifference& difference : differences.GetMembers()) {
            found << difference.member;
            // Compares addresses: Find has to return the very element of GetMembers, not an equal
            // copy.
            QCOMPARE(differences.Find(difference.member), &difference);
            const CParamValue& valueA = first->GetMember(difference.member);
            QVERIFY(!SameStoredValue(valueA, second->GetMember(difference.member)));
            if (valueA.GetKind() != PARAM_TABLE) {
                QVERIFY(difference.cells.empty());
                continue;
            }
            Cells foundCells;
            for (const CellDifference& cell : difference.cells) {
                foundCells << std::pair(cell.column, cell.row);
                QVERIFY(differences.CellDiffers(difference.member, cell.column, cell.row));
            }
            // Every differing table is held against the same list, so a row of test data can have
            // at most one table among its members.
            QCOMPARE(foundCells, cells);
        }
        // List equality includes the order, so the expected members must be written in the order
        // GetMembers gives them.
        QCOMPARE(found, members);
        QCOMPARE(differences.IsEmpty(), members.isEmpty());
        // Goes through all members, not just the reported ones, so a difference that was left out
        // fails as well as one reported wrongly.
        for (const auto& member : a.Members()) {
            const MemberId id = member.id;
            QCOMPARE(SameStoredValue(first->GetMember(id), second->GetMember(id)), !differences.Find(id));
        }
        // No row of test data changes cd0. Asking for a cell of a member that is not among the
        // differences must answer false.
        QVERIFY(!differences.CellDiffers(MemberId::cd0, 0, 0));
    }
}

QTEST_APPLESS_MAIN(TestModelCompare)
#include "tst_modelcompare.moc"
