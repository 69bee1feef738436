// New, Open, Save, Save As and Close of documents, on real files.

#include "commandtesting.h"
#include "filename.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "recentfilelist.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>

#include <memory>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testapp;

namespace {

// An unreadable or missing file and an empty one both give an empty array. A test that later
// compares with these bytes must first make sure they are not empty, or two failed reads would
// count as equal.
QByteArray ReadBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so an existing file is replaced. A failed check records the failure but
// returns only from this helper, not from the test that called it.
void WriteBytes(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Serialises the model in memory without touching the document or the disk. The tests use the
// result as the reference for what a file must hold and as the way to compare two models.
QByteArray ModelBytes(CAircraftModel& model)
{
    const std::vector<std::uint8_t> bytes = fixtures::StoreModel(model);
    // This constructor copies the bytes, so the array stays valid after the local vector is gone.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QString Native(const QString& strPath)
{
    return QDir::toNativeSeparators(strPath);
}

// Changes the value the way a user would, through the undo history. push() runs the command at
// once and the stack takes ownership of it. Because the modified state follows the stack, the
// document becomes modified without a call to SetModifiedFlag.
void Edit(CTestDoc* pDoc, CFloatParam& param, float fValue)
{
    pDoc->GetUndoStack()->push(new CSetFloat(param, fValue));
}

// Adds the questions asked since the last call; returns how many there are now.
std::size_t TakePromptsInto(std::vector<CPromptSeam::Prompt>& prompts)
{
    for (CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
        prompts.push_back(std::move(prompt));
    // This is the total collected so far, not the number just added. A polling caller therefore
    // keeps a prompt that was taken in an earlier round.
    return prompts.size();
}

} // namespace

// QTest calls init and cleanup around every data row, not just around every test function. Each
// row thus gets its own application, folder and prompt queue, and no row may count on what another
// one left behind.
class TestDocumentFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newDocumentsAreNumbered();
    void saveAndOpenKeepTheModel_data();
    void saveAndOpenKeepTheModel();
    void openFailureLeavesNoDocument_data();
    void openFailureLeavesNoDocument();
    void failedSaveKeepsOldFileAndState_data();
    void failedSaveKeepsOldFileAndState();
    void saveAsCancelledKeepsState();
    void openingAnOpenFileActivatesIt();
    void openingAnotherFileNeverShowsAnOpenOne_data();
    void openingAnotherFileNeverShowsAnOpenOne();
    void closeAsksForModifiedDocument_data();
    void closeAsksForModifiedDocument();
    void exitAsksAndCancelKeepsEverything();
    void modifiedFlagShowsInTitle();

private:
    // Declared first, so it is constructed before the folder and the application and destroyed
    // after both.
    CPrivateProfile m_profile;
    CTestDoc* NewDocument();
    CTestDoc* SavedDocument(const QString& strPath, unsigned seed);

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CTestApp> m_pApp;
    // Fetched from m_pApp by init. It must not be used between cleanup, which destroys the
    // application, and the next init.
    CMDIFrameWnd* m_pMainFrame = nullptr;
};

// Runs once, before the first init. Test mode points QStandardPaths at separate locations, so the
// tests stay away from the user's own settings and data.
void TestDocumentFiles::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

// The stored profile is cleared before InitInstance, so that the application starts without
// leftovers such as recent files, whose count one test expects to be 0. A new CTestApp also
// restarts the document numbers, which is why several tests can expect "Skyloo1".
void TestDocumentFiles::init()
{
    ClearProfile();
    CPromptSeam::Reset();
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_pApp = std::make_unique<CTestApp>();
    QVERIFY(m_pApp->InitInstance());
    m_pMainFrame = m_pApp->MainFrame();
}

// The application goes first, while the folder its documents point to still exists. The prompts
// are reset after that, so nothing recorded or queued up to the end of the teardown reaches the
// next row.
void TestDocumentFiles::cleanup()
{
    m_pApp.reset();
    CPromptSeam::Reset();
    m_pDir.reset();
}

// Sends the real New command, then takes the last document of the template as the new one. That
// only holds if exactly one was added, so any other count gives null. Callers must check the
// result.
CTestDoc* TestDocumentFiles::NewDocument()
{
    const std::size_t nBefore = m_pApp->DocumentCount();
    m_pMainFrame->ExecuteCommand(ID_FILE_NEW);
    if (m_pApp->DocumentCount() != nBefore + 1)
        return nullptr;
    return dynamic_cast<CTestDoc*>(m_pApp->Template()->GetDocuments().back());
}

// Gives a document whose two-engine model is already on disk at strPath. The path goes straight to
// DoSave, so no file name has to be queued for a dialog. Returns null if the document cannot be
// made or saved.
CTestDoc* TestDocumentFiles::SavedDocument(const QString& strPath, unsigned seed)
{
    CTestDoc* pDoc = NewDocument();
    if (!pDoc)
        return nullptr;
    fixtures::FillArbitrary(pDoc->m_model, seed, 2);
    // FillArbitrary writes to the model directly and leaves the undo stack alone, so the change
    // has to be flagged by hand.
    pDoc->SetModifiedFlag();
    if (!pDoc->DoSave(strPath))
        return nullptr;
    return pDoc;
}

void TestDocumentFiles::newDocumentsAreNumbered()
{
    CTestDoc* pFirst = NewDocument();
    QVERIFY(pFirst);
    QCOMPARE(pFirst->GetTitle(), QStringLiteral("Skyloo1"));
    CTestDoc* pSecond = NewDocument();
    QVERIFY(pSecond);
    QCOMPARE(pSecond->GetTitle(), QStringLiteral("Skyloo2"));
    QVERIFY(!pSecond->IsModified());
    QVERIFY(pSecond->GetPathName().isEmpty());
    QCOMPARE(m_pMainFrame->MDIGetActive(), FrameOf(pSecond));
    // windowTitle() returns the raw text, in which "[*]" is Qt's placeholder for the modified
    // mark. The expected text is the same for clean and modified documents; isWindowModified()
    // tells them apart.
    QCOMPARE(m_pMainFrame->windowTitle(), QStringLiteral("Skyloom - Skyloo2[*]"));

    // The number runs on; a closed document's number is not given again.
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(1));
    // One document is open here, yet the next number is 3. A number taken from the count of open
    // documents would give "Skyloo2" a second time.
    CTestDoc* pThird = NewDocument();
    QVERIFY(pThird);
    QCOMPARE(pThird->GetTitle(), QStringLiteral("Skyloo3"));
    // Covers the whole test: neither creating documents nor closing an unmodified one may ask
    // anything.
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

void TestDocumentFiles::saveAndOpenKeepTheModel_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("single engine") << 1 << 11u;
    QTest::newRow("twin engine") << 2 << 12u;
    QTest::newRow("six engines") << 6 << 13u;
}

// Follows one model through Save, Close and Open. The reference bytes are taken before the save,
// then compared with the file and, after reopening, with the model read back.
void TestDocumentFiles::saveAndOpenKeepTheModel()
{
    QFETCH(int, engines);
    QFETCH(unsigned, seed);

    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    fixtures::FillArbitrary(pDoc->m_model, seed, engines);
    pDoc->SetModifiedFlag();
    const QByteArray expected = ModelBytes(pDoc->m_model);

    // Save of a document that has no file yet is a Save As.
    const QString strPath = m_pDir->filePath(QStringLiteral("model.slm"));
    // The reply has to be queued before the command, because the dialog comes up while the command
    // runs.
    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_SAVE);
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts.front().kind, CPromptSeam::SaveFile);
    // The proposed name is the document's title with the extension added.
    QCOMPARE(prompts.front().strText, QStringLiteral("Skyloo1.slm"));
    QCOMPARE(prompts.front().strFilter, QStringLiteral("Skyloom Files (*.slm)"));
    QCOMPARE(prompts.front().strDefaultExt, QStringLiteral("slm"));

    // The file must be exactly the serialised model, with nothing before or after it.
    QCOMPARE(ReadBytes(strPath), expected);
    QVERIFY(!pDoc->IsModified());
    QCOMPARE(pDoc->GetPathName(), strPath);
    QCOMPARE(pDoc->GetTitle(), QStringLiteral("model.slm"));

    // Without this close, Open would merely activate the document that has the path already and
    // would read nothing from disk. pDoc must not be used from here on.
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));

    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_OPEN);
    const std::vector<CPromptSeam::Prompt> openPrompts = CPromptSeam::TakePrompts();
    QCOMPARE(openPrompts.size(), std::size_t(1));
    QCOMPARE(openPrompts.front().kind, CPromptSeam::OpenFile);
    QCOMPARE(openPrompts.front().strFilter, QStringLiteral("Skyloom Files (*.slm)"));

    QCOMPARE(m_pApp->DocumentCount(), std::size_t(1));
    auto* pOpened = dynamic_cast<CTestDoc*>(m_pApp->Template()->GetDocuments().front());
    QVERIFY(pOpened);
    QCOMPARE(ModelBytes(pOpened->m_model), expected);
    // Equal bytes prove only that both models agree. This also proves that the fixture made the
    // number of engines the row asked for.
    QCOMPARE(pOpened->m_model.numberOfEngines.GetValue(), engines);
    QVERIFY(!pOpened->IsModified());
    QCOMPARE(pOpened->GetTitle(), QStringLiteral("model.slm"));
    QCOMPARE(m_pMainFrame->MDIGetActive(), FrameOf(pOpened));
}

