// What the program meets where it starts: no display, a PDF target that is
// no regular file, and file names that are bytes but no UTF-8.

#include "aircraftmodel.h"
#include "commandids.h"
#include "commandline.h"
#include "editorsession.h"
#include "filename.h"
#include "mainframe.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "recentfilelist.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "storedvalue.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A folder's entries as the system names them, in bytes.
QList<QByteArray> Entries(const QByteArray& folder)
{
    // A folder that cannot be opened gives an empty list, the same as an empty folder.
    QList<QByteArray> names;
    if (DIR* pDir = ::opendir(folder.constData())) {
        while (const dirent* pEntry = ::readdir(pDir)) {
            // This copies the bytes: the next readdir may overwrite the entry that d_name lies in.
            const QByteArray name(pEntry->d_name);
            // Left out so that cleanup(), which removes whatever is listed here, does not try the
            // folder itself or its parent.
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(pDir);
    }
    // readdir promises no order. Sorted by bytes, the list can be compared with a literal one,
    // such as "caf\xe9.slm" before "r\xe9sum\xe9.pdf".
    std::sort(names.begin(), names.end());
    return names;
}

// Works on the path's bytes through system calls, so a name that is no UTF-8 needs no detour
// through QString. A file that cannot be opened gives an empty array, which a caller cannot tell
// from an empty file.
QByteArray ContentsOf(const QByteArray& path)
{
    QByteArray bytes;
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one and hang the test.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    // Zero at the end and -1 on an error both end the loop, so after a read error the bytes read
    // so far are returned.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, and a slot ending in _data fills the
// table for the slot it is named after. Some tests call a function directly, some run the built
// program as a child through Run(), and some drive the editor inside this process through
// m_session. All the files they make lie in the session's folder, and cleanup() empties it.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hasDisplay_data();
    void hasDisplay();
    void noDisplaySaysSoAndExits_data();
    void noDisplaySaysSoAndExits();
    void qtOptionsNeedNoDisplayForVersion();
    void exportPdfTargets_data();
    void exportPdfTargets();
    void commandLineOptions_data();
    void commandLineOptions();
    void oddInputsOnEveryRoad_data();
    void oddInputsOnEveryRoad();
    void fileNameBytes_data();
    void fileNameBytes();
    void nonUtf8NameOpensShowsAndSavesBack();
    void nonUtf8NamesFromTheCommandLine();

private:
    // Joined as bytes: going through QString with a name such as "caf\xe9.slm" could change it,
    // and the test would then make or look for another file.
    QByteArray Path(const QByteArray& name) const
    {
        return QFile::encodeName(m_session.Folder()) + '/' + name;
    }
    // Tests that open the model later compare with the default of 12.5, and with 40 once they have
    // edited it, so changing the default means changing those checks.
    bool MakeModel(const QByteArray& name, float fWingSpan = 12.5f);
    // The process returned stays owned by m_processes. The pointer is good until cleanup() clears
    // that list, so a test neither deletes it nor keeps it for the next row.
    QProcess* Run(const QStringList& arguments, const QProcessEnvironment& environment);
    QProcessEnvironment Environment() const;

    // One session object serves every row: init() prepares it and cleanup() stops it. Only the
    // tests that open documents call Start() on it.
    driver::CEditorSession m_session;
    // Handed to the children as XDG_RUNTIME_DIR. The path must exist for as long as they run, so
    // it is replaced only in init(), after cleanup() has ended the last of them.
    std::unique_ptr<QTemporaryDir> m_pRuntimeDir;
    // Held by pointer because a QProcess can be neither copied nor moved, and so that the
    // addresses Run() has handed out survive the vector's growth.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// A failed check here keeps Qt Test from running the row, so the tests may rely on both folders
// being there.
void TestStartup::init()
{
    QVERIFY(m_session.Prepare());
    // A new folder for every row: a skyloom.socket left by an earlier child would otherwise
    // satisfy the wait in noDisplaySaysSoAndExits() at once.
    m_pRuntimeDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pRuntimeDir->isValid());
}

// A failed QVERIFY or QCOMPARE returns from the test at once, and this still runs. That is why
// tests leave children running and files lying about instead of tidying up at their own end.
void TestStartup::cleanup()
{
    // The editor first: no file it has open goes from under it.
    m_session.Exit();
    for (const auto& pProcess : m_processes) {
        // Does nothing to a child that has already ended. One still running, as after the rows
        // with bRuns set, gets no chance to refuse, and the wait reaps it before its files are
        // removed.
        pProcess->kill();
        pProcess->waitForFinished(10000);
    }
    m_processes.clear();
    // Qt cannot name what is no UTF-8, so it could not remove it with the folder.
    for (const QByteArray& name : Entries(QFile::encodeName(m_session.Folder()))) {
        // unlink takes files, FIFOs, device nodes and links, and of a link only the link itself.
        // It fails on a folder, which rmdir then removes; rmdir needs it empty, as the folders
        // made by these tests are.
        if (::unlink(Path(name).constData()) != 0)
            ::rmdir(Path(name).constData());
    }
    // The check makes the row fail if the session has anything to report when it stops, even if
    // the test itself passed.
    QVERIFY(m_session.Stop().empty());
}

bool TestStartup::MakeModel(const QByteArray& name, float fWingSpan)
{
    CAircraftModel model;
    model.wingSpan.SetValue(fWingSpan);
    return fixtures::WriteModelFile(Path(name).toStdString(), model);
}

QProcessEnvironment TestStartup::Environment() const
{
    // Starts from the real environment so the child still finds its libraries, then drops the
    // variables that could give it a display or a platform. The tests thus run alike on a desktop
    // and under a runner that sets QT_QPA_PLATFORM=offscreen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(pszName));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pRuntimeDir->path());
    return environment;
}

QProcess* TestStartup::Run(const QStringList& arguments, const QProcessEnvironment& environment)
{
    // Does not wait for the program to start. If it cannot be started, the caller finds out when
    // waitForFinished() fails or the state is NotRunning.
    auto pProcess = std::make_unique<QProcess>();
    pProcess->setProcessEnvironment(environment);
    // Lets the arguments name files as "a.slm" or "out.pdf", relative to the folder MakeModel()
    // writes to.
    pProcess->setWorkingDirectory(m_session.Folder());
    pProcess->start(QStringLiteral(SKYLOOM_PATH), arguments);
    m_processes.push_back(std::move(pProcess));
    return m_processes.back().get();
}

void TestStartup::hasDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<bool>("bDisplay");

    QTest::newRow("nothing") << QStringList {} << QStringList {} << false;
    // With no platform named, either display variable is enough by itself.
    QTest::newRow("X11") << QStringList {} << QStringList { "DISPLAY=:0" } << true;
    QTest::newRow("Wayland") << QStringList {} << QStringList { "WAYLAND_DISPLAY=wayland-1" } << true;
    QTest::newRow("offscreen") << QStringList {} << QStringList { "QT_QPA_PLATFORM=offscreen" } << true;
    // What follows the colon are options for the platform plugin and must not be taken as part of
    // its name.
    QTest::newRow("offscreen with options")
        << QStringList {} << QStringList { "QT_QPA_PLATFORM=offscreen:fontengine=freetype" } << true;
    // A named platform has to find its own kind of display: xcb needs an X server, and
    // XDG_RUNTIME_DIR, which is set in every row, does not count as one.
    QTest::newRow("xcb named, no X11") << QStringList {} << QStringList { "QT_QPA_PLATFORM=xcb" } << false;
    QTest::newRow("xcb named, X11") << QStringList {} << QStringList { "QT_QPA_PLATFORM=xcb", "DISPLAY=:1" }
                                    << true;
    // The platforms are a list to be tried in turn. Wayland has nothing to connect to here, but
    // xcb finds DISPLAY, so the answer is yes; in the next row wayland stands alone and the same
    // DISPLAY does not help.
    QTest::newRow("wayland then xcb, X11 only")
        << QStringList {} << QStringList { "QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:1" } << true;
    QTest::newRow("wayland named, nothing")
        << QStringList {} << QStringList { "QT_QPA_PLATFORM=wayland", "DISPLAY=:1" } << false;
    QTest::newRow("-platform offscreen")
        << QStringList { "-platform", "offscreen" } << QStringList {} << true;
    // The option outranks the variable: offscreen alone would give true, but xcb is what will be
    // used, and it has no X server.
    QTest::newRow("-platform xcb over offscreen")
        << QStringList { "-platform", "xcb" } << QStringList { "QT_QPA_PLATFORM=offscreen" } << false;
    QTest::newRow("minimal") << QStringList {} << QStringList { "QT_QPA_PLATFORM=minimal" } << true;
    // The option takes the place of the DISPLAY variable, which is not set in this row.
    QTest::newRow("-display names the X server")
        << QStringList { "-display", ":1" } << QStringList { "QT_QPA_PLATFORM=xcb" } << true;
}

