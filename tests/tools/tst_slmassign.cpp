/*
 * Runs slmtool as a separate process and checks how its set and get commands change and print the
 * members of an aircraft model file. Most tests start from m_base, the bytes of one fixed model
 * built in initTestCase: they write them to a temporary file, run the tool, then compare exit
 * code, output and file bytes. After a successful set, the expected bytes come from a second model
 * changed directly through CAircraftModel. A refused set must exit with 2, print one line of error
 * and leave the file as it was. Slots ending in _data supply the rows for the test of the same
 * name.
 */
#include "modelfixtures.h"
#include "toolprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

using namespace toolprocess;

namespace {

using Change = std::function<void(CAircraftModel&)>;

// Every member arbitrary, NaN payloads and odd boolean bytes too, which set
// must keep as they are; two engines at known positions.
void fillBase(CAircraftModel& model)
{
    // The same arguments have to give the same model on each call: tests fill a second model this
    // way and expect its bytes to equal m_base apart from their own change.
    fixtures::FillArbitrary(model, 7, 2, fixtures::Bits::Any);
    const float positions[2][3] = { { 1, 2, 3 }, { 4, 5, 6 } };
    // SetCell takes the column before the row, the reverse of the text form: enginePositions[1][2]
    // is SetCell(2, 1, ...) and holds 6.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            model.enginePositions.SetCell(column, row, positions[row][column]);
}

QStringList lines(const QByteArray& text)
{
    QStringList result = QString::fromUtf8(text).split('\n');
    // Text that ends in a newline splits into one empty entry too many. Just one is removed, so an
    // extra blank line in the output still shows up in a comparison. Empty output gives an empty
    // list, since splitting it yields a single empty entry.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

QStringList entries(const QString& folder)
{
    // Hidden and system entries count too, so a temporary file left behind is seen even if its
    // name starts with a dot. The names come back sorted, which lets callers compare against a
    // fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Lets a test data column hold a Change, for addColumn and QFETCH. The macro specialises a Qt
// template and so has to stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Change)

class TestSlmAssign : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test and runs no test if it fails, so m_base is
    // filled wherever it is used.
    void initTestCase();

    void setAndGet_data();
    void setAndGet();
    void getEveryMemberFeedsSet();
    void refusedAssignment_data();
    void refusedAssignment();
    void refusedFile_data();
    void refusedFile();
    void assignmentOfAnyBytes();
    void setThroughSymlink();
    void setStreams();
    void getErrors_data();
    void getErrors();

private:
    // Shared by the tests that do not look at the folder's contents; those that list it make a
    // folder of their own. Each test writes its files anew before running the tool, so nothing
    // carries over from an earlier row.
    QTemporaryDir m_dir;
    // The bytes of the model from fillBase, with two engines. Set once in initTestCase; the tests
    // after it must not change it, as they compare against it.
    QByteArray m_base;
};

void TestSlmAssign::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CAircraftModel model;
    fillBase(model);
    m_base = modelBytes(model);
}

void TestSlmAssign::setAndGet_data()
{
    QTest::addColumn<QStringList>("assignments");
    // The same change made through the model's own setters, so that the expected bytes do not
    // depend on how the tool reads text.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("got"); // what get prints for the targets assigned

    QTest::newRow("float") << QStringList { "wingSpan=32.5" }
                           << Change([](CAircraftModel& m) { m.wingSpan.SetValue(32.5f); })
                           << QStringList { "wingSpan=32.5" };
    // 0.1 has no exact single. get must print the shortest text that reads back as the same float,
    // not something like 0.100000001.
    QTest::newRow("float in its shortest text")
        << QStringList { "wingMeanChord=0.1" }
        << Change([](CAircraftModel& m) { m.wingMeanChord.SetValue(0.1f); })
        << QStringList { "wingMeanChord=0.1" };
    // A float member takes a number without a fraction, and get still prints it with .0.
    QTest::newRow("whole number for a float")
        << QStringList { "maxG=7" } << Change([](CAircraftModel& m) { m.maxG.SetValue(7); })
        << QStringList { "maxG=7.0" };
    // -0.0 and 0.0 are equal when compared as floats. The test tells them apart because it
    // compares bytes and text.
    QTest::newRow("negative zero") << QStringList { "minG=-0.0" }
                                   << Change([](CAircraftModel& m) { m.minG.SetValue(-0.0f); })
                                   << QStringList { "minG=-0.0" };
    // JSON reads -0 as a whole number; a float member keeps its sign all the same.
    QTest::newRow("negative zero as a whole number") << QStringList { "wingSpan=-0", "cd0[1][2]=-0",
        "cl0[0]=[-0,0,-0]" } << Change([](CAircraftModel& m) {
        m.wingSpan.SetValue(-0.0f);
        m.cd0.SetCell(2, 1, -0.0f);
        m.cl0.SetCell(0, 0, -0.0f);
        m.cl0.SetCell(1, 0, 0.0f);
        m.cl0.SetCell(2, 0, -0.0f);
    }) << QStringList { "wingSpan=-0.0", "cd0[1][2]=-0.0", "cl0[0]=[-0.0,0.0,-0.0]" };
    // JSON has no number for these values, so they are written as strings, and the quotes are part
    // of the argument.
    QTest::newRow("non-finite floats") << QStringList { R"(xCG="nan")",
        R"(Ix="-inf")" } << Change([](CAircraftModel& m) {
        // The text nan says nothing about a payload, so set has to store exactly this NaN for the
        // bytes to match.
        m.xCG.SetValue(std::numeric_limits<float>::quiet_NaN());
        m.Ix.SetValue(-std::numeric_limits<float>::infinity());
    }) << QStringList { R"(xCG="nan")", R"(Ix="-inf")" };
    // Converted once from the decimal to the stored unit; get keeps the stored unit.
    QTest::newRow("units") << QStringList {
        "wingSpan=10 m", "rudderLimit=30deg", "stallSpeed=100 kt"
    } << Change([](CAircraftModel& m) {
        // The division is done in double and narrowed once, giving 32.8084 ft. Rounding to single
        // in between could change the last bit, and the bytes are compared.
        m.wingSpan.SetValue(static_cast<float>(10 / 0.3048));
        // 30 × pi / 180 = 0.5235988, as the member is stored in radians.
        m.rudderLimit.SetValue(static_cast<float>(30 * 3.14159265358979323846 / 180));
        // The member is stored in knots already, so the number goes in unchanged.
        m.stallSpeed.SetValue(100);
    }) << QStringList { "wingSpan=32.8084", "rudderLimit=0.5235988", "stallSpeed=100.0" };
    // The unit is what follows the number, a symbol that ends in a digit too.
    QTest::newRow("units whose symbol ends in a digit") << QStringList { "wingArea=20 m^2",
        "Ix=100kg*m2" } << Change([](CAircraftModel& m) {
        // An area needs the length factor squared: 20 / 0.09290304 = 215.27821.
        m.wingArea.SetValue(static_cast<float>(20 / (0.3048 * 0.3048)));
        // The stored unit is the pound-force times foot times second squared, which is
        // 4.4482216152605 × 0.3048 = 1.3558179 kg·m²; 100 / 1.3558179 = 73.75622.
        m.Ix.SetValue(static_cast<float>(100 / (4.4482216152605 * 0.3048)));
    }) << QStringList { "wingArea=215.27821", "Ix=73.75622" };
    QTest::newRow("integer") << QStringList { "numberOfEnginePistons=-7" }
                             << Change([](CAircraftModel& m) { m.numberOfEnginePistons.SetValue(-7); })
                             << QStringList { "numberOfEnginePistons=-7" };
    QTest::newRow("booleans") << QStringList { "hasSpoiler=true",
        "fixedGears=false" } << Change([](CAircraftModel& m) {
        // The model holds a boolean as a number, 1 for true and 0 for false, while the text form
        // uses the words.
        m.hasSpoiler.SetValue(1);
        m.fixedGears.SetValue(0);
    }) << QStringList { "hasSpoiler=true", "fixedGears=false" };
    QTest::newRow("engine type") << QStringList { "engineType=2" }
                                 << Change([](CAircraftModel& m) { m.engineType.SetValue(2); })
                                 << QStringList { "engineType=2" };
    QTest::newRow("more engines keep their positions")
        << QStringList { "numberOfEngines=3" } << Change([](CAircraftModel& m) {
               m.numberOfEngines.SetValue(3);
               // Fits the table to the count, so it has to follow SetValue. Going from 2 engines
               // to 3 keeps the first two rows and adds one of zeros.
               m.ShapeEnginePositions();
           })
        << QStringList { "numberOfEngines=3", "enginePositions=[[1.0,2.0,3.0],[4.0,5.0,6.0],[0.0,0.0,0.0]]" };
    // Going from 2 engines to 1 drops the second position and keeps the first.
    QTest::newRow("fewer engines") << QStringList { "numberOfEngines=1" } << Change([](CAircraftModel& m) {
        m.numberOfEngines.SetValue(1);
        m.ShapeEnginePositions();
    }) << QStringList { "numberOfEngines=1", "enginePositions=[[1.0,2.0,3.0]]" };
    // Row 2 does not exist while the model has two engines. set has to take the new count into
    // account before it checks the row, even though the count comes later in the arguments.
    QTest::newRow("new engine's position before the count") << QStringList { "enginePositions[2]=[7,8,9]",
        "numberOfEngines=3" } << Change([](CAircraftModel& m) {
        m.numberOfEngines.SetValue(3);
        m.ShapeEnginePositions();
        for (int column = 0; column < 3; ++column)
            m.enginePositions.SetCell(column, 2, float(7 + column));
    }) << QStringList { "enginePositions[2]=[7.0,8.0,9.0]", "numberOfEngines=3" };
    // The single row is measured against the new count of 1, not against the stored 2.
    QTest::newRow("all positions with the count") << QStringList { "numberOfEngines=1",
        "enginePositions=[[-1,0.5,2]]" } << Change([](CAircraftModel& m) {
        m.numberOfEngines.SetValue(1);
        m.ShapeEnginePositions();
        m.enginePositions.SetCell(0, 0, -1);
        m.enginePositions.SetCell(1, 0, 0.5f);
        m.enginePositions.SetCell(2, 0, 2);
    }) << QStringList { "numberOfEngines=1", "enginePositions=[[-1.0,0.5,2.0]]" };
    QTest::newRow("whole table") << QStringList {
        "cd0=[[0.02, 0.021, 0.023], [0, 0, 0], [1, 2, 3]]"
    } << Change([](CAircraftModel& m) {
        // The empty braces make the middle row all zeros.
        const float cells[3][3] = { { 0.02f, 0.021f, 0.023f }, {}, { 1, 2, 3 } };
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                m.cd0.SetCell(column, row, cells[row][column]);
    }) << QStringList { "cd0=[[0.02,0.021,0.023],[0.0,0.0,0.0],[1.0,2.0,3.0]]" };
    // cd0[1][2] is row 1, column 2, so SetCell gets 2 and then 1. Swapped indices would change
    // another cell and fail on the bytes.
    QTest::newRow("cell: row, then column")
        << QStringList { "cd0[1][2]=0.5" } << Change([](CAircraftModel& m) { m.cd0.SetCell(2, 1, 0.5f); })
        << QStringList { "cd0[1][2]=0.5" };
    QTest::newRow("row") << QStringList { "cm0[2]=[1,2,3]" } << Change([](CAircraftModel& m) {
        for (int column = 0; column < 3; ++column)
            m.cm0.SetCell(column, 2, float(column + 1));
    }) << QStringList { "cm0[2]=[1.0,2.0,3.0]" };
    // A table with a single row still takes a row index, which is then 0.
    QTest::newRow("cell of a one-row table")
        << QStringList { "fwdWheelPos[0][2]=-1.5" }
        << Change([](CAircraftModel& m) { m.fwdWheelPos.SetCell(2, 0, -1.5f); })
        << QStringList { "fwdWheelPos[0][2]=-1.5" };
    // Several assignments may go to one table as long as no cell is covered twice. Blanks around
    // the member are dropped: " cl0[0][1] =2" sets cl0[0][1].
    QTest::newRow("cells of one table and other members") << QStringList { "cl0[0][0]=1", " cl0[0][1] =2",
        "cl0[2]=[3,4,5]", "wingArea=200" } << Change([](CAircraftModel& m) {
        m.cl0.SetCell(0, 0, 1);
        m.cl0.SetCell(1, 0, 2);
        for (int column = 0; column < 3; ++column)
            m.cl0.SetCell(column, 2, float(column + 3));
        m.wingArea.SetValue(200);
    }) << QStringList { "cl0[0][0]=1.0", "cl0[0][1]=2.0", "cl0[2]=[3.0,4.0,5.0]", "wingArea=200.0" };
}

// set changes exactly what it is told, get prints it back, and what get
// prints sets the same bytes again.
void TestSlmAssign::setAndGet()
{
    QFETCH(QStringList, assignments);
    QFETCH(Change, change);
    QFETCH(QStringList, got);
    CAircraftModel expected;
    fillBase(expected);
    // The change is applied to a copy of the base, so comparing whole files also catches a byte
    // that set altered without being told to.
    change(expected);
    const QString file = m_dir.filePath("model.slm");
    QVERIFY(writeFile(file, m_base));

    const Run set = run(QStringList { "set", file } + assignments);
    // The error text is compared before the exit code, so a failing run shows its message and not
    // just a number.
    QCOMPARE(set.err, QByteArray());
    QCOMPARE(set.exitCode, 0);
    QCOMPARE(set.out, QByteArray());
    QCOMPARE(readFile(file), modelBytes(expected));

    // The targets are the parts before the equals sign in the expected lines. They can name
    // members that were not assigned, such as enginePositions after a new engine count.
    QStringList targets;
    for (const QString& line : got)
        targets.append(line.left(line.indexOf('=')));
    const Run get = run(QStringList { "get", file } + targets);
    QCOMPARE(get.exitCode, 0);
    QCOMPARE(lines(get.out), got);

    // The printed lines go back in as assignments to a second copy of the base. Equal bytes show
    // that the text lost nothing, neither to rounding nor in the sign of a zero.
    const QString again = m_dir.filePath("again.slm");
    QVERIFY(writeFile(again, m_base));
    QCOMPARE(run(QStringList { "set", again } + lines(get.out)).exitCode, 0);
    QCOMPARE(readFile(again), modelBytes(expected));
}

// Without a member, get prints all of them in file order, and those lines
// make a new model into the same one.
void TestSlmAssign::getEveryMemberFeedsSet()
{
    CAircraftModel model;
    // Textual rather than Any, because text cannot carry a NaN payload or an odd boolean byte, and
    // the model has to survive the trip through text here.
    fixtures::FillArbitrary(model, 11, 4, fixtures::Bits::Textual);
    const QString file = m_dir.filePath("every.slm");
    QVERIFY(writeFile(file, modelBytes(model)));
    const Run get = run({ "get", file });
    QCOMPARE(get.exitCode, 0);
    QCOMPARE(get.err, QByteArray());
    const QStringList got = lines(get.out);
    // Has to come before the loop, which indexes got once per member and would run past the end of
    // a shorter list.
    QCOMPARE(got.size(), CAircraftModel::kMemberCount);
    int i = 0;
    for (const auto& member : model.MembersInFileOrder()) {
        QVERIFY2(got[i].startsWith(QLatin1String(member.name) + '='), qPrintable(got[i]));
        // Without blanks, a line stays one argument even when a shell splits the output at blanks.
        QVERIFY2(!got[i].contains(' '), qPrintable(got[i]));
        ++i;
    }

    // Starts from a default model rather than a copy, so each value has to arrive through the
    // lines, the engine count together with its positions.
    CAircraftModel fresh;
    const QString target = m_dir.filePath("fresh.slm");
    QVERIFY(writeFile(target, modelBytes(fresh)));
    const Run set = run(QStringList { "set", target } + got);
    QCOMPARE(set.err, QByteArray());
    QCOMPARE(set.exitCode, 0);
    QCOMPARE(readFile(target), modelBytes(model));
}

void TestSlmAssign::refusedAssignment_data()
{
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<QByteArray>("message"); // after "slmtool: FILE: "

    // Names are matched by case, and a near miss gets a suggestion.
    QTest::newRow("unknown member") << QStringList { "wingspan=3" }
                                    << QByteArray(
                                           R"("wingspan=3": unknown member, the model has no member of this )"
                                           "name; did you mean wingSpan?");
    QTest::newRow("no value") << QStringList { "wingSpan" }
                              << QByteArray(R"("wingSpan": expected member=value)");
    QTest::newRow("no member") << QStringList { "=3" } << QByteArray(R"("=3": expected a member name)");
    // kg is a known unit but measures something else, so the message names the unit the member is
    // stored in.
    QTest::newRow("unit of another dimension")
        << QStringList { "wingSpan=12 kg" }
        << QByteArray(R"("wingSpan=12 kg": wingSpan: kg is no unit of this member, stored in ft)");
    QTest::newRow("unit for a number without one")
        << QStringList { "cd0[0][0]=3 m" }
        << QByteArray(
               R"("cd0[0][0]=3 m": cd0[0][0]: m is no unit of this member, which is a number without a unit)");
    // 1.1e38 fits a single, whose largest value is about 3.4e38, but 1.1e38 / 0.3048 is about
    // 3.6e38. The range therefore has to be checked after the conversion.
    QTest::newRow("beyond a single once converted")
        << QStringList { "wingSpan=1.1e38 m" }
        << QByteArray(R"(wingSpan: not a finite number of single precision in m)");
    QTest::newRow("boolean as number")
        << QStringList { "hasSpoiler=1" }
        << QByteArray(R"("hasSpoiler=1": hasSpoiler: expected true or false, got 1)");
    // For a float, the strings accepted are the non-finite ones; a number in quotes is refused.
    // The message escapes the quotes inside the argument, hence the backslashes.
    QTest::newRow("float as text") << QStringList { R"(wingArea="12")" }
                                   << QByteArray(
                                          R"("wingArea=\"12\"": wingArea: expected a number or "nan")");
    // A value is read as JSON, in which a bare word such as Jet is a syntax error.
    QTest::newRow("choice by name")
        << QStringList { "engineType=Jet" }
        << QByteArray(
               R"("engineType=Jet": engineType: the value is no JSON: parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'J')");
    QTest::newRow("no choice") << QStringList { "engineType=7" }
                               << QByteArray(
                                      R"("engineType=7": engineType: 7 is not a choice; the choices are )"
                                      "0 (No Engine), 1 (Jet Engine)");
    QTest::newRow("engine count no choice")
        << QStringList { "numberOfEngines=0" }
        << QByteArray(R"("numberOfEngines=0": numberOfEngines: 0 is not a choice)");
    QTest::newRow("fraction for an integer")
        << QStringList { "numberOfEnginePistons=4.5" }
        << QByteArray(
               R"("numberOfEnginePistons=4.5": numberOfEnginePistons: expected a whole number, got 4.5)");
    QTest::newRow("float out of range")
        << QStringList { "Ixz=1e39" } << QByteArray(R"("Ixz=1e39": Ixz: number overflow parsing '1e39')");
    // Too near zero to keep apart from 0: refused as a number too large is,
    // rather than stored as 0.
    QTest::newRow("float too near zero")
        << QStringList { "Ixz=1e-50" } << QByteArray(R"("Ixz=1e-50": Ixz: number underflow parsing '1e-50')");
    // The smallest single above 0 is about 1.4e-45, so 2e-46 would round to 0. The zeros beside it
    // are accepted because they are written as zero.
    QTest::newRow("cell too near zero in a row")
        << QStringList { "cd0[1]=[0,-2e-46,0]" }
        << QByteArray(R"("cd0[1]=[0,-2e-46,0]": cd0[1]: number underflow parsing '-2e-46')");
    QTest::newRow("row out of range") << QStringList { "cd0[3][0]=1" }
                                      << QByteArray(R"("cd0[3][0]=1": no such row; cd0 has 3 rows, 0 to 2)");
    QTest::newRow("column out of range")
        << QStringList { "cd0[0][3]=1" }
        << QByteArray(R"("cd0[0][3]=1": no such column; cd0 has 3 columns, 0 to 2)");
    // The index is above 2147483647, the largest int. It has to be refused before it is narrowed,
    // since a wrapped value could land on a row that exists.
    QTest::newRow("index beyond an int")
        << QStringList { "cd0[99999999999][0]=1" } << QByteArray(R"("cd0[99999999999][0]=1": no such row)");
    // No new count comes with this assignment, so the stored count of 2 holds and row 2 is one
    // past the end.
    QTest::newRow("position of an engine not there")
        << QStringList { "enginePositions[2][0]=1" }
        << QByteArray(
               R"("enginePositions[2][0]=1": no such row; enginePositions has 2 rows, 0 to 1, one per )"
               "engine (numberOfEngines is 2)");
    QTest::newRow("index on a float")
        << QStringList { "wingSpan[0]=1" } << QByteArray(R"("wingSpan[0]=1": wingSpan is no table)");
    const QByteArray indexSyntax = "expected cd0, cd0[row] or cd0[row][column], the indices counted from 0";
    // Each target breaks the index form in its own way: text after the brackets, a sign, no
    // digits, a third index, a missing bracket. addRow puts the target into the row's name, so a
    // failure tells which one it was.
    for (const char* target : { "cd0[1]x", "cd0[-1]", "cd0[]", "cd0[0][0][0]", "cd0[1" })
        QTest::addRow("index syntax %s", target)
            << QStringList { QString(target) + "=1" } << '"' + QByteArray(target) + "=1\": " + indexSyntax;
    QTest::newRow("table of the wrong shape")
        << QStringList { "cm0=[[1,2,3],[4,5,6]]" }
        << QByteArray(R"("cm0=[[1,2,3],[4,5,6]]": cm0: expected 3 rows of 3 numbers, got 2 rows)");
    QTest::newRow("short row") << QStringList { "cm0[1]=[1,2]" }
                               << QByteArray(
                                      R"("cm0[1]=[1,2]": cm0[1]: expected a row of 3 numbers, got 2 values)");
    // The message points to the cell, cm0[1][1], although the whole row was assigned.
    QTest::newRow("bad cell in a row") << QStringList { "cm0[1]=[1,true,3]" }
                                       << QByteArray(R"("cm0[1]=[1,true,3]": cm0[1][1]: expected a number)");
    QTest::newRow("row for a cell") << QStringList { "cm0[1][1]=[1]" }
                                    << QByteArray(R"("cm0[1][1]=[1]": cm0[1][1]: expected a number)");
    QTest::newRow("nested too deeply")
        << QStringList { "cd0=[[[1]]]" } << QByteArray(R"("cd0=[[[1]]]": cd0: nested too deeply)");
    QTest::newRow("object")
        << QStringList { R"(cd0={"a":1})" }
        << QByteArray(R"("cd0={\"a\":1}": cd0: got an object; a value is a number, a boolean or )"
                      "a table of rows");
    QTest::newRow("positions for fewer engines")
        << QStringList { "enginePositions=[[1,2,3]]" }
        << QByteArray(
               R"(enginePositions: expected 2 rows of 3 numbers, one per engine (numberOfEngines is 2), )"
               "got 1 row");
    // The two rows would fit the stored count, but the same command sets the count to 3, and the
    // new count decides even when it comes last.
    QTest::newRow("positions for the old count") << QStringList { "enginePositions=[[1,2,3],[4,5,6]]",
        "numberOfEngines=3" } << QByteArray("one per engine (numberOfEngines is 3), got 2 rows");
    // No cell may be covered by two assignments of one command, whether as a whole member, a row
    // or a single cell. The message quotes the earlier one.
    QTest::newRow("member twice") << QStringList { "wingSpan=1",
        "wingSpan=2" } << QByteArray(R"("wingSpan=2": wingSpan is assigned before, by "wingSpan=1")");
    QTest::newRow("cell of a row assigned") << QStringList { "cd0[1]=[1,2,3]",
        "cd0[1][2]=4" } << QByteArray(R"("cd0[1][2]=4": cd0[1][2] is assigned before, by "cd0[1]=[1,2,3]")");
    QTest::newRow("row of a table assigned") << QStringList { "cd0=[[1,2,3],[4,5,6],[7,8,9]]",
        "cd0[0]=[1,2,3]" } << QByteArray(R"("cd0[0]=[1,2,3]": cd0[0] is assigned before)");
    // The first two assignments are valid. Since the test expects the old bytes, it shows that
    // nothing is written unless all assignments are accepted.
    QTest::newRow("good ones, then a bad one") << QStringList { "wingSpan=5", "cd0[0][0]=1", "maxG=true" }
                                               << QByteArray(R"("maxG=true": maxG: expected a number)");
    // Both excerpts stop after 40 characters. The argument's excerpt spends 10 on wingSpan= and
    // the quote, leaving 30 letters, while the value's shows 40. The backslash added in front of
    // the quote is not counted.
    const QString longValue = "wingSpan=\"" + QString(100, 'a') + '"';
    QTest::newRow("long value quoted short") << QStringList { longValue }
                                             << R"("wingSpan=\")" + QByteArray(30, 'a')
            + "\u2026\": wingSpan: expected a "
              "number or \"nan\", \"inf\", \"-inf\", got \""
            + QByteArray(40, 'a') + "\u2026\"";
}

// A refused assignment is one line naming it; the file keeps every byte and
// no temporary file is left.
void TestSlmAssign::refusedAssignment()
{
    QFETCH(QStringList, assignments);
    QFETCH(QByteArray, message);
    // A folder for this row alone, so that the listing at the end can be compared in full.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("model.slm");
    QVERIFY(writeFile(file, m_base));

    QStringList arguments { "set", file };
    for (const QString& assignment : assignments)
        arguments.append(assignment);
    const Run r = run(arguments);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.startsWith("slmtool: " + QFile::encodeName(file) + ": "), r.err);
    // One newline, at the very end, makes it a single line. The limit of 300 includes the file's
    // path, so a very long temporary path could exceed it.
    QVERIFY2(r.err.endsWith('\n') && r.err.count('\n') == 1 && r.err.size() < 300, r.err);
    // Looks for the message anywhere in the line, so a row may give just the part it is about.
    QVERIFY2(r.err.contains(message), r.err);
    QCOMPARE(readFile(file), m_base);
    QCOMPARE(entries(folder.path()), QStringList { "model.slm" });
}

