/*
 * Runs the built slmtool as a child process and checks its exit code, its two output streams and
 * the files it leaves behind. Plain cases pass an argument list to run(); cases that need shell
 * redirection or a memory figure use runMeasured(), and a few start a process themselves.
 * initTestCase() writes the propeller model that later slots read through m_propellerFile.
 * dumpPropellerModel() must run before dumpLines(), which searches the sections it stored in
 * m_propellerDump. Files go to the shared m_dir, or to a fresh folder where a test lists what is
 * left over.
 */
#include "archive.h"
#include "modelfixtures.h"
#include "sectioncatalogue.h"
#include "toolprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <bit>
#include <functional>
#include <limits>

namespace {

using namespace toolprocess;

using Change = std::function<void(CAircraftModel&)>;

// What runMeasured() found out about one command line. The defaults are also what it returns when
// fork or wait4 fails, so a caller that compares the exit code sees a failure and not a success.
struct MeasuredRun
{
    int exitCode = -1; // -1: killed by a signal
    QByteArray err;
    long peakKiB = 0; // the largest resident size of the command and what it waited for
};

// Runs a shell command line and measures its memory. An address-space limit
// would stop a sanitizer build from starting, so the peak resident size is
// taken from wait4 instead.
MeasuredRun runMeasured(const QString& commandLine, const QString& errFile)
{
    MeasuredRun result;
    // Both byte strings are made before the fork, so the child has nothing left to allocate and
    // only makes system calls until the shell replaces it.
    const QByteArray command = commandLine.toUtf8();
    const QByteArray errName = QFile::encodeName(errFile);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child's standard error goes to errFile and its standard output to /dev/null. A
        // command line whose output matters has to redirect it itself, as the rows of
        // descriptorOutputs() do.
        const int err = ::open(errName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(err, 2);
        ::dup2(null, 1);
        ::execl("/bin/sh", "sh", "-c", command.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage
    {
    };
    // wait4 gives the usage of this one child and of what it waited for. getrusage with
    // RUSAGE_CHILDREN would give the largest of all children so far, and one big run would then
    // spoil the figure for each later one.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return result;
    // This is the shell's exit code, so for a pipeline it is that of the last command in it. A
    // failure further left has to show in the output or in the messages.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    // Linux counts ru_maxrss in KiB, so no conversion is needed.
    result.peakKiB = usage.ru_maxrss;
    result.err = readFile(errFile);
    return result;
}

// Makes a float from an exact bit pattern, so that a NaN's payload is known and can be looked for
// later. The bits are not checked: the result is a NaN only if the exponent bits are all set and
// the mantissa is not zero, as in 0x7fc00001.
float nanWithBits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// A propeller model with the awkward values each text form must carry.
void fillPropellerModel(CAircraftModel& m)
{
    // Engine type 3 is a propeller kind, so this model's dump lists the propeller members and
    // hides the jet ones, the reverse of a new model's.
    m.engineType.SetValue(3);
    m.numberOfEngines.SetValue(2);
    // Resize and SetCell take the column before the row. The table has three columns and one row
    // for each engine, so two rows go with the two engines set above.
    m.enginePositions.Resize(3, 2);
    const float positions[2][3] = { { 1, 2, 3 }, { 4.5f, -0.0f, 6 } };
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            m.enginePositions.SetCell(column, row, positions[row][column]);
    m.wingSpan.SetValue(30.5f);
    m.wingMeanChord.SetValue(0.1f);
    m.propellerRadius.SetValue(1.25f);
    m.maxG.SetValue(std::numeric_limits<float>::infinity());
    m.minG.SetValue(-std::numeric_limits<float>::infinity());
    m.xCG.SetValue(std::numeric_limits<float>::quiet_NaN());
    // The two ends of the float range: the largest value prints as 3.4028235e+38 and the smallest
    // denormal as 1e-45.
    m.Ix.SetValue(std::numeric_limits<float>::max());
    m.Iy.SetValue(std::numeric_limits<float>::denorm_min());
    m.numberOfEnginePistons.SetValue(-3);
    // This member and thrustVectorGain are hidden for a propeller engine. Values other than the
    // default show that the dump still prints what is stored in them.
    m.engineAngularMoment.SetValue(7);
    m.thrustVectorGain.SetValue(0.5f);
    m.constantSpeedPropellerGain.SetValue(2);
    m.hasSpoiler.SetValue(1);
    // A boolean is stored as a byte, and 2 is neither 0 nor 1. The text dump shows it as "true
    // (byte 2)", while JSON can only say true.
    m.fixedGears.SetValue(2);
    m.cm0.SetCell(2, 2, 1e-7f);
}

// One section of a dump as parseDump() reads it, with the indent taken off each line. The heading
// has a flag of its own so that checkDumpStructure() can tell a heading with nothing below it from
// a section that has no heading.
struct DumpSection
{
    QString name;
    QStringList shown; // "label = value"
    QStringList hidden; // "label = value"
    bool hiddenHeading = false;
};

QString labelOf(const QString& line)
{
    // Cuts at the first " = ". For a line without one, indexOf gives -1 and left() then returns
    // the whole line.
    return line.left(line.indexOf(QLatin1String(" = ")));
}

// Splits a dump into its sections; returns a problem or an empty text.
QString parseDump(const QString& text, QList<DumpSection>& sections)
{
    // A text that ends with a newline splits into its lines and one empty last element. The check
    // below relies on that, and the loop stops before this element.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || !lines.last().isEmpty())
        return "the dump does not end with a newline";
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) {
            // A blank line followed by an indented line would split a section in two. The number
            // in the message counts from 1.
            if (i + 1 >= lines.size() || lines[i + 1].startsWith(QLatin1Char(' ')))
                return QString("blank line %1 is not before a section").arg(i + 1);
        } else if (!line.startsWith(QLatin1Char(' '))) {
            // A line without indent opens a new section, and the member lines that follow are
            // added to the last section in the list.
            sections.append({ line, {}, {}, false });
        } else if (sections.isEmpty()) {
            return "a member before the first section";
        } else if (line == QLatin1String("  not shown for this engine type:")) {
            // The heading has to be recognised before the member branches: it starts with two
            // spaces as well and would otherwise be stored as a shown member.
            if (sections.last().hiddenHeading)
                return "two hidden headings in " + sections.last().name;
            sections.last().hiddenHeading = true;
        } else if (line.startsWith(QLatin1String("    ")) && sections.last().hiddenHeading) {
            // Four spaces mark a hidden member, but only once the heading has been seen. Without
            // it such a line falls through to the last branch and is reported.
            sections.last().hidden.append(line.mid(4));
        } else if (line.startsWith(QLatin1String("  ")) && !sections.last().hiddenHeading
            && line.at(2) != QLatin1Char(' ')) {
            // After the heading a line with a two-space indent is no longer accepted, so the shown
            // members cannot resume below the hidden ones.
            sections.last().shown.append(line.mid(2));
        } else {
            return "unexpected line: " + line;
        }
        // The heading carries no value and gets past this check by its closing colon.
        if (line.startsWith(QLatin1Char(' ')) && !line.contains(QLatin1String(" = "))
            && !line.endsWith(QLatin1Char(':')))
            return "a member line without a value: " + line;
    }
    return {};
}

// The dump lists the twelve sections in order; in each, the advance-mode
// rows of this model in list order, then the members its engine type hides;
// every member once.
QString checkDumpStructure(const QString& text, CAircraftModel& model, QList<DumpSection>& sections)
{
    const QString problem = parseDump(text, sections);
    if (!problem.isEmpty())
        return problem;
    // Must come before the loop below, which reads sections[section - 1] for 1 to 12.
    if (sections.size() != 12)
        return QString("%1 sections").arg(sections.size());

    // Collects the labels of the whole model from two kinds of engine, since one engine type alone
    // leaves some members out. Type 1 gives the jet members and type 2 the propeller ones; members
    // that both list merge in the set.
    QSet<QString> allLabels;
    for (int engineType : { 1, 2 }) {
        CAircraftModel kind;
        kind.engineType.SetValue(engineType);
        for (int section = 1; section <= 12; ++section)
            for (const SectionRow& row : BuildSectionRows(ModelSection(section), kind, true))
                allLabels.insert(row.label);
    }

    // Gathers the labels of all sections, shown and hidden alike, for the two checks after the
    // loop.
    QStringList labels;
    for (int section = 1; section <= 12; ++section) {
        const DumpSection& dumped = sections[section - 1];
        if (dumped.name != QLatin1String(GetSectionName(ModelSection(section))))
            return "section " + QString::number(section) + " is named " + dumped.name;
        QStringList listed;
        for (const SectionRow& row : BuildSectionRows(ModelSection(section), model, true))
            listed.append(row.label);
        QStringList shown;
        for (const QString& line : dumped.shown)
            shown.append(labelOf(line));
        // Compares lists and not sets, so a row out of order is an error as well.
        if (shown != listed)
            return dumped.name + " shows " + shown.join(", ") + " instead of " + listed.join(", ");
        // The two flags being equal is the error: both true means a heading with nothing under it,
        // both false means hidden members without a heading.
        if (dumped.hiddenHeading == dumped.hidden.isEmpty())
            return dumped.name + ": hidden heading without hidden members, or the reverse";
        labels += shown;
        for (const QString& line : dumped.hidden)
            labels.append(labelOf(line));
    }
    // The count is checked before the labels go into a set, which would swallow a repeated one.
    // The right count together with the right set means that no member is missing or listed twice.
    if (labels.size() != CAircraftModel::kMemberCount)
        return QString("%1 members listed").arg(labels.size());
    const QSet<QString> distinct(labels.begin(), labels.end());
    if (distinct != allLabels)
        return "the labels are not those of the model's members, each once";
    return {};
}

// Finds the section that holds exactly this line, value included, so a wrong value looks the same
// as a missing line. If no section has it, the result is empty and hidden is left as the caller
// set it.
QString sectionOf(const QList<DumpSection>& sections, const QString& line, bool& hidden)
{
    for (const DumpSection& section : sections) {
        if (section.shown.contains(line)) {
            hidden = false;
            return section.name;
        }
        if (section.hidden.contains(line)) {
            hidden = true;
            return section.name;
        }
    }
    return {};
}

} // namespace

// Lets a Change be a column of a test table and be fetched again with QFETCH.
Q_DECLARE_METATYPE(Change)

class TestSlmTool : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this one before any other slot and skips the rest if it fails.
    void initTestCase();

    void dumpNewModel();
    // Slots run in the order they are declared, so this one has to stay above dumpLines(), which
    // reads the sections it stores.
    void dumpPropellerModel();
    void dumpLines_data();
    void dumpLines();
    void dumpJson();
    void dumpInUnits_data();
    void dumpInUnits();
    void dumpExplain_data();
    void dumpExplain();

    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void buildFillsMissingMembersFromNewModel();
    void buildLimits();
    void buildErrors_data();
    void buildErrors();
    void buildHugeInput_data();
    void buildHugeInput();
    void failedBuildKeepsOutput_data();
    void failedBuildKeepsOutput();
    void buildReplacesOutputKeepingMode();
    void buildOutputKinds_data();
    void buildOutputKinds();
    void forceReplacesReadOnlyFile_data();
    void forceReplacesReadOnlyFile();
    void descriptorOutputs_data();
    void descriptorOutputs();
    void setKeepsWhatTheFileIs();
    void signalDuringSetLeavesNoTemporaryFile_data();
    void signalDuringSetLeavesNoTemporaryFile();

    void diffLines_data();
    void diffLines();

    void loadErrors_data();
    void loadErrors();
    void textconv_data();
    void textconv();
    void warnings_data();
    void warnings();
    void standardStreams_data();
    void standardStreams();
    void diffReadsTheStandardInputOnce();
    void endlessInput_data();
    void endlessInput();
    void outOfMemory();
    void badArguments_data();
    void badArguments();
    void help_data();
    void help();

    void check_data();
    void check();
    void checkJson();
    void checkOddNamesAndNumbers_data();
    void checkOddNamesAndNumbers();

private:
    // Only builds a name inside m_dir; nothing is created or checked.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString writeModel(const QString& name, CAircraftModel& model);

    // Removed with its content when the test object goes. Its files outlive the slot that wrote
    // them, so slots that use the same name overwrite each other's file.
    QTemporaryDir m_dir;
    QString m_propellerFile;
    // Filled by dumpPropellerModel() and searched by dumpLines(); empty until then.
    QList<DumpSection> m_propellerDump;
};

void TestSlmTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QFile::exists(QStringLiteral(SLMTOOL_PATH)));
    CAircraftModel model;
    fillPropellerModel(model);
    // Written once and then only read. Tests that need a damaged or changed version make a copy
    // under another name.
    m_propellerFile = writeModel("propeller.slm", model);
}

