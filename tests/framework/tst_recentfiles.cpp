// The recent-file list: order, size, the profile across restarts, and the
// File menu entries.

#include "commandtesting.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "recentfilelist.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace testapp;

// Exercises CRecentFileList in two ways: on lists built directly in a test, and through a running
// CTestApp whose File menu shows the list. For the second way init clears the profile, makes a
// temporary folder and calls StartApp; a test calls StartApp again to see what the profile brings
// back. MakeModelFile writes a file that can be opened, Open sends it through the File Open
// command, and Entries reads the resulting order. Answers to prompts are queued before the command
// that asks, and a test takes the prompts it raised, since cleanup fails on leftovers.
class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listKeepsOrderAndSize_data();
    void listKeepsOrderAndSize();
    void addTellsWhetherTheListChanged();
    void displayNameIsShortened_data();
    void displayNameIsShortened();
    void statusTipIsTheWholePath();
    void emptyListShowsGreyedPlaceholder();
    void orderSurvivesRestart();
    void openReachesTheProfileWhileRunning();
    void savedFileJoinsTheList();
    void goneFileIsDroppedWithOneMessage();

private:
    // Members are destroyed in reverse order, so the profile outlives the application and the
    // folder declared below it.
    CPrivateProfile m_profile;
    QString MakeModelFile(const QString& strName);
    void StartApp();
    void Open(const QString& strPath);
    QStringList Entries() const;

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CTestApp> m_pApp;
    // Not owned: it belongs to m_pApp and is set again by StartApp. Actions found through it
    // before a restart must be looked up again afterwards.
    CMDIFrameWnd* m_pMainFrame = nullptr;
};

void TestRecentFiles::initTestCase()
{
    // Qt then uses test locations for the standard paths instead of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestRecentFiles::init()
{
    // Has to come before StartApp, because a starting application takes its list from the profile
    // and would show the entries of the test before.
    ClearProfile();
    CPromptSeam::Reset();
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    StartApp();
}

void TestRecentFiles::cleanup()
{
    // The application goes first, so that a prompt raised while it shuts down is still caught by
    // the check below, and so that its files exist until it is gone.
    m_pApp.reset();
    QVERIFY(CPromptSeam::TakePrompts().empty());
    CPromptSeam::Reset();
    m_pDir.reset();
}

void TestRecentFiles::StartApp()
{
    // make_unique builds the new object before the assignment frees the old one. Without this
    // reset two applications would exist at once for a moment.
    m_pApp.reset();
    m_pApp = std::make_unique<CTestApp>();
    QVERIFY(m_pApp->InitInstance());
    m_pMainFrame = m_pApp->MainFrame();
}

// Stores a default model as bytes and writes them below the test's folder. The result is the full
// path, or an empty string when the file cannot be opened for writing, so callers check it. QFile
// makes no folders: any in strName must exist already. The file is closed on return, before anyone
// opens it by path.
QString TestRecentFiles::MakeModelFile(const QString& strName)
{
    CAircraftModel model;
    const std::vector<std::uint8_t> bytes = fixtures::StoreModel(model);
    const QString strPath = m_pDir->filePath(strName);
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return strPath;
}

// The name is queued first because the command asks for it while it runs. Exactly one prompt, the
// file name, may result; an error message on loading would be a second one and fail here. Taking
// the prompts also empties the record for cleanup.
void TestRecentFiles::Open(const QString& strPath)
{
    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_OPEN);
    QVERIFY(CPromptSeam::TakePrompts().size() == 1);
}

// Gives bare file names, most recent first, because the temporary folder differs from run to run.
// Without a list the loop condition fails at once and the result is empty.
QStringList TestRecentFiles::Entries() const
{
    QStringList entries;
    const CRecentFileList* pList = m_pApp->GetRecentFileList();
    for (int i = 0; pList && i < pList->GetCount(); ++i)
        entries << QFileInfo((*pList)[i]).fileName();
    return entries;
}