// Each cause is a fragment that the message must contain, not the whole message. The file name
// also selects the set-up in the test function, so a new or renamed row may need a branch there.
void TestDocumentFiles::openFailureLeavesNoDocument_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("cause");
    QTest::newRow("truncated") << QStringLiteral("short.slm")
                               << QStringLiteral("the file ends after 1000 bytes while reading");
    QTest::newRow("missing") << QStringLiteral("missing.slm") << QStringLiteral("the file does not exist");
    QTest::newRow("folder") << QStringLiteral("folder.slm") << QStringLiteral("it is a folder, not a file");
    // Neither waits for a writer nor reads without end.
    QTest::newRow("FIFO") << QStringLiteral("fifo.slm") << QStringLiteral("it is a FIFO, not a regular file");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero")
                                    << QStringLiteral("it is a character device, not a regular file");
    QTest::newRow("too long") << QStringLiteral(
        "long.slm") << QStringLiteral("the file goes on past 2028 bytes, the most a model file holds");
    // Root may read a file whatever its permission bits say, so the open would succeed and the row
    // would fail.
    if (geteuid() != 0)
        QTest::newRow("unreadable") << QStringLiteral("locked.slm") << QStringLiteral("Permission denied");
}

void TestDocumentFiles::openFailureLeavesNoDocument()
{
    QFETCH(QString, fileName);
    QFETCH(QString, cause);

    CAircraftModel model;
    fixtures::FillArbitrary(model, 5, 1);
    // A device keeps its absolute path; the other names are placed in the temporary folder.
    const QString strPath = QDir::isAbsolutePath(fileName) ? fileName : m_pDir->filePath(fileName);
    // Puts the obstacle for this row on disk. The missing file and the device have no branch,
    // since the first must not exist and the second is there already.
    if (fileName == QLatin1String("short.slm"))
        WriteBytes(strPath, ModelBytes(model).left(1000));
    else if (fileName == QLatin1String("folder.slm"))
        QVERIFY(QDir(m_pDir->path()).mkdir(fileName));
    else if (fileName == QLatin1String("fifo.slm"))
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0644), 0);
    else if (fileName == QLatin1String("long.slm")) {
        // Refills the model with six engines in place of one. A single byte after that must be
        // enough to go past the limit of 2028 named in the expected message.
        fixtures::FillArbitrary(model, 5, 6);
        WriteBytes(strPath, ModelBytes(model) + QByteArray(1, '\0'));
    } else if (fileName == QLatin1String("locked.slm")) {
        WriteBytes(strPath, ModelBytes(model));
        // With write permission alone the file exists and is a regular file, but cannot be opened
        // for reading.
        QVERIFY(QFile::setPermissions(strPath, QFileDevice::WriteOwner));
    }

    // Both replies are queued ahead, one for the Open dialog and one for the message box, since
    // both come up before the command returns.
    CPromptSeam::QueueAnswer(IDOK);
    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_OPEN);

    std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(2)); // the Open dialog, then one message
    QCOMPARE(prompts.back().kind, CPromptSeam::MessageBox);
    const QString strMessage = prompts.back().strText;
    QVERIFY2(
        strMessage.contains(QLatin1Char('"') + Native(strPath) + QLatin1Char('"')), qPrintable(strMessage));
    QVERIFY2(strMessage.contains(cause), qPrintable(strMessage));

    // A failed open must leave no trace: no document, no empty window, no entry among the recent
    // files, and Save stays disabled because there is nothing to save.
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));
    QCOMPARE(m_pApp->WindowCount(), 0);
    QCOMPARE(m_pApp->GetRecentFileList()->GetCount(), 0);
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_FILE_SAVE));
}

