// An open document's file changed or removed by another program, saving
// over such a change, and the copies of a modified document kept against a
// crash.

#include "commandtesting.h"
#include "modelfile.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "testapp.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>

#include <memory>

using namespace testapp;

namespace {

// How a program other than the editor changes the file.
enum class Change {
    InPlace, // truncates and writes the same file
    Replaced, // a new file renamed over it, as slmtool and the editor save
    Removed,
    TooLong, // replaced by a file longer than any model
};

void Edit(CTestDoc* pDoc, float fWingSpan)
{
    pDoc->GetUndoStack()->push(new CSetFloat(pDoc->m_model.wingSpan, fWingSpan));
}

void ChangeFile(const QString& strPath, Change change, float fWingSpan)
{
    const std::string strNative = QFile::encodeName(strPath).toStdString();
    switch (change) {
    case Change::InPlace: {
        const std::vector<std::uint8_t> bytes = fixtures::ModelWithWingSpan(fWingSpan);
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())),
            qint64(bytes.size()));
        break;
    }
    case Change::Replaced:
        WriteFileReplacing(strNative, fixtures::ModelWithWingSpan(fWingSpan));
        break;
    case Change::Removed:
        QVERIFY(QFile::remove(strPath));
        break;
    case Change::TooLong:
        WriteFileReplacing(strNative, std::vector<std::uint8_t>(LargestModelSize() + 1, 0));
        break;
    }
}

// Waits until the questions asked since the last call number nCount, then a
// while longer, so that one more would show.
std::vector<CPromptSeam::Prompt> WaitForPrompts(std::size_t nCount)
{
    std::vector<CPromptSeam::Prompt> prompts;
    const auto take = [&prompts] {
        for (CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
            prompts.push_back(std::move(prompt));
        return prompts.size();
    };
    // Too few shows in the caller's comparison of what came.
    [[maybe_unused]] const bool bEnough = QTest::qWaitFor([&] { return take() >= nCount; }, 5000);
    QTest::qWait(600);
    take();
    return prompts;
}

// Records what a document asks of its recovery, in order.
class CRecordingRecovery : public CDocumentRecovery
{
public:
    struct Call
    {
        bool bSave;
        std::vector<std::uint8_t> bytes;
    };

    int GetAutosaveDelay() const override { return 150; }
    void SaveRecoveryData(const CDocument*, std::span<const std::uint8_t> bytes) override
    {
        m_calls.push_back({ true, { bytes.begin(), bytes.end() } });
    }
    void RemoveRecoveryData(const CDocument*) override { m_calls.push_back({ false, {} }); }

    std::size_t Saves() const
    {
        return std::size_t(
            std::count_if(m_calls.begin(), m_calls.end(), [](const Call& call) { return call.bSave; }));
    }
    bool LastIsRemove() const { return !m_calls.empty() && !m_calls.back().bSave; }

    std::vector<Call> m_calls;
};

} // namespace

class TestFileWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outsideChangeIsTold_data();
    void outsideChangeIsTold();
    void eachOutsideSaveIsToldOnce();
    void removedFileThatComesBackIsTold();
    void ownSavesAreNoChange();
    void savingOverAnOutsideChangeAsks_data();
    void savingOverAnOutsideChangeAsks();

    void modifiedDocumentIsCopiedAfterItsLastChange();
    void copyGoesWithTheChanges_data();
    void copyGoesWithTheChanges();

private:
    CTestDoc* OpenModel(float fWingSpan);

    CPrivateProfile m_profile;
    CRecordingRecovery m_recovery;
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CTestApp> m_pApp;
    QString m_strPath;
};

void TestFileWatch::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestFileWatch::init()
{
    ClearProfile();
    CPromptSeam::Reset();
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_strPath = m_pDir->filePath(QStringLiteral("plane.slm"));
    m_pApp = std::make_unique<CTestApp>();
    QVERIFY(m_pApp->InitInstance());
}

void TestFileWatch::cleanup()
{
    m_pApp.reset();
    CDocument::SetRecovery(nullptr);
    m_recovery.m_calls.clear();
    QVERIFY(CPromptSeam::TakePrompts().empty());
    CPromptSeam::Reset();
    m_pDir.reset();
}