void TestRecentFiles::listKeepsOrderAndSize_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("most recent first")
        << QStringList { "/m/a.slm", "/m/b.slm" } << QStringList { "/m/b.slm", "/m/a.slm" };
    // Five paths go into a list of four: adding e pushes out a, the one added longest ago.
    QTest::newRow("oldest beyond four goes") << QStringList { "/m/a.slm", "/m/b.slm", "/m/c.slm", "/m/d.slm",
        "/m/e.slm" } << QStringList { "/m/e.slm", "/m/d.slm", "/m/c.slm", "/m/b.slm" };
    // After a, b, c the list reads c, b, a. Adding a again moves it up and gives a, c, b, with no
    // second a and nothing dropped.
    QTest::newRow("again moves to the top") << QStringList { "/m/a.slm", "/m/b.slm", "/m/c.slm", "/m/a.slm" }
                                            << QStringList { "/m/a.slm", "/m/c.slm", "/m/b.slm" };
    // The path is cleaned before it is compared: /m/x/../a.slm becomes /m/a.slm, which is there
    // already, so one entry remains in the clean spelling.
    QTest::newRow("same file, other spelling")
        << QStringList { "/m/a.slm", "/m/x/../a.slm" } << QStringList { "/m/a.slm" };
}

void TestRecentFiles::listKeepsOrderAndSize()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    // Four is also the number of recent-file commands in the File menu, ID_FILE_MRU_FILE1 to
    // ID_FILE_MRU_FILE4.
    CRecentFileList list(4);
    for (const QString& strPath : added)
        list.Add(strPath);
    QStringList entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries << list[i];
    QCOMPARE(entries, expected);
}

void TestRecentFiles::addTellsWhetherTheListChanged()
{
    // The application writes the profile only when Add says the list changed.
    CRecentFileList list(2);
    QVERIFY(list.Add(QStringLiteral("/m/a.slm")));
    // The path is already on top, so nothing moves and Add returns false; the next line gets the
    // same answer for another spelling.
    QVERIFY(!list.Add(QStringLiteral("/m/a.slm")));
    QVERIFY(!list.Add(QStringLiteral("/m/x/../a.slm")));
    QVERIFY(list.Add(QStringLiteral("/m/b.slm")));
    // The list is b, a at this point. Adding a brings no new path but turns the order into a, b,
    // and a changed order counts as a change.
    QVERIFY(list.Add(QStringLiteral("/m/a.slm")));
    // With room for two, c pushes out b and leaves c, a.
    QVERIFY(list.Add(QStringLiteral("/m/c.slm")));
    QCOMPARE(list.GetCount(), 2);
    // An empty path is refused, and a list of size zero takes nothing; both report no change.
    QVERIFY(!list.Add(QString()));
    CRecentFileList none(0);
    QVERIFY(!none.Add(QStringLiteral("/m/a.slm")));
}

void TestRecentFiles::displayNameIsShortened_data()
{
    // Forty characters at most after "&1 ", unless the file name alone is longer.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("currentFolder");
    QTest::addColumn<QString>("shown");
    const QString work = QStringLiteral("/work/models");
    QTest::newRow("in the current folder") << "/work/models/a.slm" << work << "a.slm";
    QTest::newRow("current folder with a slash") << "/work/models/a.slm"
                                                 << "/work/models/"
                                                 << "a.slm";
    // Only a file directly in the current folder loses its folder; one in a subfolder keeps the
    // whole path instead of becoming old/a.slm.
    QTest::newRow("below the current folder") << "/work/models/old/a.slm" << work << "/work/models/old/a.slm";
    QTest::newRow("above the current folder") << "/work/a.slm" << work << "/work/a.slm";
    QTest::newRow("in the home folder") << "/home/pat/a.slm" << work << "~/a.slm";
    QTest::newRow("below the home folder") << "/home/pat/models/prop/a.slm" << work << "~/models/prop/a.slm";
    // The text starts with /home/pat, yet the folder is a different one. The home folder must
    // match up to a separator, or this would show as ~ricia/a.slm.
    QTest::newRow("home's namesake") << "/home/patricia/a.slm" << work << "/home/patricia/a.slm";
    // Both rules fit here, and the current folder wins over the tilde.
    QTest::newRow("home is the current folder") << "/home/pat/a.slm"
                                                << "/home/pat"
                                                << "a.slm";
    QTest::newRow("root folder") << "/a.slm" << work << "/a.slm";
    QTest::newRow("forty characters stay")
        << "/srv/aircraft/models/propellers/c172.slm" << work << "/srv/aircraft/models/propellers/c172.slm";
    // The full path has 55 characters. Folders are kept from the right as long as they fit: the
    // result has 31, and putting /propeller back would make it 41, one too many.
    QTest::newRow("long, middle folders go") << "/srv/aircraft/models/propeller/single/training/c172.slm"
                                             << work << "/srv/\u2026/single/training/c172.slm";
    QTest::newRow("long below home") << "/home/pat/projects/flight/aircraft/models/propeller/c172.slm" << work
                                     << "~/\u2026/aircraft/models/propeller/c172.slm";
    QTest::newRow("one long folder") << "/srv/a-folder-name-that-is-far-too-long-to-show/c172.slm" << work
                                     << "/srv/\u2026/c172.slm";
    // The name alone has 50 characters. Every folder goes, even the first, but the name is never
    // cut.
    QTest::newRow("long file name whole")
        << "/srv/models/a-model-file-name-longer-than-the-limit-itself.slm" << work
        << "\u2026/a-model-file-name-longer-than-the-limit-itself.slm";
    // A single ampersand in a menu text marks the next letter as mnemonic, so it is doubled to be
    // shown as itself.
    QTest::newRow("ampersand") << "/models/wings&tails.slm" << work << "/models/wings&&tails.slm";
    QTest::newRow("ampersand, current folder") << "/work/models/a&b.slm" << work << "a&&b.slm";
    QTest::newRow("ampersand in a shortened folder") << "/srv/R&D/aircraft/models/propeller/single/c172&b.slm"
                                                     << work << "/srv/\u2026/propeller/single/c172&&b.slm";
}

