// The editor and files changed by slmtool while open, and the work of an
// editor that was killed: its copies, the offer at the next start, and what
// is left once the recovered document is saved and closed.

#include "aircraftmodel.h"
#include "commandids.h"
#include "editorsession.h"
#include "mainframe.h"
#include "modelfile.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "recovery.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "storedvalue.h"
#include "testapp.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

#include <sys/stat.h>

namespace {

void SetWingSpan(CSkyloomDoc* pDoc, float fWingSpan)
{
    CAircraftModel edited;
    edited.wingSpan.SetValue(fWingSpan);
    pDoc->ApplyValue(MemberId::wingSpan, TakeStoredValue(edited.wingSpan));
}

QStringList FilesIn(const QString& strFolder, const QString& strPattern)
{
    return QDir(strFolder).entryList({ strPattern }, QDir::Files | QDir::Hidden);
}

unsigned Mode(const QString& strPath)
{
    struct stat status;
    return ::stat(QFile::encodeName(strPath).constData(), &status) == 0 ? status.st_mode & 07777 : ~0U;
}

// Whether the process watches the file, as the editor does every file it
// has open: its inotify descriptors list the inodes they watch.
bool Watches(qint64 nPid, const QString& strPath)
{
    struct stat status;
    if (::stat(QFile::encodeName(strPath).constData(), &status) != 0)
        return false;
    const QByteArray inode = "ino:" + QByteArray::number(qulonglong(status.st_ino), 16) + ' ';
    QDirIterator it(QStringLiteral("/proc/%1/fdinfo").arg(nPid), QDir::Files);
    while (it.hasNext()) {
        QFile info(it.next());
        if (info.open(QIODevice::ReadOnly) && info.readAll().contains(inode))
            return true;
    }
    return false;
}

// The state folder of this process while it lives, as a new login's.
class CStateHome
{
public:
    explicit CStateHome(const QString& strPath)
        : m_old(qgetenv("XDG_STATE_HOME"))
        , m_bHadOld(qEnvironmentVariableIsSet("XDG_STATE_HOME"))
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(strPath));
    }
    ~CStateHome()
    {
        if (m_bHadOld)
            qputenv("XDG_STATE_HOME", m_old);
        else
            qunsetenv("XDG_STATE_HOME");
    }

private:
    QByteArray m_old;
    bool m_bHadOld;
};

const char* const kEditorSwitch = "--edit-and-wait";

// The editor as main() runs it, with one edit made as a dialog's OK makes
// it: the process a user's editor is when it gets killed.
int RunEditorWithEdit(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSkyloomApp theApp;
    theApp.m_filesToOpen = { QString::fromLocal8Bit(argv[2]) };
    const float fWingSpan = QByteArray(argv[3]).toFloat();
    // The edit waits for the document, however late the start-up opens it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, fWingSpan] {
        CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
        if (auto* pDoc = pMainWnd ? dynamic_cast<CSkyloomDoc*>(pMainWnd->GetActiveDocument()) : nullptr) {
            poll.stop();
            SetWingSpan(pDoc, fWingSpan);
        }
    });
    poll.start(20);
    return theApp.Run();
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void slmtoolChangesAnOpenModel_data();
    void slmtoolChangesAnOpenModel();
    void copiesAreOwnerOnlyAndNameTheirFile();
    void runningEditorsCopiesAreNotOffered();
    void killedEditorsWorkIsRecovered_data();
    void killedEditorsWorkIsRecovered();
    void leftCopyThatIsNoModelIsKept_data();
    void leftCopyThatIsNoModelIsKept();

private:
    QString MakeModel(float fWingSpan);
    CMainFrame* MainFrame() const { return qobject_cast<CMainFrame*>(AfxGetMainWnd()); }
    CSkyloomDoc* ActiveDoc() const { return dynamic_cast<CSkyloomDoc*>(MainFrame()->GetActiveDocument()); }

    driver::CEditorSession m_session;
    std::unique_ptr<CStateHome> m_pState;
    QString m_strStateFolder;
};

void TestRecovery::init()
{
    QVERIFY(m_session.Prepare());
    m_pState = std::make_unique<CStateHome>(m_session.FilePath(QStringLiteral("state")));
    m_strStateFolder = m_session.FilePath(QStringLiteral("state/skyloom"));
}

