// An exception that escapes a command's handler (bad_alloc among them) ends
// that command only: the user is told what failed and why, the documents
// stay as they were, and the editor goes on taking commands.

#include "aircraftmodel.h"
#include "commandids.h"
#include "editorsession.h"
#include "mainframe.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "storedvalue.h"
#include "winapp.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <memory>
#include <new>
#include <stdexcept>

namespace {

// The editor with About and New failing on demand, as a command does that
// runs out of memory or meets an error nobody caught.
class CFailingApp : public CSkyloomApp
{
public:
    enum Failure { None, BadAlloc, RuntimeError, NoException };
    Failure m_failure = None;

    // Throws what m_failure asks for and returns quietly for None. The two handlers below call it
    // inside a command; the test's timer calls it with no command around it.
    void Fail() const
    {
        switch (m_failure) {
        case None:
            return;
        case BadAlloc:
            throw std::bad_alloc();
        case RuntimeError:
            throw std::runtime_error("the disk caught fire");
        case NoException:
            // An int has no std::exception base, so a catch clause for that type passes it by and
            // there is no what() text to show. That is why the message expected for this case ends
            // in "unknown error".
            throw 42;
        }
    }

protected:
    const CCommandMap* GetCommandMap() const override
    {
        // Built on the first call and kept until the program ends, so the returned address stays
        // good.
        static const CCommandMap map(CSkyloomApp::GetCommandMap(),
            {
                OnCommand(ID_APP_ABOUT, &CFailingApp::OnFailingAbout),
                OnCommand(ID_FILE_NEW, &CFailingApp::OnFailingNew),
            });
        return &map;
    }

private:
    void OnFailingAbout() { Fail(); }
    // Fails before OnFileNew, so a throw comes before any document is made. With None it goes on
    // to the real New, which the last step of the test needs in order to see a third window.
    void OnFailingNew()
    {
        Fail();
        OnFileNew();
    }
};

} // namespace

class TestUnexpectedFailure : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void failedCommandEndsAlone_data();
    void failedCommandEndsAlone();

private:
    CMainFrame* MainFrame() const { return qobject_cast<CMainFrame*>(AfxGetMainWnd()); }
    QStringList WindowTitles() const;

    driver::CEditorSession m_session;
};

void TestUnexpectedFailure::init()
{
    QVERIFY(m_session.Prepare());
}

void TestUnexpectedFailure::cleanup()
{
    QVERIFY(m_session.Stop().empty());
}

// Qt marks the place of the modified sign in a title with "[*]". It is cut out so that an edited
// document still reads "a.slm", and sorting frees the result from the order of the windows.
QStringList TestUnexpectedFailure::WindowTitles() const
{
    QStringList titles;
    for (QMdiSubWindow* pWindow : MainFrame()->GetMDIClient()->subWindowList())
        titles.append(pWindow->windowTitle().remove(QStringLiteral("[*]")));
    titles.sort();
    return titles;
}

void TestUnexpectedFailure::failedCommandEndsAlone_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");

    QTest::newRow("out of memory, from the toolbar")
        << int(CFailingApp::BadAlloc) << "About button"
        << "\"About Skyloom\" failed: there is not enough memory.";
    QTest::newRow("an error, from a key") << int(CFailingApp::RuntimeError) << "Ctrl+N"
                                          << "\"New\" failed: the disk caught fire.";
    QTest::newRow("no std::exception, from a key") << int(CFailingApp::NoException) << "Ctrl+N"
                                                   << "\"New\" failed: unknown error.";
    // Fail runs here outside any command, so the message has no command name to give. The test
    // sends any "how" text other than the two used above down its timer branch.
    QTest::newRow("out of memory, in no command") << int(CFailingApp::BadAlloc) << "timer"
                                                  << "The last action failed: there is not enough memory.";
}