void TestSlmAssign::refusedFile_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::addColumn<QByteArray>("message");

    CAircraftModel model;
    const QByteArray whole = modelBytes(model);
    QTest::newRow("missing") << QByteArray() << QByteArray("cannot open: No such file or directory");
    // The length decides which member the message names. A change to the file layout before this
    // point needs a new length or name here, and so does the row with 1000 bytes in
    // getErrors_data.
    QTest::newRow("ends early") << whole.left(
        1967) << QByteArray("the file is 1967 bytes long, and cnElevators is the first member");
    QTest::newRow("bytes after the model")
        << whole + "xyz"
        << QByteArray("3 bytes after the last member are ignored; set changes only a file it reads exactly");
    QByteArray count = whole;
    // An offset into the file layout: byte 124 belongs to the stored numberOfEngines, and byte 120
    // below to engineType. Both have to follow if members in front of them change.
    count[124] = 9;
    QTest::newRow("engine count no choice")
        << count << QByteArray("the stored numberOfEngines 9 is no choice");
    QByteArray type = whole;
    type[120] = 9;
    QTest::newRow("engine type no choice") << type << QByteArray("the stored engineType 9 is no choice");
}

// A file that does not read back exactly is left alone.
void TestSlmAssign::refusedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("model.slm");
    if (!bytes.isEmpty())
        QVERIFY(writeFile(file, bytes));

    // The assignment is valid, so the refusal comes from the file alone.
    const Run r = run({ "set", file, "wingSpan=1" });
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.startsWith("slmtool: " + QFile::encodeName(file) + ": "), r.err);
    QVERIFY2(r.err.contains(message), r.err);
    QCOMPARE(entries(folder.path()), bytes.isEmpty() ? QStringList() : QStringList { "model.slm" });
    // For the missing file this compares two empty arrays; the listing above is what shows that
    // set did not create it.
    QCOMPARE(readFile(file), bytes);
}

