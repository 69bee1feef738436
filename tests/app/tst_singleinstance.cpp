// One editor per user session: a later start hands its files to the running
// editor over the socket in the runtime folder, what else reaches the socket
// is dropped, and a socket a crashed editor left does not stop the next one.
// Every editor here uses a runtime folder of the test's own.

#include "aircraftmodel.h"
#include "commandids.h"
#include "editorsession.h"
#include "filename.h"
#include "mainframe.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "singleinstance.h"
#include "skyloomapp.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Received = CSingleInstance::Received;

const QByteArray kHeader = QByteArrayLiteral("skyloom-open 1\n");

// Whether an editor answers on the socket; the probe itself is dropped unread.
bool Listening()
{
    QLocalSocket probe;
    probe.connectToServer(CSingleInstance::ServerName());
    return probe.waitForConnected(1000);
}

// What is at a path, the path itself and not where a link leads.
struct PathState
{
    bool bExists = false;
    mode_t mode = 0;
    uid_t uid = 0;
    ino_t inode = 0;
    bool operator==(const PathState&) const = default;
};

PathState StateOf(const QString& strPath)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(strPath).constData(), &info) != 0)
        return {};
    return { true, info.st_mode, info.st_uid, info.st_ino };
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parseMessage_data();
    void parseMessage();
    void handedOverFilesOpenAsOpenDoes();
    void handedOverFilesOpenThoughTheEditorWasQuitting();
    void staleSocketIsReplaced();
    void badClientsAreDropped_data();
    void badClientsAreDropped();
    void notTheUsersSocketIsLeftAlone_data();
    void notTheUsersSocketIsLeftAlone();
    void theSocketGoesWithItsEditor();
    void twoEditorProcesses();
    void oldProfileIsCarriedOver();

private:
    QString MakeModel(const QString& strName, float fWingSpan = 12.5f);
    // The editors' profile goes to strConfigDir, or the test's own.
    QProcessEnvironment EditorEnvironment(const QString& strConfigDir = QString()) const;
    // Starts the editor's program; it runs until the test ends it.
    QProcess* StartEditor(const QStringList& arguments, const QString& strConfigDir = QString());
    // Runs the editor's program to its end.
    bool RunEditor(const QStringList& arguments, int& nExitCode);
    QString ProfileText(const QString& strConfigDir = QString()) const;
    QStringList WindowTitles() const;

    driver::CEditorSession m_session;
    std::unique_ptr<QTemporaryDir> m_pRuntimeDir;
    std::unique_ptr<QTemporaryDir> m_pConfigDir;
    std::vector<std::unique_ptr<QProcess>> m_editors;
};

void TestSingleInstance::init()
{
    QVERIFY(m_session.Prepare());
    m_pRuntimeDir = std::make_unique<QTemporaryDir>();
    m_pConfigDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pRuntimeDir->isValid() && m_pConfigDir->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_pRuntimeDir->path()));
    QCOMPARE(CSingleInstance::ServerName(), m_pRuntimeDir->filePath(QStringLiteral("skyloom.socket")));
}

void TestSingleInstance::cleanup()
{
    // The editor in this process goes before the editors it talks to are killed.
    m_session.Exit();
    for (const auto& pEditor : m_editors) {
        pEditor->kill();
        pEditor->waitForFinished(10000);
    }
    m_editors.clear();
    QVERIFY(m_session.Stop().empty());
}

QString TestSingleInstance::MakeModel(const QString& strName, float fWingSpan)
{
    CAircraftModel model;
    model.wingSpan.SetValue(fWingSpan);
    const QString strPath = m_session.FilePath(strName);
    return fixtures::WriteModelFile(AfxEncodeFileName(strPath).toStdString(), model) ? strPath : QString();
}

QProcessEnvironment TestSingleInstance::EditorEnvironment(const QString& strConfigDir) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pRuntimeDir->path());
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), strConfigDir.isEmpty() ? m_pConfigDir->path() : strConfigDir);
    return environment;
}

QProcess* TestSingleInstance::StartEditor(const QStringList& arguments, const QString& strConfigDir)
{
    auto pProcess = std::make_unique<QProcess>();
    pProcess->setProcessEnvironment(EditorEnvironment(strConfigDir));
    pProcess->setWorkingDirectory(m_session.Folder());
    pProcess->start(QStringLiteral(SKYLOOM_PATH), arguments);
    m_editors.push_back(std::move(pProcess));
    return m_editors.back().get();
}