void TestDocumentFiles::failedSaveKeepsOldFileAndState_data()
{
    // Selects how the test makes the save fail. The target column is used by the "save as" rows
    // only; the other rows save in place and leave it empty.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("cause");
    // Save As to a path that cannot be written; the document's own file stays.
    QTest::newRow("folder under a regular file")
        << "save as" << QStringLiteral("plain.txt/model.slm") << QStringLiteral("Not a directory");
    QTest::newRow("target is a folder")
        << "save as" << QStringLiteral("folder") << QStringLiteral("directory");
    QTest::newRow("target is a FIFO")
        << "save as" << QStringLiteral("fifo") << QStringLiteral("is a FIFO, not a regular file");
    // A replacement would part the file from its other name; the old bytes stay under both.
    QTest::newRow("file with a second name")
        << "hard link" << QString() << QStringLiteral("it has 2 hard links");
    // Save in place while the disk takes no more than 1000 bytes: the save
    // writes unbuffered, so the write itself comes up short and nothing is committed.
    QTest::newRow("disk full") << "file size limit" << QString() << QStringLiteral("File too large");
    // Save in place into a folder that became read-only; root writes anyway.
    if (geteuid() != 0)
        QTest::newRow("read-only folder")
            << "read-only folder" << QString() << QStringLiteral("Permission denied");
}

