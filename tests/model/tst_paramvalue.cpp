/*
 * Checks how parameter values hold, select and serialize their contents. Tests write a value into
 * a byte vector through store() or rebuild one from bytes through load(), then compare bytes,
 * stream position and the value read back. Both helpers call the same Serialize, so the way the
 * archive is built decides the direction. The tests share nothing but constant choice tables, and
 * each builds its own parameters, so none depends on another having run.
 */
#include "archive.h"
#include "paramvalue.h"

#include <QtTest>

#include <bit>
#include <cstring>
#include <limits>

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Value> Bytes store(Value& value)
{
    Bytes bytes;
    CArchive ar(bytes);
    value.Serialize(ar);
    return bytes;
}

// Returns how many bytes Serialize consumed, which lets callers prove that a value reads exactly
// its own encoding. An exception raised by a short read passes straight through to the caller; the
// short load tests rely on that.
template <class Value> std::size_t load(Value& value, const Bytes& bytes)
{
    // A span of const bytes makes the archive a reading one, whereas store() hands over the vector
    // itself to be filled.
    CArchive ar { std::span<const std::uint8_t>(bytes) };
    value.Serialize(ar);
    return ar.GetPosition();
}

const char* const kNames[] = { "one", "two", "three", "four", "five", "six" };
// Each value is its index plus one, so code that confuses the two gives a visibly wrong answer:
// value 4 sits at index 3.
const int kValues[] = { 1, 2, 3, 4, 5, 6 };
// 7 occurs at index 0 and again at index 2, which makes the choice between duplicates observable.
const int kRepeated[] = { 7, 8, 7 };

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot with the same name without that ending, and that test runs once per row.
class TestParamValue : public QObject
{
    Q_OBJECT

private slots:
    void kinds();

    void tableCells_data();
    void tableCells();
    void tableResizeClears();
    void emptyTable();

    void enumSetValue_data();
    void enumSetValue();
    void enumFirstMatchWins();
    void enumUnbound();
    void enumRebindAndEmptyBind();

    void encoding_data();
    void encoding();
    void floatKeepsExactBits_data();
    void floatKeepsExactBits();
    void boolKeepsItsByte();
    void enumLoadIgnoresNonChoice();

    void shortLoadKeepsPreviousValue_data();
    void shortLoadKeepsPreviousValue();
    void shortTableLoadKeepsUnreadCells();
};

void TestParamValue::kinds()
{
    CFloatParam f;
    CBoolParam b;
    CTableParam t;
    CIntParam i;
    CEnumParam e;
    QCOMPARE(f.GetKind(), PARAM_FLOAT);
    QCOMPARE(b.GetKind(), PARAM_BOOL);
    QCOMPARE(t.GetKind(), PARAM_TABLE);
    QCOMPARE(i.GetKind(), PARAM_INT);
    QCOMPARE(e.GetKind(), PARAM_ENUM);
    // Setting an enumeration through its base must select by value.
    e.BindChoices(kNames, kValues, 6);
    CIntParam& asInt = e;
    // 9 is not among the choices 1 to 6, so the call through the base reference must end at the
    // first choice, value 1, rather than store 9.
    asInt.SetValue(9);
    QCOMPARE(e.GetValue(), 1);
    asInt.SetValue(5);
    QCOMPARE(e.GetSelectedIndex(), 4);
}

void TestParamValue::tableCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("inside");

    QTest::newRow("first") << 0 << 0 << true;
    QTest::newRow("last") << 2 << 2 << true;
    QTest::newRow("column past end") << 3 << 0 << false;
    QTest::newRow("row past end") << 0 << 3 << false;
    // Row 1 is deliberate: with three cells to a row, an unchecked (-1, 1) would land on flat
    // index 1 * 3 - 1 = 2, which is the valid cell (2, 0). The scan in tableCells() would catch
    // that stray write.
    QTest::newRow("negative column") << -1 << 1 << false;
    QTest::newRow("negative row") << 1 << -1 << false;
}

void TestParamValue::tableCells()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, inside);

    CTableParam table;
    table.Resize(3, 3);
    table.SetCell(column, row, 7.5f);
    QCOMPARE(table.GetCell(column, row), inside ? 7.5f : 0.0f);

    // Outside the table nothing anywhere changes.
    int changed = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            changed += table.GetCell(c, r) != 0.0f;
    QCOMPARE(changed, inside ? 1 : 0);
}