void TestRecovery::cleanup()
{
    QVERIFY(m_session.Stop().empty());
    m_pState.reset();
}

QString TestRecovery::MakeModel(float fWingSpan)
{
    return m_session.WriteModel(QStringLiteral("plane.slm"),
        [fWingSpan](CAircraftModel& model) { model.wingSpan.SetValue(fWingSpan); });
}

void TestRecovery::slmtoolChangesAnOpenModel_data()
{
    QTest::addColumn<bool>("modified");
    QTest::newRow("unmodified: reloaded") << false;
    QTest::newRow("modified: kept, and the save asks") << true;
}

void TestRecovery::slmtoolChangesAnOpenModel()
{
    QFETCH(bool, modified);
    const QString strPath = MakeModel(10);
    QVERIFY(m_session.Start({}, { .files = { strPath } }));
    CSkyloomDoc* pDoc = ActiveDoc();
    QVERIFY(pDoc);
    if (modified)
        SetWingSpan(pDoc, 20);

    CPromptSeam::QueueAnswer(modified ? IDOK : IDYES);
    QProcess tool;
    tool.start(
        QStringLiteral(SLMTOOL_PATH), { QStringLiteral("set"), strPath, QStringLiteral("wingSpan=30") });
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(testapp::FileBytesOf(strPath), fixtures::ModelWithWingSpan(30));

    std::vector<CPromptSeam::Prompt> prompts;
    QTRY_VERIFY([&prompts] {
        for (CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
            prompts.push_back(std::move(prompt));
        return !prompts.empty();
    }());
    QCOMPARE(prompts.size(), std::size_t(1));
    const QString strExpected
        = modified ? QStringLiteral("Your unsaved changes are kept") : QStringLiteral("Reload it?");
    QVERIFY2(prompts.front().strText.contains(strExpected), qPrintable(prompts.front().strText));
    QCOMPARE(pDoc->m_pModel->wingSpan.GetValue(), modified ? 20.0f : 30.0f);
    QCOMPARE(pDoc->IsModified(), modified);

    if (modified) {
        // Declined, the tool's change stays; accepted, the edit replaces it.
        CPromptSeam::QueueAnswer(IDCANCEL);
        QVERIFY(!pDoc->DoFileSave());
        QCOMPARE(testapp::FileBytesOf(strPath), fixtures::ModelWithWingSpan(30));
        CPromptSeam::QueueAnswer(IDOK);
        QVERIFY(pDoc->DoFileSave());
        QCOMPARE(testapp::FileBytesOf(strPath), fixtures::ModelWithWingSpan(20));
        QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(2));
    }
}

void TestRecovery::copiesAreOwnerOnlyAndNameTheirFile()
{
    const QString strPath = MakeModel(10);
    QVERIFY(m_session.Start({}, { .files = { strPath } }));
    CSkyloomDoc* pDoc = ActiveDoc();
    QVERIFY(pDoc);
    m_session.App().m_pDataRecoveryHandler->SetAutosaveDelay(100);
    QVERIFY(!QFileInfo::exists(m_strStateFolder));

    SetWingSpan(pDoc, 20);
    QTRY_VERIFY(!m_session.App().m_pDataRecoveryHandler->GetCopyPath(pDoc).isEmpty());
    const QString strCopy = m_session.App().m_pDataRecoveryHandler->GetCopyPath(pDoc);
    QCOMPARE(QFileInfo(strCopy).absolutePath(), m_strStateFolder);
    QCOMPARE(Mode(m_strStateFolder), 0700U);
    QCOMPARE(Mode(strCopy), 0600U);
    QCOMPARE(testapp::FileBytesOf(strCopy), fixtures::ModelWithWingSpan(20));
    const QString strPathFile = strCopy.chopped(4) + QStringLiteral(".path");
    QCOMPARE(Mode(strPathFile), 0600U);
    // The file as it was read, private as the copy is.
    const QString strReadFile = strCopy.chopped(4) + QStringLiteral(".read");
    QCOMPARE(Mode(strReadFile), 0600U);
    QCOMPARE(testapp::FileBytesOf(strReadFile), fixtures::ModelWithWingSpan(10));
    QCOMPARE(
        QFile::decodeName(QByteArray(reinterpret_cast<const char*>(testapp::FileBytesOf(strPathFile).data()),
            qsizetype(testapp::FileBytesOf(strPathFile).size()))),
        strPath);

    // Each later change replaces the copy; undone to the saved state, it goes.
    SetWingSpan(pDoc, 25);
    QTRY_COMPARE(testapp::FileBytesOf(strCopy), fixtures::ModelWithWingSpan(25));
    pDoc->GetUndoStack()->undo();
    pDoc->GetUndoStack()->undo();
    QVERIFY(!QFileInfo::exists(strCopy));
    QCOMPARE(FilesIn(m_strStateFolder, QStringLiteral("*.slm")), QStringList());
    QVERIFY(!QFileInfo::exists(strReadFile));
}