// Saves a document, edits it, makes the next save fail and then checks three things: the message,
// the old file and the document's state. All of these must be as if the failed save had never been
// tried, with the edit still pending.
void TestDocumentFiles::failedSaveKeepsOldFileAndState()
{
    QFETCH(QString, failure);
    QFETCH(QString, target);
    QFETCH(QString, cause);

    QDir dir(m_pDir->path());
    // The document gets a folder of its own. The read-only row can then lock just that folder, and
    // the listing at the end must show one file, with the other obstacles kept outside.
    QVERIFY(dir.mkdir(QStringLiteral("models")));
    const QString strOldPath = dir.filePath(QStringLiteral("models/old.slm"));
    CTestDoc* pDoc = SavedDocument(strOldPath, 21);
    QVERIFY(pDoc);
    const QByteArray oldBytes = ReadBytes(strOldPath);
    // ReadBytes gives an empty array on failure. Without this check a later failed read would
    // compare equal to it.
    QVERIFY(!oldBytes.isEmpty());
    WriteBytes(dir.filePath(QStringLiteral("plain.txt")), "not a folder");
    QVERIFY(dir.mkdir(QStringLiteral("folder")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0644), 0);
    const QString strOtherName = dir.filePath(QStringLiteral("other name.slm"));
    if (failure == QLatin1String("hard link"))
        QCOMPARE(
            ::link(QFile::encodeName(strOldPath).constData(), QFile::encodeName(strOtherName).constData()),
            0);
    // Drops whatever the set-up recorded, so that the prompts read later belong to the failing
    // save.
    CPromptSeam::TakePrompts();

    // An edit not yet saved.
    Edit(pDoc, pDoc->m_model.wingSpan, pDoc->m_model.wingSpan.GetValue() + 1.0f);

    // The path the message must name: the document's own file, or the new target for Save As.
    QString strFailedPath = strOldPath;
    const QString strModels = dir.filePath(QStringLiteral("models"));
    CPromptSeam::QueueAnswer(IDOK);
    if (failure == QLatin1String("save as")) {
        strFailedPath = dir.filePath(target);
        CPromptSeam::QueueFileName(strFailedPath);
        TRIGGER_COMMAND(m_pMainFrame, ID_FILE_SAVE_AS);
    } else if (failure == QLatin1String("hard link")) {
        m_pMainFrame->ExecuteCommand(ID_FILE_SAVE);
    } else if (failure == QLatin1String("file size limit")) {
        rlimit oldLimit {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again without privileges.
        rlimit limit = oldLimit;
        limit.rlim_cur = 1000;
        // Going over the limit raises SIGXFSZ, which by default ends the process. Once it is
        // ignored, write() fails with "File too large" instead, so this has to come before the
        // limit is lowered.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        m_pMainFrame->ExecuteCommand(ID_FILE_SAVE);
        // The limit holds for the whole process, test log included, so it is lifted before the
        // results are checked. The signal handler comes back only after that.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        signal(SIGXFSZ, oldHandler);
    } else {
        // Without write permission on the folder no entry can be created or renamed in it,
        // although the old file itself stays writable.
        QVERIFY(QFile::setPermissions(strModels, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        m_pMainFrame->ExecuteCommand(ID_FILE_SAVE);
        // Write permission is given back at once, as the temporary folder could not be emptied
        // without it.
        QFile::setPermissions(
            strModels, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // Save As records its file dialog first and a plain Save does not, so the number of prompts
    // differs by row. The failure message is the last one in each case.
    QVERIFY(!prompts.empty());
    QCOMPARE(prompts.back().kind, CPromptSeam::MessageBox);
    const QString strMessage = prompts.back().strText;
    QVERIFY2(strMessage.startsWith(QStringLiteral("Cannot save \"%1\"").arg(Native(strFailedPath))),
        qPrintable(strMessage));
    QVERIFY2(strMessage.contains(cause), qPrintable(strMessage));

    QCOMPARE(ReadBytes(strOldPath), oldBytes);
    if (failure == QLatin1String("hard link")) {
        QCOMPARE(ReadBytes(strOtherName), oldBytes);
        struct stat status
        {
        };
        QCOMPARE(::stat(QFile::encodeName(strOldPath).constData(), &status), 0);
        // Still two links means that both names lead to one file. Equal bytes alone would also be
        // found if the save had put a copy in place of one name.
        QCOMPARE(status.st_nlink, nlink_t(2));
    }
    QVERIFY(pDoc->IsModified());
    QCOMPARE(pDoc->GetPathName(), strOldPath);
    QCOMPARE(pDoc->GetTitle(), QStringLiteral("old.slm"));
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(1));
    // No temporary file is left beside the old one.
    QCOMPARE(
        QDir(strModels).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("old.slm") });
}

void TestDocumentFiles::saveAsCancelledKeepsState()
{
    const QString strPath = m_pDir->filePath(QStringLiteral("kept.slm"));
    CTestDoc* pDoc = SavedDocument(strPath, 31);
    QVERIFY(pDoc);
    Edit(pDoc, pDoc->m_model.Ix, 31.0f);
    CPromptSeam::TakePrompts();

    // A null file name plays the part of the user cancelling the dialog.
    CPromptSeam::QueueFileName(QString());
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_SAVE_AS);
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // Cancelling is not a failure, so no message may follow the dialog.
    QCOMPARE(prompts.size(), std::size_t(1));
    // Save As of a document with a file proposes that file.
    QCOMPARE(prompts.front().strText, strPath);
    QVERIFY(pDoc->IsModified());
    QCOMPARE(pDoc->GetPathName(), strPath);
}

void TestDocumentFiles::openingAnOpenFileActivatesIt()
{
    const QString strPath = m_pDir->filePath(QStringLiteral("once.slm"));
    CTestDoc* pDoc = SavedDocument(strPath, 41);
    QVERIFY(pDoc);
    // The value 99 exists only in memory. If the file were read again, it would be lost.
    Edit(pDoc, pDoc->m_model.maxG, 99.0f);
    // A second document takes the focus, so that the switch back to the first one can be seen.
    CTestDoc* pOther = NewDocument();
    QVERIFY(pOther);
    QCOMPARE(m_pMainFrame->MDIGetActive(), FrameOf(pOther));

    // Through a different spelling of the same path.
    CPromptSeam::QueueFileName(m_pDir->path() + QStringLiteral("/./once.slm"));
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_OPEN);
    // The count stays at 2: the path was recognised although "/./" makes it a different string.
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(2));
    QCOMPARE(m_pMainFrame->MDIGetActive(), FrameOf(pDoc));
    QCOMPARE(m_pMainFrame->GetActiveDocument(), pDoc);
    // The open document keeps its unsaved edit: nothing was read again.
    QCOMPARE(pDoc->m_model.maxG.GetValue(), 99.0f);
    QVERIFY(pDoc->IsModified());
}