CTestDoc* TestFileWatch::OpenModel(float fWingSpan)
{
    CAircraftModel model;
    model.wingSpan.SetValue(fWingSpan);
    if (!fixtures::WriteModelFile(m_strPath.toStdString(), model))
        return nullptr;
    return dynamic_cast<CTestDoc*>(m_pApp->OpenDocumentFile(m_strPath));
}

void TestFileWatch::outsideChangeIsTold_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    // What the question offers, and what the document holds after it.
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("wingSpan");
    QTest::addColumn<bool>("modifiedAfter");

    const auto row = [](const char* name, Change change, bool modified, int answer, unsigned buttons,
                         const char* text, float wingSpan, bool modifiedAfter) {
        QTest::newRow(name) << int(change) << modified << answer << buttons << QString::fromUtf8(text)
                            << wingSpan << modifiedAfter;
    };
    // Opened with 10, edited to 20, changed outside to 30.
    row("unmodified, written in place, reloaded", Change::InPlace, false, IDYES, MB_YESNO, "Reload it?", 30,
        false);
    row("unmodified, replaced, reloaded", Change::Replaced, false, IDYES, MB_YESNO, "Reload it?", 30, false);
    // Left as it was, the window holds what the file no longer does:
    // closing it must ask.
    row("unmodified, replaced, not reloaded", Change::Replaced, false, IDNO, MB_YESNO, "Reload it?", 10,
        true);
    row("modified, written in place", Change::InPlace, true, IDOK, MB_OK, "unsaved changes are kept", 20,
        true);
    row("modified, replaced", Change::Replaced, true, IDOK, MB_OK, "unsaved changes are kept", 20, true);
    row("unmodified, removed", Change::Removed, false, IDOK, MB_OK, "deleted or moved", 10, true);
    row("modified, removed", Change::Removed, true, IDOK, MB_OK, "deleted or moved", 20, true);
    row("unmodified, replaced by what is no model", Change::TooLong, false, IDOK, MB_OK, "cannot be read", 10,
        true);
}

void TestFileWatch::outsideChangeIsTold()
{
    QFETCH(int, change);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(unsigned, buttons);
    QFETCH(QString, text);
    QFETCH(float, wingSpan);
    QFETCH(bool, modifiedAfter);

    CTestDoc* pDoc = OpenModel(10);
    QVERIFY(pDoc);
    if (modified)
        Edit(pDoc, 20);

    CPromptSeam::QueueAnswer(answer);
    ChangeFile(m_strPath, Change(change), 30);
    const std::vector<CPromptSeam::Prompt> prompts = WaitForPrompts(1);
    QCOMPARE(prompts.size(), std::size_t(1));
    QVERIFY2(prompts.front().strText.contains(m_strPath), qPrintable(prompts.front().strText));
    QVERIFY2(prompts.front().strText.contains(text), qPrintable(prompts.front().strText));
    QCOMPARE(prompts.front().nType & 0x0F, buttons);

    QCOMPARE(pDoc->m_model.wingSpan.GetValue(), wingSpan);
    QCOMPARE(pDoc->IsModified(), modifiedAfter);
    // A reload starts a new history: nothing undoes into the old file.
    if (answer == IDYES)
        QVERIFY(!pDoc->GetUndoStack()->canUndo());
}

void TestFileWatch::eachOutsideSaveIsToldOnce()
{
    CTestDoc* pDoc = OpenModel(10);
    QVERIFY(pDoc);

    // The watch follows the file through every rename that replaces it.
    for (int i = 1; i <= 3; ++i) {
        CPromptSeam::QueueAnswer(IDYES);
        ChangeFile(m_strPath, Change::Replaced, float(10 + i));
        QCOMPARE(WaitForPrompts(1).size(), std::size_t(1));
        QCOMPARE(pDoc->m_model.wingSpan.GetValue(), float(10 + i));
    }

    // A burst of writes, as a script setting one member after another.
    CPromptSeam::QueueAnswer(IDYES);
    for (int i = 0; i < 20; ++i)
        ChangeFile(m_strPath, i % 2 ? Change::InPlace : Change::Replaced, float(100 + i));
    QCOMPARE(WaitForPrompts(1).size(), std::size_t(1));
    QCOMPARE(pDoc->m_model.wingSpan.GetValue(), 119.0f);

    // Written again as it is: nothing to tell.
    ChangeFile(m_strPath, Change::Replaced, 119);
    QVERIFY(WaitForPrompts(0).empty());
}