bool TestSingleInstance::RunEditor(const QStringList& arguments, int& nExitCode)
{
    QProcess process;
    process.setProcessEnvironment(EditorEnvironment());
    process.setWorkingDirectory(m_session.Folder());
    process.start(QStringLiteral(SKYLOOM_PATH), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return false;
    nExitCode = process.exitCode();
    return true;
}

QString TestSingleInstance::ProfileText(const QString& strConfigDir) const
{
    QFile file(QDir(strConfigDir.isEmpty() ? m_pConfigDir->path() : strConfigDir)
                   .filePath(QStringLiteral("skyloom/skyloom.conf")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList TestSingleInstance::WindowTitles() const
{
    QStringList titles;
    auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd());
    for (QMdiSubWindow* pWindow : pFrame->GetMDIClient()->subWindowList())
        titles.append(pWindow->windowTitle().remove(QStringLiteral("[*]")));
    titles.sort();
    return titles;
}

void TestSingleInstance::parseMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("files");

    const QByteArray longPath = '/' + QByteArray(CSingleInstance::kMaxPathBytes, 'a');
    QTest::newRow("two files") << kHeader + "/m/a.slm\0/m/b c.slm\0\0"_qba << int(Received::Complete)
                               << QStringList { "/m/a.slm", "/m/b c.slm" };
    QTest::newRow("no file: the window only")
        << kHeader + "\0"_qba << int(Received::Complete) << QStringList {};
    QTest::newRow("half the header") << kHeader.first(6) << int(Received::Incomplete) << QStringList {};
    QTest::newRow("a path not ended yet")
        << kHeader + "/m/a.slm\0/m/b"_qba << int(Received::Incomplete) << QStringList {};
    QTest::newRow("no end after the last path")
        << kHeader + "/m/a.slm\0"_qba << int(Received::Incomplete) << QStringList {};
    QTest::newRow("another header") << "GET / HTTP/1.1\r\n\r\n"_qba << int(Received::Malformed)
                                    << QStringList {};
    QTest::newRow("a relative path") << kHeader + "a.slm\0\0"_qba << int(Received::Malformed)
                                     << QStringList {};
    QTest::newRow("bytes after the end")
        << kHeader + "/m/a.slm\0\0/m/b.slm\0\0"_qba << int(Received::Malformed) << QStringList {};
    QTest::newRow("a path longer than any, ended")
        << kHeader + longPath + "\0\0"_qba << int(Received::Malformed) << QStringList {};
    QTest::newRow("a path longer than any, not ended")
        << kHeader + longPath << int(Received::Malformed) << QStringList {};
    QTest::newRow("more than a message holds") << kHeader + QByteArray(CSingleInstance::kMaxMessageBytes, '/')
                                               << int(Received::Malformed) << QStringList {};
    QTest::newRow("a name that is no UTF-8") << kHeader + "/m/caf\xe9.slm\0\0"_qba << int(Received::Complete)
                                             << QStringList { AfxDecodeFileName("/m/caf\xe9.slm") };
}

void TestSingleInstance::parseMessage()
{
    QFETCH(QByteArray, message);
    QFETCH(int, state);
    QFETCH(QStringList, files);

    const Received received = CSingleInstance::ParseMessage(message);
    QCOMPARE(int(received.state), state);
    QCOMPARE(received.files, files);
    // What the client writes is what the server reads, byte for byte.
    if (state == Received::Complete)
        QCOMPARE(CSingleInstance::Message(files), message);
}

// The hand-over of a real second start: its relative paths are taken from
// its own folder, each opens as File > Open opens it (an open one comes
// forward, a missing one is told), the window comes up, and it exits 0.
void TestSingleInstance::handedOverFilesOpenAsOpenDoes()
{
    const QString strA = MakeModel(QStringLiteral("a.slm"));
    QVERIFY(!MakeModel(QStringLiteral("b.slm")).isEmpty());
    QVERIFY(m_session.Start({}, { .files = { strA } }));
    CSkyloomApp& app = m_session.App();
    CSingleInstance instance;
    QCOMPARE(instance.Start({}), CSingleInstance::Serving);
    QObject::connect(&instance, &CSingleInstance::filesReceived, &instance,
        [&app](const QStringList& files) { app.OnFilesHandedOver(files); });
    auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd());
    pFrame->showMinimized();

    CPromptSeam::QueueAnswer(IDOK);
    QProcess second;
    second.setProcessEnvironment(EditorEnvironment());
    second.setWorkingDirectory(m_session.Folder());
    second.start(QStringLiteral(SKYLOOM_PATH), { "b.slm", "missing.slm", "a.slm" });
    // The event loop runs meanwhile, for this editor to answer.
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 60000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QTRY_COMPARE(WindowTitles(), QStringList({ "a.slm", "b.slm" }));
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(1));
    QVERIFY2(prompts[0].strText.contains(m_session.FilePath(QStringLiteral("missing.slm"))),
        qPrintable(prompts[0].strText));
    QCOMPARE(pFrame->GetActiveDocument()->GetPathName(), strA);
    QVERIFY(!pFrame->isMinimized());
}