// An argument may hold bytes that are no UTF-8; the message shows them as
// U+FFFD and stays one line.
void TestSlmAssign::assignmentOfAnyBytes()
{
    const QString file = m_dir.filePath("bytes.slm");
    QVERIFY(writeFile(file, m_base));
    QProcess shell;
    // QProcess takes its arguments as QString, which cannot hold a lone byte 0xFF, so printf makes
    // it in a shell. $0 is the tool and $1 the file. The newline survives the command substitution
    // because it is not at the end, and the double quotes keep it in one argument. The raw string
    // needs its own delimiter because the script contains a parenthesis followed by a quote.
    shell.start(
        "/bin/sh", { "-c", R"sh(exec "$0" set "$1" "$(printf 'wing\377\n=1')")sh", SLMTOOL_PATH, file });
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitCode(), 2);
    const QByteArray err = shell.readAllStandardError();
    QCOMPARE(err,
        "slmtool: " + QFile::encodeName(file)
            + ": \"wing\ufffd\\n=1\": unknown member, the model has "
              "no member of this name\n");
    QCOMPARE(readFile(file), m_base);
}

// Through a link, the file it points to is replaced, keeping its permissions.
void TestSlmAssign::setThroughSymlink()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir("real"));
    const QString target = folder.filePath("real/target.slm");
    QVERIFY(writeFile(target, m_base));
    // Mode 0640 differs from the 0600 usual for a temporary file and from the common default of
    // 0644, so a replacement that merely kept the mode it was created with would fail below.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = folder.filePath("link.slm");
    // The link's target is relative, so it resolves from the folder that holds the link, not from
    // the tool's working directory.
    QVERIFY(QFile::link("real/target.slm", link));

    const Run r = run({ "set", link, "wingSpan=3" });
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    CAircraftModel expected;
    fillBase(expected);
    expected.wingSpan.SetValue(3);
    QCOMPARE(readFile(target), modelBytes(expected));
    // Renaming the new file onto the link's own path would turn the link into a plain file and
    // leave the target with its old bytes.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    // The mask drops Qt's owner bits, 0x7000, and keeps those for user, group and others.
    QCOMPARE(QFile::permissions(target) & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    QCOMPARE(entries(folder.path()), (QStringList { "link.slm", "real" }));
    QCOMPARE(entries(folder.filePath("real")), QStringList { "target.slm" });
}