// The file's own watch goes with it; its folder tells when a file of that
// name appears again, and from then on the file's watch serves once more.
void TestFileWatch::removedFileThatComesBackIsTold()
{
    CTestDoc* pDoc = OpenModel(10);
    QVERIFY(pDoc);
    CPromptSeam::QueueAnswer(IDOK);
    ChangeFile(m_strPath, Change::Removed, 0);
    QCOMPARE(WaitForPrompts(1).size(), std::size_t(1));

    CPromptSeam::QueueAnswer(IDOK);
    ChangeFile(m_strPath, Change::Replaced, 30);
    std::vector<CPromptSeam::Prompt> prompts = WaitForPrompts(1);
    QCOMPARE(prompts.size(), std::size_t(1));
    QVERIFY2(prompts.front().strText.contains(QStringLiteral("unsaved changes are kept")),
        qPrintable(prompts.front().strText));

    CPromptSeam::QueueAnswer(IDOK);
    ChangeFile(m_strPath, Change::InPlace, 40);
    prompts = WaitForPrompts(1);
    QCOMPARE(prompts.size(), std::size_t(1));
    // The window kept what it held through all of it.
    QCOMPARE(pDoc->m_model.wingSpan.GetValue(), 10.0f);
}

void TestFileWatch::ownSavesAreNoChange()
{
    CTestDoc* pDoc = OpenModel(10);
    QVERIFY(pDoc);
    for (int i = 0; i < 3; ++i) {
        Edit(pDoc, float(20 + i));
        QVERIFY(pDoc->DoFileSave());
    }
    QVERIFY(WaitForPrompts(0).empty());
    QCOMPARE(testapp::FileBytesOf(m_strPath), fixtures::ModelWithWingSpan(22));

    // Save As moves the watch to the new name.
    const QString strOther = m_pDir->filePath(QStringLiteral("other.slm"));
    CPromptSeam::QueueFileName(strOther);
    QVERIFY(pDoc->DoSave(QString()));
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    ChangeFile(m_strPath, Change::Replaced, 40);
    QVERIFY(WaitForPrompts(0).empty());
    CPromptSeam::QueueAnswer(IDNO);
    ChangeFile(strOther, Change::Replaced, 50);
    QCOMPARE(WaitForPrompts(1).size(), std::size_t(1));
}

void TestFileWatch::savingOverAnOutsideChangeAsks_data()
{
    QTest::addColumn<int>("change");
    // Whether the save comes after the change was told.
    QTest::addColumn<bool>("told");
    QTest::addColumn<int>("answer");

    QTest::newRow("overwrite at once") << int(Change::Replaced) << false << int(IDOK);
    QTest::newRow("cancel at once") << int(Change::Replaced) << false << int(IDCANCEL);
    QTest::newRow("overwrite after the warning") << int(Change::InPlace) << true << int(IDOK);
    QTest::newRow("cancel after the warning") << int(Change::Replaced) << true << int(IDCANCEL);
    // Writing a file that went away overwrites nothing.
    QTest::newRow("removed") << int(Change::Removed) << true << 0;
}

void TestFileWatch::savingOverAnOutsideChangeAsks()
{
    QFETCH(int, change);
    QFETCH(bool, told);
    QFETCH(int, answer);

    CTestDoc* pDoc = OpenModel(10);
    QVERIFY(pDoc);
    Edit(pDoc, 20);
    ChangeFile(m_strPath, Change(change), 30);
    if (told) {
        CPromptSeam::QueueAnswer(IDOK);
        QCOMPARE(WaitForPrompts(1).size(), std::size_t(1));
    }

    if (answer != 0)
        CPromptSeam::QueueAnswer(answer);
    const bool bSaved = pDoc->DoFileSave();
    std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(bSaved, answer != IDCANCEL);
    if (answer == 0) {
        QVERIFY(prompts.empty());
    } else {
        QCOMPARE(prompts.size(), std::size_t(1));
        QVERIFY2(prompts.front().strText.contains(QStringLiteral("Overwrite")),
            qPrintable(prompts.front().strText));
        QCOMPARE(prompts.front().nType & 0x0F, unsigned(MB_OKCANCEL));
    }
    QCOMPARE(testapp::FileBytesOf(m_strPath), fixtures::ModelWithWingSpan(bSaved ? 20 : 30));
    QCOMPARE(pDoc->IsModified(), !bSaved);

    // Declined before the change was told, it is told still.
    if (!told && !bSaved)
        CPromptSeam::QueueAnswer(IDOK);
    QCOMPARE(WaitForPrompts(!told && !bSaved ? 1 : 0).size(), std::size_t(!told && !bSaved ? 1 : 0));
    // Overwritten, the file is the document's again: the next save is plain.
    if (bSaved) {
        Edit(pDoc, 25);
        QVERIFY(pDoc->DoFileSave());
        QVERIFY(CPromptSeam::TakePrompts().empty());
    }
}