void TestUnexpectedFailure::failedCommandEndsAlone()
{
    QFETCH(int, failure);
    QFETCH(QString, how);
    QFETCH(QString, message);

    const auto wingSpan = [](CAircraftModel& model) { model.wingSpan.SetValue(12.5f); };
    const QString strA = m_session.WriteModel(QStringLiteral("a.slm"), wingSpan);
    const QString strB = m_session.WriteModel(QStringLiteral("b.slm"), wingSpan);
    auto pFailing = std::make_unique<CFailingApp>();
    // Taken before the move below. The pointer changes hands but the object stays where it is, so
    // the test can still set m_failure on the running application.
    CFailingApp& app = *pFailing;
    QVERIFY(m_session.Start(std::move(pFailing), {}, { .files = { strA, strB } }));

    // One document with an unsaved edit, one without.
    std::vector<CSkyloomDoc*> docs;
    for (QMdiSubWindow* pWindow : MainFrame()->GetMDIClient()->subWindowList()) {
        // GetActiveDocument follows the active window, so the windows are activated in turn to
        // reach their documents.
        MainFrame()->GetMDIClient()->setActiveSubWindow(pWindow);
        docs.push_back(dynamic_cast<CSkyloomDoc*>(MainFrame()->GetActiveDocument()));
        QVERIFY(docs.back());
    }
    QCOMPARE(docs.size(), std::size_t(2));
    CAircraftModel edited;
    // 40 differs from the 12.5 that both files hold, so this is a real change and leaves docs[0]
    // modified.
    edited.wingSpan.SetValue(40.0f);
    docs[0]->ApplyValue(MemberId::wingSpan, TakeStoredValue(edited.wingSpan));
    // Stored after the edit, so the comparisons at the end also show that the unsaved edit
    // outlived the failure.
    const std::vector<std::uint8_t> before[]
        = { fixtures::StoreModel(*docs[0]->m_pModel), fixtures::StoreModel(*docs[1]->m_pModel) };

    // Set this late so that starting the editor and opening the two files run with None.
    app.m_failure = CFailingApp::Failure(failure);
    // Queued before the event is sent, so the answer is waiting when the message box asks for it.
    CPromptSeam::QueueAnswer(IDOK);
    if (how == QLatin1String("About button")) {
        QToolBar* pToolBar = MainFrame()->m_wndToolBar;
        QToolButton* pButton = nullptr;
        for (QAction* pAction : pToolBar->actions()) {
            if (pAction->data().toInt() == ID_APP_ABOUT)
                pButton = qobject_cast<QToolButton*>(pToolBar->widgetForAction(pAction));
        }
        QVERIFY(pButton && pButton->isEnabled());
        QTest::mouseClick(pButton, Qt::LeftButton);
    } else if (how == QLatin1String("Ctrl+N")) {
        QTest::keyClick(MainFrame(), Qt::Key_N, Qt::ControlModifier);
    } else {
        // Fires from the event loop once QTRY_VERIFY below processes events, not inside this call.
        // The main window is the context object, so the call is dropped if that window goes first.
        QTimer::singleShot(0, app.m_pMainWnd, [&app] { app.Fail(); });
    }

    // Told once, after the failed event has unwound.
    std::vector<CPromptSeam::Prompt> prompts;
    // QTRY_VERIFY evaluates its expression again after it has come true. The prompts therefore
    // gather in a vector outside the lambda, which keeps the result true when a later call finds
    // nothing new.
    QTRY_VERIFY([&] {
        for (CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
            prompts.push_back(std::move(prompt));
        return !prompts.empty();
    }());
    // Events are processed during the wait, so a second message for the same failure would turn up
    // in the next check.
    QTest::qWait(50);
    QCOMPARE(CPromptSeam::TakePrompts().size(), std::size_t(0));
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts[0].kind, CPromptSeam::MessageBox);
    QCOMPARE(prompts[0].strText, message);
    QCOMPARE(prompts[0].nType, unsigned(MB_OK | MB_ICONERROR));

    // Both documents as they were, the edit still unsaved and undoable.
    QCOMPARE(WindowTitles(), QStringList({ "a.slm", "b.slm" }));
    QCOMPARE(fixtures::StoreModel(*docs[0]->m_pModel), before[0]);
    QCOMPARE(fixtures::StoreModel(*docs[1]->m_pModel), before[1]);
    QVERIFY(docs[0]->IsModified());
    QVERIFY(!docs[1]->IsModified());

    // And the editor takes the next command.
    app.m_failure = CFailingApp::None;
    QTest::keyClick(MainFrame(), Qt::Key_N, Qt::ControlModifier);
    // Two opened files and the new one make three. m_failure had to go back to None first, or this
    // New would throw as well.
    QTRY_COMPARE(MainFrame()->GetMDIClient()->subWindowList().size(), 3);
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

// The events go through the editor's own QApplication, as in the program.
int main(int argc, char** argv)
{
    CWinApplication app(argc, argv);
    // QTEST_MAIN sets the same attribute. It is set by hand because main is written out here to
    // create a CWinApplication.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestUnexpectedFailure test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unexpectedfailure.moc"
