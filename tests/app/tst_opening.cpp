// Opening models from outside the File menu: the command line, a drop on
// the main window, and a file that is open already.

#include "aircraftmodel.h"
#include "commandids.h"
#include "commandline.h"
#include "editorsession.h"
#include "mainframe.h"
#include "mdichildwnd.h"
#include "modelfixtures.h"
#include "prompt.h"
#include "skyloomdoc.h"
#include "storedvalue.h"

#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

// Hands the editor file paths and checks what opens, what is refused and what the user is told.
// Parsing is checked in-process through ParseCommandLine, the options that need no display by
// running the built program as a child, and the rest with an editor started inside the test
// through m_session. Around each data row, init and cleanup prepare and stop that shared session;
// in between, MakeModel writes the input and WindowTitles reads back what is open. Prompts are
// answered through CPromptSeam, so a reply must be queued before the step that raises its prompt.
class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandLine_data();
    void commandLine();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void commandLineFilesOpen();
    void exportPdfNeedsNoDisplay_data();
    void exportPdfNeedsNoDisplay();
    void droppedModelFilesOpen_data();
    void droppedModelFilesOpen();
    void openingAnOpenFileBringsItsWindowBack();
    void openingWhatIsNoModelFileLeavesTheOthers_data();
    void openingWhatIsNoModelFileLeavesTheOthers();

private:
    QString MakeModel(const QString& strName);
    // Null when there is no main window or it is not a CMainFrame. Callers dereference it
    // unchecked, so use it only after m_session.Start has succeeded.
    CMainFrame* MainFrame() const { return qobject_cast<CMainFrame*>(AfxGetMainWnd()); }
    QStringList WindowTitles() const;

    driver::CEditorSession m_session;
};

void TestOpening::init()
{
    QVERIFY(m_session.Prepare());
}

// Runs even after a test has returned early at a failed check, so the session is stopped then too.
// A test whose own checks passed still fails here if Stop returns anything.
void TestOpening::cleanup()
{
    QVERIFY(m_session.Stop().empty());
}

// The content is the same whatever the name or suffix: a model with its wing span set to 12.5.
// Tests take an empty result as a failed write and any other as the file's path.
QString TestOpening::MakeModel(const QString& strName)
{
    return m_session.WriteModel(strName, [](CAircraftModel& model) { model.wingSpan.SetValue(12.5f); });
}

// Qt returns the "[*]" placeholder for the modified mark unreplaced, so it is cut out. Sorting
// makes the result independent of the window order; it is case-sensitive, so B.SLM comes before
// a.slm, and expected lists must be written that way.
QStringList TestOpening::WindowTitles() const
{
    QStringList titles;
    for (QMdiSubWindow* pWindow : MainFrame()->GetMDIClient()->subWindowList())
        titles.append(pWindow->windowTitle().remove(QStringLiteral("[*]")));
    titles.sort();
    return titles;
}

void TestOpening::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    // A fragment looked for in strText. Every string contains the empty one, so rows with an empty
    // text leave strText unchecked.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("nothing") << QStringList {} << int(CCommandLine::Run) << QString() << QStringList {};
    QTest::newRow("files") << QStringList { "a.slm", "dir/b.slm" } << int(CCommandLine::Run) << QString()
                           << QStringList { "a.slm", "dir/b.slm" };
    QTest::newRow("a file named like an option, after --")
        << QStringList { "--", "--help" } << int(CCommandLine::Run) << QString() << QStringList { "--help" };
    QTest::newRow("--help") << QStringList { "--help" } << int(CCommandLine::ShowText) << "[FILE...]"
                            << QStringList {};
    QTest::newRow("--version") << QStringList { "--version", "a.slm" } << int(CCommandLine::ShowText)
                               << "skyloom 1.2.3\n"
                               << QStringList {};
    QTest::newRow("unknown option") << QStringList { "--frobnicate" } << int(CCommandLine::Fail)
                                    << "frobnicate" << QStringList {};
    // Qt's own options are not taken, so their help is not offered either.
    QTest::newRow("--help-all") << QStringList { "--help-all" } << int(CCommandLine::Fail) << "help-all"
                                << QStringList {};
    QTest::newRow("--export-pdf") << QStringList { "--export-pdf", "a.slm", "a.pdf" }
                                  << int(CCommandLine::ExportPdf) << QString() << QStringList { "a.slm" };
    QTest::newRow("--export-pdf without the PDF") << QStringList { "--export-pdf", "a.slm" }
                                                  << int(CCommandLine::Fail) << "two files" << QStringList {};
    // Two file names do follow here, yet together with --compare the line is refused with the same
    // message as when a name is lacking.
    QTest::newRow("--export-pdf and --compare")
        << QStringList { "--export-pdf", "--compare", "a.slm", "a.pdf" } << int(CCommandLine::Fail)
        << "two files" << QStringList {};
}