void TestFileWatch::modifiedDocumentIsCopiedAfterItsLastChange()
{
    CRecordingRecovery& recovery = m_recovery;
    CDocument::SetRecovery(&recovery);
    CTestDoc* pDoc = OpenModel(10);
    QVERIFY(pDoc);

    // A burst of edits is one copy, of the last state, once it settles.
    for (int i = 1; i <= 5; ++i)
        Edit(pDoc, float(i));
    QTest::qWait(50);
    QCOMPARE(recovery.Saves(), std::size_t(0));
    QTRY_COMPARE(recovery.Saves(), std::size_t(1));
    QCOMPARE(recovery.m_calls.back().bytes, fixtures::ModelWithWingSpan(5));
    QTest::qWait(400);
    QCOMPARE(recovery.Saves(), std::size_t(1));

    // Changes that never pause are copied all the same, a few delays on.
    for (int i = 0; i < 16; ++i) {
        Edit(pDoc, float(100 + i));
        QTest::qWait(100);
    }
    QVERIFY(recovery.Saves() >= 2);
    QTRY_COMPARE(recovery.m_calls.back().bytes, fixtures::ModelWithWingSpan(115));
    const std::size_t nSaves = recovery.Saves();

    Edit(pDoc, 6);
    QTRY_COMPARE(recovery.Saves(), nSaves + 1);
    QCOMPARE(recovery.m_calls.back().bytes, fixtures::ModelWithWingSpan(6));
    pDoc->GetUndoStack()->undo();
    QTRY_COMPARE(recovery.Saves(), nSaves + 2);
    QCOMPARE(recovery.m_calls.back().bytes, fixtures::ModelWithWingSpan(115));
}

void TestFileWatch::copyGoesWithTheChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("undone to the saved state") << QStringLiteral("undo");
    QTest::newRow("saved") << QStringLiteral("save");
    QTest::newRow("closed without saving") << QStringLiteral("close");
    // The window holds the only copy then: it is kept.
    QTest::newRow("file removed") << QStringLiteral("remove");
}

void TestFileWatch::copyGoesWithTheChanges()
{
    QFETCH(QString, how);
    CRecordingRecovery& recovery = m_recovery;
    CDocument::SetRecovery(&recovery);
    CTestDoc* pDoc = OpenModel(10);
    QVERIFY(pDoc);
    Edit(pDoc, 20);
    Edit(pDoc, 30);
    QTRY_COMPARE(recovery.Saves(), std::size_t(1));

    if (how == QLatin1String("undo")) {
        pDoc->GetUndoStack()->undo();
        pDoc->GetUndoStack()->undo();
    } else if (how == QLatin1String("save")) {
        QVERIFY(pDoc->DoFileSave());
    } else if (how == QLatin1String("close")) {
        CPromptSeam::QueueAnswer(IDNO);
        TRIGGER_COMMAND(m_pApp->MainFrame(), ID_FILE_CLOSE);
        QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));
        QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    } else {
        CPromptSeam::QueueAnswer(IDOK);
        ChangeFile(m_strPath, Change::Removed, 0);
        QCOMPARE(WaitForPrompts(1).size(), std::size_t(1));
    }
    QTest::qWait(400);
    if (how == QLatin1String("remove")) {
        QVERIFY(!recovery.LastIsRemove());
        QCOMPARE(recovery.m_calls.back().bytes, fixtures::ModelWithWingSpan(30));
    } else {
        QVERIFY(recovery.LastIsRemove());
        QCOMPARE(recovery.Saves(), std::size_t(1));
    }
}

QTEST_MAIN(TestFileWatch)
#include "tst_filewatch.moc"