// The files of a start answered while a question of the editor was up, as
// those before it quits, wait for it; that start is done and said so, so
// the quit is called off rather than the files left unopened.
void TestSingleInstance::handedOverFilesOpenThoughTheEditorWasQuitting()
{
    const QString strA = MakeModel(QStringLiteral("a.slm"));
    QVERIFY(m_session.Start());
    m_session.App().OnFilesHandedOver({ strA });
    auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd());
    QVERIFY(!pFrame->close());
    QVERIFY(pFrame->isVisible());
    QTRY_COMPARE(WindowTitles(), QStringList({ "a.slm" }));

    // Once they are open, the editor quits as asked.
    QVERIFY(pFrame->close());
}

void TestSingleInstance::staleSocketIsReplaced()
{
    // What a killed editor leaves: the socket's file, with nobody listening.
    const QByteArray name = QFile::encodeName(CSingleInstance::ServerName());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    QVERIFY(std::size_t(name.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(CSingleInstance::ServerName()));

    CSingleInstance instance;
    QSignalSpy received(&instance, &CSingleInstance::filesReceived);
    QCOMPARE(instance.Start({ QStringLiteral("/m/a.slm") }), CSingleInstance::Serving);
    // Owner-only, whatever the umask.
    QCOMPARE(QFileInfo(CSingleInstance::ServerName()).permissions()
            & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                | QFile::ExeUser),
        QFileDevice::Permissions());

    // A second instance hands over to it; the exchange needs its event loop,
    // so the client runs where it cannot block this one.
    QProcess second;
    second.setProcessEnvironment(EditorEnvironment());
    second.start(QStringLiteral(SKYLOOM_PATH), { "/m/b.slm" });
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 60000);
    QCOMPARE(received.front().front().toStringList(), QStringList { "/m/b.slm" });
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 60000);
    QCOMPARE(second.exitCode(), 0);
}

void TestSingleInstance::badClientsAreDropped_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("bEndless");
    // Short where the wait is what ends it, long where the size must.
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("bHangUp");

    QTest::newRow("garbage") << "\x01\x02 open /etc/passwd\n\0\0"_qba << false << 60000 << false;
    QTest::newRow("a relative path") << kHeader + "a.slm\0\0"_qba << false << 60000 << false;
    QTest::newRow("a path with no end") << kHeader + QByteArray(100, 'a') << false << 1000 << false;
    QTest::newRow("nothing at all") << QByteArray() << false << 1000 << false;
    QTest::newRow("an endless message") << kHeader << true << 60000 << false;
    // A start that stopped waiting for the answer opens its files itself.
    QTest::newRow("a whole message, then gone") << kHeader + "/m/a.slm\0\0"_qba << false << 60000 << true;
}

// A client that sends what is no hand-over, or never stops, or never ends
// its message, or is gone before the answer, is cut off with nothing
// opened, and the next start is served.
void TestSingleInstance::badClientsAreDropped()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, bEndless);
    QFETCH(int, timeoutMs);
    QFETCH(bool, bHangUp);

    CSingleInstance instance(timeoutMs);
    QSignalSpy received(&instance, &CSingleInstance::filesReceived);
    QCOMPARE(instance.Start({}), CSingleInstance::Serving);

    QLocalSocket client;
    client.connectToServer(CSingleInstance::ServerName());
    QVERIFY(client.waitForConnected(5000));
    client.write(message);
    if (bHangUp) {
        QVERIFY(client.waitForBytesWritten(5000));
        client.abort();
    }
    qint64 nSent = message.size();
    // Paths well-formed each, one after another without the end.
    const QByteArray chunk = QByteArray('/' + QByteArray(1022, 'a') + '\0').repeated(64);
    // Far more than the server holds: it must stop reading long before.
    const qint64 nLimit = 64 * qint64(CSingleInstance::kMaxMessageBytes);
    const auto cutOff = [&] {
        if (bEndless && client.state() == QLocalSocket::ConnectedState && client.bytesToWrite() < chunk.size()
            && nSent < nLimit) {
            client.write(chunk);
            nSent += chunk.size();
        }
        return client.state() == QLocalSocket::UnconnectedState;
    };
    QTRY_VERIFY_WITH_TIMEOUT(cutOff(), 20000);
    QVERIFY2(nSent < nLimit, "the server read on without end");
    QTest::qWait(100);
    QCOMPARE(received.size(), 0);

    // Still serving: a well-formed hand-over gets through.
    QProcess second;
    second.setProcessEnvironment(EditorEnvironment());
    second.start(QStringLiteral(SKYLOOM_PATH), { "/m/a.slm" });
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 60000);
    QCOMPARE(second.exitCode(), 0);
}