void TestOpening::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(QStringList, files);

    arguments.prepend(QStringLiteral("skyloom"));
    const CCommandLine commandLine = ParseCommandLine(arguments, QStringLiteral("1.2.3"));
    QCOMPARE(int(commandLine.action), action);
    QVERIFY2(commandLine.strText.contains(text), qPrintable(commandLine.strText));
    QCOMPARE(commandLine.files, files);
}

void TestOpening::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::newRow("help") << "--help"
                          << "Usage: skyloom [options] [FILE...]";
    QTest::newRow("version") << "--version"
                             << "skyloom " SKYLOOM_VERSION "\n";
}

void TestOpening::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, text);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from a copy, so the test's own environment stays as it is. QT_QPA_PLATFORM goes too:
    // a test run may set it to a platform without a display, and the child would inherit that and
    // hide a need for a display.
    for (const char* pszName : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(pszName));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SKYLOOM_PATH), { option });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString strOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(strOut.contains(text), qPrintable(strOut));
}

void TestOpening::exportPdfNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // How the error output must begin, with %1 standing for the session's folder. The none/a.pdf
    // row stops after the colon, which leaves the reason given there open.
    QTest::addColumn<QString>("error");

    QTest::newRow("written") << QStringList { "--export-pdf", "a.slm", "a.pdf" } << 0 << QString();
    QTest::newRow("no such model") << QStringList { "--export-pdf", "missing.slm", "a.pdf" } << 2
                                   << "skyloom: cannot open \"%1/missing.slm\": the file does not exist\n";
    QTest::newRow("endless device") << QStringList {
        "--export-pdf", "/dev/zero", "a.pdf"
    } << 2 << "skyloom: cannot open \"/dev/zero\": it is a character device, not a regular file\n";
    QTest::newRow("no such folder") << QStringList { "--export-pdf", "a.slm", "none/a.pdf" } << 2
                                    << "skyloom: cannot write \"%1/none/a.pdf\": ";
    QTest::newRow("one file only") << QStringList { "--export-pdf", "a.slm" } << 2
                                   << "skyloom: --export-pdf takes two files";
}

void TestOpening::exportPdfNeedsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    // Written for every row, so where a.slm is named in a failing row the model is there, and the
    // failure has to come from the output path or the number of files.
    QVERIFY(!MakeModel(QStringLiteral("a.slm")).isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(pszName));
    // Without one Qt says so on the error output, which must hold only the export's own words.
    QTemporaryDir runtimeDir;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    // The relative names in the rows resolve against this folder, while the messages give full
    // paths: missing.slm is reported as the folder followed by /missing.slm.
    process.setWorkingDirectory(m_session.Folder());
    process.start(QStringLiteral(SKYLOOM_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString strErr = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString strPdf = m_session.FilePath(QStringLiteral("a.pdf"));
    if (exitCode == 0) {
        QVERIFY2(strErr.isEmpty(), qPrintable(strErr));
        QFile pdf(strPdf);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        return;
    }
    // QString::arg warns when there is no place marker to fill, so messages without %1, such as
    // the one for /dev/zero, are used as they are.
    const QString strExpected = error.contains(QLatin1String("%1")) ? error.arg(m_session.Folder()) : error;
    QVERIFY2(strErr.startsWith(strExpected), qPrintable(strErr));
    // A failed export leaves no a.pdf behind, not even an empty one. For missing.slm and /dev/zero
    // that is the very output path they were given.
    QVERIFY(!QFile::exists(strPdf));
}

void TestOpening::commandLineFilesOpen()
{
    const QString strA = MakeModel(QStringLiteral("a.slm"));
    const QString strB = MakeModel(QStringLiteral("b.slm"));
    const QString strMissing = m_session.FilePath(QStringLiteral("missing.slm"));
    QVERIFY(!strA.isEmpty() && !strB.isEmpty());

    // The missing file is told once, as Open tells it; the others open all the same.
    CPromptSeam::QueueAnswer(IDOK);
    // Start opens the files itself, which is why the answer is queued before it. The missing file
    // stands between the two good ones, so b.slm shows that the files after a failure are still
    // tried.
    QVERIFY(m_session.Start({}, { .files = { strA, strMissing, strB } }));
    QCOMPARE(WindowTitles(), QStringList({ "a.slm", "b.slm" }));
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts[0].kind, CPromptSeam::MessageBox);
    QVERIFY2(prompts[0].strText.contains(QStringLiteral("missing.slm")), qPrintable(prompts[0].strText));
}

void TestOpening::droppedModelFilesOpen_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("one model") << QStringList { "a.slm" } << QStringList { "a.slm" };
    QTest::newRow("two, upper-case suffix")
        << QStringList { "a.slm", "B.SLM" } << QStringList { "B.SLM", "a.slm" };
    QTest::newRow("a model among other files")
        << QStringList { "notes.txt", "a.slm" } << QStringList { "a.slm" };
    QTest::newRow("no model") << QStringList { "notes.txt" } << QStringList {};
}