void TestStartup::hasDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, bDisplay);

    // Built from nothing, not from systemEnvironment(), so the answer depends on the row alone and
    // not on the machine the test runs on.
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pRuntimeDir->path());
    // Splits at the first equals sign only: "QT_QPA_PLATFORM=offscreen:fontengine=freetype" gives
    // the name QT_QPA_PLATFORM and the value "offscreen:fontengine=freetype", since the second
    // section runs from field 1 to the end.
    for (const QString& strVariable : environment)
        variables.insert(
            strVariable.section(QLatin1Char('='), 0, 0), strVariable.section(QLatin1Char('='), 1));
    // The list is laid out like argv, with the program's name first.
    arguments.prepend(QStringLiteral("skyloom"));
    QCOMPARE(HasDisplay(arguments, variables), bDisplay);
}

// The test runs these with Environment(), which has no display variable, so only a -platform
// argument can let the program start.
void TestStartup::noDisplaySaysSoAndExits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("bRuns");

    QTest::newRow("a file") << QStringList { "a.slm" } << false;
    QTest::newRow("a comparison") << QStringList { "--compare", "a.slm", "a.slm" } << false;
    QTest::newRow("-platform offscreen") << QStringList { "-platform", "offscreen", "a.slm" } << true;
    QTest::newRow("Qt's options") << QStringList { "-style", "Fusion", "-reverse", "-platform", "offscreen",
        "a.slm" } << true;
}