// Stores the model's bytes under m_dir and returns the full path, so that a call can stand inside
// an argument list. As it returns a value it cannot use QVERIFY, which leaves a function with a
// plain return; a failed write ends the whole run instead.
QString TestSlmTool::writeModel(const QString& name, CAircraftModel& model)
{
    const QString file = path(name);
    if (!writeFile(file, modelBytes(model)))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

void TestSlmTool::dumpNewModel()
{
    CAircraftModel model;
    const Run r = run({ "dump", writeModel("new.slm", model) });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QList<DumpSection> sections;
    // The structure check gives its complaint as text, which the next line prints when it is not
    // empty.
    const QString problem = checkDumpStructure(QString::fromUtf8(r.out), model, sections);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // No engine counts as a jet: the propeller members are hidden.
    QCOMPARE(sections[1].hidden, QStringList { "Propeller Radius [ft] = 0" });
    // Indices count from 0: 1 is the geometric data, 3 the engine data and 4 the control surfaces
    // data. Here twelve engine members are hidden, against six in the propeller dump.
    QCOMPARE(sections[3].hidden.size(), 12);
    QCOMPARE(sections[4].hidden, QStringList { "Constant Speed Propeller Gain [N/A] = 0" });
    // A table of one row prints without the outer braces, as {0,0,0}; two rows give
    // {{1,2,3},{4.5,-0,6}}.
    QCOMPARE(sections[3].shown.mid(0, 3),
        (QStringList { "Engine Type = No Engine (0)", "Number of Engines = Single Engine (1)",
            "Engine Positions [m] = {0,0,0}" }));
    QCOMPARE(sections[10].shown.first(), QString("cm0 = {{0,0,0},{0,0,0},{0,0,0}}"));
    QVERIFY(sections[2].shown.contains("Are Forces In Body Frame ? = false"));
    // These nine are the sections not looked at above. checkDumpStructure() has already tied the
    // heading to hidden members, so no heading means that nothing is hidden in them.
    for (int i : { 0, 2, 5, 6, 7, 8, 9, 10, 11 })
        QVERIFY2(!sections[i].hiddenHeading, qPrintable(sections[i].name));
}

void TestSlmTool::dumpPropellerModel()
{
    CAircraftModel model;
    fillPropellerModel(model);
    const Run r = run({ "dump", m_propellerFile });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    // parseDump() appends to the list it is given, so sections from an earlier run have to go
    // first.
    m_propellerDump.clear();
    const QString problem = checkDumpStructure(QString::fromUtf8(r.out), model, m_propellerDump);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!m_propellerDump[1].hiddenHeading); // the propeller radius is listed
    // Fewer than in a new model's dump: with a propeller engine it is the jet members that are
    // hidden, and there are six of them in this section.
    QCOMPARE(m_propellerDump[3].hidden.size(), 6);
    QCOMPARE(m_propellerDump[4].hidden, QStringList { "Thrust vector Gain [N/A] = 0.5" });
}

// Each row is one complete line of the propeller dump without its indent, so the values here have
// to follow fillPropellerModel().
void TestSlmTool::dumpLines_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("line");

    QTest::newRow("float") << "Geometric data" << false << "wingSpan [ft] = 30.5";
    // The stored float is not exactly 0.1, but 0.1 is the shortest text that reads back to it, so
    // no further digits appear.
    QTest::newRow("shortest float") << "Geometric data" << false << "wingMeanChord [ft] = 0.1";
    QTest::newRow("propeller radius") << "Geometric data" << false << "Propeller Radius [ft] = 1.25";
    QTest::newRow("inf") << "Performance data" << false << "maxG [g] = inf";
    QTest::newRow("-inf") << "Performance data" << false << "minG [g] = -inf";
    QTest::newRow("nan") << "Performance data" << false << "xCG [m] = nan";
    QTest::newRow("largest float") << "Performance data" << false << "Ix [slug*ft^2] = 3.4028235e+38";
    // The smallest denormal is about 1.4e-45; the single digit is enough, since 1e-45 rounds back
    // to the same float.
    QTest::newRow("smallest float") << "Performance data" << false << "Iy [slug*ft^2] = 1e-45";
    QTest::newRow("enumeration") << "Engine data" << false << "Engine Type = Const Speed Prop Engine (3)";
    QTest::newRow("engine count") << "Engine data" << false << "Number of Engines = Twin Engine (2)";
    QTest::newRow("positions per engine")
        << "Engine data" << false << "Engine Positions [m] = {{1,2,3},{4.5,-0,6}}";
    QTest::newRow("integer") << "Engine data" << false << "Number Of Engine Pistons [N/A] = -3";
    QTest::newRow("hidden jet float") << "Engine data" << true << "Engine Angular Moment = 7";
    QTest::newRow("hidden jet boolean") << "Engine data" << true << "isThrustvector = false";
    QTest::newRow("hidden jet table")
        << "Engine data" << true << "AB Thrust LookUp Table [lbf] = {{0,0,0},{0,0,0},{0,0,0}}";
    QTest::newRow("propeller gain") << "Control surfaces data" << false
                                    << "Constant Speed Propeller Gain [N/A] = 2";
    QTest::newRow("true") << "Control surfaces data" << false << "Has Spoiler ? = true";
    // A byte other than 0 or 1 still reads as true, and the dump adds the byte so that it can be
    // told from a plain 1.
    QTest::newRow("odd boolean byte") << "Gears mechanism data" << false << "Fixed Gears ? = true (byte 2)";
    QTest::newRow("table cell") << "Pitch Moment coefficients data" << false
                                << "cm0 = {{0,0,0},{0,0,0},{0,0,1e-07}}";
}

void TestSlmTool::dumpLines()
{
    QFETCH(QString, section);
    QFETCH(bool, hidden);
    QFETCH(QString, line);
    // Without this check each row would report its line as missing when the cause lies in the
    // earlier slot, or in that slot not having been run.
    if (m_propellerDump.isEmpty())
        QFAIL("the propeller dump did not parse (see dumpPropellerModel)");
    bool isHidden = false;
    // sectionOf() returns an empty name for a line it does not find, so a missing line and a line
    // in the wrong section both fail here.
    QCOMPARE(sectionOf(m_propellerDump, line, isHidden), section);
    QCOMPARE(isHidden, hidden);
}

void TestSlmTool::dumpExplain_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("members");

    CAircraftModel model;
    // The rows hold file names, so the files are written while the table is being filled, before
    // the first row runs.
    const QString newFile = writeModel("explain-new.slm", model);
    const QString cutFile = path("explain-cut.slm");
    QVERIFY(writeFile(cutFile, readFile(m_propellerFile).left(1000)));
    QTest::newRow("new model") << newFile << QStringList() << CAircraftModel::kMemberCount;
    QTest::newRow("propeller model") << m_propellerFile << QStringList() << CAircraftModel::kMemberCount;
    QTest::newRow("textconv") << m_propellerFile << QStringList { "--textconv" }
                              << CAircraftModel::kMemberCount;
    // With -1 the number of members is left open. The test then only asks that some, but not all,
    // members are shown.
    QTest::newRow("textconv, file cut short") << cutFile << QStringList { "--textconv" } << -1;
}

// Each member line follows its explanation as a comment at its own indent;
// without the comments the dump is the plain one, byte for byte.
void TestSlmTool::dumpExplain()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(int, members);

    // Built for a jet and a propeller type, so that the members either one hides have an
    // explanation to look up as well.
    QHash<QString, QString> explanationOf; // by label
    for (int engineType : { 1, 2 }) {
        CAircraftModel kind;
        kind.engineType.SetValue(engineType);
        for (int section = 1; section <= 12; ++section)
            for (const SectionRow& row : BuildSectionRows(ModelSection(section), kind, true))
                explanationOf.insert(QString::fromUtf8(row.label), QString::fromUtf8(row.explanation));
    }

    // The same command with and without --explain. Exit code, messages and, after the comments are
    // removed, the output must agree.
    const Run plain = run(QStringList { "dump" } + options + QStringList { file });
    const Run explained = run(QStringList { "dump", "--explain" } + options + QStringList { file });
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(explained.exitCode, 0);
    QCOMPARE(explained.err, plain.err);
    // The comments are found by "# ", so a plain dump that held a # would make the search below
    // ambiguous.
    QVERIFY(!plain.out.contains("#"));

    const QStringList lines = QString::fromUtf8(explained.out).split(QLatin1Char('\n'));
    QStringList withoutComments;
    int comments = 0;
    int memberLines = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The position of "# " doubles as the indent, and only blanks may stand before it: 2 for a
        // shown member, 4 for a hidden one.
        const qsizetype indent = line.indexOf(QLatin1String("# "));
        const bool isComment = indent >= 0 && line.left(indent).trimmed().isEmpty();
        if (!isComment) {
            // Member lines are indented and have a value. Section names, blank lines and the
            // closing sentence of a cut file fail one of the two tests and are not counted.
            memberLines += line.startsWith(QLatin1Char(' ')) && line.contains(QLatin1String(" = ")) ? 1 : 0;
            withoutComments.append(line);
            continue;
        }
        ++comments;
        QVERIFY2(i + 1 < lines.size(), "a comment ends the dump");
        const QString& member = lines[i + 1];
        QVERIFY2(member.contains(QLatin1String(" = ")), qPrintable(member));
        QCOMPARE(member.left(indent).trimmed(), QString()); // the member stands at the comment's indent
        // Together with the check above this fixes the column: before it there are only blanks,
        // and at it the label begins.
        QVERIFY2(member.at(indent) != QLatin1Char(' '), qPrintable(member));
        // For "  wingSpan [ft] = 30.5" the indent is 2 and " = " stands at 15, which leaves the 13
        // characters of "wingSpan [ft]".
        const QString label = member.mid(indent, member.indexOf(QLatin1String(" = ")) - indent);
        QVERIFY2(explanationOf.contains(label), qPrintable(label));
        QCOMPARE(line.mid(indent + 2), explanationOf.value(label));
    }
    QCOMPARE(withoutComments.join(QLatin1Char('\n')).toUtf8(), plain.out);
    // Each comment is known to stand above a member line. Equal counts add that no member line
    // lacks one.
    QCOMPARE(comments, memberLines);
    if (members > 0)
        QCOMPARE(comments, members);
    else
        QVERIFY(comments > 0 && comments < CAircraftModel::kMemberCount);
}

void TestSlmTool::dumpInUnits_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines"); // each a whole line of the dump
    // 100 ft are 30.48 m, and 1000 stored as pounds are 453.59237 kg. The centre of gravity is
    // stored in metres and cd0 has no unit, so both keep their numbers.
    QTest::newRow("SI") << QStringList { "--units", "si" }
                        << QStringList { "  wingSpan [m] = 30.48", "  Rudder Limit [rad] = 0.5",
                               "  xCG [m] = 2", "  weightEmpty [kg] = 453.59237",
                               "  cd0 = {{0.02,0,0},{0,0,0},{0,0,0}}" };
    // Only members stored in another unit change: 2 m become 6.56168 ft and 1000 pounds become
    // 31.08095 slug, while the span is in feet already. The angle follows --degrees, 0.5 rad being
    // 28.64789 degrees.
    QTest::newRow("imperial, degrees")
        << QStringList { "--units", "imperial", "--degrees" }
        << QStringList { "  wingSpan [ft] = 100", "  Rudder Limit [deg] = 28.64789", "  xCG [ft] = 6.56168",
               "  weightEmpty [slug] = 31.08095" };
    // Without --units only the angle is converted.
    QTest::newRow("degrees as stored")
        << QStringList { "--degrees" }
        << QStringList { "  wingSpan [ft] = 100", "  Rudder Limit [deg] = 28.64789" };
}

// Labels and numbers in the shown units; get and plain dump keep the stored ones.
void TestSlmTool::dumpInUnits()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    CAircraftModel model;
    model.wingSpan.SetValue(100);
    model.rudderLimit.SetValue(0.5f);
    model.xCG.SetValue(2);
    model.weightEmpty.SetValue(1000);
    model.cd0.SetCell(0, 0, 0.02f);
    const QString file = writeModel("units.slm", model);
    const Run r = run(QStringList { "dump" } + options + QStringList { file });
    QCOMPARE(r.exitCode, 0);
    const QStringList out = QString::fromUtf8(r.out).split(u'\n');
    // The expected lines include their indent and are looked up whole, so a line that merely
    // contains the text does not pass.
    for (const QString& line : lines)
        QVERIFY2(out.contains(line), qPrintable(line));
    // The same file without options still shows feet, so the units option changed only what was
    // printed.
    QVERIFY(run({ "dump", file }).out.contains("  wingSpan [ft] = 100\n"));
}