void TestRecovery::runningEditorsCopiesAreNotOffered()
{
    // Another editor, running, with a modified document.
    auto pOther = std::make_unique<CDataRecoveryHandler>();
    testapp::CTestDoc otherDoc;
    otherDoc.SetPathName(MakeModel(10), false);
    const std::vector<std::uint8_t> bytes = fixtures::ModelWithWingSpan(20);
    pOther->SaveRecoveryData(&otherDoc, bytes);
    const QString strCopy = pOther->GetCopyPath(&otherDoc);
    QVERIFY(!strCopy.isEmpty());

    // The strict seam fails on any question.
    QVERIFY(m_session.Start());
    QVERIFY(m_session.App().m_pDataRecoveryHandler->FindLeftCopies().empty());
    QCOMPARE(testapp::FileBytesOf(strCopy), bytes);
    m_session.Exit();

    // It ends as editors do: its copies and its lock go with it.
    pOther.reset();
    QCOMPARE(FilesIn(m_strStateFolder, QStringLiteral("*")), QStringList());
}

void TestRecovery::killedEditorsWorkIsRecovered_data()
{
    QTest::addColumn<bool>("editorBinary");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changedSince");

    // The editor killed after an edit.
    QTest::newRow("edited, recovered") << false << int(IDYES) << false;
    QTest::newRow("edited, declined") << false << int(IDNO) << false;
    // The editor binary itself, killed after the file it had open was
    // removed, which leaves the window the only copy.
    QTest::newRow("file removed, recovered") << true << int(IDYES) << false;
    // Another program wrote the file after the editor read it: saving the
    // recovered work over that asks first, as the editor would have.
    QTest::newRow("file changed since, recovered") << false << int(IDYES) << true;
}