void TestDocumentFiles::openingAnotherFileNeverShowsAnOpenOne_data()
{
    // The names are kept as bytes because a QString decoded as UTF-8 could not hold them. In
    // "caf\xe9.slm" the byte e9 would begin a three-byte sequence, but a dot follows. A hex escape
    // in a literal runs on over every hex digit, so the character after it must not be one.
    QTest::addColumn<QByteArray>("openName");
    QTest::addColumn<bool>("openRemoved");
    QTest::addColumn<QByteArray>("otherName");
    QTest::addColumn<bool>("otherExists");
    // Names the system holds as bytes that are no UTF-8: two different files.
    QTest::newRow("names that are no UTF-8")
        << QByteArray("caf\xe9.slm") << false << QByteArray("na\xefve.slm") << true;
    // The open document's file was deleted by another program; a name that
    // names nothing either is no reason to show that document.
    QTest::newRow("both files missing")
        << QByteArray("gone.slm") << true << QByteArray("missing.slm") << false;
}

// Opens a second path while another document is open and checks that this document is not shown in
// its place. In one row the second file exists and must be opened; in the other it does not and
// the open must fail.
void TestDocumentFiles::openingAnotherFileNeverShowsAnOpenOne()
{
    QFETCH(QByteArray, openName);
    QFETCH(bool, openRemoved);
    QFETCH(QByteArray, otherName);
    QFETCH(bool, otherExists);

    const QString strFolder = m_pDir->path() + QLatin1Char('/');
    // The raw name is joined to the folder as bytes, and only the whole path is decoded.
    // AfxEncodeFileName is the way back wherever a system call needs the bytes.
    const QString strOpenPath = AfxDecodeFileName(QFile::encodeName(strFolder) + openName);
    const QString strOtherPath = AfxDecodeFileName(QFile::encodeName(strFolder) + otherName);
    // The temporary folder cannot remove what Qt cannot name.
    const auto removeFiles = qScopeGuard([&] {
        ::unlink(AfxEncodeFileName(strOpenPath).constData());
        ::unlink(AfxEncodeFileName(strOtherPath).constData());
    });
    QByteArray otherBytes;
    if (otherExists) {
        // The other file is written by saving a document to it. Its bytes are taken before that
        // document is closed, and it has to be closed so that the later Open finds no document
        // with this path.
        CTestDoc* pWritten = SavedDocument(strOtherPath, 43);
        QVERIFY(pWritten);
        otherBytes = ModelBytes(pWritten->m_model);
        pWritten->OnCloseDocument();
    }
    CTestDoc* pDoc = SavedDocument(strOpenPath, 42);
    QVERIFY(pDoc);
    // The document stays open and keeps its path, though no file is there any more.
    if (openRemoved)
        QCOMPARE(::unlink(AfxEncodeFileName(strOpenPath).constData()), 0);
    // Moves the focus away from pDoc. If Open wrongly activated that document, the active document
    // would now change to it.
    CTestDoc* pActive = NewDocument();
    QVERIFY(pActive);
    CPromptSeam::TakePrompts();

    // Only the failing row shows a message box that needs an answer.
    if (!otherExists)
        CPromptSeam::QueueAnswer(IDOK);
    CPromptSeam::QueueFileName(strOtherPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_OPEN);

    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QVERIFY(m_pMainFrame->GetActiveDocument() != pDoc);
    if (otherExists) {
        QCOMPARE(prompts.size(), std::size_t(1)); // the Open dialog only
        // The three are pDoc, pActive and the one just opened.
        QCOMPARE(m_pApp->DocumentCount(), std::size_t(3));
        auto* pOpened = dynamic_cast<CTestDoc*>(m_pMainFrame->GetActiveDocument());
        QVERIFY(pOpened);
        QCOMPARE(pOpened->GetPathName(), strOtherPath);
        QCOMPARE(ModelBytes(pOpened->m_model), otherBytes);
    } else {
        QCOMPARE(prompts.size(), std::size_t(2)); // the Open dialog, then why it failed
        QVERIFY2(prompts.back().strText.contains(QStringLiteral("does not exist")),
            qPrintable(prompts.back().strText));
        QCOMPARE(m_pApp->DocumentCount(), std::size_t(2));
        QCOMPARE(m_pMainFrame->GetActiveDocument(), pActive);
    }
}