void TestSlmTool::dumpJson()
{
    const Run r = run({ "dump", "--json", m_propellerFile });
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    // A text that does not parse gives an empty object; the error is checked first, so that shows
    // as a parse error and not as missing keys.
    const QJsonObject object = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    CAircraftModel model;
    QStringList names;
    // The model itself supplies the expected names, so a new member has to appear in the JSON
    // without a change here.
    for (const auto& member : model.Members())
        names.append(member.name);
    QStringList keys = object.keys();
    // Both lists are sorted, so the comparison is about which names occur and not about their
    // order.
    names.sort();
    keys.sort();
    QCOMPARE(keys, names);

    QCOMPARE(object["wingSpan"], QJsonValue(30.5));
    // JSON has no number for an infinity or a NaN, so these are given as strings.
    QCOMPARE(object["maxG"], QJsonValue("inf"));
    QCOMPARE(object["minG"], QJsonValue("-inf"));
    QCOMPARE(object["xCG"], QJsonValue("nan"));
    QCOMPARE(object["engineType"], QJsonValue(3));
    QCOMPARE(object["numberOfEngines"], QJsonValue(2));
    QCOMPARE(object["numberOfEnginePistons"], QJsonValue(-3));
    QCOMPARE(object["hasSpoiler"], QJsonValue(true));
    // The byte stored is 2. JSON shows plain true, and this is why buildLimits() gets 1 back.
    QCOMPARE(object["fixedGears"], QJsonValue(true));
    QCOMPARE(object["isThrustvector"], QJsonValue(false));
    QCOMPARE(object["enginePositions"],
        QJsonValue(QJsonArray { QJsonArray { 1, 2, 3 }, QJsonArray { 4.5, -0.0, 6 } }));
    // Even a table of a single row is an array of rows, unlike in the text dump, which drops the
    // outer braces.
    QCOMPARE(object["fwdWheelPos"].toArray().size(), 1);
    QCOMPARE(object["cm0"].toArray().size(), 3);
    // Floats print in their own shortest text, not that of the widened double.
    QVERIFY(r.out.contains("\"wingMeanChord\": 0.1,"));
    QVERIFY(r.out.contains("\"Iy\": 1e-45,"));
}

// The row name carries the small seed, while the column holds a number made from seed and engine
// count: seed 1 with 2 engines gives 7921. No two rows fill the model from the same number.
void TestSlmTool::jsonRoundTrip_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<unsigned>("seed");
    for (int engines = 1; engines <= 6; ++engines)
        for (unsigned seed : { 1u, 2u, 3u })
            QTest::addRow("%d engines, seed %u", engines, seed)
                << engines << seed * 7919u + unsigned(engines);
}

void TestSlmTool::jsonRoundTrip()
{
    QFETCH(int, engines);
    QFETCH(unsigned, seed);
    CAircraftModel model;
    // The files must match byte for byte in the end, so the fill has to keep to values that JSON
    // can carry; buildLimits() shows two kinds it cannot.
    fixtures::FillArbitrary(model, seed, engines, fixtures::Bits::Textual);
    const QString original = writeModel("original.slm", model);

    const Run dumped = run({ "dump", "--json", original });
    QCOMPARE(dumped.exitCode, 0);
    QVERIFY(writeFile(path("model.json"), dumped.out));
    const QString rebuilt = path("rebuilt.slm");
    // All rows use this name. Without the removal a build that wrote nothing could pass on the
    // file of an earlier row.
    QFile::remove(rebuilt);
    const Run built = run({ "build", path("model.json"), rebuilt });
    QCOMPARE(built.exitCode, 0);
    QCOMPARE(built.err, QByteArray());
    // Compares the stored files, so a zero's sign or a last bit lost on the way through JSON is
    // noticed.
    QCOMPARE(readFile(rebuilt), readFile(original));
}

void TestSlmTool::buildFillsMissingMembersFromNewModel()
{
    // The position table has three rows because the same text sets three engines;
    // buildErrors_data() has rows where the two disagree and the build is refused.
    QVERIFY(writeFile(path("partial.json"),
        R"({"numberOfEngines": 3, "wingSpan": 12.5, "enginePositions": [[1, 2, 3], [4, 5, 6], [7, 8, 9]],
                          "fixedGears": true, "maxEngineRPM": 2400})"));
    const QString out = path("partial.slm");
    const Run r = run({ "build", path("partial.json"), out });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray());

    CAircraftModel expected;
    expected.numberOfEngines.SetValue(3);
    expected.enginePositions.Resize(3, 3);
    // Counts the cells up row by row as the JSON does: row 1, column 2 gives 1 + 2 + 3 = 6.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            expected.enginePositions.SetCell(column, row, float(1 + column + 3 * row));
    expected.wingSpan.SetValue(12.5f);
    expected.fixedGears.SetValue(1);
    expected.maxEngineRPM.SetValue(2400);
    const QByteArray bytes = readFile(out);
    // A model with one engine takes 1968 bytes. Two more engines add two rows of three floats, 24
    // bytes, which makes 1992.
    QCOMPARE(bytes.size(), 1992);
    QCOMPARE(bytes, modelBytes(expected));
}

// What text cannot carry: a boolean byte other than 0 and 1, and NaN bits.
void TestSlmTool::buildLimits()
{
    CAircraftModel model;
    model.fixedGears.SetValue(2);
    // A negative NaN with a payload. In JSON it is only "nan", so it comes back as 0x7fc00000,
    // with neither sign nor payload.
    model.wingSpan.SetValue(nanWithBits(0xffc00123u));
    const Run dumped = run({ "dump", "--json", writeModel("odd.slm", model) });
    QCOMPARE(dumped.exitCode, 0);
    QVERIFY(writeFile(path("odd.json"), dumped.out));
    const Run built = run({ "build", path("odd.json"), path("odd-rebuilt.slm") });
    QCOMPARE(built.exitCode, 0);

    CAircraftModel rebuilt;
    const QByteArray bytes = readFile(path("odd-rebuilt.slm"));
    fixtures::LoadModel(
        rebuilt, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // The stored 2 went out as true and comes back as 1.
    QCOMPARE(int(rebuilt.fixedGears.GetValue()), 1);
    QCOMPARE(std::bit_cast<std::uint32_t>(rebuilt.wingSpan.GetValue()), 0x7fc00000u);

    // The help text has to mention both losses shown above.
    const Run help = run({ "build", "--help" });
    QVERIFY(help.out.contains("0x7fc00000"));
    QVERIFY(help.out.contains("byte 0 or 1"));
}

// Each row is refused because of one member, and the key column holds the name that the message
// has to quote. The texts are otherwise valid JSON, so the refusal comes from the member rules and
// not from the syntax.
void TestSlmTool::buildErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("key");

    // Names are matched with their case, so wingspan is unknown although wingSpan stands beside
    // it.
    QTest::newRow("unknown key") << QByteArray(R"({"wingSpan": 1, "wingspan": 2})") << QByteArray("wingspan");
    QTest::newRow("float as text") << QByteArray(R"({"wingArea": "12"})") << QByteArray("wingArea");
    QTest::newRow("float as boolean") << QByteArray(R"({"maxG": true})") << QByteArray("maxG");
    QTest::newRow("float as null") << QByteArray(R"({"minG": null})") << QByteArray("minG");
    QTest::newRow("boolean as number") << QByteArray(R"({"fixedGears": 1})") << QByteArray("fixedGears");
    QTest::newRow("integer as fraction")
        << QByteArray(R"({"numberOfEnginePistons": 4.5})") << QByteArray("numberOfEnginePistons");
    // One more than the largest 32-bit signed integer, 2147483647.
    QTest::newRow("integer too large")
        << QByteArray(R"({"numberOfEnginePistons": 2147483648})") << QByteArray("numberOfEnginePistons");
    QTest::newRow("enumeration by name")
        << QByteArray(R"({"engineType": "Jet Engine"})") << QByteArray("engineType");
    // The choices run from 0 to 4, so 5 is the first number above them.
    QTest::newRow("engine type no choice") << QByteArray(R"({"engineType": 5})") << QByteArray("engineType");
    QTest::newRow("engine count no choice")
        << QByteArray(R"({"numberOfEngines": 0})") << QByteArray("numberOfEngines");
    QTest::newRow("table as number") << QByteArray(R"({"cd0": 1})") << QByteArray("cd0");
    QTest::newRow("table rows") << QByteArray(R"({"cm0": [[1, 2, 3], [4, 5, 6]]})") << QByteArray("cm0");
    QTest::newRow("table columns") << QByteArray(R"({"fwdWheelPos": [[1, 2]]})") << QByteArray("fwdWheelPos");
    QTest::newRow("table row not an array")
        << QByteArray(R"({"gearsSpringCoeff": [1, 2, 3]})") << QByteArray("gearsSpringCoeff");
    QTest::newRow("table cell") << QByteArray(R"({"cl0": [[1, 2, 3], [4, 5, 6], [7, 8, "x"]]})")
                                << QByteArray("cl0");
    // The text sets no engine count, so the single engine of a new model applies and two rows are
    // too many.
    QTest::newRow("positions for one engine")
        << QByteArray(R"({"enginePositions": [[1, 2, 3], [4, 5, 6]]})") << QByteArray("enginePositions");
    // The positions come before the count in the text. They can only be judged once both are
    // known, whatever the order of the keys.
    QTest::newRow("positions fewer than engines")
        << QByteArray(R"({"enginePositions": [[1, 2, 3]], "numberOfEngines": 2})")
        << QByteArray("enginePositions");
    // The largest float is about 3.4e38, so this would turn into infinity.
    QTest::newRow("float out of range") << QByteArray(R"({"Ixz": 1e39})") << QByteArray("Ixz");
    QTest::newRow("float too near zero") << QByteArray(R"({"Ixz": 1e-50})") << QByteArray("Ixz");
    // The smallest float above zero is about 1.4e-45, and anything under half of it would turn
    // into 0. A number that is not zero is refused rather than stored as one, in a table cell as
    // in a single member.
    QTest::newRow("cell too near zero")
        << QByteArray(R"({"cl0": [[1, 2, 3], [4, 5, 6], [7, 8, 1e-46]]})") << QByteArray("cl0");
    QTest::newRow("repeated key") << QByteArray(R"({"xCG": 1, "xCG": 2})") << QByteArray("xCG");
}

void TestSlmTool::buildErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, key);
    QVERIFY(writeFile(path("bad.json"), json));
    // Other slots use this name too, each for a file that must not appear, so a single build that
    // wrote it would make later checks fail as well.
    const QString out = path("never.slm");
    const Run r = run({ "build", path("bad.json"), out });
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    // The refusal has to be one line that ends with a newline, so that scripts can read messages
    // line by line.
    QVERIFY2(r.err.startsWith("slmtool: ") && r.err.endsWith('\n') && r.err.count('\n') == 1, r.err);
    // The key is looked for with its quotes, so a longer name that contains it does not count.
    QVERIFY2(r.err.contains('"' + key + '"'), r.err);
    QVERIFY(!QFile::exists(out));
}

// Repeats part, n times, joined by separator.
static QByteArray repeated(const QByteArray& part, int n, const QByteArray& separator = {})
{
    QByteArray text;
    // The cast comes first, so the product is worked out in qsizetype and not in int. One
    // separator too many is reserved, as n parts need only n - 1 of them.
    text.reserve(qsizetype(n) * (part.size() + separator.size()));
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += separator;
        text += part;
    }
    return text;
}

// Builds an object of n distinct keys: for 2 it is {"k0": 0, "k1": 0}. For 0 it is the empty
// object.
static QByteArray manyKeys(int n)
{
    QByteArray text = "{";
    for (int i = 0; i < n; ++i)
        text += (i > 0 ? ", \"k" : "\"k") + QByteArray::number(i) + "\": 0";
    return text + '}';
}