void TestSingleInstance::notTheUsersSocketIsLeftAlone_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a file") << "file";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to a listening editor") << "link";
    QTest::newRow("another user's socket, an editor listening") << "foreign";
}

// Whatever sits in the socket's place that is not the user's own socket is
// neither replaced nor handed the paths of the user's files: the editor
// starts alone, and no editor behind it receives anything.
void TestSingleInstance::notTheUsersSocketIsLeftAlone()
{
    QFETCH(QString, what);

    const QString strName = CSingleInstance::ServerName();
    CSingleInstance listening;
    QSignalSpy received(&listening, &CSingleInstance::filesReceived);
    if (what == "file") {
        QFile file(strName);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
    } else if (what == "folder") {
        QVERIFY(QDir().mkdir(strName));
    } else {
        QCOMPARE(listening.Start({}), CSingleInstance::Serving);
        if (what == "link") {
            const QString strMoved = m_pRuntimeDir->filePath(QStringLiteral("moved.socket"));
            QVERIFY(QFile::rename(strName, strMoved));
            QVERIFY(QFile::link(strMoved, strName));
        } else if (::lchown(QFile::encodeName(strName).constData(), 65534, 65534) != 0) {
            QSKIP("giving a file to another user needs root");
        }
    }
    const PathState before = StateOf(strName);
    QVERIFY(before.bExists);

    // Short waits: an editor in this process cannot answer while it is asked.
    CSingleInstance second(500);
    QCOMPARE(second.Start({ QStringLiteral("/m/a.slm") }), CSingleInstance::Alone);
    CSingleInstance own(500);
    QCOMPARE(own.Start({}, false), CSingleInstance::Alone);
    QCOMPARE(
        CSingleInstance::HandOver(strName, { QStringLiteral("/m/b.slm") }, 500), CSingleInstance::Refused);
    QVERIFY(!second.IsServing() && !own.IsServing());
    QTest::qWait(200);
    QCOMPARE(received.size(), 0);
    QCOMPARE(StateOf(strName), before);
}

// An editor that ends removes its socket, so the next start listens at once;
// but not a socket another editor has put there since.
void TestSingleInstance::theSocketGoesWithItsEditor()
{
    const QString strName = CSingleInstance::ServerName();
    {
        CSingleInstance first;
        QCOMPARE(first.Start({}), CSingleInstance::Serving);
        QVERIFY(StateOf(strName).bExists);
    }
    QVERIFY(!StateOf(strName).bExists);

    auto pFirst = std::make_unique<CSingleInstance>();
    QCOMPARE(pFirst->Start({}), CSingleInstance::Serving);
    QVERIFY(QFile::rename(strName, m_pRuntimeDir->filePath(QStringLiteral("first.socket"))));
    CSingleInstance next;
    QSignalSpy received(&next, &CSingleInstance::filesReceived);
    QCOMPARE(next.Start({}, false), CSingleInstance::Serving);
    const PathState nextSocket = StateOf(strName);
    pFirst.reset();
    QCOMPARE(StateOf(strName), nextSocket);

    QProcess third;
    third.setProcessEnvironment(EditorEnvironment());
    third.start(QStringLiteral(SKYLOOM_PATH), { "/m/c.slm" });
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 60000);
    QCOMPARE(received.front().front().toStringList(), QStringList { "/m/c.slm" });
    QTRY_COMPARE_WITH_TIMEOUT(third.state(), QProcess::NotRunning, 60000);
    QCOMPARE(third.exitCode(), 0);
}