void TestParamValue::tableResizeClears()
{
    CTableParam table;
    table.Resize(3, 2);
    table.SetCell(2, 1, 5.0f);
    QCOMPARE(table.GetDimension(0), 3);
    QCOMPARE(table.GetDimension(1), 2);
    // Only index 0 (columns) and index 1 (rows) name a dimension; other indexes, negative ones
    // included, give 0.
    QCOMPARE(table.GetDimension(2), 0);
    QCOMPARE(table.GetDimension(-1), 0);

    // Cells run row after row: (2, 1) is the sixth and last of six.
    const Bytes bytes = store(table);
    QCOMPARE(bytes.size(), std::size_t(24));
    float last = 0;
    // Cell (2, 1) has flat index 1 * 3 + 2 = 5, and at four bytes a cell it starts at byte 20.
    std::memcpy(&last, bytes.data() + 20, 4);
    QCOMPARE(last, 5.0f);

    // Resizing to the same dimensions must still clear the cells, so it cannot be skipped as a
    // no-op.
    table.Resize(3, 2);
    QCOMPARE(table.GetCell(2, 1), 0.0f);
}

void TestParamValue::emptyTable()
{
    CTableParam table;
    QCOMPARE(table.GetDimension(0), 0);
    QCOMPARE(table.GetDimension(1), 0);
    QCOMPARE(table.GetCell(0, 0), 0.0f);
    table.SetCell(0, 0, 1.0f);
    QVERIFY(store(table).empty());
    // A table without cells has nothing to read, so the four bytes on offer stay unread.
    QCOMPARE(load(table, Bytes { 1, 2, 3, 4 }), std::size_t(0));
}

void TestParamValue::enumSetValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("selected");

    QTest::newRow("a choice") << 4 << 4 << 3;
    QTest::newRow("the last choice") << 6 << 6 << 5;
    // A value that matches no choice selects the first one: 7 gives value 1 at index 0.
    QTest::newRow("above the choices") << 7 << 1 << 0;
    QTest::newRow("zero is no choice") << 0 << 1 << 0;
    QTest::newRow("negative") << -1 << 1 << 0;
}

void TestParamValue::enumSetValue()
{
    QFETCH(int, value);
    QFETCH(int, held);
    QFETCH(int, selected);

    CEnumParam e;
    e.BindChoices(kNames, kValues, 6);
    QCOMPARE(e.GetValue(), 1);
    QCOMPARE(e.GetSelectedIndex(), 0);

    e.SetValue(value);
    QCOMPARE(e.GetValue(), held);
    QCOMPARE(e.GetSelectedIndex(), selected);
    QCOMPARE(QByteArray(e.GetText()), QByteArray(kNames[selected]));
}

void TestParamValue::enumFirstMatchWins()
{
    const char* const names[] = { "a", "b", "c" };
    CEnumParam e;
    e.BindChoices(names, kRepeated, 3);
    // Moves the selection to index 1 first, so that setting 7 has to search again. Taking the last
    // match would give index 2 and the text "c".
    e.SetValue(8);
    QCOMPARE(e.GetSelectedIndex(), 1);
    e.SetValue(7);
    QCOMPARE(e.GetSelectedIndex(), 0);
    QCOMPARE(QByteArray(e.GetText()), QByteArray("a"));
}

void TestParamValue::enumUnbound()
{
    CEnumParam e;
    QCOMPARE(e.GetChoiceCount(), 0);
    QCOMPARE(e.GetValue(), 0);
    // Without choices the text is an empty string, never null, while a choice name that does not
    // exist is null.
    QVERIFY(e.GetText() != nullptr);
    QCOMPARE(QByteArray(e.GetText()), QByteArray());
    QVERIFY(e.GetChoiceName(0) == nullptr);
    QCOMPARE(e.GetChoiceValue(0), 0);
    e.SetValue(0);
    QCOMPARE(e.GetSelectedIndex(), 0);

    e.BindChoices(kNames, kValues, 6);
    QVERIFY(e.GetChoiceName(-1) == nullptr);
    QVERIFY(e.GetChoiceName(6) == nullptr);
    QCOMPARE(e.GetChoiceValue(6), 0);
    QCOMPARE(e.GetChoiceValue(-1), 0);
    QCOMPARE(QByteArray(e.GetChoiceName(5)), QByteArray("six"));
}