void TestSlmTool::buildHugeInput_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("message");

    const int n = 100000;
    // mid(1) drops the brace that manyKeys() starts with, so its keys go on in the object already
    // opened here. Of the 100000 unknown keys the message names the first.
    QTest::newRow("many unknown keys")
        << "{\"wingSpan\": 1, " + manyKeys(n).mid(1) << QByteArray("\"k0\": unknown key");
    QTest::newRow("many keys in a value")
        << "{\"wingSpan\": " + manyKeys(n) + "}" << QByteArray("\"wingSpan\": expected a number");
    QTest::newRow("many keys in a table")
        << "{\"cd0\": [" + manyKeys(n) + "]}" << QByteArray("\"cd0\": expected an array of rows of numbers");
    QTest::newRow("many repeated keys")
        << "{" + repeated("\"xCG\": 1", n, ", ") + "}" << QByteArray("\"xCG\": the key appears twice");
    // n / 10 is 10000, the number of rows the message has to give.
    QTest::newRow("many rows") << "{\"cd0\": [" + repeated("[1, 2, 3]", n / 10, ", ") + "]}"
                               << QByteArray("got 10000 rows");
    QTest::newRow("objects in an array") << "[" + repeated(manyKeys(10), n / 10, ", ") + "]"
                                         << QByteArray("expected an object of member values by name");
    QTest::newRow("deep arrays in a table") << "{\"cd0\": " + repeated("[", n) + repeated("]", n) + "}"
                                            << QByteArray("\"cd0\": nested too deeply");
    QTest::newRow("deep arrays") << repeated("[", n) + repeated("]", n) << QByteArray("nested too deeply");
    // One MiB in a single value; the message may quote only its beginning.
    const QByteArray huge(1 << 20, 'a');
    // A quoted text is cut after 40 bytes and an ellipsis marks the cut.
    const QByteArray cut = repeated("a", 40) + "\u2026";
    QTest::newRow("huge value") << "{\"wingSpan\": \"" + huge + "\"}"
                                << "got \"" + cut + '"';
    QTest::newRow("huge key") << "{\"" + huge + "\": 1}" << '"' + cut + "\": unknown key";
    QTest::newRow("huge value in a table") << "{\"cd0\": [[1, 2, 3], [4, 5, \"" + huge + "\"], [7, 8, 9]]}"
                                           << "got \"" + cut + '"';
    // The leading 1 counts towards the 40, which leaves 39 zeros.
    QTest::newRow("huge number") << "{\"wingSpan\": 1" + QByteArray(1 << 20, '0') + "}"
                                 << "'1" + repeated("0", 39) + "\u2026'";
    // The text breaks off inside the string, so the parser quotes the raw input. Its opening quote
    // is one of the 40 bytes and 39 letters follow.
    QTest::newRow("huge unfinished value")
        << "{\"wingSpan\": \"" + huge << "'\"" + repeated("a", 39) + "\u2026'";
    // The letter takes two bytes in UTF-8, so the limit of 40 bytes holds 20 of them, and the cut
    // falls between two characters.
    QTest::newRow("multibyte characters cut whole") << "{\"wingSpan\": \"" + repeated("\u00e9", 1000) + "\"}"
                                                    << "got \"" + repeated("\u00e9", 20) + "\u2026\"";
    // The outermost wingSpan is already wrong, being an object, so this is what gets reported and
    // not the depth.
    QTest::newRow("deep objects") << repeated("{\"wingSpan\": ", n) + "1" + repeated("}", n)
                                  << QByteArray("\"wingSpan\": expected a number");
}

// However large the input, build refuses it with one short line.
void TestSlmTool::buildHugeInput()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, message);
    QVERIFY(writeFile(path("huge.json"), json));
    const QString out = path("never.slm");
    const Run r = run({ "build", path("huge.json"), out });
    QCOMPARE(r.exitCode, 2);
    // The limit of 300 bytes shows that the input is not echoed. If it is exceeded, the test
    // prints just the first 300 bytes itself.
    QVERIFY2(r.err.count('\n') == 1 && r.err.size() < 300, r.err.left(300));
    QVERIFY2(r.err.contains(message), r.err);
    QVERIFY(!QFile::exists(out));
}

void TestSlmTool::failedBuildKeepsOutput_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad value") << QByteArray(R"({"engineType": 9})") << "engineType";
    QTest::newRow("bad syntax") << QByteArray("{\"wingSpan\": 1,") << "parse error";
    // An empty text marks the row whose input file is never written.
    QTest::newRow("missing input") << QByteArray() << "cannot open";
}

void TestSlmTool::failedBuildKeepsOutput()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    // A folder for this row alone, so that the listing at the end shows anything the build left in
    // it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath("kept.slm");
    const QByteArray original = "an existing file, not even a model";
    QVERIFY(writeFile(out, original));
    // The JSON lies in m_dir, outside the folder, so that kept.slm is the only name expected
    // there.
    const QString input = json.isEmpty() ? folder.filePath("missing.json") : path("input.json");
    if (!json.isEmpty())
        QVERIFY(writeFile(input, json));

    const Run r = run({ "build", input, out });
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message.toUtf8()), r.err);
    // The old content has to survive each kind of failure: a value refused, a text that does not
    // parse and an input that cannot be opened.
    QCOMPARE(readFile(out), original);
    // Hidden entries are listed too, since a temporary file may have a name that starts with a
    // dot.
    const QStringList left
        = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList { "kept.slm" });
}

void TestSlmTool::buildReplacesOutputKeepingMode()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = folder.filePath("model.slm");
    QVERIFY(writeFile(out, "old"));
    // Gives the old file mode 0640, which the replaced file has to have as well.
    QVERIFY(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(writeFile(folder.filePath("in.json"), R"({"wingSpan": 2})"));

    const Run r = run({ "build", folder.filePath("in.json"), out });
    QCOMPARE(r.exitCode, 0);
    CAircraftModel expected;
    expected.wingSpan.SetValue(2);
    QCOMPARE(readFile(out), modelBytes(expected));
    // Qt reports the owner's rights twice, as Owner and as User bits. The mask drops the Owner
    // bits, and the rest is compared with user, group and others.
    QCOMPARE(QFile::permissions(out) & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);

    // A target that cannot be replaced fails and leaves no temporary file.
    QVERIFY(QDir(folder.path()).mkdir("folder.slm"));
    const Run blocked = run({ "build", folder.filePath("in.json"), folder.filePath("folder.slm") });
    QCOMPARE(blocked.exitCode, 2);
    QVERIFY2(blocked.err.startsWith("slmtool: "), blocked.err);
    const QStringList left
        = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The refused build added nothing: the folder holds the input, the model written before and
    // the directory that was in the way.
    QCOMPARE(left, (QStringList { "folder.slm", "in.json", "model.slm" }));
}

// The kind names what prepareOutput() sets up, so the strings have to match there. Rows that fail
// leave the written column empty, and rows that succeed leave the message empty.
void TestSlmTool::buildOutputKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written"); // where the model ends up, relative to the folder
    QTest::addColumn<QString>("message");

    QTest::newRow("regular file") << "file" << 0 << "out.slm"
                                  << "";
    QTest::newRow("new file") << "new" << 0 << "out.slm"
                              << "";
    QTest::newRow("symlink to a file") << "link" << 0 << "real/target.slm"
                                       << "";
    QTest::newRow("chain of symlinks") << "chain" << 0 << "real/target.slm"
                                       << "";
    QTest::newRow("symlink into another folder") << "absolute link" << 0 << "real/target.slm"
                                                 << "";
    QTest::newRow("dangling symlink") << "dangling" << 0 << "real/new.slm"
                                      << "";
    // The link itself exists, but the folder it points into does not, so no file can be made at
    // its end.
    QTest::newRow("dangling into a missing folder") << "dangling, no folder" << 2 << ""
                                                    << "whose folder does not exist";
    QTest::newRow("new file in a missing folder") << "no folder" << 2 << ""
                                                  << "does not exist";
    // Replacing the file under one name would leave the other name with the old content, so the
    // build refuses.
    QTest::newRow("file with a second name") << "hard link" << 2 << ""
                                             << "it has 2 hard links";
    // Opening a FIFO to write waits for a reader, so the tool has to recognise it beforehand and
    // not simply open it.
    QTest::newRow("FIFO") << "fifo" << 2 << ""
                          << "is a FIFO, not a regular file";
    QTest::newRow("symlink to a FIFO") << "link to fifo" << 2 << ""
                                       << "which is a FIFO, not a regular file";
    QTest::newRow("directory") << "directory" << 2 << ""
                               << "is a directory, not a regular file";
    QTest::newRow("device") << "device" << 2 << ""
                            << "is a character device, not a regular file";
    // The message points to --force, which forceReplacesReadOnlyFile() then uses.
    QTest::newRow("read-only file") << "read-only" << 2 << ""
                                    << "it is not writable; --force replaces it all the same";
    QTest::newRow("symlink to a read-only file") << "link to read-only" << 2 << ""
                                                 << "it is not writable";
    // Mode 0464 gives the owner no write bit but the group one, and this is enough for the file
    // not to count as read-only.
    QTest::newRow("file with only a group write bit") << "group-writable" << 0 << "out.slm"
                                                      << "";
}

// Returns the path to give build, after setting up what it names.
static QString prepareOutput(const QString& kind, const QString& folder)
{
    // The system calls below need the name as bytes, while the Qt calls take the string.
    const QByteArray base = QFile::encodeName(folder);
    QDir(folder).mkdir("real");
    // The folder real and its file are made for each kind, even where the output has nothing to do
    // with them, so folderState() would also show a write to the wrong place.
    writeFile(folder + "/real/target.slm", "old target");
    const QString out = folder + "/out.slm";
    const QByteArray outName = QFile::encodeName(out);
    if (kind == "file")
        writeFile(out, "old file");
    else if (kind == "hard link") {
        // The second name lies in the other folder, so a listing of the output's own folder would
        // not reveal it; only the file's link count does.
        writeFile(out, "old file");
        ::link(outName.constData(), (base + "/real/second name.slm").constData());
    } else if (kind == "link")
        QFile::link("real/target.slm", out);
    else if (kind == "chain") {
        // The output points to middle.slm, which points to the target. Both links hold relative
        // names, which count from the folder the link is in and not from the working directory.
        QFile::link("real/target.slm", folder + "/middle.slm");
        QFile::link("middle.slm", out);
    } else if (kind == "absolute link")
        QFile::link(folder + "/real/target.slm", out);
    else if (kind == "dangling")
        QFile::link("real/new.slm", out);
    else if (kind == "dangling, no folder")
        QFile::link("missing/new.slm", out);
    else if (kind == "no folder")
        return folder + "/missing/out.slm";
    else if (kind == "standard output")
        return "-";
    else if (kind == "fifo")
        ::mkfifo(outName.constData(), 0644);
    else if (kind == "link to fifo") {
        ::mkfifo((base + "/real/fifo").constData(), 0644);
        // The link leads to a FIFO, so the tool has to look at what the name finally reaches.
        QFile::link("real/fifo", out);
    } else if (kind == "directory")
        QDir(folder).mkdir("out.slm");
    else if (kind == "device")
        ::mknod(outName.constData(), S_IFCHR | 0644, makedev(1, 3));
    else if (kind == "read-only") {
        writeFile(out, "old file");
        ::chmod(outName.constData(), 0444);
    } else if (kind == "link to read-only") {
        ::chmod((base + "/real/target.slm").constData(), 0444);
        QFile::link("real/target.slm", out);
    } else if (kind == "group-writable") {
        writeFile(out, "old file");
        ::chmod(outName.constData(), 0464);
    }
    // A kind without a branch, such as "new", arrives here with nothing made, so the path does not
    // exist yet.
    return out;
}

// What a folder holds: each entry by name with its kind, and a file's bytes
// or a link's target.
static QStringList folderState(const QString& folder)
{
    QStringList state;
    // System adds the entries Qt otherwise leaves out, such as FIFOs, devices and links that lead
    // nowhere, and Subdirectories takes in the folder real.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QFileInfo info(entry);
        QString line = entry.mid(folder.size() + 1) + ": ";
        struct stat status;
        ::lstat(QFile::encodeName(entry).constData(), &status);
        // The status comes from lstat, so a link is described as a link and not as the file it
        // leads to. The test for it comes first, and the link's content is never read.
        if (S_ISLNK(status.st_mode))
            line += "link to " + info.symLinkTarget();
        else if (S_ISREG(status.st_mode))
            line += "file " + QString::fromLatin1(readFile(entry).toHex());
        else
            line += "mode " + QString::number(status.st_mode & S_IFMT, 8);
        state.append(line);
    }
    // The iterator promises no order, so the lines are sorted before two states are compared.
    state.sort();
    return state;
}