// One line and exit status 2 instead of Qt's abort; a platform that needs no
// display still starts (it gets as far as listening for later starts).
void TestStartup::noDisplaySaysSoAndExits()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, bRuns);

    // The file is there and can be read, so the missing display is the only thing left to complain
    // about.
    QVERIFY(MakeModel("a.slm"));
    QProcess* pProcess = Run(arguments, Environment());
    if (bRuns) {
        const QString strSocket = QDir(m_pRuntimeDir->path()).filePath(QStringLiteral("skyloom.socket"));
        // Also ends when the child has died, so a failed start is reported at once and not after
        // the full minute. The next check then tells the two ways out apart.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(strSocket) || pProcess->state() == QProcess::NotRunning, 60000);
        QCOMPARE(pProcess->state(), QProcess::Running);
        // The child is left running, as the editor would not end by itself; cleanup() kills it.
        return;
    }
    QVERIFY(pProcess->waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash; Qt's abort would show up
    // here as CrashExit.
    QCOMPARE(pProcess->exitStatus(), QProcess::NormalExit);
    QCOMPARE(pProcess->exitCode(), 2);
    QCOMPARE(pProcess->readAllStandardOutput(), QByteArray());
    // Compares everything written there, so a further line from Qt beside the program's own fails
    // the row as well.
    QCOMPARE(QString::fromLocal8Bit(pProcess->readAllStandardError()),
        QStringLiteral(
            "skyloom: no display to show the editor on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"));
}

