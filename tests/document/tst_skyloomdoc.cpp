// The aircraft model document: its bytes, the section notification, the
// advance-mode command and the modified flag.

#include "commandtesting.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"
#include "testapp.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace testapp;

namespace {

// Archives here take their direction from what they are built on: over a vector, as here,
// Serialize stores into it; over a const span, as in the load half of
// serializeIsTheModelAndNothingElse, it loads. The bytes are the means by which the tests compare
// whole models.
std::vector<std::uint8_t> Store(CDocument& doc)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    doc.Serialize(ar);
    return bytes;
}

} // namespace

// Each test gets its own CTestApp, built in init and destroyed in cleanup, so documents, frames
// and command states do not carry over. Some tests put a CSkyloomDoc on the stack, with no
// template and no frame, to see the document alone; the others open documents through the main
// frame's commands and read the results from the frame's views, the command state and the stored
// bytes.
class TestSkyloomDoc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void standsOnItsOwn();
    void serializeIsTheModelAndNothingElse_data();
    void serializeIsTheModelAndNothingElse();
    void currentSectionTellsTheOtherViews();
    void advanceModeRebuildsTheFrame();
    void advanceModeBelongsToEachDocument();
    void advanceModeNeedsADocument();
    void advanceModeOfADocumentNotActive();
    void modifiedFlagFollowsTheRules();

private:
    // Declared before the directory and the application, so it is constructed before them and
    // destroyed after them. It lasts for the whole run, which is why init has to clear the profile
    // for each test.
    CPrivateProfile m_profile;
    CSkyloomDoc* NewDocument();

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CTestApp> m_pApp;
    // Borrowed from the application and set again by each init; use it only between init and
    // cleanup.
    CMDIFrameWnd* m_pMainFrame = nullptr;
};

void TestSkyloomDoc::initTestCase()
{
    // Moves the standard locations away from the user's own settings and data; it has to be set
    // before the first application is built.
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestSkyloomDoc::init()
{
    // Comes before InitInstance, so that start-up cannot read values an earlier test left in the
    // profile.
    ClearProfile();
    CPromptSeam::Reset();
    m_pDir = std::make_unique<QTemporaryDir>();
    // The runtime class makes File New and File Open create CSkyloomDoc objects, which the
    // dynamic_cast calls in this class rely on.
    m_pApp = std::make_unique<CTestApp>(RuntimeClass<CSkyloomDoc>());
    QVERIFY(m_pApp->InitInstance());
    m_pMainFrame = m_pApp->MainFrame();
    m_pMainFrame->CommandAction(ID_VIEW_ADVANCE_MODE);
}

void TestSkyloomDoc::cleanup()
{
    // The application goes first, so a prompt raised while it shuts down is still caught by the
    // check below, and the directory goes last. If that check fails, it returns at once and skips
    // the two lines after it; the next init resets the seam and replaces the directory anyway.
    m_pApp.reset();
    QVERIFY(CPromptSeam::TakePrompts().empty());
    CPromptSeam::Reset();
    m_pDir.reset();
}

// Runs the real File New command, then takes whichever document is active. The result is null if
// none is active or it has another type, so callers check it before use.
CSkyloomDoc* TestSkyloomDoc::NewDocument()
{
    m_pMainFrame->ExecuteCommand(ID_FILE_NEW);
    return dynamic_cast<CSkyloomDoc*>(m_pMainFrame->GetActiveDocument());
}

void TestSkyloomDoc::standsOnItsOwn()
{
    CSkyloomDoc doc;
    QVERIFY(doc.m_pModel);
    CAircraftModel fresh;
    // Equal bytes show two things at once: the document stores nothing besides its model, and that
    // model still holds the values of a freshly constructed one.
    QVERIFY(Store(doc) == fixtures::StoreModel(fresh));
    QCOMPARE(doc.m_bAdvanceMode, false);
    QCOMPARE(int(doc.GetCurrentSection()), int(SECTION_NONE));
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.GetDocTemplate(), nullptr);
}

void TestSkyloomDoc::serializeIsTheModelAndNothingElse_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("one engine") << 1 << 3u;
    QTest::newRow("three engines") << 3 << 4u;
    QTest::newRow("six engines") << 6 << 5u;
}