void TestSlmTool::buildOutputKinds()
{
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, written);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString out = prepareOutput(kind, folder.path());
    if (kind == "device") {
        // prepareOutput() does not check whether mknod worked. Without the right to create devices
        // there is no node here, and the row is skipped.
        struct stat status;
        if (::lstat(QFile::encodeName(out).constData(), &status) != 0 || !S_ISCHR(status.st_mode))
            QSKIP("a device node can only be made with root's rights to create devices");
    }
    // Taken once the output is prepared and before the tool runs, so any difference later is the
    // tool's doing.
    const QStringList before = folderState(folder.path());
    // The input lies in m_dir, so it does not show up in the state of the folder.
    QVERIFY(writeFile(path("out.json"), R"({"wingSpan": 3})"));

    const Run r = run({ "build", path("out.json"), out }, {}, folder.path());
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode != 0) {
        QCOMPARE(r.err.count('\n'), 1);
        // The message names the path as it was given, even when the trouble lies behind a link.
        QVERIFY2(r.err.startsWith("slmtool: " + QFile::encodeName(out) + ": "), r.err);
        QVERIFY2(r.err.contains(message.toUtf8()), r.err);
        QCOMPARE(folderState(folder.path()), before);
        return;
    }
    QCOMPARE(r.err, QByteArray());
    CAircraftModel expected;
    expected.wingSpan.SetValue(3);
    if (written == "-") {
        QCOMPARE(r.out, modelBytes(expected));
        QCOMPARE(folderState(folder.path()), before);
        return;
    }
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(readFile(folder.filePath(written)), modelBytes(expected));
    // Only the written file changed: a link stays a link, nothing is left over.
    QStringList after = folderState(folder.path());
    // The expected state is the old one with the written file's line exchanged. For a file that
    // did not exist there is no line to remove, and the new one is simply added.
    QStringList expectedState = before;
    expectedState.removeIf([&](const QString& line) { return line.startsWith(written + ": "); });
    expectedState.append(written + ": file " + QString::fromLatin1(modelBytes(expected).toHex()));
    expectedState.sort();
    QCOMPARE(after, expectedState);
}

void TestSlmTool::forceReplacesReadOnlyFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1: the file
    // %j stands for the JSON file; the test puts in the real path, as it does for %1.
    QTest::newRow("build") << QStringList { "build", "--force", "%j", "%1" };
    QTest::newRow("set") << QStringList { "set", "--force", "%1", "wingSpan=3" };
}

// The user who says so replaces a read-only file; it stays read-only.
void TestSlmTool::forceReplacesReadOnlyFile()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("locked.slm");
    CAircraftModel model;
    QVERIFY(writeFile(file, modelBytes(model)));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
    QVERIFY(writeFile(folder.filePath("in.json"), R"({"wingSpan": 3})"));
    arguments.replaceInStrings("%1", file).replaceInStrings("%j", folder.filePath("in.json"));

    // The same command without --force has to be refused first, so the later success is due to the
    // option alone. The case is not skipped for root, whom the system would let write to the file
    // anyway.
    QStringList refusedArguments = arguments;
    refusedArguments.removeAll("--force");
    const Run refused = run(refusedArguments);
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(QString::fromUtf8(refused.err),
        "slmtool: " + file + ": it is not writable; --force replaces it all the same\n");
    QCOMPARE(readFile(file), modelBytes(model));

    const Run r = run(arguments);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    model.wingSpan.SetValue(3);
    QCOMPARE(readFile(file), modelBytes(model));
    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
    // The mask keeps all permission bits, including set-user-id, set-group-id and sticky. The new
    // file must be as read-only as the old one.
    QCOMPARE(status.st_mode & 07777, mode_t(0444));
    // Neither the refused run nor the forced one may leave another file in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ "in.json", "locked.slm" }));
}

void TestSlmTool::descriptorOutputs_data()
{
    QTest::addColumn<QString>("command"); // %1 slmtool, %2 the JSON, %3 the folder
    QTest::addColumn<QByteArray>("after"); // what the log holds after the model

    // Each of these rows first puts a line into the log. A tool that opened the output anew and
    // cut it to nothing would lose that line.
    const QString start = "echo old > %3/log && ";
    QTest::newRow("/dev/stdout appended") << start + "%1 build %2 /dev/stdout >> %3/log" << QByteArray();
    QTest::newRow("/dev/stderr appended") << start + "%1 build %2 /dev/stderr 2>> %3/log" << QByteArray();
    // Descriptor 3 is opened by the shell and handed to the tool, which has to find it by its
    // /dev/fd name.
    QTest::newRow("/dev/fd/3 appended") << start + "%1 build %2 /dev/fd/3 3>> %3/log" << QByteArray();
    QTest::newRow("/proc/self/fd/1 appended")
        << start + "%1 build %2 /proc/self/fd/1 >> %3/log" << QByteArray();
    // The link is removed again in the same command, so the folder listing at the end is the same
    // for each row.
    QTest::newRow("symlink to /dev/stdout")
        << start + "ln -s /dev/stdout %3/out.slm && %1 build %2 %3/out.slm >> %3/log && rm %3/out.slm"
        << QByteArray();
    QTest::newRow("through a pipe") << start + "%1 build %2 /dev/stdout | cat >> %3/log" << QByteArray();
    // All commands in the braces share one open file and its position. The model has to go where
    // that position stands and move it on, or the trailer would land in the wrong place.
    QTest::newRow("in a brace group")
        << "{ echo old; %1 build %2 /dev/stdout; echo trailer; } > %3/log" << QByteArray("trailer\n");
    // The output of set goes to /dev/null and must not reach the log, which gets only what build
    // writes.
    QTest::newRow("set to /dev/stdout")
        << start + "%1 set - wingSpan=3 < %3/model.slm > /dev/null && %1 build %2 /dev/stdout >> %3/log"
        << QByteArray();
}

// An output that names an open descriptor is written where the descriptor
// stands, as - is: what the shell opened keeps what it held.
void TestSlmTool::descriptorOutputs()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, after);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath("in.json"), R"({"wingSpan": 3})"));
    CAircraftModel model;
    QVERIFY(writeFile(folder.filePath("model.slm"), modelBytes(model)));

    // set -e matters for the row with the brace group: without it the shell would go on to the
    // trailer after a failed build and end with 0.
    const MeasuredRun r = runMeasured("set -e; "
            + QString(command)
                  .replace("%1", SLMTOOL_PATH)
                  .replace("%2", folder.filePath("in.json"))
                  .replace("%3", folder.path()),
        folder.filePath("err"));
    QCOMPARE(r.exitCode, 0);
    // In the row with 2>> the tool's messages go into the log, where the comparison of its content
    // would find them.
    if (!command.contains("2>>"))
        QCOMPARE(r.err, QByteArray());
    model.wingSpan.SetValue(3);
    // In each row the log holds the old line, the model's bytes and whatever the row expects after
    // them, with nothing lost or moved.
    QCOMPARE(readFile(folder.filePath("log")), "old\n" + modelBytes(model) + after);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ "err", "in.json", "log", "model.slm" }));
}

// Root's set leaves the file its owner's, with its group, mode and user
// attributes; a file with a second name is refused, both names unchanged.
void TestSlmTool::setKeepsWhatTheFileIs()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath("owned.slm");
    const QByteArray name = QFile::encodeName(file);
    CAircraftModel model;
    QVERIFY(writeFile(file, modelBytes(model)));
    // Mode 0600 is stricter than the usual default, so a new file that was made without copying
    // the mode would show.
    QCOMPARE(::chmod(name.constData(), 0600), 0);
    const QByteArray note = "tunnel run 14";
    // Not each filesystem takes user attributes. Where it fails, the attribute check is left out
    // and the test reports a skip at the end.
    const bool bAttributes
        = ::setxattr(name.constData(), "user.note", note.constData(), std::size_t(note.size()), 0) == 0;
    const bool bRoot = ::geteuid() == 0;
    // nobody:nogroup, as a file handed to a service account would be.
    const uid_t owner = bRoot ? 65534 : ::geteuid();
    const gid_t group = bRoot ? 65534 : ::getegid();
    // Without root's rights this sets the ids the process has anyway, which the system allows, so
    // the call has to succeed in both cases.
    QCOMPARE(::chown(name.constData(), owner, group), 0);

    const Run r = run({ "set", file, "wingSpan=3" });
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    model.wingSpan.SetValue(3);
    QCOMPARE(readFile(file), modelBytes(model));
    struct stat status
    {
    };
    QCOMPARE(::stat(name.constData(), &status), 0);
    QCOMPARE(status.st_uid, owner);
    QCOMPARE(status.st_gid, group);
    // Owner, group and mode are all read after set has replaced the content, so a fresh file with
    // the writer's own ids would be noticed.
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
    if (bAttributes) {
        char value[64] = {};
        // A missing attribute gives -1, which becomes an empty array and fails the comparison.
        const ssize_t size = ::getxattr(name.constData(), "user.note", value, sizeof value);
        QCOMPARE(QByteArray(value, size > 0 ? int(size) : 0), note);
    }

    const QString other = folder.filePath("other name.slm");
    // From here on the file has two names, so the same command that worked above must now be
    // refused.
    QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
    const Run linked = run({ "set", file, "wingSpan=4" });
    QCOMPARE(linked.exitCode, 2);
    QVERIFY2(linked.err.contains("it has 2 hard links"), linked.err);
    QCOMPARE(readFile(file), modelBytes(model));
    QCOMPARE(readFile(other), modelBytes(model));

    // The skips come last, so everything that could be tested has been tested before the slot
    // reports what it could not.
    if (!bAttributes)
        QSKIP("the temporary folder's filesystem takes no user extended attributes");
    if (!bRoot)
        QSKIP("without root's rights a file cannot be given to another owner, so only the writer's own is "
              "kept");
}

void TestSlmTool::signalDuringSetLeavesNoTemporaryFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// Round after round, set is signalled the moment its temporary file appears,
// while it is still writing it. It exits with 128 and the signal's number,
// leaving the old file whole and nothing beside it.
void TestSlmTool::signalDuringSetLeavesNoTemporaryFile()
{
    QFETCH(int, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Encoded before any fork, so each child only has to pass the bytes on.
    const QByteArray file = QFile::encodeName(folder.filePath("m.slm"));
    CAircraftModel model;
    QVERIFY(writeFile(folder.filePath("m.slm"), modelBytes(model)));
    // Non-blocking, so that the loop which drains the events ends when there are none left.
    // Close-on-exec keeps the watch out of the tool.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    // Reports only names that are created in the folder. Moving a finished file over m.slm counts
    // as a move and raises no such event, so an event means that the temporary file has appeared.
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_CREATE) >= 0);

    const int rounds = 30;
    int stoppedInWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each round assigns a number no earlier round used, so the file's content tells whether
        // this round replaced it.
        const QByteArray assignment = "wingSpan=" + QByteArray::number(round + 1);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::execl(SLMTOOL_PATH, "slmtool", "set", file.constData(), assignment.constData(),
                static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        pid_t done = 0;
        bool bSignalled = false;
        QElapsedTimer timer;
        timer.start();
        // Asks without waiting whether the tool has ended, so the folder can be watched in the
        // meantime. After 30 seconds the round is given up.
        while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && timer.elapsed() < 30000) {
            pollfd ready { watch, POLLIN, 0 };
            // Waits at most 5 ms for an event, so the end of the tool is noticed even if no file
            // appears. Once the signal is sent, only that end is of interest.
            if (bSignalled || ::poll(&ready, 1, 5) <= 0)
                continue;
            // The buffer receives inotify_event records and needs their alignment. Their content
            // is not looked at: nothing else creates files here during a round.
            alignas(inotify_event) char events[4096];
            if (::read(watch, events, sizeof events) > 0 && !bSignalled) {
                ::kill(child, signal);
                bSignalled = true;
            }
        }
        // The time ran out. The child is killed and waited for, so that it does not live on after
        // the failed test.
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            QFAIL("set did not finish");
        }
        // Events left from this round would trigger the signal at once in the next one, before its
        // temporary file exists.
        char drain[4096];
        while (::read(watch, drain, sizeof drain) > 0) { }
        QVERIFY2(bSignalled, "set wrote no temporary file");
        // Slowed down, the signal may also come after the rename: the new file
        // is in place, and the handler or, once it is gone, the signal ends set.
        const bool bHandled = WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal;
        // Three ends are allowed: the handler's exit code, a normal success and death by the
        // signal itself. SIGTERM, for example, is number 15 on Linux, so the handler gives 143.
        QVERIFY2(bHandled || (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                || (WIFSIGNALED(status) && WTERMSIG(status) == signal),
            qPrintable(QString("round %1: status %2").arg(round).arg(status)));
        // However the round ended, the model must be the only file left in the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { "m.slm" });
        const QByteArray now = readFile(folder.filePath("m.slm"));
        // The model follows what the file should hold. Its old bytes are kept, then the new value
        // is tried; a file that matches neither is a mixture and fails.
        const QByteArray old = modelBytes(model);
        const float oldSpan = model.wingSpan.GetValue();
        model.wingSpan.SetValue(float(round + 1));
        const bool bReplaced = now == modelBytes(model);
        QVERIFY2(bReplaced || now == old, qPrintable(QString("round %1").arg(round)));
        // The file was not replaced, so the model goes back to the old value and is the right
        // reference for the next round.
        if (!bReplaced)
            model.wingSpan.SetValue(oldSpan);
        // Counts the rounds that show what is wanted: the handler ended the tool and the old file
        // was still in place. At least one is needed, or the test would have proved nothing.
        stoppedInWrite += bHandled && !bReplaced ? 1 : 0;
    }
    qInfo("%d of %d rounds stopped set while it wrote", stoppedInWrite, rounds);
    // The signal comes as the temporary file appears, long before the write ends.
    QVERIFY2(stoppedInWrite > 0, "no round stopped set while it wrote");
}