void TestOpening::droppedModelFilesOpen()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, opened);
    QVERIFY(m_session.Start());

    QList<QUrl> urls;
    for (const QString& strName : dropped) {
        // Even notes.txt gets the content of a real model, so only its name can keep it from
        // opening.
        const QString strPath = MakeModel(strName);
        QVERIFY(!strPath.isEmpty());
        urls.append(QUrl::fromLocalFile(strPath));
    }
    // The drag events keep only a pointer to this, so it has to outlive both of them.
    QMimeData data;
    data.setUrls(urls);
    CMainFrame* pFrame = MainFrame();
    const QPoint point = pFrame->rect().center();

    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pFrame, &enter);
    // One model among the dropped files is enough for the frame to accept the drag; with notes.txt
    // alone it must refuse.
    QCOMPARE(enter.isAccepted(), !opened.isEmpty());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pFrame, &drop);
    QTRY_COMPARE(WindowTitles(), opened);
}

void TestOpening::openingAnOpenFileBringsItsWindowBack()
{
    const QString strA = MakeModel(QStringLiteral("a.slm"));
    const QString strB = MakeModel(QStringLiteral("b.slm"));
    QVERIFY(m_session.Start({}, { .files = { strA, strB } }));
    QMdiArea* pArea = MainFrame()->GetMDIClient();
    QMdiSubWindow* pFirst = nullptr;
    for (QMdiSubWindow* pWindow : pArea->subWindowList()) {
        if (pWindow->windowTitle().startsWith(QStringLiteral("a.slm")))
            pFirst = pWindow;
    }
    QVERIFY(pFirst);
    // Minimized first, so that merely activating the window without restoring it would not pass.
    pFirst->showMinimized();
    QVERIFY(pFirst->isMinimized());

    CPromptSeam::QueueFileName(strA);
    MainFrame()->ExecuteCommand(ID_FILE_OPEN);
    CPromptSeam::TakePrompts();
    QCOMPARE(pArea->subWindowList().size(), 2);
    QVERIFY(!pFirst->isMinimized());
    QCOMPARE(pArea->activeSubWindow(), pFirst);
}

void TestOpening::openingWhatIsNoModelFileLeavesTheOthers_data()
{
    QTest::addColumn<QString>("path"); // in the test's folder unless absolute
    QTest::addColumn<QString>("cause");
    QTest::newRow("FIFO without a writer") << "fifo.slm"
                                           << "it is a FIFO, not a regular file";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "it is a character device, not a regular file";
}

// Neither waits for a writer nor reads without end: the open fails with one
// message, and the document open already keeps its unsaved edit.
void TestOpening::openingWhatIsNoModelFileLeavesTheOthers()
{
    QFETCH(QString, path);
    QFETCH(QString, cause);
    const QString strA = MakeModel(QStringLiteral("a.slm"));
    QVERIFY(!strA.isEmpty());
    QVERIFY(m_session.Start({}, { .files = { strA } }));
    auto* pDoc = dynamic_cast<CSkyloomDoc*>(MainFrame()->GetActiveDocument());
    QVERIFY(pDoc);
    // 40 differs from the 12.5 in the file, so finding 40 at the end shows that the failed open
    // neither reloaded the document nor lost its edit.
    CAircraftModel edited;
    edited.wingSpan.SetValue(40.0f);
    pDoc->ApplyValue(MemberId::wingSpan, TakeStoredValue(edited.wingSpan));
    QVERIFY(pDoc->IsModified());

    const QString strPath = QDir::isAbsolutePath(path) ? path : m_session.FilePath(path);
    if (!QDir::isAbsolutePath(path))
        QCOMPARE(::mkfifo(QFile::encodeName(strPath).constData(), 0644), 0);
    // The command goes through both the dialog and the message before it returns, so both replies
    // are queued first and the prompts can be taken right after it.
    CPromptSeam::QueueAnswer(IDOK);
    CPromptSeam::QueueFileName(strPath);
    MainFrame()->ExecuteCommand(ID_FILE_OPEN);

    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(2)); // the Open dialog, then one message
    QCOMPARE(prompts.back().kind, CPromptSeam::MessageBox);
    QCOMPARE(prompts.back().strText,
        QStringLiteral("Cannot open \"%1\": %2.").arg(QDir::toNativeSeparators(strPath), cause));
    QCOMPARE(WindowTitles(), QStringList { QStringLiteral("a.slm") });
    QCOMPARE(MainFrame()->GetActiveDocument(), pDoc);
    QCOMPARE(pDoc->m_pModel->wingSpan.GetValue(), 40.0f);
    QVERIFY(pDoc->IsModified());
}

// Supplies a main that creates the QApplication and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOpening)
#include "tst_opening.moc"