void TestSkyloomDoc::serializeIsTheModelAndNothingElse()
{
    QFETCH(int, engines);
    QFETCH(unsigned, seed);

    CSkyloomDoc doc;
    fixtures::FillArbitrary(*doc.m_pModel, seed, engines);
    // View state is not stored.
    doc.m_bAdvanceMode = true;
    doc.SetCurrentSection(SECTION_GEARS, nullptr);
    const std::vector<std::uint8_t> bytes = Store(doc);
    QVERIFY(bytes == fixtures::StoreModel(*doc.m_pModel));
    // Each engine after the first adds 12 bytes: 1968 for one engine, 1968 + 24 = 1992 for three
    // and 1968 + 60 = 2028 for six.
    QCOMPARE(bytes.size(), std::size_t(1968 + 12 * (engines - 1)));

    CSkyloomDoc loaded;
    CArchive ar { std::span<const std::uint8_t>(bytes) };
    loaded.Serialize(ar);
    // The load must consume the bytes exactly, with nothing left unread at the end.
    QCOMPARE(ar.GetPosition(), bytes.size());
    QVERIFY(Store(loaded) == bytes);
    // The stored document had advance mode on and SECTION_GEARS current, so these defaults would
    // differ if view state had slipped into the bytes.
    QCOMPARE(loaded.m_bAdvanceMode, false);
    QCOMPARE(int(loaded.GetCurrentSection()), int(SECTION_NONE));
}

void TestSkyloomDoc::currentSectionTellsTheOtherViews()
{
    CSkyloomDoc doc;
    CTestTreeView tree;
    CTestListView list;
    doc.AddView(&tree);
    doc.AddView(&list);

    doc.SetCurrentSection(SECTION_ENGINE, &tree);
    QCOMPARE(int(doc.GetCurrentSection()), int(SECTION_ENGINE));
    // The view that made the change is left out of the notification, so it does not have to react
    // to its own selection; the other view gets exactly one.
    QVERIFY(tree.m_updates.empty());
    QCOMPARE(list.m_updates.size(), std::size_t(1));
    QCOMPARE(list.m_updates.front().pSender, static_cast<CView*>(&tree));
    QVERIFY(list.m_updates.front().update.kind == UpdateHint::Refresh);
    QVERIFY(!list.m_updates.front().update.member);
    QVERIFY(!doc.IsModified());
}

void TestSkyloomDoc::advanceModeRebuildsTheFrame()
{
    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    fixtures::FillArbitrary(*pDoc->m_pModel, 9, 2);
    // Taken before the first toggle, so the later comparison shows that changing the mode leaves
    // the data untouched.
    const std::vector<std::uint8_t> before = Store(*pDoc);
    CTestSplitFrame* pFrame = FrameOf(pDoc);
    // Opening the frame gives each view one initial update. Each toggle must add exactly one more,
    // so the counts go 1, 2, 3 through this test.
    QCOMPARE(pFrame->Tree()->m_nInitialUpdates, 1);
    QCOMPARE(pFrame->List()->m_nInitialUpdates, 1);
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));

    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_ADVANCE_MODE);
    QCOMPARE(pDoc->m_bAdvanceMode, true);
    QCOMPARE(pFrame->Tree()->m_nInitialUpdates, 2);
    QCOMPARE(pFrame->List()->m_nInitialUpdates, 2);
    QVERIFY(IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
    // In MFC a document with this flag on deletes itself when its last view goes, so the flag must
    // be on after the rebuild for a later close to free the document.
    QVERIFY(pDoc->m_bAutoDelete);
    QVERIFY(!pDoc->IsModified());
    QVERIFY(Store(*pDoc) == before);

    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_ADVANCE_MODE);
    QCOMPARE(pDoc->m_bAdvanceMode, false);
    QCOMPARE(pFrame->Tree()->m_nInitialUpdates, 3);
    QCOMPARE(pFrame->List()->m_nInitialUpdates, 3);
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(1));
}

void TestSkyloomDoc::advanceModeBelongsToEachDocument()
{
    CSkyloomDoc* pFirst = NewDocument();
    QVERIFY(pFirst);
    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_ADVANCE_MODE);
    CSkyloomDoc* pSecond = NewDocument();
    QVERIFY(pSecond);
    QCOMPARE(pSecond->m_bAdvanceMode, false);
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));

    // Two toggles bring the second document back to normal mode but still cost two updates: 1 + 2
    // = 3 for its tree. The first document, toggled once, stays in advance mode with a count of 2.
    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_ADVANCE_MODE);
    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_ADVANCE_MODE);
    QCOMPARE(pSecond->m_bAdvanceMode, false);
    QCOMPARE(pFirst->m_bAdvanceMode, true);
    QCOMPARE(FrameOf(pFirst)->Tree()->m_nInitialUpdates, 2);
    QCOMPARE(FrameOf(pSecond)->Tree()->m_nInitialUpdates, 3);

    // No toggle happens from here on; activating another frame alone must change the check mark to
    // that document's mode.
    m_pMainFrame->MDIActivate(FrameOf(pFirst));
    QVERIFY(IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
    m_pMainFrame->MDIActivate(FrameOf(pSecond));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
}