// Each change is made to the second of two equal models that diffLines() sets up with wingSpan 1,
// fixedGears 1 and a NaN of bits 0x7fc00001 in maxG. The left-hand values in the expected lines
// come from there.
void TestSlmTool::diffLines_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("lines");
    // The same differences from diff --json, one member or cell a line.
    QTest::addColumn<QStringList>("json");

    QTest::newRow("equal") << Change([](CAircraftModel&) {}) << QStringList() << QStringList();
    QTest::newRow("float") << Change([](CAircraftModel& m) { m.wingSpan.SetValue(2.5f); })
                           << QStringList { "Geometric data: wingSpan [ft]: 1 -> 2.5" }
                           << QStringList { R"j("wingSpan": [1.0, 2.5])j" };
    // As numbers 0 and -0 are equal, yet the files differ, so diff has to report them.
    QTest::newRow("negative zero differs") << Change([](CAircraftModel& m) { m.wingArea.SetValue(-0.0f); })
                                           << QStringList { "Geometric data: wingArea [ft^2]: 0 -> -0" }
                                           << QStringList { R"j("wingArea": [0.0, -0.0])j" };
    QTest::newRow("same NaN is equal")
        << Change([](CAircraftModel& m) { m.maxG.SetValue(nanWithBits(0x7fc00001u)); }) << QStringList()
        << QStringList();
    // Both sides would print as nan, so the bits are added to show the difference.
    QTest::newRow("NaN payloads differ")
        << Change([](CAircraftModel& m) { m.maxG.SetValue(nanWithBits(0x7fc00002u)); })
        << QStringList { "Performance data: maxG [g]: nan(0x7fc00001) -> nan(0x7fc00002)" }
        << QStringList { R"j("maxG": ["nan(0x7fc00001)", "nan(0x7fc00002)"])j" };
    // A NaN against a number is plain enough, so its bits are left out.
    QTest::newRow("NaN against a number") << Change([](CAircraftModel& m) { m.maxG.SetValue(4.0f); })
                                          << QStringList { "Performance data: maxG [g]: nan -> 4" }
                                          << QStringList { R"j("maxG": ["nan", 4.0])j" };
    QTest::newRow("boolean byte") << Change([](CAircraftModel& m) {
        // Both bytes mean true, so the JSON form gives the bytes 1 and 2 instead of two equal
        // booleans.
        m.fixedGears.SetValue(2);
    }) << QStringList { "Gears mechanism data: Fixed Gears ?: true -> true (byte 2)" }
                                  << QStringList { R"j("fixedGears": [1, 2])j" };
    QTest::newRow("boolean") << Change([](CAircraftModel& m) { m.fixedGears.SetValue(0); })
                             << QStringList { "Gears mechanism data: Fixed Gears ?: true -> false" }
                             << QStringList { R"j("fixedGears": [true, false])j" };
    QTest::newRow("hidden member") << Change([](CAircraftModel& m) { m.propellerRadius.SetValue(3); })
                                   << QStringList { "Geometric data: Propeller Radius [ft]: 0 -> 3" }
                                   << QStringList { R"j("propellerRadius": [0.0, 3.0])j" };
    // SetCell takes the column first, so this is column 1 of row 2. The JSON key puts the row
    // first, as the nested arrays do: cnr[2][1].
    QTest::newRow("table cell") << Change([](CAircraftModel& m) { m.cnr.SetCell(1, 2, 0.25f); })
                                << QStringList { "Yaw Moment coefficients data: cnr: "
                                                 "{{0,0,0},{0,0,0},{0,0,0}} -> {{0,0,0},{0,0,0},{0,0.25,0}}" }
                                << QStringList { R"j("cnr[2][1]": [0.0, 0.25])j" };
    QTest::newRow("engine count and positions")
        << Change([](CAircraftModel& m) {
               m.numberOfEngines.SetValue(2);
               // The second row exists only in the changed model, so the JSON form has null on the
               // left for each of its cells, even those that are 0.
               m.enginePositions.Resize(3, 2);
               m.enginePositions.SetCell(0, 1, 5);
           })
        << QStringList { "Engine data: Number of Engines: Single Engine (1) -> Twin Engine (2)",
               "Engine data: Engine Positions [m]: {0,0,0} -> {{0,0,0},{5,0,0}}" }
        << QStringList { R"j("numberOfEngines": [1, 2])j", R"j("enginePositions[1][0]": [null, 5.0])j",
               R"j("enginePositions[1][1]": [null, 0.0])j", R"j("enginePositions[1][2]": [null, 0.0])j" };
    QTest::newRow("engine type and a member in section order")
        << Change([](CAircraftModel& m) {
               // cmq is changed before the engine type but reported after it: the order is that of
               // the sections, not of the changes.
               m.cmq.SetCell(0, 0, 1);
               m.engineType.SetValue(2);
           })
        << QStringList { "Engine data: Engine Type: No Engine (0) -> Prop Engine (2)",
               "Pitch Moment coefficients data: cmq: {{0,0,0},{0,0,0},{0,0,0}} -> {{1,0,0},{0,0,0},{0,0,0}}" }
        << QStringList { R"j("engineType": [0, 2])j", R"j("cmq[0][0]": [0.0, 1.0])j" };
}

void TestSlmTool::diffLines()
{
    QFETCH(Change, change);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, json);
    CAircraftModel a;
    a.wingSpan.SetValue(1);
    a.maxG.SetValue(nanWithBits(0x7fc00001u));
    a.fixedGears.SetValue(1);
    CAircraftModel b;
    b.wingSpan.SetValue(1);
    b.maxG.SetValue(nanWithBits(0x7fc00001u));
    b.fixedGears.SetValue(1);
    // Only b is changed. Whatever both models share must not show up in the output.
    change(b);
    const QString pathA = writeModel("a.slm", a);
    const QString pathB = writeModel("b.slm", b);
    const Run r = run({ "diff", pathA, pathB });
    QCOMPARE(r.err, QByteArray());
    // Exit code 0 means no difference and 1 means some; 2 is kept for errors.
    QCOMPARE(r.exitCode, lines.isEmpty() ? 0 : 1);
    const QString expected = lines.isEmpty() ? QString() : lines.join('\n') + '\n';
    QCOMPARE(QString::fromUtf8(r.out), expected);

    const Run j = run({ "diff", "--json", pathA, pathB });
    QCOMPARE(j.err, QByteArray());
    QCOMPARE(j.exitCode, r.exitCode);
    // Entries are joined by a comma and a newline with two spaces of indent. Without any, the
    // expected text is just the two braces, each on its own line.
    const QString members = json.isEmpty() ? QString() : "  " + json.join(",\n  ") + '\n';
    QCOMPARE(QString::fromUtf8(j.out), "{\n" + members + "}\n");
}

void TestSlmTool::loadErrors_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("size"); // -1: no such file, -2: a folder
    QTest::addColumn<QString>("message");

    // For diff the letter says which of the two files is the bad one; loadErrors() takes the
    // command apart again.
    for (const QString command : { "dump", "dump --json", "diff A", "diff B" }) {
        QTest::addRow("%s: missing", qPrintable(command))
            << command << -1 << "cannot open: No such file or directory";
        QTest::addRow("%s: folder", qPrintable(command)) << command << -2 << "cannot read: Is a directory";
        // Files cut at different places read differently, even within one member.
        QTest::addRow("%s: empty", qPrintable(command))
            << command << 0
            << "the file is 0 bytes long, and wingSpan is the first member it does not hold in full";
        // A length of 1 is written as "1 byte", in the singular.
        QTest::addRow("%s: one byte", qPrintable(command))
            << command << 1
            << "the file is 1 byte long, and wingSpan is the first member it does not hold in full";
        QTest::addRow("%s: three bytes", qPrintable(command))
            << command << 3
            << "the file is 3 bytes long, and wingSpan is the "
               "first member it does not hold in full";
        // The cut falls within a table of a model with one engine. The message names the whole
        // table and not the cell.
        QTest::addRow("%s: inside a table", qPrintable(command))
            << command << 1002
            << "the file is 1002 bytes long, and cyp is the first member it does not hold in full";
        // All but the last byte of the 1968 are there, and the file is still refused.
        QTest::addRow("%s: one byte short", qPrintable(command))
            << command << 1967
            << "the file is 1967 bytes long, and cnElevators is the first member it does not hold in full";
    }
}

void TestSlmTool::loadErrors()
{
    QFETCH(QString, command);
    QFETCH(int, size);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString bad = folder.filePath("bad.slm");
    if (size == -2)
        QVERIFY(QDir(folder.path()).mkdir("bad.slm"));
    CAircraftModel model;
    const QString good = writeModel("good.slm", model);
    // With -1 nothing is made, so the name leads nowhere; with -2 it is the folder made above.
    if (size >= 0)
        QVERIFY(writeFile(bad, modelBytes(model).left(size)));

    QStringList arguments = command.split(' ');
    // Puts the bad file first or second as the command's last word asks. The message must name it
    // in either place, though the other file is good.
    if (arguments.first() == "diff")
        arguments
            = arguments.last() == "A" ? QStringList { "diff", bad, good } : QStringList { "diff", good, bad };
    else
        arguments.append(bad);
    const Run r = run(arguments);
    QCOMPARE(r.exitCode, 2);
    // Nothing may be printed, not even for diff with a good first file: the output is either whole
    // or absent.
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(QString::fromUtf8(r.err), "slmtool: " + bad + ": " + message + '\n');
}

void TestSlmTool::textconv_data()
{
    QTest::addColumn<int>("size"); // -1: the whole file
    QTest::addColumn<QString>("member"); // the member the file ends in

    QTest::newRow("whole file") << -1 << "";
    QTest::newRow("empty") << 0 << "wingSpan";
    // The file starts with floats of 4 bytes, so wingMeanChord takes bytes 4 to 7. Lengths 6 and 7
    // both end within it, and wingSpan is complete.
    QTest::newRow("inside a member") << 6 << "wingMeanChord";
    QTest::newRow("one byte further in") << 7 << "wingMeanChord";
    // Each row of engine positions takes 12 bytes. This file has two, so length 1002 ends 12 bytes
    // earlier in the member list than in the one-engine model of loadErrors(), in cyBeta and not
    // in cyp.
    QTest::newRow("after the engine positions") << 1002 << "cyBeta";
    QTest::newRow("one byte short") << 1967 << "cnElevators";
}

// As git's textconv, a file that ends early shows what it holds and where it
// ends, and is no error; a plain dump of it still is.
void TestSlmTool::textconv()
{
    QFETCH(int, size);
    QFETCH(QString, member);
    const QByteArray whole = readFile(m_propellerFile);
    QVERIFY(writeFile(path("cut.slm"), size < 0 ? whole : whole.left(size)));
    // The dump of the whole file is the reference, both for the uncut case and for the single
    // lines of a cut one.
    const Run full = run({ "dump", m_propellerFile });
    QCOMPARE(full.exitCode, 0);

    const Run r = run({ "dump", "--textconv", path("cut.slm") });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    if (size < 0) {
        QCOMPARE(r.out, full.out);
        return;
    }
    QStringList lines = QString::fromUtf8(r.out).split('\n');
    // The text ends with a newline, so the last element is empty. The sentence about the cut is
    // the one before it, and with both taken off only dump lines remain.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.takeLast(),
        QString("The model is incomplete: the file is %1 bytes long, and %2 is the first member it does not "
                "hold in full; no member from there on is shown.")
            .arg(size)
            .arg(member));
    // Every member before the one cut short is shown as the whole file shows it, and no other.
    CAircraftModel model;
    // A cut removes members in the order of the file, while the dump groups them by section. The
    // number expected is therefore counted in file order, up to the member that was cut.
    int before = 0;
    for (const auto& m : model.MembersInFileOrder()) {
        if (member == QLatin1String(m.name))
            break;
        ++before;
    }
    const QStringList fullLines = QString::fromUtf8(full.out).split('\n');
    int members = 0;
    for (const QString& line : lines) {
        // A line may be missing but must not differ: each one has to stand in the full dump with
        // the same value.
        QVERIFY2(line.isEmpty() || fullLines.contains(line), qPrintable(line));
        members += line.contains(" = ") ? 1 : 0;
    }
    // With all lines known to be genuine, the right number of them means that no complete member
    // was left out.
    QCOMPARE(members, before);

    // The same cut file without --textconv stays an error and prints nothing.
    const Run plain = run({ "dump", path("cut.slm") });
    QCOMPARE(plain.exitCode, 2);
    QCOMPARE(plain.out, QByteArray());
}