// As a user starts them: the first editor listens, a second start hands its
// file over and exits 0, and --version, --export-pdf and --new-instance never
// hand over.
// Killed, the first leaves its socket behind; the next start takes its place.
void TestSingleInstance::twoEditorProcesses()
{
    QVERIFY(!MakeModel(QStringLiteral("a.slm")).isEmpty());
    const QString strB = MakeModel(QStringLiteral("b.slm"));
    const QString strC = MakeModel(QStringLiteral("c.slm"));
    const QString strSocket = CSingleInstance::ServerName();

    QProcess* pFirst = StartEditor({ "a.slm" });
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 60000);
    int nExitCode = -1;
    QVERIFY(RunEditor({ "b.slm" }, nExitCode));
    QCOMPARE(nExitCode, 0);
    // The first editor opened it: it is in its recent files.
    QTRY_VERIFY_WITH_TIMEOUT(ProfileText().contains(strB), 10000);
    QCOMPARE(pFirst->state(), QProcess::Running);

    QVERIFY(RunEditor({ "--version" }, nExitCode));
    QCOMPARE(nExitCode, 0);
    QVERIFY(RunEditor({ "--export-pdf", "a.slm", "a.pdf" }, nExitCode));
    QCOMPARE(nExitCode, 0);
    QVERIFY(QFileInfo(m_session.FilePath(QStringLiteral("a.pdf"))).size() > 0);
    // An editor of its own opens the file itself, with a profile of its own here.
    QTemporaryDir ownConfig;
    QProcess* pOwn = StartEditor({ "--new-instance", "c.slm" }, ownConfig.path());
    QTRY_VERIFY_WITH_TIMEOUT(ProfileText(ownConfig.path()).contains(strC), 60000);
    QCOMPARE(pOwn->state(), QProcess::Running);
    QVERIFY(!ProfileText().contains(strC));
    pOwn->kill();
    QVERIFY(pOwn->waitForFinished(10000));
    // It did not listen, so did not take the socket from the first.
    QVERIFY(Listening());
    QVERIFY(RunEditor({ "a.slm" }, nExitCode));
    QCOMPARE(nExitCode, 0);

    ::kill(pid_t(pFirst->processId()), SIGKILL);
    QVERIFY(pFirst->waitForFinished(10000));
    QVERIFY(QFileInfo(strSocket).exists());

    QVERIFY(!Listening());
    QProcess* pNext = StartEditor({ "a.slm" });
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 60000);
    QVERIFY(RunEditor({ "c.slm" }, nExitCode));
    QCOMPARE(nExitCode, 0);
    QTRY_VERIFY_WITH_TIMEOUT(ProfileText().contains(strC), 10000);
    QCOMPARE(pNext->state(), QProcess::Running);
}

void TestSingleInstance::oldProfileIsCarriedOver()
{
    const QString strA = MakeModel(QStringLiteral("a.slm"));
    const QString strB = MakeModel(QStringLiteral("b.slm"));
    QVERIFY(!strA.isEmpty() && !strB.isEmpty());
    const QString strOldFolder
        = m_pConfigDir->filePath(QStringLiteral("Local AppWizard-Generated Applications"));
    QVERIFY(QDir().mkpath(strOldFolder));
    QFile oldFile(QDir(strOldFolder).filePath(QStringLiteral("Skyloom.conf")));
    const QByteArray oldText = "[Recent%20File%20List]\nFile1=" + QFile::encodeName(strA) + "\n";
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write(oldText) == oldText.size());
    oldFile.close();

    // The first start takes the old recent files, and puts the new one before them.
    QProcess* pFirst = StartEditor({ "--new-instance", "b.slm" });
    QTRY_VERIFY_WITH_TIMEOUT(ProfileText().contains(strB), 60000);
    const QString strProfile = ProfileText();
    QVERIFY2(strProfile.contains(strA), qPrintable(strProfile));
    QVERIFY(strProfile.indexOf(strB) < strProfile.indexOf(strA));
    pFirst->kill();
    QVERIFY(pFirst->waitForFinished(10000));
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), oldText);
    oldFile.close();

    // Once carried over, the old profile is not read again: a file it lists later stays out.
    const QString strC = MakeModel(QStringLiteral("c.slm"));
    QVERIFY(oldFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oldFile.write("[Recent%20File%20List]\nFile1=" + QFile::encodeName(strC) + "\n");
    oldFile.close();
    QProcess* pSecond = StartEditor({ "--new-instance", "a.slm" });
    QTRY_VERIFY_WITH_TIMEOUT(ProfileText().indexOf(strA) < ProfileText().indexOf(strB), 60000);
    QVERIFY(!ProfileText().contains(strC));
    pSecond->kill();
    QVERIFY(pSecond->waitForFinished(10000));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
