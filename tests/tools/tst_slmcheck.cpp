/*
 * Runs slmtool's check and derive commands as a separate process and compares what they print.
 * Before each test, init writes a model with two known faults to plane.slm in a new folder; the
 * tests of accepted findings add a sidecar file beside it that names findings to leave out. The
 * tool runs with that folder as its working directory, so its messages hold the bare file name.
 * The derive tests build their own models, with figures that can be worked out by hand.
 */
#include "toolprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace toolprocess;

namespace {

// A pitch damping of the wrong sign and an empty g range.
void faulty(CAircraftModel& m)
{
    // All cells are made negative first, so that the one cell changed below is the single damping
    // fault.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m.cmq.SetCell(column, row, -12);
    }
    // Column 0, row 0, which the check reports as row 1, column 1: its messages count from 1,
    // while the indices of set and get count from 0.
    m.cmq.SetCell(0, 0, 4);
    m.minG.SetValue(3);
    m.maxG.SetValue(2);
    m.trimGFactor.SetValue(2.5f);
}

// The two findings that faulty leads to, as complete output lines. The tests compare them exactly,
// so they have to change together with the values in faulty or the wording of the check.
const QString kDamping
    = "plane.slm: cmq: cmq row 1, column 1 is 4, not negative: pitch damping opposes the pitch rate";
const QString kG = "plane.slm: minG: minG 3 is not below maxG 2";

QString lines(const QStringList& list)
{
    // Builds the exact output expected: a newline after each line, the last one included, and
    // nothing at all for an empty list.
    return list.isEmpty() ? QString() : list.join('\n') + '\n';
}

} // namespace

class TestSlmCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and again for each data row.
    void init();
    void rules();
    void explain_data();
    void explain();
    void acceptedFindings_data();
    void acceptedFindings();
    void deriveText();
    void deriveJson();

private:
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestSlmCheck::init()
{
    // Replacing the pointer deletes the previous folder, so a sidecar written for one data row
    // cannot affect the next.
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    CAircraftModel model;
    faulty(model);
    QVERIFY(writeFile(m_pDir->filePath("plane.slm"), modelBytes(model)));
}

// Every rule the check runs is listed, with no file needed.
void TestSlmCheck::rules()
{
    const Run r = run({ "check", "--rules" });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QStringList listed = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    QStringList ids;
    // The rule's name is the first word of its line; the severity and the member follow after
    // padding.
    for (const QString& line : listed)
        ids.append(line.section(' ', 0, 0));
    // A sample of the rules, not the whole list, so adding a rule does not break the test.
    for (const char* id :
        { "finite", "aspect-ratio", "damping-pitch", "dihedral", "control-rudder", "stall-speed" })
        QVERIFY2(ids.contains(id), id);
    // Whole lines, blanks included, so these two also fix the widths of the columns.
    QVERIFY(listed.contains("damping-pitch      warning  cmq"));
    QVERIFY(listed.contains("finite             error    every number"));
}

void TestSlmCheck::explain_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("err");
    QTest::newRow("sign rule") << "dihedral" << 0 << "dihedral: Dihedral effect: "
                               << "";
    QTest::newRow("stall speed") << "stall-speed" << 0 << "stall-speed: At the stall the lift at CLmax"
                                 << "";
    // Rule names are matched by case: dihedral exists, Dihedral does not.
    QTest::newRow("unknown") << "Dihedral" << 2 << ""
                             << "slmtool: no rule is called \"Dihedral\"; slmtool check --rules lists them\n";
}

void TestSlmCheck::explain()
{
    QFETCH(QString, rule);
    QFETCH(int, exitCode);
    QFETCH(QString, start);
    QFETCH(QString, err);
    const Run r = run({ "check", "--explain", rule });
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(r.err), err);
    // An empty start marks a row that has to fail, and then nothing may go to the standard output.
    if (start.isEmpty()) {
        QCOMPARE(r.out, QByteArray());
        return;
    }
    QVERIFY2(r.out.startsWith(start.toUtf8()), r.out);
    // One paragraph that names where to read more.
    QVERIFY(r.out.endsWith(".\n") && r.out.count('\n') == 1);
    QVERIFY(r.out.contains("See "));
}