void TestRecovery::killedEditorsWorkIsRecovered()
{
    QFETCH(bool, editorBinary);
    QFETCH(int, answer);
    QFETCH(bool, changedSince);
    const QString strPath = MakeModel(10);
    const std::vector<std::uint8_t> expected = fixtures::ModelWithWingSpan(editorBinary ? 10 : 47.5f);

    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_session.FilePath(QStringLiteral("state")));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (editorBinary) {
        editor.start(QStringLiteral(SKYLOOM_PATH), { strPath });
        QVERIFY(editor.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Watches(editor.processId(), strPath), 20000);
        QVERIFY(QFile::remove(strPath));
    } else {
        editor.start(QCoreApplication::applicationFilePath(),
            { QString::fromLatin1(kEditorSwitch), strPath, QStringLiteral("47.5") });
        QVERIFY(editor.waitForStarted());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!FilesIn(m_strStateFolder, QStringLiteral("*.slm")).isEmpty(), 30000);
    const QString strCopy
        = m_strStateFolder + QLatin1Char('/') + FilesIn(m_strStateFolder, QStringLiteral("*.slm")).front();
    // The copy is complete once it has its name: it is renamed into place.
    QCOMPARE(testapp::FileBytesOf(strCopy), expected);
    const QString strWhen = QFileInfo(strCopy).lastModified().toString(QStringLiteral("HH:mm"));
    ::kill(pid_t(editor.processId()), SIGKILL);
    QVERIFY(editor.waitForFinished(10000));
    QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
    if (changedSince)
        QVERIFY(!MakeModel(30).isEmpty());

    CPromptSeam::QueueAnswer(answer);
    QVERIFY(m_session.Start());
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts.front().strText,
        QStringLiteral("Recover unsaved changes to plane.slm from %1?").arg(strWhen));
    QVERIFY(!QFileInfo::exists(strCopy));

    if (answer == IDNO) {
        QVERIFY(!MainFrame()->GetActiveDocument());
        QCOMPARE(FilesIn(m_strStateFolder, QStringLiteral("*.slm")), QStringList());
        return;
    }
    CSkyloomDoc* pDoc = ActiveDoc();
    QVERIFY(pDoc);
    QCOMPARE(pDoc->GetPathName(), strPath);
    QCOMPARE(pDoc->GetTitle(), QStringLiteral("plane.slm"));
    QVERIFY(pDoc->IsModified());
    QCOMPARE(StoreModelBytes(*pDoc->m_pModel), expected);
    // Kept at once by this editor, should it die in turn.
    const QString strOwnCopy = m_session.App().m_pDataRecoveryHandler->GetCopyPath(pDoc);
    QVERIFY(!strOwnCopy.isEmpty());
    QCOMPARE(testapp::FileBytesOf(strOwnCopy), expected);

    if (changedSince) {
        // Declined, the other program's change stays; accepted, the work replaces it.
        CPromptSeam::QueueAnswer(IDCANCEL);
        QVERIFY(!pDoc->DoFileSave());
        QCOMPARE(testapp::FileBytesOf(strPath), fixtures::ModelWithWingSpan(30));
        const std::vector<CPromptSeam::Prompt> asked = CPromptSeam::TakePrompts();
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY2(asked.front().strText.contains(QStringLiteral("was changed by another program")),
            qPrintable(asked.front().strText));
        CPromptSeam::QueueAnswer(IDOK);
    }
    // Otherwise the file is unchanged since (or gone): the save asks nothing.
    QVERIFY(pDoc->DoFileSave());
    QCOMPARE(testapp::FileBytesOf(strPath), expected);
    QVERIFY(!pDoc->IsModified());
    MainFrame()->ExecuteCommand(ID_FILE_CLOSE);
    QVERIFY(!MainFrame()->GetActiveDocument());
    QCOMPARE(FilesIn(m_strStateFolder, QStringLiteral("*.slm")), QStringList());
    QCOMPARE(FilesIn(m_strStateFolder, QStringLiteral("*.path")), QStringList());
    QCOMPARE(FilesIn(m_strStateFolder, QStringLiteral("*.read")), QStringList());
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(changedSince ? 1 : 0));
}

void TestRecovery::leftCopyThatIsNoModelIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("too long") << QStringLiteral("long")
                              << QStringLiteral("bytes, the most a model file holds");
    // Read as a regular file would wait for a writer for ever.
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("not a regular file");
}

// A copy is read as any model file is: no more than a model, never waiting.
void TestRecovery::leftCopyThatIsNoModelIsKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    // The copy of an editor gone without even its lock file.
    QVERIFY(QDir().mkpath(m_strStateFolder));
    const QString strCopy = m_strStateFolder + QStringLiteral("/1-gone.1.slm");
    const QString strPath = MakeModel(10);
    QFile pathFile(m_strStateFolder + QStringLiteral("/1-gone.1.path"));
    QVERIFY(pathFile.open(QIODevice::WriteOnly));
    pathFile.write(QFile::encodeName(strPath));
    pathFile.close();
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(strCopy).constData(), 0600), 0);
    } else {
        QFile copy(strCopy);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(QByteArray(qsizetype(LargestModelSize() + 1), '\0'));
    }

    CPromptSeam::QueueAnswer(IDYES);
    CPromptSeam::QueueAnswer(IDOK);
    QVERIFY(m_session.Start());
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(2));
    QVERIFY2(prompts.front().strText.startsWith(QStringLiteral("Recover unsaved changes to plane.slm from ")),
        qPrintable(prompts.front().strText));
    QVERIFY2(prompts.back().strText.startsWith(QStringLiteral("Cannot open \"%1\": ").arg(strCopy)),
        qPrintable(prompts.back().strText));
    QVERIFY2(prompts.back().strText.contains(cause), qPrintable(prompts.back().strText));
    QVERIFY(!MainFrame()->GetActiveDocument());
    // Kept for another try, and the file it belongs to is untouched.
    QVERIFY(QFileInfo::exists(strCopy));
    QCOMPARE(testapp::FileBytesOf(strPath), fixtures::ModelWithWingSpan(10));
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], kEditorSwitch) == 0)
        return RunEditorWithEdit(argc, argv);
    QApplication app(argc, argv);
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