void TestParamValue::enumRebindAndEmptyBind()
{
    CEnumParam e;
    e.BindChoices(kNames, kValues, 6);
    e.SetValue(3);

    // Binding zero choices leaves the earlier binding, value and selection as they were.
    e.BindChoices(kNames, kValues, 0);
    QCOMPARE(e.GetValue(), 3);
    QCOMPARE(e.GetSelectedIndex(), 2);
    QCOMPARE(e.GetChoiceCount(), 6);

    const char* const names[] = { "x", "y", "z" };
    // The held value 3 is not among 7, 8, 7, so the new binding falls back to its first choice.
    e.BindChoices(names, kRepeated, 3);
    QCOMPARE(e.GetValue(), 7);
    QCOMPARE(e.GetSelectedIndex(), 0);
    QCOMPARE(e.GetChoiceCount(), 3);
}

void TestParamValue::encoding_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");

    // 1.5 is 0x3FC00000, stored low byte first. The explicit length is needed because the literal
    // contains zero bytes.
    QTest::newRow("float 1.5") << int(PARAM_FLOAT) << 1.5 << QByteArray("\x00\x00\xC0\x3F", 4);
    QTest::newRow("float -2") << int(PARAM_FLOAT) << -2.0 << QByteArray("\x00\x00\x00\xC0", 4);
    QTest::newRow("int 1") << int(PARAM_INT) << 1.0 << QByteArray("\x01\x00\x00\x00", 4);
    QTest::newRow("int -2") << int(PARAM_INT) << -2.0 << QByteArray("\xFE\xFF\xFF\xFF", 4);
    QTest::newRow("int 0x01020304") << int(PARAM_INT) << double(0x01020304)
                                    << QByteArray("\x04\x03\x02\x01", 4);
    // Value 6 sits at index 5, so storing the index would produce 05 instead of 06.
    QTest::newRow("enum stores value, not index")
        << int(PARAM_ENUM) << 6.0 << QByteArray("\x06\x00\x00\x00", 4);
    QTest::newRow("bool") << int(PARAM_BOOL) << 1.0 << QByteArray("\x01", 1);
}

void TestParamValue::encoding()
{
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);

    // Loads into a second object, so the result can only come from the bytes. A failed QCOMPARE
    // marks the test as failed but returns from the lambda alone; the code after check() still
    // runs.
    auto check = [&](auto& stored, auto& loaded) {
        const Bytes out = store(stored);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size())), bytes);
        QCOMPARE(load(loaded, out), out.size());
        QCOMPARE(loaded.GetValue(), stored.GetValue());
    };
    switch (kind) {
    case PARAM_FLOAT: {
        CFloatParam a, b;
        a.SetValue(float(value));
        check(a, b);
        break;
    }
    case PARAM_INT: {
        CIntParam a, b;
        a.SetValue(int(value));
        check(a, b);
        break;
    }
    case PARAM_ENUM: {
        CEnumParam a, b;
        a.BindChoices(kNames, kValues, 6);
        b.BindChoices(kNames, kValues, 6);
        a.SetValue(int(value));
        check(a, b);
        QCOMPARE(b.GetSelectedIndex(), 5);
        break;
    }
    case PARAM_BOOL: {
        CBoolParam a, b;
        a.SetValue(std::uint8_t(value));
        check(a, b);
        break;
    }
    }
}

void TestParamValue::floatKeepsExactBits_data()
{
    QTest::addColumn<quint32>("bits");
    QTest::newRow("quiet NaN with payload") << quint32(0x7FC12345);
    // Quieting this NaN would set bit 22 and turn it into 0x7FC00001, so the row catches a load or
    // store that alters the bits.
    QTest::newRow("signalling NaN") << quint32(0x7F800001);
    QTest::newRow("negative NaN") << quint32(0xFFFFFFFF);
    QTest::newRow("infinity") << quint32(0x7F800000);
    QTest::newRow("negative zero") << quint32(0x80000000);
    QTest::newRow("smallest denormal") << quint32(0x00000001);
}

void TestParamValue::floatKeepsExactBits()
{
    QFETCH(quint32, bits);
    // Splits the pattern low byte first: 0x7FC12345 becomes 45 23 C1 7F.
    const Bytes in { std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
        std::uint8_t(bits >> 24) };
    CFloatParam f;
    load(f, in);
    // Compares bits because == treats negative zero as equal to zero and cannot tell one NaN
    // payload from another.
    QCOMPARE(std::bit_cast<quint32>(f.GetValue()), bits);
    QVERIFY(store(f) == in);
}