void TestSkyloomDoc::advanceModeNeedsADocument()
{
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
    QVERIFY(NewDocument());
    // The document is closed while its mode is on, so the check below would fail if the mark
    // outlived the document. It is unmodified, so closing raises no prompt.
    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_ADVANCE_MODE);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
    QVERIFY(!IsCommandChecked(m_pMainFrame, ID_VIEW_ADVANCE_MODE));
}

void TestSkyloomDoc::advanceModeOfADocumentNotActive()
{
    CSkyloomDoc* pBehind = NewDocument();
    CSkyloomDoc* pActive = NewDocument();
    QVERIFY(pBehind && pActive);
    QCOMPARE(m_pMainFrame->GetActiveDocument(), pActive);

    // Run directly on the document behind: its own frame is the one rebuilt.
    pBehind->OnAdvanceMode();
    QCOMPARE(pBehind->m_bAdvanceMode, true);
    QCOMPARE(FrameOf(pBehind)->Tree()->m_nInitialUpdates, 2);
    QCOMPARE(FrameOf(pActive)->Tree()->m_nInitialUpdates, 1);

    // A document with no frame at all only flips its mode.
    CSkyloomDoc alone;
    alone.OnAdvanceMode();
    QCOMPARE(alone.m_bAdvanceMode, true);
}

void TestSkyloomDoc::modifiedFlagFollowsTheRules()
{
    CSkyloomDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    QVERIFY(!pDoc->IsModified());
    // Writing straight to the model does not set the flag, and neither do the section change and
    // the toggle below; only SetModifiedFlag does.
    fixtures::FillArbitrary(*pDoc->m_pModel, 17, 4);

    pDoc->SetCurrentSection(SECTION_DRAG, FrameOf(pDoc)->Tree());
    TRIGGER_COMMAND(m_pMainFrame, ID_VIEW_ADVANCE_MODE);
    QVERIFY(!pDoc->IsModified());

    // What an accepted edit does.
    pDoc->SetModifiedFlag();
    QVERIFY(pDoc->IsModified());

    const QString strPath = m_pDir->filePath(QStringLiteral("aircraft.slm"));
    // The answer is queued first because the command asks for it while it runs.
    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_SAVE);
    // A new document has no path yet, so Save asks once for a name. Taking the prompts also
    // empties the record, which lets each later step count from zero again.
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    QVERIFY(!pDoc->IsModified());
    const std::vector<std::uint8_t> saved = Store(*pDoc);

    // A modified document asks before it closes; Cancel keeps it.
    pDoc->SetModifiedFlag();
    CPromptSeam::QueueAnswer(IDCANCEL);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(1));
    // No discards the flag and closes the document, so pDoc must not be used after this command.
    // The model was not changed since the save, so the file still matches the bytes in saved.
    CPromptSeam::QueueAnswer(IDNO);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_CLOSE);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));

    // Saved in advance mode, opened again in normal mode, unmodified, same values.
    CPromptSeam::QueueFileName(strPath);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_OPEN);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(1));
    auto* pOpened = dynamic_cast<CSkyloomDoc*>(m_pMainFrame->GetActiveDocument());
    QVERIFY(pOpened);
    QVERIFY(!pOpened->IsModified());
    QCOMPARE(pOpened->m_bAdvanceMode, false);
    QCOMPARE(int(pOpened->GetCurrentSection()), int(SECTION_NONE));
    QVERIFY(Store(*pOpened) == saved);
    // Four is the engine count given to FillArbitrary above, so this checks one loaded value
    // against a known number and not just against other bytes.
    QCOMPARE(pOpened->m_pModel->numberOfEngines.GetValue(), 4);
}

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included after it;
// QtTest finds the test slots through that meta-object.
QTEST_MAIN(TestSkyloomDoc)
#include "tst_skyloomdoc.moc"