// Qt's options are passed by, so what needs no display still needs none.
void TestStartup::qtOptionsNeedNoDisplayForVersion()
{
    QVERIFY(MakeModel("a.slm"));
    // Neither run has a display. The second even names xcb, which could not start without an X
    // server, so it passes only if the export does its work without loading that platform.
    const struct
    {
        QStringList arguments;
        QByteArray output;
    } runs[] = {
        { { "-style", "Fusion", "--version" }, "skyloom " SKYLOOM_VERSION "\n" },
        { { "-platform", "xcb", "-reverse", "--export-pdf", "a.slm", "a.pdf" }, "" },
    };
    for (const auto& run : runs) {
        QProcess* pProcess = Run(run.arguments, Environment());
        QVERIFY(pProcess->waitForFinished(60000));
        QCOMPARE(pProcess->readAllStandardError(), QByteArray());
        QCOMPARE(pProcess->exitCode(), 0);
        QCOMPARE(pProcess->readAllStandardOutput(), run.output);
    }
    // The size of a file that does not exist is 0, so this also fails if no PDF was written.
    QVERIFY(QFileInfo(QString::fromLocal8Bit(Path("a.pdf"))).size() > 0);
}

void TestStartup::exportPdfTargets_data()
{
    // The names in this column are matched as strings in exportPdfTargets(). One that matches no
    // branch there, as "nothing" does, leaves out.pdf unmade.
    QTest::addColumn<QString>("target"); // what is at out.pdf
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    QTest::newRow("a new name") << "nothing" << 0 << QString();
    QTest::newRow("an old PDF") << "regular file" << 0 << QString();
    QTest::newRow("a link to an old PDF") << "link to a regular file" << 0 << QString();
    QTest::newRow("a FIFO") << "FIFO" << 2 << "is a FIFO, not a regular file";
    QTest::newRow("a folder") << "folder" << 2 << "is a directory, not a regular file";
    // The wording differs from the plain FIFO row: here the message speaks of what the link leads
    // to, not of out.pdf itself.
    QTest::newRow("a link to a FIFO") << "link to a FIFO" << 2 << "which is a FIFO, not a regular file";
    QTest::newRow("a device node") << "device" << 2 << "is a character device, not a regular file";
    QTest::newRow("a file with a second name") << "hard link" << 2 << "it has 2 hard links";
}