void TestParamValue::boolKeepsItsByte()
{
    CBoolParam b;
    // Any non-zero byte reads as true, yet 2 must be stored again as 2, not normalised to 1.
    load(b, Bytes { 2 });
    QVERIFY(b.GetValue());
    QVERIFY(store(b) == Bytes { 2 });
    b.SetValue(1);
    QVERIFY(store(b) == Bytes { 1 });
}

void TestParamValue::enumLoadIgnoresNonChoice()
{
    CEnumParam e;
    e.BindChoices(kNames, kValues, 6);
    e.SetValue(3);
    // Two encoded integers, 9 and 5, read through one archive. The 9 is consumed but not adopted,
    // so the position reaches 4 and the 5 is read correctly. Unlike SetValue(), a load that meets
    // a non-choice keeps the current selection instead of going to the first choice.
    const Bytes in { 9, 0, 0, 0, 5, 0, 0, 0 };
    CArchive ar { std::span<const std::uint8_t>(in) };
    e.Serialize(ar);
    QCOMPARE(ar.GetPosition(), std::size_t(4));
    QCOMPARE(e.GetValue(), 3);
    QCOMPARE(e.GetSelectedIndex(), 2);
    e.Serialize(ar);
    QCOMPARE(e.GetValue(), 5);
}

void TestParamValue::shortLoadKeepsPreviousValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("available");

    // Lengths 0 to 3 all fall short of the four-byte encoding. A bool takes one byte, so only an
    // empty input is short for it.
    for (int kind : { int(PARAM_FLOAT), int(PARAM_INT), int(PARAM_ENUM) })
        for (int available = 0; available < 4; ++available)
            QTest::addRow("kind %d, %d bytes", kind, available) << kind << available;
    QTest::newRow("bool, 0 bytes") << int(PARAM_BOOL) << 0;
}

void TestParamValue::shortLoadKeepsPreviousValue()
{
    QFETCH(int, kind);
    QFETCH(int, available);
    // Parentheses select the count constructor: this many copies of the filler byte, not a list of
    // two elements.
    const Bytes in(std::size_t(available), 0x42);

    auto expectEof = [&](auto& value) {
        try {
            load(value, in);
            QFAIL("a short load must raise end of file");
        } catch (const CArchiveException& e) {
            QCOMPARE(e.m_cause, CArchiveException::endOfFile);
            // The offset reported is where the failed read began, so it is 0 even when three bytes
            // were available.
            QCOMPARE(e.m_offset, std::size_t(0));
        }
    };
    switch (kind) {
    case PARAM_FLOAT: {
        CFloatParam f;
        f.SetValue(2.5f);
        expectEof(f);
        QCOMPARE(f.GetValue(), 2.5f);
        break;
    }
    case PARAM_INT: {
        CIntParam i;
        i.SetValue(-7);
        expectEof(i);
        QCOMPARE(i.GetValue(), -7);
        break;
    }
    case PARAM_ENUM: {
        CEnumParam e;
        e.BindChoices(kNames, kValues, 6);
        e.SetValue(2);
        expectEof(e);
        QCOMPARE(e.GetValue(), 2);
        break;
    }
    case PARAM_BOOL: {
        CBoolParam b;
        b.SetValue(1);
        expectEof(b);
        QCOMPARE(b.GetValue(), std::uint8_t(1));
        break;
    }
    }
}

void TestParamValue::shortTableLoadKeepsUnreadCells()
{
    CTableParam table;
    table.Resize(3, 1);
    for (int c = 0; c < 3; ++c)
        table.SetCell(c, 0, 9.0f);

    // One full cell (1.5) and two bytes of the next.
    const Bytes in { 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00 };
    try {
        load(table, in);
        QFAIL("a short table load must raise end of file");
    } catch (const CArchiveException& e) {
        // The second cell starts at byte 4, and that is the offset reported although the input has
        // six bytes.
        QCOMPARE(e.m_offset, std::size_t(4));
    }
    // Cells are taken one at a time and a failure does not undo earlier ones: the first becomes
    // 1.5, the half-read second and the untouched third keep 9.
    QCOMPARE(table.GetCell(0, 0), 1.5f);
    QCOMPARE(table.GetCell(1, 0), 9.0f);
    QCOMPARE(table.GetCell(2, 0), 9.0f);
}

// Runs the tests without creating an application object. The moc output is included afterwards
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestParamValue)
#include "tst_paramvalue.moc"