void TestSlmCheck::acceptedFindings_data()
{
    QTest::addColumn<QByteArray>("sidecar"); // none when empty
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");

    // A sidecar starts with a line giving its format, then has one accept line per finding, with
    // the rule first and the member second.
    const QByteArray one("skyloom-check 1\naccept damping-pitch cmq\n");
    const QByteArray both("skyloom-check 1\naccept damping-pitch cmq\naccept g-limits minG\n");
    QTest::newRow("no sidecar") << QByteArray() << QStringList { "check", "plane.slm" } << 1
                                << QStringList { kG, kDamping } << "";
    // One finding is left over, so the exit code stays 1. It becomes 0 once both are accepted.
    QTest::newRow("one accepted") << one << QStringList { "check", "plane.slm" } << 1 << QStringList { kG }
                                  << "";
    // With --all, accepted findings are listed again and count towards the exit code.
    QTest::newRow("--all") << one << QStringList { "check", "--all", "plane.slm" } << 1
                           << QStringList { kG, kDamping } << "";
    QTest::newRow("all accepted") << both << QStringList { "check", "plane.slm" } << 0 << QStringList() << "";
    // The same finding for another rule or member is not accepted.
    QTest::newRow("another member") << QByteArray(
        "skyloom-check 1\naccept g-limits maxG\naccept damping-roll cmq\n")
                                    << QStringList { "check", "plane.slm" } << 1
                                    << QStringList { kG, kDamping } << "";
    // One bad line makes the whole sidecar unused, so both findings come back. The warning goes to
    // the standard error and leaves the list of findings as it is.
    QTest::newRow("malformed") << QByteArray("skyloom-check 1\naccept damping-pitch\n")
                               << QStringList { "check", "plane.slm" } << 1 << QStringList { kG, kDamping }
                               << "slmtool: warning: plane.slm: plane.slm.check is not used: line 2 is not "
                                  "\"accept RULE MEMBER\"; no finding is accepted\n";
    // No warning is expected here, although the sidecar is malformed: with --all its content makes
    // no difference.
    QTest::newRow("malformed, --all")
        << QByteArray("nonsense") << QStringList { "check", "--all", "plane.slm" } << 1
        << QStringList { kG, kDamping } << "";
}

void TestSlmCheck::acceptedFindings()
{
    QFETCH(QByteArray, sidecar);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    // Rows without a sidecar must not create an empty one, as that would be a different case from
    // having no file.
    if (!sidecar.isEmpty())
        QVERIFY(writeFile(m_pDir->filePath("plane.slm.check"), sidecar));
    const Run r = run(arguments, {}, m_pDir->path());
    // Exact text, so the order of the findings is tested as well as their wording.
    QCOMPARE(QString::fromUtf8(r.out), lines(out));
    QCOMPARE(QString::fromUtf8(r.err), err);
    QCOMPARE(r.exitCode, exitCode);
    // Checking never writes the sidecar.
    QCOMPARE(readFile(m_pDir->filePath("plane.slm.check")), sidecar);
}