// The PDF replaces a regular file, a link's regular target or nothing; what
// else is at its path is refused with exit status 2 and left as it was.
void TestStartup::exportPdfTargets()
{
    QFETCH(QString, target);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    QVERIFY(MakeModel("a.slm"));
    const QByteArray out = Path("out.pdf");
    const QByteArray real = Path("real.pdf");
    // Starts like a PDF on purpose, but with a space after "%PDF-1.4" where the check below wants
    // a line break, so the old bytes cannot pass for a new report.
    const QByteArray old = "%PDF-1.4 the report of yesterday";
    // The file is closed when the lambda returns, so the old bytes are on disk before the child
    // starts.
    const auto writeOld = [&](const QByteArray& path) {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::WriteOnly) && file.write(old) == old.size();
    };
    if (target == QLatin1String("regular file")) {
        QVERIFY(writeOld(out));
    } else if (target == QLatin1String("link to a regular file")) {
        QVERIFY(writeOld(real));
        // A relative target is looked up from the link's own folder, so this leads to the real.pdf
        // beside it.
        QCOMPARE(::symlink("real.pdf", out.constData()), 0);
    } else if (target == QLatin1String("FIFO")) {
        QCOMPARE(::mkfifo(out.constData(), 0600), 0);
    } else if (target == QLatin1String("folder")) {
        QCOMPARE(::mkdir(out.constData(), 0700), 0);
    } else if (target == QLatin1String("link to a FIFO")) {
        QCOMPARE(::mkfifo(real.constData(), 0600), 0);
        QCOMPARE(::symlink("real.pdf", out.constData()), 0);
    } else if (target == QLatin1String("device")) {
        // /dev/null's numbers, made here: only root may.
        if (::mknod(out.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    } else if (target == QLatin1String("hard link")) {
        QVERIFY(writeOld(real));
        // Both names now share one inode with a link count of 2, the number the expected message
        // gives.
        QCOMPARE(::link(real.constData(), out.constData()), 0);
    }
    struct stat before
    {
    };
    // lstat describes a link itself, where stat would follow it to its target. It fails only for
    // the row in which nothing was made.
    const bool bExisted = ::lstat(out.constData(), &before) == 0;

    QProcess* pProcess = Run({ "--export-pdf", "a.slm", "out.pdf" }, Environment());
    QVERIFY(pProcess->waitForFinished(60000));
    QCOMPARE(pProcess->exitStatus(), QProcess::NormalExit);
    const QString strErr = QString::fromLocal8Bit(pProcess->readAllStandardError());
    QCOMPARE(pProcess->exitCode(), exitCode);

    struct stat after
    {
    };
    // After a success out.pdf must exist, whether or not it did before. After a refusal it must
    // exist exactly if it did before.
    QCOMPARE(::lstat(out.constData(), &after) == 0, exitCode == 0 || bExisted);
    if (exitCode == 0) {
        QVERIFY2(strErr.isEmpty(), qPrintable(strErr));
        // A link stays a link, and its target gets the report.
        QCOMPARE(S_ISLNK(after.st_mode), target == QLatin1String("link to a regular file"));
        // ContentsOf() follows a link, so in the link row this reads the new report out of
        // real.pdf.
        QVERIFY(ContentsOf(out).startsWith("%PDF-1.4\n"));
        QVERIFY(ContentsOf(out) != old);
        return;
    }
    QVERIFY2(strErr.startsWith(QStringLiteral("skyloom: cannot write \"%1\": ").arg(QFile::decodeName(out))),
        qPrintable(strErr));
    QVERIFY2(strErr.contains(error), qPrintable(strErr));
    // The same type, mode and inode show that the very object is still there, not a new one of the
    // same kind under its name. For the device node, st_rdev adds the numbers it was made with.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (target == QLatin1String("hard link"))
        QCOMPARE(ContentsOf(out), old);
    // Nor is a temporary file left beside it.
    const QList<QByteArray> entries = Entries(QFile::encodeName(m_session.Folder()));
    // real.pdf is allowed because the link and hard link rows make it themselves.
    for (const QByteArray& name : entries)
        QVERIFY2(name == "a.slm" || name == "out.pdf" || name == "real.pdf", name.constData());
}

void TestStartup::commandLineOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("bNewInstance");

    QTest::newRow("files") << QStringList { "a.slm" } << int(CCommandLine::Run) << QStringList { "a.slm" }
                           << false;
    QTest::newRow("--new-instance") << QStringList { "--new-instance", "a.slm" } << int(CCommandLine::Run)
                                    << QStringList { "a.slm" } << true;
    // Qt's option, with its one dash, is no file to open.
    QTest::newRow("-platform") << QStringList { "-platform", "offscreen", "a.slm" } << int(CCommandLine::Run)
                               << QStringList { "a.slm" } << false;
    QTest::newRow("--platform") << QStringList { "--platform", "offscreen" } << int(CCommandLine::Run)
                                << QStringList {} << false;
    // The option needs a value and none follows, so parsing fails instead of starting with a
    // guess.
    QTest::newRow("-platform without its name")
        << QStringList { "-platform" } << int(CCommandLine::Fail) << QStringList {} << false;
    // The value is used up with its option: "Fusion" must not turn up among the files. In the next
    // row it is joined by an equals sign, so the argument after it is already a file.
    QTest::newRow("-style Fusion") << QStringList { "-style", "Fusion", "a.slm" } << int(CCommandLine::Run)
                                   << QStringList { "a.slm" } << false;
    QTest::newRow("-style=Fusion") << QStringList { "-style=Fusion", "a.slm" } << int(CCommandLine::Run)
                                   << QStringList { "a.slm" } << false;
    // The opposite case: were -reverse taken to have a value, a.slm would be swallowed and no file
    // opened.
    QTest::newRow("-reverse takes no value")
        << QStringList { "-reverse", "a.slm" } << int(CCommandLine::Run) << QStringList { "a.slm" } << false;
    QTest::newRow("-qwindowtitle and -stylesheet")
        << QStringList { "-qwindowtitle", "T", "-stylesheet", "s.qss", "a.slm", "b.slm" }
        << int(CCommandLine::Run) << QStringList { "a.slm", "b.slm" } << false;
    // Passing Qt's options by must not let every word with one dash through.
    QTest::newRow("an unknown option still fails")
        << QStringList { "-stile", "Fusion" } << int(CCommandLine::Fail) << QStringList {} << false;
    QTest::newRow("-style Fusion --version") << QStringList { "-style", "Fusion", "--version" }
                                             << int(CCommandLine::ShowText) << QStringList {} << false;
    QTest::newRow("-h still helps") << QStringList { "-h" } << int(CCommandLine::ShowText) << QStringList {}
                                    << false;
}