void TestSlmTool::warnings_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("line");

    // The engine type is stored at offset 120 as a 32-bit integer with its low byte first. The
    // length is given because the text contains zero bytes and would otherwise end at the first
    // one.
    QTest::newRow("engine type no choice")
        << 120 << QByteArray("\x09\0\0\0", 4)
        << "the stored engineType 9 is no choice; it reads as No Engine (0)"
        << "Engine Type = No Engine (0)";
    // The engine count follows 4 bytes later. A 7 is no choice, and the dump goes on with a single
    // engine.
    QTest::newRow("engine count no choice")
        << 124 << QByteArray("\x07\0\0\0", 4) << "the stored numberOfEngines 7 is no choice"
        << "Number of Engines = Single Engine (1)";
    // 1968 is the length of a new model's file, so the patch is added at its end and replaces
    // nothing.
    QTest::newRow("bytes after the end")
        << 1968 << QByteArray("xyz") << "3 bytes after the last member are ignored"
        << "Engine Positions [m] = {0,0,0}";
}

// What the editor reads silently is read the same way, and said.
void TestSlmTool::warnings()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, patch);
    QFETCH(QString, warning);
    QFETCH(QString, line);
    CAircraftModel model;
    QByteArray bytes = modelBytes(model);
    bytes.replace(offset, patch.size(), patch);
    QVERIFY(writeFile(path("odd.slm"), bytes));
    const Run r = run({ "dump", path("odd.slm") });
    // Reading went on with a substitute, so this is a warning and not a failure.
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.startsWith("slmtool: warning: " + path("odd.slm").toUtf8() + ": "), r.err);
    QVERIFY2(r.err.contains(warning.toUtf8()), r.err);
    QCOMPARE(r.err.count('\n'), 1);
    // The newlines on both sides make sure that the whole line matches and not just its beginning.
    QVERIFY(r.out.contains("\n  " + line.toUtf8() + '\n'));
}

// Each row gives the same command twice, once with "-" and once with files. The words in capitals
// are placeholders that standardStreams() fills in.
void TestSlmTool::standardStreams_data()
{
    QTest::addColumn<QStringList>("withStream"); // IN: the input file, OUT: a file to write
    QTest::addColumn<QStringList>("withFiles");
    QTest::addColumn<QString>("input"); // what the standard input gets: "model" or "json"

    QTest::newRow("dump") << QStringList { "dump", "-" } << QStringList { "dump", "IN" } << "model";
    QTest::newRow("dump --json") << QStringList { "dump", "--json", "-" }
                                 << QStringList { "dump", "--json", "IN" } << "model";
    QTest::newRow("diff, first") << QStringList { "diff", "-", "NEW" } << QStringList { "diff", "IN", "NEW" }
                                 << "model";
    QTest::newRow("diff, second") << QStringList { "diff", "NEW", "-" } << QStringList { "diff", "NEW", "IN" }
                                  << "model";
    QTest::newRow("build from the standard input")
        << QStringList { "build", "-", "OUT" } << QStringList { "build", "IN", "OUT" } << "json";
    QTest::newRow("build to the standard output")
        << QStringList { "build", "IN", "-" } << QStringList { "build", "IN", "OUT" } << "json";
    QTest::newRow("build from and to the streams")
        << QStringList { "build", "-", "-" } << QStringList { "build", "IN", "OUT" } << "json";
}

void TestSlmTool::diffReadsTheStandardInputOnce()
{
    // The standard input holds a good model, so the only reason to refuse is that it is asked for
    // twice.
    const Run r = run({ "diff", "-", "-" }, readFile(m_propellerFile));
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err, QByteArray("slmtool: only one of the two models can come from the standard input\n"));
}

// "-" reads the standard input or writes the standard output, and gives
// what the same files would.
void TestSlmTool::standardStreams()
{
    QFETCH(QStringList, withStream);
    QFETCH(QStringList, withFiles);
    QFETCH(QString, input);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray bytes
        = input == "model" ? readFile(m_propellerFile) : R"({"wingSpan": 4, "hasSpoiler": true})";
    const QString in = folder.filePath(input == "model" ? "in.slm" : "in.json");
    QVERIFY(writeFile(in, bytes));
    CAircraftModel fresh;
    const QString newFile = writeModel("new.slm", fresh);
    // The patterns cover a whole argument, so only the placeholder itself is exchanged. The output
    // name is passed in, so that the two runs do not write to the same file.
    auto resolve = [&](QStringList arguments, const QString& out) {
        arguments.replaceInStrings(QRegularExpression("^IN$"), in);
        arguments.replaceInStrings(QRegularExpression("^NEW$"), newFile);
        arguments.replaceInStrings(QRegularExpression("^OUT$"), out);
        return arguments;
    };

    const Run expected = run(resolve(withFiles, folder.filePath("files.slm")));
    // The standard input is supplied in each row, also where the command reads a file and writes
    // to the stream.
    const Run actual = run(resolve(withStream, folder.filePath("stream.slm")), bytes);
    QCOMPARE(actual.exitCode, expected.exitCode);
    QCOMPARE(actual.err, expected.err);
    // Only a build that ends in "-" writes the model to the standard output. Its bytes are
    // compared with the file from the other run, and no file may be made.
    if (withStream.last() == "-" && withStream.first() == "build") {
        QCOMPARE(actual.out, readFile(folder.filePath("files.slm")));
        QVERIFY(!QFile::exists(folder.filePath("stream.slm")));
    } else {
        QCOMPARE(actual.out, expected.out);
        QCOMPARE(readFile(folder.filePath("stream.slm")), readFile(folder.filePath("files.slm")));
    }
    // Two runs that both gave nothing would agree as well, so the reference has to have printed or
    // written something.
    QVERIFY(!expected.out.isEmpty() || QFile::exists(folder.filePath("files.slm")));

    // A bad standard input is named as such.
    if (withStream.contains("-") && withStream.first() == "dump") {
        // Ten bytes are not a whole model. The message has to say "standard input" and not "-".
        const Run bad = run(resolve(withStream, {}), bytes.left(10));
        QCOMPARE(bad.exitCode, 2);
        QVERIFY2(bad.err.startsWith("slmtool: standard input: the file is "), bad.err);
    }
}

void TestSlmTool::endlessInput_data()
{
    QTest::addColumn<QString>("command"); // %1: the tool, %2: a valid model, %3: the folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // truncate lengthens the file to 1 GiB in all, model included. Of 1073741824 bytes 1968 are
    // the model, which leaves 1073739856.
    QTest::newRow("model and 1 GiB in the file") << "truncate -s 1G %3/long.slm && %1 dump %3/long.slm" << 0
                                                 << "1073739856 bytes after the last member are ignored";
    // A pipe has no length to ask for, so the message can only say that there is more, without a
    // number.
    QTest::newRow("model and 1 GiB through a pipe")
        << "{ cat %2; head -c 1G /dev/zero; } | %1 dump /dev/stdin" << 0
        << "more bytes follow the last member; they are ignored";
    // The device gives zero bytes without end. The tool must stop after a model's worth and not
    // wait for an end that never comes.
    QTest::newRow("endless device") << "%1 dump /dev/zero" << 0 << "more bytes follow the last member";
    // The limit goes by the length of the file, though the JSON at its start is short and
    // complete.
    QTest::newRow("JSON of 1 GiB in the file")
        << "truncate -s 1G %3/long.json && %1 build %3/long.json %3/never.slm" << 2
        << "larger than 64 MiB, the limit for this input";
    QTest::newRow("endless JSON") << "%1 build /dev/zero %3/never.slm" << 2 << "larger than 64 MiB";
    // Just below the limit, values the parse would make by the million keep nothing.
    QTest::newRow("63 MB of empty arrays") << "{ printf '['; yes '[],' 2>/dev/null | tr -d '\\n' 2>/dev/null "
                                              "| head -c 63000000; printf '[]]'; } > %3/arrays.json && "
                                              "%1 build %3/arrays.json %3/never.slm"
                                           << 2 << "expected an object of member values by name, got array";
    // 63000000 bytes are under the limit of 64 MiB, and at 3 bytes each they make 21 million empty
    // strings, so only careful parsing keeps the memory low.
    QTest::newRow("63 MB of empty strings in a table")
        << "{ printf '{\"cd0\": [['; yes '\"\",' 2>/dev/null | tr -d '\\n' 2>/dev/null | head -c 63000000; "
           "printf '\"\"]]}'; } > "
           "%3/strings.json && %1 build %3/strings.json %3/never.slm"
        << 2 << "\"cd0\": expected 3 rows of 3 numbers, got 1 row";
}

// However long the input, the tool holds only what it can use.
void TestSlmTool::endlessInput()
{
    QFETCH(QString, command);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    CAircraftModel model;
    const QByteArray bytes = modelBytes(model);
    // The byte count expected in the row with the 1 GiB file depends on this length.
    QCOMPARE(bytes.size(), 1968);
    QVERIFY(writeFile(folder.filePath("long.slm"), bytes));
    QVERIFY(writeFile(folder.filePath("long.json"), R"({"wingSpan": 1})"));
    QVERIFY(writeFile(folder.filePath("model.slm"), bytes));

    const MeasuredRun r = runMeasured(QString(command)
                                          .replace("%1", SLMTOOL_PATH)
                                          .replace("%2", folder.filePath("model.slm"))
                                          .replace("%3", folder.path()),
        folder.filePath("err"));
    // A long model is read with a warning and a long JSON is refused, so the code differs between
    // the rows.
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message.toUtf8()), r.err);
    QVERIFY2(r.err.count('\n') <= 2, r.err);
    // The JSON limit of 64 MiB is read whole, and a sanitizer build needs more than twice that.
    QVERIFY2(r.peakKiB < 400 * 1024, qPrintable(QString::number(r.peakKiB) + " KiB"));
    // Only the JSON rows name this file, and they are all refused, so it must never appear.
    QVERIFY(!QFile::exists(folder.filePath("never.slm")));
}

// Running out of memory is reported naming the file, as any other failure.
void TestSlmTool::outOfMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer ends the process on a failed new instead of throwing bad_alloc; "
          "tst_slmformat checks the message in-process");
#endif
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString json = folder.filePath("big.json");
    // 60 MiB is below the JSON limit of 64 MiB, so the size check lets the text through and memory
    // has to run out later.
    QVERIFY(writeFile(json, "{\"wingSpan\": \"" + QByteArray(60 << 20, 'a') + "\"}"));
    // Limits the address space of the tool to 200 million bytes, enough to start but not to parse
    // the text above.
    const QString limit = "prlimit --as=200000000";
    const MeasuredRun r
        = runMeasured(limit + " " + SLMTOOL_PATH + " build " + json + " " + folder.filePath("never.slm"),
            folder.filePath("err"));
    QCOMPARE(r.exitCode, 2);
    // The whole output is compared: one line that names the input file, with nothing from the
    // runtime besides.
    QCOMPARE(QString::fromUtf8(r.err), "slmtool: " + json + ": out of memory\n");
    QVERIFY(!QFile::exists(folder.filePath("never.slm")));
}

// The files named here do not exist. The arguments must be refused before any of them is opened,
// or the message would be about a missing file.
void TestSlmTool::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList { "show", "x.slm" };
    QTest::newRow("unknown option") << QStringList { "dump", "--yaml", "x.slm" };
    QTest::newRow("dump without a file") << QStringList { "dump" };
    QTest::newRow("dump two files") << QStringList { "dump", "a.slm", "b.slm" };
    // Each of the two options is fine alone; only the combination is refused.
    QTest::newRow("dump json for textconv") << QStringList { "dump", "--json", "--textconv", "a.slm" };
    QTest::newRow("dump json explained") << QStringList { "dump", "--json", "--explain", "a.slm" };
    QTest::newRow("build without output") << QStringList { "build", "a.json" };
    QTest::newRow("diff one file") << QStringList { "diff", "a.slm" };
    QTest::newRow("diff three files") << QStringList { "diff", "a.slm", "b.slm", "c.slm" };
    QTest::newRow("two commands") << QStringList { "dump", "a.slm", "diff", "a.slm", "b.slm" };
}