// A light single as worked out by hand: 2400 lb on 174 ft² and 36 ft,
// one 160 hp engine, CLmax 0.3 + 5 × 0.28 = 1.7, cmAlpha -0.89.
void TestSlmCheck::deriveText()
{
    CAircraftModel m;
    m.weightEmpty.SetValue(2400);
    m.wingArea.SetValue(174);
    m.wingSpan.SetValue(36);
    m.aspectRatio.SetValue(9);
    m.engineType.SetValue(2);
    m.maxEnginePower.SetValue(160);
    m.stallSpeed.SetValue(48);
    // Each cell gets the same value, so a figure comes out the same whichever row and column the
    // tool takes it from. The row and column in the expected labels still show which one it chose.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            m.cl0.SetCell(column, row, 0.3f);
            m.clAlpha.SetCell(column, row, 5);
            m.alphaStall.SetCell(column, row, 0.28f);
            m.cmAlpha.SetCell(column, row, -0.89f);
        }
    }
    QVERIFY(writeFile(m_pDir->filePath("single.slm"), modelBytes(m)));
    const Run r = run({ "derive", "single.slm" }, {}, m_pDir->path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QStringList out = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    // Returns what follows the name on the first line that starts with it. simplified turns runs
    // of blanks into one, so the padding of the columns does not matter.
    const auto line = [&out](const QString& name) {
        for (const QString& text : out) {
            if (text.startsWith(name))
                return text.mid(name.size()).simplified();
        }
        // Makes a figure that was not printed show up as such in the failed comparison.
        return QStringLiteral("<missing>");
    };
    // 2400 / 174 = 13.79, printed with three digits.
    QCOMPARE(line("Wing loading W/S"), QStringLiteral("13.8 lb/ft²"));
    // 36² / 174 = 7.45, 17% off the stated 9.
    QCOMPARE(line("Aspect ratio b²/S"), QStringLiteral("7.45 (states 9) disagrees"));
    QCOMPARE(line("CLmax at alphaStall (row 2, column 3)"), QStringLiteral("1.7"));
    // The square root of 2 × 2400 / (0.0023769 × 174 × 1.7) is 82.6 ft/s, or 49 knots. That is
    // about 2% off the stated 48, too little to be marked as disagreeing.
    QCOMPARE(line("Stall speed from CLmax (row 1, column 1)"), QStringLiteral("49 knots (states 48 knots)"));
    // The moment slope over the lift slope with its sign turned: 0.89 / 5 = 0.178.
    QCOMPARE(line("Static margin (row 3, column 3)"), QStringLiteral("0.178 chords"));
    QCOMPARE(line("Power loading W/P"), QStringLiteral("15 lb/hp"));
    QCOMPARE(line("Span loading W/b"), QStringLiteral("66.7 lb/ft"));
}

// A jet: 18900 lb, two engines of 17000 lbf at most.
void TestSlmCheck::deriveJson()
{
    CAircraftModel m;
    m.weightEmpty.SetValue(18900);
    m.engineType.SetValue(1);
    m.numberOfEngines.SetValue(2);
    // Has to follow the engine count, as it fits the table of positions to it.
    m.ShapeEnginePositions();
    // The largest thrust is put away from the first cell, which holds 12000. A figure that took
    // the first cell would give 2 × 12000 / 18900 = 1.27 instead of 1.80.
    m.milThrustLookUpTable.SetCell(1, 2, 17000);
    m.milThrustLookUpTable.SetCell(0, 0, 12000);
    QVERIFY(writeFile(m_pDir->filePath("jet.slm"), modelBytes(m)));
    // The dash makes derive read the model from the standard input, so the bytes are passed in
    // rather than a path.
    const Run r = run({ "derive", "--json", "-" }, readFile(m_pDir->filePath("jet.slm")));
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Both stay empty if the figure is not in the output. The checks below then fail, since an
    // absent value reads as 0 for the thrust and as undefined, not null, for the wing loading.
    QJsonObject thrust;
    QJsonObject wingLoading;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject figure = value.toObject();
        if (figure["name"] == "Thrust loading T/W")
            thrust = figure;
        if (figure["name"] == "Wing loading W/S")
            wingLoading = figure;
    }
    // 2 × 17000 / 18900
    QVERIFY(std::abs(thrust["value"].toDouble() - 1.799) < 1e-3);
    QCOMPARE(thrust["disagrees"], QJsonValue(false));
    QVERIFY(!thrust["formula"].toString().isEmpty());
    // No wing area: nothing to work out, and nothing claimed.
    QCOMPARE(wingLoading["value"], QJsonValue(QJsonValue::Null));
    // The unit is given even when there is no value.
    QCOMPARE(wingLoading["unit"], QJsonValue("lb/ft²"));
}

QTEST_GUILESS_MAIN(TestSlmCheck)
#include "tst_slmcheck.moc"