void TestRecentFiles::displayNameIsShortened()
{
    QFETCH(QString, path);
    QFETCH(QString, currentFolder);
    QFETCH(QString, shown);

    CRecentFileList list(4);
    // Added first, so it ends up as entry 1 and shows that numbering follows the position.
    list.Add(QStringLiteral("/m/older.slm"));
    list.Add(path);
    // The home folder is passed in, so the expected texts do not depend on who runs the test.
    const QString strHome = QStringLiteral("/home/pat");
    QCOMPARE(list.GetDisplayName(0, currentFolder, strHome),
        QStringLiteral("&1 ") + QDir::toNativeSeparators(shown));
    // The mnemonic numbers the entry; the list keeps the path whole.
    QCOMPARE(list.GetDisplayName(1, currentFolder, strHome),
        QStringLiteral("&2 ") + QDir::toNativeSeparators("/m/older.slm"));
    QCOMPARE(list[0], path);
}

void TestRecentFiles::statusTipIsTheWholePath()
{
    // The menu shortens the path; pointing at the item shows it whole.
    QAction* pFirst = m_pMainFrame->FindCommandAction(ID_FILE_MRU_FILE1);
    // Set while the list is still empty, so that the end of the test can tell whether the action's
    // own prompt comes back.
    pFirst->setStatusTip(QStringLiteral("Open this document"));
    // MakeModelFile makes no folders. These and the file name take 29 characters, which with the
    // temporary folder in front should pass the limit of forty.
    QVERIFY(QDir(m_pDir->path()).mkpath(QStringLiteral("a/b/c/d/e/f/g/h")));
    const QString strPath = MakeModelFile(QStringLiteral("a/b/c/d/e/f/g/h/deep&low.slm"));
    QVERIFY(!strPath.isEmpty());
    Open(strPath);
    // With the document closed, no open document stands for the file when its entry is picked
    // further down.
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QVERIFY(pFirst->text().endsWith(QStringLiteral("/deep&&low.slm")));
    QVERIFY(pFirst->text().contains(QStringLiteral("\u2026")));
    QCOMPARE(pFirst->statusTip(), QDir::toNativeSeparators(strPath));

    // Gone from the list, the placeholder has its own prompt again.
    QVERIFY(QFile::remove(strPath));
    CPromptSeam::QueueAnswer(IDOK);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_MRU_FILE1);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    // The path was the only one, so dropping it empties the list and the first item turns back
    // into the placeholder.
    QCOMPARE(pFirst->text(), QStringLiteral("Recent File"));
    QCOMPARE(pFirst->statusTip(), QStringLiteral("Open this document"));
}

void TestRecentFiles::emptyListShowsGreyedPlaceholder()
{
    const QAction* pFirst = m_pMainFrame->FindCommandAction(ID_FILE_MRU_FILE1);
    QVERIFY(pFirst);
    QCOMPARE(pFirst->text(), QStringLiteral("Recent File"));
    QVERIFY(pFirst->isVisible());
    QVERIFY(!pFirst->isEnabled());
    // Only the first item serves as placeholder; the other three are hidden rather than greyed.
    for (int nID : { ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4 })
        QVERIFY(!m_pMainFrame->FindCommandAction(nID)->isVisible());
}