void TestStartup::commandLineOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, files);
    QFETCH(bool, bNewInstance);

    arguments.prepend(QStringLiteral("skyloom"));
    const CCommandLine commandLine = ParseCommandLine(arguments, QStringLiteral("1.2.3"));
    // The action travels as an int because the enum would have to be made known to Qt's meta types
    // to be a column of its own.
    QCOMPARE(int(commandLine.action), action);
    QCOMPARE(commandLine.files, files);
    QCOMPARE(commandLine.bNewInstance, bNewInstance);
}

void TestStartup::oddInputsOnEveryRoad_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("cause");

    // Each cause is a part of the message, not all of it. "the file goes on past " stops before
    // the limit, so the test does not depend on its value.
    const struct
    {
        const char* pszInput;
        const char* pszCause;
    } inputs[] = {
        { "folder", "it is a folder, not a file" },
        { "FIFO without a writer", "it is a FIFO, not a regular file" },
        { "endless device", "it is a character device, not a regular file" },
        { "sparse 2 GiB file", "the file goes on past " },
        { "missing", "the file does not exist" },
    };
    // Pairs each road with each input: 3 roads by 5 inputs make 15 rows.
    for (const char* pszRoad : { "command line", "--compare", "recent file" }) {
        for (const auto& input : inputs)
            QTest::addRow("%s, %s", pszRoad, input.pszInput) << pszRoad << input.pszInput << input.pszCause;
    }
}

// Whichever road a file comes by, what is no model file is told in one
// message naming it, nothing waits or reads without end, and the document
// open beside it keeps its values.
void TestStartup::oddInputsOnEveryRoad()
{
    QFETCH(QString, road);
    QFETCH(QString, input);
    QFETCH(QString, cause);

    QVERIFY(MakeModel("a.slm"));
    const QString strA = m_session.FilePath(QStringLiteral("a.slm"));
    QString strOdd = m_session.FilePath(QStringLiteral("odd.slm"));
    const QByteArray odd = QFile::encodeName(strOdd);
    if (input == QLatin1String("folder")) {
        QCOMPARE(::mkdir(odd.constData(), 0700), 0);
    } else if (input == QLatin1String("FIFO without a writer")) {
        QCOMPARE(::mkfifo(odd.constData(), 0600), 0);
    } else if (input == QLatin1String("endless device")) {
        // The system's own node is used, since making one needs root. Reads from it never reach an
        // end, so a loader that reads until the end would hang here.
        strOdd = QStringLiteral("/dev/zero");
    } else if (input == QLatin1String("sparse 2 GiB file")) {
        const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        // Sets the size to 2 << 30 = 2147483648 bytes without writing any. The cast comes before
        // the shift because that value does not fit a 32-bit int.
        QCOMPARE(::ftruncate(fd, off_t(2) << 30), 0);
        ::close(fd);
    }

    // a.slm is opened in every row, so the odd input always meets a document that could be
    // disturbed. The road then decides whether strOdd is a second file, the one to compare with,
    // or not on the command line at all.
    driver::CommandLineFiles commandLine { .files = { strA } };
    if (road == QLatin1String("command line"))
        commandLine.files.append(strOdd);
    else if (road == QLatin1String("--compare"))
        commandLine.strCompareWith = strOdd;
    // Queued before Start(), because on the first two roads the message comes up while Start() is
    // still running.
    CPromptSeam::QueueAnswer(IDOK);
    QVERIFY(m_session.Start({}, commandLine));
    CSkyloomApp& app = m_session.App();
    auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd());
    if (road == QLatin1String("recent file")) {
        // The newest entry goes to the top of the list, so the first recent file command opens
        // strOdd and not a.slm.
        app.AddToRecentFileList(strOdd);
        pFrame->ExecuteCommand(ID_FILE_MRU_FILE1);
        // The entry that cannot be opened goes; a.slm stays.
        QCOMPARE(app.GetRecentFileList()->GetCount(), 1);
    }

    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // Exactly one: none would mean the failure went untold, two that it was told twice.
    QCOMPARE(prompts.size(), std::size_t(1));
    const QString strText = prompts[0].strText;
    QVERIFY2(strText.startsWith(QStringLiteral("Cannot open \"%1\": ").arg(strOdd)), qPrintable(strText));
    QVERIFY2(strText.contains(cause), qPrintable(strText));
    // One window only: the failed open may not leave an empty one behind.
    QCOMPARE(pFrame->GetMDIClient()->subWindowList().size(), 1);
    auto* pDoc = dynamic_cast<CSkyloomDoc*>(pFrame->GetActiveDocument());
    QVERIFY(pDoc);
    QCOMPARE(pDoc->GetPathName(), strA);
    QCOMPARE(pDoc->m_pModel->wingSpan.GetValue(), 12.5f);
    // On the --compare road a comparison that could not be loaded must leave the document in its
    // plain state.
    QVERIFY(!pDoc->IsComparing());
}