// With -, set is a filter and get reads the standard input.
void TestSlmAssign::setStreams()
{
    const Run set = run({ "set", "-", "cd0[2][0]=4" }, m_base);
    QCOMPARE(set.err, QByteArray());
    QCOMPARE(set.exitCode, 0);
    CAircraftModel expected;
    fillBase(expected);
    expected.cd0.SetCell(0, 2, 4);
    // The standard output holds the model's bytes and nothing else, which is why it can feed the
    // get below directly.
    QCOMPARE(set.out, modelBytes(expected));

    const Run get = run({ "get", "-", "cd0[2][0]" }, set.out);
    QCOMPARE(get.exitCode, 0);
    QCOMPARE(get.out, QByteArray("cd0[2][0]=4.0\n"));

    // A cut input must produce no output at all, since the next program in a pipe could take part
    // of a model for a result.
    const Run cut = run({ "set", "-", "wingSpan=1" }, m_base.left(100));
    QCOMPARE(cut.exitCode, 2);
    QCOMPARE(cut.out, QByteArray());
    QVERIFY2(cut.err.startsWith("slmtool: standard input: the file is 100 bytes long, and "), cut.err);
}

void TestSlmAssign::getErrors_data()
{
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<int>("size"); // of the file, -1: whole
    QTest::addColumn<QByteArray>("message");

    // The valid target comes first. As the test expects no output, get has to resolve all targets
    // before it prints any of them.
    QTest::newRow("unknown member") << QStringList { "wingSpan", "Wingspan" } << -1
                                    << QByteArray(R"("Wingspan": unknown member)");
    QTest::newRow("row out of range")
        << QStringList { "cd0[3]" } << -1 << QByteArray(R"("cd0[3]": no such row)");
    QTest::newRow("cell of a boolean") << QStringList { "hasSpoiler[0][0]" } << -1
                                       << QByteArray(R"("hasSpoiler[0][0]": hasSpoiler is no table)");
    // get does not split its targets at the equals sign, so the whole text is taken as a member
    // name.
    QTest::newRow("value given") << QStringList { "wingSpan=3" } << -1
                                 << QByteArray(R"("wingSpan=3": unknown member)");
    // The message names cyBeta although wingSpan was asked for: get needs the whole file to read,
    // not just the member wanted.
    QTest::newRow("file ends early") << QStringList { "wingSpan" } << 1000
                                     << QByteArray(
                                            "the file is 1000 bytes long, and cyBeta is the first member");
}

// A target get cannot print fails the whole command, printing nothing.
void TestSlmAssign::getErrors()
{
    QFETCH(QStringList, targets);
    QFETCH(int, size);
    QFETCH(QByteArray, message);
    const QString file = m_dir.filePath("get.slm");
    QVERIFY(writeFile(file, size < 0 ? m_base : m_base.left(size)));
    const Run r = run(QStringList { "get", file } + targets);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.startsWith("slmtool: " + QFile::encodeName(file) + ": "), r.err);
    QVERIFY2(r.err.contains(message), r.err);
}

// Provides a main with a QCoreApplication, so no display is needed. The moc file has to be
// included because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSlmAssign)
#include "tst_slmassign.moc"