void TestRecentFiles::orderSurvivesRestart()
{
    QStringList paths;
    for (const char* pszName : { "a.slm", "b.slm", "c.slm", "d.slm", "e.slm" }) {
        paths << MakeModelFile(QString::fromLatin1(pszName));
        QVERIFY(!paths.last().isEmpty());
        Open(paths.last());
    }
    const QStringList expected { "e.slm", "d.slm", "c.slm", "b.slm" };
    QCOMPARE(Entries(), expected);

    // Destroys the running application and starts another, so the order can only come from the
    // profile.
    StartApp();
    QCOMPARE(Entries(), expected);
    const int ids[] = { ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2, ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4 };
    for (int i = 0; i < 4; ++i) {
        const QAction* pAction = m_pMainFrame->FindCommandAction(ids[i]);
        QCOMPARE(pAction->text(), m_pApp->GetRecentFileList()->GetDisplayName(i));
        QVERIFY(pAction->text().startsWith(QStringLiteral("&%1 ").arg(i + 1)));
        // Only the end is compared, because the folder part may be shortened; the status tip below
        // has the whole path.
        QVERIFY(pAction->text().endsWith(expected[i]));
        QCOMPARE(pAction->statusTip(), QDir::toNativeSeparators(m_pDir->filePath(expected[i])));
        QVERIFY(pAction->isVisible());
        QVERIFY(pAction->isEnabled());
    }

    // Opening an entry opens its file and brings it to the top.
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_MRU_FILE3);
    // The third of e, d, c, b is c.slm, which is paths.at(2). The restarted application had no
    // document open, so the count is one, and the list becomes c, e, d, b.
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(1));
    QCOMPARE(m_pMainFrame->GetActiveDocument()->GetPathName(), paths.at(2));
    QCOMPARE(Entries(), (QStringList { "c.slm", "e.slm", "d.slm", "b.slm" }));
    QCOMPARE(m_pMainFrame->FindCommandAction(ID_FILE_MRU_FILE1)->statusTip(),
        QDir::toNativeSeparators(paths.at(2)));
}

void TestRecentFiles::openReachesTheProfileWhileRunning()
{
    // Written from the event loop, not only at exit, so that the list
    // survives a crash of the running program.
    const QString strPath = MakeModelFile(QStringLiteral("a.slm"));
    Open(strPath);
    // The expression is evaluated anew on each try while the event loop runs, which gives the
    // delayed write its chance. The application is still alive, so the value cannot come from its
    // shutdown. File1 is the top entry.
    QTRY_COMPARE(QSettings(kRegistryKey, QStringLiteral("Skyloom"))
                     .value(QStringLiteral("Recent File List/File1"))
                     .toString(),
        QFileInfo(strPath).absoluteFilePath());
}

void TestRecentFiles::savedFileJoinsTheList()
{
    // This document was never opened from a file, so only Save As can have put the path on the
    // list.
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_NEW);
    const QString strPath = m_pDir->filePath(QStringLiteral("saved.slm"));
    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_SAVE_AS);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    QCOMPARE(Entries(), QStringList { "saved.slm" });
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_FILE_MRU_FILE1));
}

void TestRecentFiles::goneFileIsDroppedWithOneMessage()
{
    const QString strGone = MakeModelFile(QStringLiteral("gone.slm"));
    const QString strKept = MakeModelFile(QStringLiteral("kept.slm"));
    Open(strGone);
    // Opened last, so the list reads kept, gone and the missing file is entry 2.
    Open(strKept);
    // Two documents are open and each command closes the active one.
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QVERIFY(QFile::remove(strGone));

    CPromptSeam::QueueAnswer(IDOK);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_MRU_FILE2);
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    // One message only: a failed load must not add its own to the one about the missing file.
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts.front().strText,
        QStringLiteral("Cannot open \"%1\": the file does not exist.")
            .arg(QDir::toNativeSeparators(strGone)));
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));
    QCOMPARE(Entries(), QStringList { "kept.slm" });
    QVERIFY(!m_pMainFrame->FindCommandAction(ID_FILE_MRU_FILE2)->isVisible());

    // The removal has to reach the profile as well, or the entry would come back with the next
    // start.
    StartApp();
    QCOMPARE(Entries(), QStringList { "kept.slm" });
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