void TestStartup::fileNameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ASCII") << "/m/plane.slm"_qba
                           << "/m/plane.slm";
    QTest::newRow("UTF-8") << "/m/caf\xc3\xa9 \xe2\x9c\x88 \xf0\x9f\x9b\xa9.slm"_qba
                           << QString::fromUtf8("/m/caf\xc3\xa9 \xe2\x9c\x88 \xf0\x9f\x9b\xa9.slm");
    // The byte e9 would begin a three-byte character in UTF-8, but a full stop follows, so it
    // stands alone and shows as one replacement character.
    QTest::newRow("Latin-1") << "/m/caf\xe9.slm"_qba << QStringLiteral("/m/caf\uFFFD.slm");
    // Two bytes of a three-byte character: each byte that cannot be decoded gets a replacement
    // character of its own, so two are shown.
    QTest::newRow("a character cut short")
        << "/m/a\xe2\x9c.slm"_qba << QStringLiteral("/m/a\uFFFD\uFFFD.slm");
    // Decoded carelessly, c0 af gives a slash, which would turn one file name into a folder and a
    // file.
    QTest::newRow("an overlong slash") << "/m/a\xc0\xaf.slm"_qba << QStringLiteral("/m/a\uFFFD\uFFFD.slm");
    // The bytes ed a0 80 work out to U+D800, half of a surrogate pair, which UTF-8 does not allow.
    // Taken as a character, it could not be told from a real half in a QString.
    QTest::newRow("an encoded surrogate")
        << "/m/a\xed\xa0\x80.slm"_qba << QStringLiteral("/m/a\uFFFD\uFFFD\uFFFD.slm");
    // f4 90 80 80 works out to U+110000, one past the last code point, U+10FFFF.
    QTest::newRow("beyond Unicode") << "/m/\xf4\x90\x80\x80"_qba
                                    << QStringLiteral("/m/\uFFFD\uFFFD\uFFFD\uFFFD");
    // The first four bytes are U+10000, which takes two QChars; the fifth has no character to
    // belong to. The decoder must step over exactly four bytes to get both right.
    QTest::newRow("a stray byte after a four-byte character")
        << "\xf0\x90\x80\x80\x80"_qba << QString::fromUtf8("\xf0\x90\x80\x80") + QChar(0xFFFD);
    QTest::newRow("a byte at the end") << "/m/\xff"_qba << QStringLiteral("/m/\uFFFD");
}

// Every name goes back to its very bytes, and shows as text.
void TestStartup::fileNameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);

    // The decoded name and the shown one serve different ends. Several bad bytes show as the same
    // U+FFFD, so only the decoded name can lead back to the file.
    const QString strName = AfxDecodeFileName(bytes);
    QCOMPARE(AfxEncodeFileName(strName), bytes);
    QCOMPARE(AfxDisplayFileName(strName), shown);
    // A name that is valid UTF-8 must decode to ordinary text, with no special marking, so that it
    // equals the same name from elsewhere in Qt.
    if (!shown.contains(QChar::ReplacementCharacter))
        QCOMPARE(strName, QString::fromUtf8(bytes));
}