// Runs the three answers through both ways to close, the File Close command and the window's own
// close button. Both must lead to the same result for the same answer.
void TestDocumentFiles::closeAsksForModifiedDocument_data()
{
    QTest::addColumn<bool>("byWindow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("command, cancel") << false << int(IDCANCEL) << false << false;
    QTest::newRow("command, discard") << false << int(IDNO) << true << false;
    QTest::newRow("command, save") << false << int(IDYES) << true << true;
    QTest::newRow("window, cancel") << true << int(IDCANCEL) << false << false;
    QTest::newRow("window, discard") << true << int(IDNO) << true << false;
    QTest::newRow("window, save") << true << int(IDYES) << true << true;
}

void TestDocumentFiles::closeAsksForModifiedDocument()
{
    QFETCH(bool, byWindow);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    const QString strPath = m_pDir->filePath(QStringLiteral("asked.slm"));
    CTestDoc* pDoc = SavedDocument(strPath, 51);
    QVERIFY(pDoc);
    const QByteArray oldBytes = ReadBytes(strPath);
    Edit(pDoc, pDoc->m_model.wingArea, 123.5f);
    // Taken before the close, because pDoc no longer exists in the rows that close it.
    const QByteArray newBytes = ModelBytes(pDoc->m_model);
    CPromptSeam::TakePrompts();

    CPromptSeam::QueueAnswer(answer);
    std::vector<CPromptSeam::Prompt> prompts;
    if (byWindow) {
        // The close button's question comes once the close event is over.
        FrameOf(pDoc)->close();
        // QTRY_VERIFY evaluates its expression again and again while events are processed. Each
        // evaluation empties the recorded prompts, so they are gathered in a vector that outlives
        // the rounds.
        QTRY_VERIFY(TakePromptsInto(prompts) > 0);
    } else {
        TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
        TakePromptsInto(prompts);
    }
    QCOMPARE(prompts.size(), std::size_t(1));
    // A document with a file is named by its full path; one never saved is named by its title, as
    // the exit test shows.
    QCOMPARE(prompts.front().strText, QStringLiteral("Save changes to %1?").arg(Native(strPath)));
    QCOMPARE(prompts.front().nType, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));

    QCOMPARE(m_pApp->DocumentCount(), closed ? std::size_t(0) : std::size_t(1));
    QCOMPARE(m_pApp->WindowCount(), closed ? 0 : 1);
    QCOMPARE(ReadBytes(strPath), saved ? newBytes : oldBytes);
    // The pointer may be used only in the rows where the document stayed open.
    if (!closed)
        QVERIFY(pDoc->IsModified());
    QCOMPARE(IsCommandEnabled(m_pMainFrame, ID_FILE_CLOSE), !closed);
}

