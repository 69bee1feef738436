// The model's report from the File menu: the print preview, the PDF export
// and its failures, driven through the editor as a user drives it.

#include "editordriver.h"
#include "editorsession.h"

#include "aircraftmodel.h"
#include "commandids.h"
#include "modelfixtures.h"
#include "modelreport.h"
#include "prompt.h"
#include "resource.h"
#include "skyloomdoc.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>

using namespace driver;
using namespace modal;

namespace {

// Null both with no active frame and when the active document is of another type, as dynamic_cast
// passes a null through; callers check it.
CSkyloomDoc* ActiveDocument()
{
    CSplitterFrame* pFrame = ActiveFrame();
    return pFrame ? dynamic_cast<CSkyloomDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

// An empty string stands for any failure: a tool that did not start, a run over 60 s or a non-zero
// exit. The final "-" sends the text to standard output, and -layout keeps what shares a row on
// the page on one line.
QString PdfText(const QString& strPdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), strPdf, QStringLiteral("-") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Each test runs in a session of its own, started by init() and stopped by cleanup(). A test
// writes a model, opens it through the menu and then chooses the report's command, with the
// answers to its prompts queued beforehand.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void previewShowsTheReport();
    void exportWritesTheReportBesideTheModel();
    void failedExportSaysWhichFileAndWhy();

private:
    QString WriteModel(const QString& strName, int nEngines);
    CSkyloomDoc* Open(const QString& strPath);

    CEditorSession m_session;
};

void TestReport::initTestCase()
{
    // Checked once up front, as PdfText() would return an empty string without the tool and the
    // export would seem to lack its text.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "poppler-utils is missing: scripts/deps.sh installs it");
}

void TestReport::init()
{
    QVERIFY(m_session.Start());
}

void TestReport::cleanup()
{
    QVERIFY(m_session.Stop().empty());
}

// The fill is the same but for nEngines, so the tests' models differ only in their engines.
QString TestReport::WriteModel(const QString& strName, int nEngines)
{
    return m_session.WriteModel(strName, [nEngines](CAircraftModel& model) {
        fixtures::FillArbitrary(model, 17, nEngines, fixtures::Bits::Textual);
    });
}

CSkyloomDoc* TestReport::Open(const QString& strPath)
{
    // The name is queued before the command that asks for it. Taking the prompts afterwards drops
    // those of the open, so a test that counts prompts sees the export's alone.
    CPromptSeam::QueueFileName(strPath);
    ChooseMenuItem(ID_FILE_OPEN);
    CPromptSeam::TakePrompts();
    return ActiveDocument();
}

void TestReport::previewShowsTheReport()
{
    CSkyloomDoc* pDoc = Open(WriteModel(QStringLiteral("twin.slm"), 2));
    QVERIFY(pDoc);
    // The list is the active pane; the preview is the document's, so it is there all the same.
    PressKey(Qt::Key_F6);
    QCOMPARE(ActiveFrame()->GetActiveView(), static_cast<CView*>(List()));

    // -1 means the dialog has not been read. A check that fails inside the handler returns from
    // the handler only, so the wait for nShown >= 0 fails as well.
    int nShown = -1;
    int nExpected = 0;
    // Set up before the menu command, which brings up the dialog this handler closes. It writes to
    // this function's locals by reference.
    Drive([&](QDialog* pDialog) {
        QVERIFY(qobject_cast<QPrintPreviewDialog*>(pDialog));
        QVERIFY(pDialog->windowTitle().contains(QStringLiteral("twin.slm")));
        auto* pPreview = pDialog->findChild<QPrintPreviewWidget*>();
        QVERIFY(pPreview);
        QTRY_VERIFY(pPreview->pageCount() > 0);
        nShown = pPreview->pageCount();
        CModelReport report(*pDoc->m_pModel, pDoc->GetTitle());
        // The page count depends on the printer laid out for, so the expected one uses the
        // application's own.
        report.Layout(m_session.App().GetPrinter());
        nExpected = report.GetPageCount();
        pDialog->resize(900, 700);
        Screenshot(pDialog, QStringLiteral("print-preview"));
        pDialog->reject();
    });
    ChooseMenuItem(ID_FILE_PRINT_PREVIEW);
    QTRY_VERIFY(nShown >= 0);
    // With a single page, a preview that showed just the first would pass too.
    QVERIFY(nExpected > 1);
    QCOMPARE(nShown, nExpected);
}

void TestReport::exportWritesTheReportBesideTheModel()
{
    const QString strModel = WriteModel(QStringLiteral("six.slm"), 6);
    CSkyloomDoc* pDoc = Open(strModel);
    QVERIFY(pDoc);

    // Unlike the proposed six.pdf, so the test tells the name proposed from the name chosen.
    const QString strPdf = m_session.FilePath(QStringLiteral("six report.pdf"));
    CPromptSeam::QueueFileName(strPdf);
    ChooseMenuItem(ID_FILE_EXPORT_PDF);
    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(1));
    QCOMPARE(prompts[0].kind, CPromptSeam::SaveFile);
    // Proposed beside the model, under its name.
    QCOMPARE(prompts[0].strText, m_session.FilePath(QStringLiteral("six.pdf")));
    QCOMPARE(prompts[0].strDefaultExt, QStringLiteral("pdf"));

    const QString strText = PdfText(strPdf);
    QVERIFY2(strText.contains(QStringLiteral("six.slm")), qPrintable(strText));
    QVERIFY(strText.contains(QStringLiteral("Number of engines: 6 Engines (6)")));
    QVERIFY(strText.contains(QStringLiteral("Yaw Moment coefficients data")));
}

void TestReport::failedExportSaysWhichFileAndWhy()
{
    QVERIFY(Open(WriteModel(QStringLiteral("plane.slm"), 1)));
    {
        // A plain file where the path needs a folder makes the export fail whatever the user's
        // rights. The scope closes it before the export runs.
        QFile file(m_session.FilePath(QStringLiteral("notes.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a file, not a folder");
    }
    const QString strPdf = m_session.FilePath(QStringLiteral("notes.txt/plane.pdf"));
    CPromptSeam::QueueFileName(strPdf);
    // Answers the message box; the queued name answers the save prompt before it, hence two
    // prompts with the message second.
    CPromptSeam::QueueAnswer(IDOK);
    ChooseMenuItem(ID_FILE_EXPORT_PDF);

    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), std::size_t(2));
    QCOMPARE(prompts[1].kind, CPromptSeam::MessageBox);
    const QString strMessage = prompts[1].strText;
    QVERIFY2(
        strMessage.startsWith(QStringLiteral("Cannot export \"%1\": ").arg(QDir::toNativeSeparators(strPdf))),
        qPrintable(strMessage));
    QVERIFY2(strMessage.contains(QStringLiteral("directory"), Qt::CaseInsensitive), qPrintable(strMessage));
    QVERIFY(!ActiveDocument()->IsModified());
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