void TestSlmTool::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run r = run(arguments);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.startsWith("slmtool: ") && r.err.count('\n') == 1, r.err);
    // The single line has to point to the help instead of printing it.
    QVERIFY2(r.err.contains("--help"), r.err);
}

void TestSlmTool::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::newRow("tool") << QStringList { "--help" } << "Usage: slmtool [OPTIONS] SUBCOMMAND";
    QTest::newRow("dump") << QStringList { "dump", "--help" } << "Usage: slmtool dump [OPTIONS] FILE";
    QTest::newRow("build") << QStringList { "build", "--help" } << "Usage: slmtool build [OPTIONS] JSON OUT";
    QTest::newRow("diff") << QStringList { "diff", "--help" } << "Usage: slmtool diff [OPTIONS] A B";
    // The version is joined to the name by the compiler, so SKYLOOM_VERSION has to be a string
    // literal.
    QTest::newRow("version") << QStringList { "--version" } << "slmtool " SKYLOOM_VERSION "\n";
    QTest::newRow("check") << QStringList { "check", "--help" } << "Usage: slmtool check [OPTIONS] FILE...";
}

void TestSlmTool::help()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    const Run r = run(arguments);
    QCOMPARE(r.exitCode, 0);
    // Help that was asked for goes to the standard output and is a success, unlike the refusals in
    // badArguments().
    QCOMPARE(r.err, QByteArray());
    QVERIFY2(r.out.contains(usage.toUtf8()), r.out);
}

namespace {

// The files the check cases read, written into the test's folder.
void writeCheckModels(const QString& folder)
{
    // Writes a new model with one change. With an engine type of 0 or more it also patches that
    // number into the stored bytes; -1 leaves them alone.
    const auto write = [&](const char* name, const Change& change, qsizetype engineTypeStored = -1) {
        CAircraftModel model;
        change(model);
        QByteArray bytes = modelBytes(model);
        if (engineTypeStored >= 0) {
            // The engine type's place: every member before it in the file, stored.
            CAircraftModel fresh;
            // Stores the members in front of the engine type into a buffer whose length is then
            // the offset wanted. This way it stays right if members are added before it.
            std::vector<std::uint8_t> before;
            CArchive ar(before);
            for (const auto& member : fresh.MembersInFileOrder()) {
                // The member is recognised by its address, so the test does not depend on a name.
                if (member.value == &fresh.engineType)
                    break;
                member.value->Serialize(ar);
            }
            // Only the low byte is changed. The three above it are zero because a new model has
            // type 0, so the stored number becomes exactly the one given.
            bytes[qsizetype(before.size())] = char(engineTypeStored);
        }
        if (!writeFile(folder + '/' + name, bytes))
            qFatal("cannot write %s", name);
    };
    write("clean.slm", [](CAircraftModel&) {});
    // minG lies above maxG, with the trim factor between them. The checks expect one finding for
    // the pair and none for the trim factor.
    write("g.slm", [](CAircraftModel& m) {
        m.minG.SetValue(3);
        m.maxG.SetValue(2);
        m.trimGFactor.SetValue(2.5f);
    });
    write(
        "cell.slm", [](CAircraftModel& m) { m.cm0.SetCell(1, 2, std::numeric_limits<float>::quiet_NaN()); });
    write(
        "type.slm", [](CAircraftModel&) {}, 9);
    // The stall speed is above the take-off speed but below the landing speed, so with the
    // negative weight there are two findings and not three.
    write("two.slm", [](CAircraftModel& m) {
        m.weightEmpty.SetValue(-1);
        m.stallSpeed.SetValue(50);
        m.minimumTakeOffSpeed.SetValue(45);
        m.landingSpeed.SetValue(55);
    });
    CAircraftModel model;
    // A file that ends early cannot be checked at all, which gives exit code 2 instead of a
    // finding.
    if (!writeFile(folder + "/short.slm", modelBytes(model).left(100)))
        qFatal("cannot write short.slm");
}

} // namespace

void TestSlmTool::check_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("errLines");
    // Has to come first: the row for the standard input reads cell.slm while the table is filled.
    writeCheckModels(m_dir.path());

    const QString g = "g.slm: minG: minG 3 is not below maxG 2";
    // Text messages count rows and columns from 1, so column 1 of row 2 in the model is row 3,
    // column 2 here.
    const QString cell = "cell.slm: cm0: cm0 row 3, column 2 is nan, not a finite number";
    QTest::newRow("clean") << QStringList { "check", "clean.slm" } << QByteArray() << 0 << QStringList()
                           << QStringList();
    QTest::newRow("warning") << QStringList { "check", "g.slm" } << QByteArray() << 1 << QStringList { g }
                             << QStringList();
    QTest::newRow("NaN cell") << QStringList { "check", "cell.slm" } << QByteArray() << 1
                              << QStringList { cell } << QStringList();
    // Reading says how it reads the value; the check says it is an error.
    QTest::newRow("stored engine type")
        << QStringList { "check", "type.slm" } << QByteArray() << 1
        << QStringList { "type.slm: engineType: the stored engineType 9 is none of its choices 0, 1, 2, 3, "
                         "4; "
                         "it reads as No Engine (0)" }
        << QStringList { "slmtool: warning: type.slm: the stored engineType 9 is no choice; it reads as No "
                         "Engine (0)" };
    // The files are reported in the order of the command line, and the clean one between them adds
    // no line.
    QTest::newRow("files in order")
        << QStringList { "check", "two.slm", "clean.slm", "g.slm" } << QByteArray() << 1
        << QStringList { "two.slm: stallSpeed: stallSpeed 50 is above minimumTakeOffSpeed 45",
               "two.slm: weightEmpty: weightEmpty -1 is negative", g }
        << QStringList();
    // The content is that of cell.slm, so the finding is the same except for the name in front.
    QTest::newRow("standard input") << QStringList { "check", "-" } << readFile(m_dir.filePath("cell.slm"))
                                    << 1
                                    << QStringList { QString(cell).replace("cell.slm", "standard input") }
                                    << QStringList();
    // A file that cannot be read is reported and the others still checked.
    QTest::newRow("missing file among others")
        << QStringList { "check", "g.slm", "missing.slm", "cell.slm" } << QByteArray() << 2
        << QStringList { g, cell }
        << QStringList { "slmtool: missing.slm: cannot open: No such file or directory" };
    QTest::newRow("short file") << QStringList { "check", "short.slm", "clean.slm" } << QByteArray() << 2
                                << QStringList()
                                << QStringList {
                                       "slmtool: short.slm: the file is 100 bytes long, and wingEfficiency "
                                       "is the first member it does not hold in full"
                                   };
    QTest::newRow("no file") << QStringList { "check" } << QByteArray() << 2 << QStringList()
                             << QStringList { "slmtool: FILE is required (see slmtool --help)" };
}

void TestSlmTool::check()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, errLines);
    // Runs in the test's folder, so the names are given without a path and appear that way in the
    // messages.
    const Run r = run(arguments, input, m_dir.path());
    QCOMPARE(r.exitCode, exitCode);
    // With no lines expected the output must be empty, without even a newline.
    QCOMPARE(QString::fromUtf8(r.out), lines.isEmpty() ? QString() : lines.join('\n') + '\n');
    QCOMPARE(QString::fromUtf8(r.err), errLines.isEmpty() ? QString() : errLines.join('\n') + '\n');
}

void TestSlmTool::checkJson()
{
    // Written again here, so that this slot also works when it is run without check().
    writeCheckModels(m_dir.path());
    const Run clean = run({ "check", "--json", "clean.slm" }, {}, m_dir.path());
    QCOMPARE(clean.exitCode, 0);
    // No findings give an empty array, so a reader gets valid JSON in each case.
    QCOMPARE(clean.out, QByteArray("[]\n"));

    const Run r = run({ "check", "--json", "cell.slm", "type.slm", "g.slm" }, {}, m_dir.path());
    QCOMPARE(r.exitCode, 1);
    QJsonParseError error;
    const QJsonArray findings = QJsonDocument::fromJson(r.out, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // One finding for each file, in the order of the command line; the indices below rely on it.
    QCOMPARE(findings.size(), 3);

    const QJsonObject cell = findings[0].toObject();
    QCOMPARE(cell["file"], QJsonValue("cell.slm"));
    QCOMPARE(cell["member"], QJsonValue("cm0"));
    QCOMPARE(cell["severity"], QJsonValue("error"));
    QCOMPARE(cell["rule"], QJsonValue("finite"));
    // Indices into the table as dump --json gives it: rows of columns, from 0.
    QCOMPARE(cell["row"], QJsonValue(2));
    QCOMPARE(cell["column"], QJsonValue(1));
    QCOMPARE(cell["message"], QJsonValue("cm0 row 3, column 2 is nan, not a finite number"));

    const QJsonObject type = findings[1].toObject();
    QCOMPARE(type["member"], QJsonValue("engineType"));
    QCOMPARE(type["severity"], QJsonValue("error"));
    // Row and column are given only for a table cell, so they are absent and not null for a single
    // member.
    QVERIFY(!type.contains("row") && !type.contains("column"));

    const QJsonObject g = findings[2].toObject();
    QCOMPARE(g["file"], QJsonValue("g.slm"));
    QCOMPARE(g["severity"], QJsonValue("warning"));
    QCOMPARE(g["message"], QJsonValue("minG 3 is not below maxG 2"));
}

void TestSlmTool::checkOddNamesAndNumbers_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("text") << false;
    QTest::newRow("json") << true;
}

// A name of any bytes and a percentage of any size give messages of valid
// UTF-8, and neither costs the other files their findings.
void TestSlmTool::checkOddNamesAndNumbers()
{
    QFETCH(bool, json);
    writeCheckModels(m_dir.path());
    CAircraftModel model;
    model.aspectRatio.SetValue(1);
    model.wingSpan.SetValue(1);
    // 1 squared over 1e38 is 1e-38. The aspect ratio of 1 is 1e38 times that, a difference of
    // 1e+40 percent, which the message has to print in short form.
    model.wingArea.SetValue(1e38f);
    // No valid UTF-8 contains the byte 0xff, and 0xc3 would need a following byte that the bracket
    // is not. Both have to be shown as escapes.
    const QByteArray oddName = QFile::encodeName(m_dir.path()) + "/odd\xff\xc3(.slm";
    const QByteArray bytes = modelBytes(model);
    // Opened by its bytes, since a QString could not carry this name unchanged.
    const int fd = ::open(oddName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
    QCOMPARE(::close(fd), 0);
    // QDir cannot name it to remove it.
    const auto removeOdd = qScopeGuard([&oddName] { ::unlink(oddName.constData()); });

    // The shell passes the names' bytes as they are, which QProcess would not.
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    // The tool's path becomes $0 and the option $1. $1 stands without quotes, so the shell drops
    // it when it is empty instead of passing an empty argument. The octal escapes 377, 303 and 376
    // are the bytes ff, c3 and fe.
    process.start("/bin/sh",
        { "-c", R"sh(exec "$0" check $1 "$(printf 'odd\377\303(.slm')" "$(printf 'gone\376.slm')" g.slm)sh",
            SLMTOOL_PATH, json ? "--json" : "" });
    QVERIFY(process.waitForFinished(60000));
    // One of the files does not exist, so the code is 2 although the other two were checked.
    QCOMPARE(process.exitCode(), 2);
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    // Bytes that are not valid UTF-8 would be replaced on the way through QString and come back
    // changed.
    QVERIFY2(QString::fromUtf8(out).toUtf8() == out, out);
    QCOMPARE(QString::fromUtf8(err), "slmtool: gone\\xFE.slm: cannot open: No such file or directory\n");

    const QString oddShown = "odd\\xFF\\xC3(.slm";
    // The same message is expected in the text and in the JSON form, where the escaped file name
    // has a field of its own.
    const QString aspect = "aspectRatio 1 differs from wingSpan\u00b2/wingArea = 1e-38 by 1e+40%";
    if (!json) {
        QCOMPARE(QString::fromUtf8(out),
            oddShown + ": aspectRatio: " + aspect + "\ng.slm: minG: minG 3 is not below maxG 2\n");
        return;
    }
    QJsonParseError error;
    const QJsonArray findings = QJsonDocument::fromJson(out, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The missing file gives no entry in the array; it is reported only on the standard error.
    QCOMPARE(findings.size(), 2);
    QCOMPARE(findings[0].toObject()["file"], QJsonValue(oddShown));
    QCOMPARE(findings[0].toObject()["message"], QJsonValue(aspect));
    QCOMPARE(findings[1].toObject()["file"], QJsonValue("g.slm"));
}

// Supplies a QCoreApplication but none of the graphical parts, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSlmTool)
#include "tst_slmtool.moc"