// Exits twice with one clean and one edited document. The first exit is cancelled and must change
// nothing; the second discards the edit and must close everything.
void TestDocumentFiles::exitAsksAndCancelKeepsEverything()
{
    CTestDoc* pClean = NewDocument();
    CTestDoc* pEdited = NewDocument();
    QVERIFY(pClean && pEdited);
    Edit(pEdited, pEdited->m_model.Iy, 2.0f);

    CPromptSeam::QueueAnswer(IDCANCEL);
    TRIGGER_COMMAND(m_pMainFrame, ID_APP_EXIT);
    std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // One question for two documents: the clean one is not asked about.
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts.front().strText, QStringLiteral("Save changes to Skyloo2?"));
    // The clean document must still be open too, so it may not be closed before the question about
    // the other one is answered.
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(2));
    QVERIFY(m_pMainFrame->isVisible());

    CPromptSeam::QueueAnswer(IDNO);
    TRIGGER_COMMAND(m_pMainFrame, ID_APP_EXIT);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));
    // The main window is hidden by the exit, not destroyed. The test can still ask it, and cleanup
    // removes the application later.
    QVERIFY(!m_pMainFrame->isVisible());
}

// Follows the modified mark through edit, undo, redo and save, on the document's window and on the
// main window, which must agree with the document at each step.
void TestDocumentFiles::modifiedFlagShowsInTitle()
{
    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CMDIChildWnd* pFrame = FrameOf(pDoc);
    QVERIFY(pFrame);
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("Skyloo1[*]"));
    QVERIFY(!pFrame->isWindowModified());
    // Modified is where the history stands: undone back to the start it is clean again.
    Edit(pDoc, pDoc->m_model.wingSpan, 3.0f);
    QVERIFY(pDoc->IsModified());
    QVERIFY(pFrame->isWindowModified());
    QVERIFY(m_pMainFrame->isWindowModified());
    pDoc->GetUndoStack()->undo();
    QVERIFY(!pDoc->IsModified());
    QVERIFY(!pFrame->isWindowModified());
    QVERIFY(!m_pMainFrame->isWindowModified());
    // Brings the edit back, so that the save below happens one step into the history and not at
    // its start.
    pDoc->GetUndoStack()->redo();
    QVERIFY(pFrame->isWindowModified());
    QVERIFY(m_pMainFrame->isWindowModified());

    const QString strPath = m_pDir->filePath(QStringLiteral("titled.slm"));
    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_SAVE);
    QVERIFY(!pDoc->IsModified());
    QVERIFY(!pFrame->isWindowModified());
    // The file name replaces the numbered title in both windows, and the placeholder stays.
    QCOMPARE(pFrame->windowTitle(), QStringLiteral("titled.slm[*]"));
    QCOMPARE(m_pMainFrame->windowTitle(), QStringLiteral("Skyloom - titled.slm[*]"));
    QVERIFY(!m_pMainFrame->isWindowModified());

    // After the save the saved state is the clean one: undoing the edit modifies.
    pDoc->GetUndoStack()->undo();
    // The clean point moved from step 0 to step 1 with the save. Undo goes to step 0, which no
    // longer matches the file; redo returns to step 1 and is clean again.
    QVERIFY(pDoc->IsModified());
    pDoc->GetUndoStack()->redo();
    QVERIFY(!pDoc->IsModified());
}

// Generates main() with the Qt application object and runs the slots. The .moc file has to be
// included after the class, since a Q_OBJECT class defined in a .cpp file gets its meta-object
// code that way.
QTEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