// Opened, the name shows readably in the title; saved, the model goes back
// to that very file and no other appears.
void TestStartup::nonUtf8NameOpensShowsAndSavesBack()
{
    const QByteArray name = "caf\xe9.slm";
    QVERIFY(MakeModel(name));
    const QString strPath = AfxDecodeFileName(Path(name));

    QVERIFY(m_session.Start({}, { .files = { strPath } }));
    CSkyloomApp& app = m_session.App();
    auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd());
    auto* pDoc = dynamic_cast<CSkyloomDoc*>(pFrame->GetActiveDocument());
    QVERIFY(pDoc);
    QCOMPARE(pDoc->GetTitle(), QStringLiteral("caf\uFFFD.slm"));
    QVERIFY(
        pFrame->GetMDIClient()->activeSubWindow()->windowTitle().startsWith(QStringLiteral("caf\uFFFD.slm")));
    QCOMPARE(pDoc->m_pModel->wingSpan.GetValue(), 12.5f);

    // This model only supplies a stored value to hand over; the document's own model is changed
    // through ApplyValue(), as an edit.
    CAircraftModel edited;
    edited.wingSpan.SetValue(40.0f);
    pDoc->ApplyValue(MemberId::wingSpan, TakeStoredValue(edited.wingSpan));
    pFrame->ExecuteCommand(ID_FILE_SAVE);
    QVERIFY(!pDoc->IsModified());
    // The name must be the same bytes as before. Had saving encoded the shown title or the Latin-1
    // letter as UTF-8, a second file would be listed here.
    QCOMPARE(Entries(QFile::encodeName(m_session.Folder())), QList<QByteArray> { name });
    CAircraftModel saved;
    // Kept in a variable because the span below only points into it; the bytes must live until
    // LoadModel() is done.
    const QByteArray bytes = ContentsOf(Path(name));
    fixtures::LoadModel(
        saved, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
    QCOMPARE(saved.wingSpan.GetValue(), 40.0f);

    // Opened again by the same bytes, it is the document open already.
    QCOMPARE(app.OpenDocumentFile(strPath), pDoc);
    // Together with the same pointer above, one window shows that the second open neither loaded
    // the file again nor added a view.
    QCOMPARE(pFrame->GetMDIClient()->subWindowList().size(), 1);
}

// The program's arguments are bytes too: the model is read from, and the
// PDF written to, the names given.
void TestStartup::nonUtf8NamesFromTheCommandLine()
{
    const QByteArray model = "caf\xe9.slm";
    const QByteArray pdf = "r\xe9sum\xe9.pdf";
    QVERIFY(MakeModel(model));

    // QProcess hands its arguments over as UTF-8: the bytes go through a shell.
    QProcess shell;
    shell.setProcessEnvironment(Environment());
    shell.setWorkingDirectory(m_session.Folder());
    // The first argument after the script becomes $0, so the program's path needs no quoting
    // inside it. printf turns octal 351 into the byte e9 (3*64 + 5*8 + 1 = 233), and exec puts the
    // program in the shell's place, so the exit code read below is its own.
    shell.start(QStringLiteral("/bin/sh"),
        { "-c",
            QStringLiteral(
                "exec \"$0\" --export-pdf \"$(printf 'caf\\351.slm')\" \"$(printf 'r\\351sum\\351.pdf')\""),
            QStringLiteral(SKYLOOM_PATH) });
    QVERIFY(shell.waitForFinished(60000));
    const QByteArray err = shell.readAllStandardError();
    QVERIFY2(shell.exitCode() == 0, err.constData());
    QVERIFY(ContentsOf(Path(pdf)).startsWith("%PDF"));
    // Entries() sorts, so the model comes before the PDF. The full list also shows that no file
    // under a converted name was written beside them.
    QCOMPARE(Entries(QFile::encodeName(m_session.Folder())), QList<QByteArray>({ model, pdf }));
}

// Supplies main(), which makes the application object and runs the slots. The .moc file has to be
// included below because a class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
