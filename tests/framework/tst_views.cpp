// Views, frames and the splitter: initial updates, the notification, pane
// sizes, the report list, and printing.

#include "commandtesting.h"
#include "modaldriver.h"
#include "printsetupdlg.h"
#include "prompt.h"
#include "testapp.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace testapp;

namespace {

// A tree that prints: it records the printing steps it is taken through.
class CPrintingTreeView : public CTestTreeView
{
public:
    using CTestTreeView::CTestTreeView;

    // The three overrides write their names to m_steps in the order they are called and do not
    // call the base class. The print test then compares the whole sequence.
    void OnBeginPrinting(QPainter*, CPrintInfo*) override { m_steps << QStringLiteral("begin"); }
    void OnDraw(QPainter* pDC) override
    {
        m_steps << QStringLiteral("draw");
        // Noted during the call, because the painter is only lent for drawing and cannot be asked
        // once printing is over.
        m_bPainterActive = pDC && pDC->isActive();
    }
    void OnEndPrinting(QPainter*, CPrintInfo*) override { m_steps << QStringLiteral("end"); }

    QStringList m_steps;
    bool m_bPainterActive = false;

protected:
    // Adds Print to the commands of the tree view. The base map is passed on, so commands not
    // listed here are still found there. The map is static: it is built on the first call, shared
    // by all views of this class, and the returned pointer stays valid.
    const CCommandMap* GetCommandMap() const override
    {
        static const CCommandMap map(CTestTreeView::GetCommandMap(),
            {
                OnCommand(ID_FILE_PRINT, &CView::OnFilePrint),
            });
        return &map;
    }
};

// Closes the next modal dialog with OK or Cancel, noting whether it was of that class.
template <class Dialog> void AnswerDialog(bool bAccept, bool* pbSeen)
{
    // Call this before the command that opens the dialog, since that command does not return until
    // the dialog closes. The function runs after AnswerDialog has returned, hence the captures by
    // value; the flag behind pbSeen must live until then. If no dialog comes up, the flag keeps
    // its old value.
    modal::Drive([bAccept, pbSeen](QDialog* pDialog) {
        *pbSeen = qobject_cast<Dialog*>(pDialog) != nullptr;
        // A dialog of the wrong class is closed too, so the test fails on its flag instead of
        // waiting in the dialog.
        if (bAccept)
            pDialog->accept();
        else
            pDialog->reject();
    });
}

} // namespace

// Runs CTestApp with a splitter frame that shows each CTestDoc in two panes, a tree and a list,
// and checks how updates, commands, printing and closing travel between application, frame, views
// and document. init builds the application anew for each test or data row; NewDocument then gives
// a document, and FrameOf leads from it to the panes. Tests of CSplitterWnd and CListCtrl alone
// build their own objects. For modal dialogs the handler is set up first and the command triggered
// second.
class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPaneKeepsItsWidth();
    void splitterTakesRowsOrColumns_data();
    void splitterTakesRowsOrColumns();
    void initialUpdateReachesEveryView();
    void updateGoesToEveryViewButTheSender();
    void lastViewTakesTheDocument();
    void listColumnsAndRows();
    void listHitTest_data();
    void listHitTest();
    void cutShortTextShowsAsATip_data();
    void cutShortTextShowsAsATip();
    void selectionMarkFollowsTheUser();
    void printShowsDialogThenPrintsOnePage_data();
    void printShowsDialogThenPrintsOnePage();
    void printSetupChoosesThePrinterAndItsPage();

private:
    CPrivateProfile m_profile;
    CTestDoc* NewDocument();

    std::unique_ptr<CTestApp> m_pApp;
    // Owned by m_pApp and valid only as long as that application.
    CMDIFrameWnd* m_pMainFrame = nullptr;
};

void TestViews::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CPromptSeam::SetStrict(true);
}

void TestViews::init()
{
    ClearProfile();
    // The document, frame and tree classes are handed in as runtime classes. CPrintingTreeView
    // takes the place of the plain test tree, which is what lets the print test cast Tree() to it.
    m_pApp = std::make_unique<CTestApp>(
        RuntimeClass<CTestDoc>(), RuntimeClass<CTestSplitFrame>(), RuntimeClass<CPrintingTreeView>());
    QVERIFY(m_pApp->InitInstance());
    m_pMainFrame = m_pApp->MainFrame();
}

void TestViews::cleanup()
{
    // Destroyed before the check, so that prompts raised while closing count as well.
    m_pApp.reset();
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

// Runs File New and picks up the document that is active afterwards. The result is null if there
// is none or it has another class, so callers verify it. Documents made earlier stay open, which
// lets a test work with two.
CTestDoc* TestViews::NewDocument()
{
    m_pMainFrame->ExecuteCommand(ID_FILE_NEW);
    return dynamic_cast<CTestDoc*>(m_pMainFrame->GetActiveDocument());
}

void TestViews::firstPaneKeepsItsWidth()
{
    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CTestSplitFrame* pFrame = FrameOf(pDoc);
    // The panes get their real widths only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    QTRY_COMPARE(pFrame->Tree()->width(), 150);
    const int nTotal = pFrame->m_wndSplitter.width();
    // Tree, handle and list fill the splitter exactly: with a total of 600 and a handle of 5, the
    // list would get 445.
    QCOMPARE(pFrame->List()->width(), nTotal - 150 - pFrame->m_wndSplitter.handleWidth());

    // The last pane takes what a wider window adds.
    pFrame->resize(pFrame->width() + 100, pFrame->height());
    // Waits until the resize has reached the splitter; only then does the tree's unchanged width
    // mean anything.
    QTRY_COMPARE(pFrame->m_wndSplitter.width(), nTotal + 100);
    QCOMPARE(pFrame->Tree()->width(), 150);
}

void TestViews::splitterTakesRowsOrColumns_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("orientation");
    QTest::newRow("one row") << 1 << 2 << true << int(Qt::Horizontal);
    QTest::newRow("one column") << 3 << 1 << true << int(Qt::Vertical);
    // More than one row and more than one column together are refused, and so is a count of zero.
    // The test returns early for these rows, so their orientation is not looked at.
    QTest::newRow("grid") << 2 << 2 << false << 0;
    QTest::newRow("no panes") << 0 << 2 << false << 0;
}

void TestViews::splitterTakesRowsOrColumns()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, accepted);
    QFETCH(int, orientation);

    CSplitterWnd splitter;
    QCOMPARE(splitter.CreateStatic(nullptr, rows, cols), accepted);
    if (!accepted)
        return;
    QCOMPARE(int(splitter.orientation()), orientation);
    // A splitter is laid out once; a second call is refused even with the same numbers.
    QVERIFY(!splitter.CreateStatic(nullptr, rows, cols));

    CTestDoc doc;
    CCreateContext context;
    // Through the context each new view is attached to this document, which the last checks rely
    // on.
    context.m_pCurrentDoc = &doc;
    // The last pane first: panes keep their row and column order whatever the order of making.
    QVERIFY(
        splitter.CreateView(rows - 1, cols - 1, RuntimeClass<CTestListView>(), QSize(100, 100), &context));
    QVERIFY(splitter.CreateView(0, 0, RuntimeClass<CTestTreeView>(), QSize(100, 100), &context));
    // Two refusals: a pane that already has its view, and a position outside the grid. With one
    // row and two columns, the valid positions are (0, 0) and (0, 1), so (1, 2) is out.
    QVERIFY(!splitter.CreateView(0, 0, RuntimeClass<CTestTreeView>(), QSize(100, 100), &context));
    QVERIFY(!splitter.CreateView(rows, cols, RuntimeClass<CTestTreeView>(), QSize(100, 100), &context));
    // Counts the panes that have a view, not the places: the layout of three rows gives two as
    // well, because its middle place was left empty.
    QCOMPARE(splitter.GetPaneCount(), 2);
    QCOMPARE(splitter.widget(0), splitter.GetPane(0, 0)->GetWidget());
    QCOMPARE(splitter.widget(1), splitter.GetPane(rows - 1, cols - 1)->GetWidget());
    // The refused calls must not have attached a view to the document.
    QCOMPARE(doc.GetViews().size(), std::size_t(2));
    QCOMPARE(splitter.GetPane(0, 0)->GetDocument(), &doc);
}

void TestViews::initialUpdateReachesEveryView()
{
    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CTestSplitFrame* pFrame = FrameOf(pDoc);
    // File New has already run the initial update once, so the direct call below brings the count
    // to two.
    QCOMPARE(pFrame->Tree()->m_nInitialUpdates, 1);
    QCOMPARE(pFrame->List()->m_nInitialUpdates, 1);
    // The initial update tells OnUpdate, with no sender.
    QCOMPARE(pFrame->List()->m_updates.size(), std::size_t(1));
    QCOMPARE(pFrame->List()->m_updates.front().pSender, nullptr);

    pFrame->InitialUpdateFrame(pDoc, true);
    QCOMPARE(pFrame->Tree()->m_nInitialUpdates, 2);
    QCOMPARE(pFrame->List()->m_nInitialUpdates, 2);
    // A second document's frame is left alone.
    CTestDoc* pOther = NewDocument();
    QVERIFY(pOther);
    FrameOf(pOther)->InitialUpdateFrame(pOther, true);
    QCOMPARE(pFrame->Tree()->m_nInitialUpdates, 2);
    // One update from File New and one from the direct call, while the first frame stays at its
    // own two.
    QCOMPARE(FrameOf(pOther)->Tree()->m_nInitialUpdates, 2);
}

void TestViews::updateGoesToEveryViewButTheSender()
{
    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CTestSplitFrame* pFrame = FrameOf(pDoc);
    // The initial update has left a record in the views. Without clearing, front() below would
    // return that one instead of the notification.
    pFrame->Tree()->m_updates.clear();
    pFrame->List()->m_updates.clear();

    // The tree is named as sender and must be left out. The list must receive hint and member just
    // as they were given here.
    pDoc->UpdateAllViews(pFrame->Tree(), { static_cast<UpdateHint>(7), MemberId::cd0 });
    QVERIFY(pFrame->Tree()->m_updates.empty());
    QCOMPARE(pFrame->List()->m_updates.size(), std::size_t(1));
    const UpdateRecord& update = pFrame->List()->m_updates.front();
    // The cast gives both sides the same pointer type, which QCOMPARE asks for.
    QCOMPARE(update.pSender, static_cast<CView*>(pFrame->Tree()));
    QCOMPARE(static_cast<int>(update.update.kind), 7);
    QVERIFY(update.update.member == MemberId::cd0);
}

void TestViews::lastViewTakesTheDocument()
{
    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    // One view for each pane, both in a single frame, so deleting that frame takes away the last
    // view.
    QCOMPARE(pDoc->GetViews().size(), std::size_t(2));
    QCOMPARE(pDoc->GetFrames().size(), std::size_t(1));

    // Whatever destroys the frame, the document does not outlive its views.
    delete FrameOf(pDoc);
    // The document is gone along with its views, so pDoc must not be used from here on.
    QCOMPARE(m_pApp->DocumentCount(), std::size_t(0));
    QCOMPARE(m_pApp->WindowCount(), 0);
    QVERIFY(!IsCommandEnabled(m_pMainFrame, ID_FILE_SAVE));
}

void TestViews::listColumnsAndRows()
{
    CListCtrl list;
    QCOMPARE(list.GetColumnCount(), 0);
    // A row needs a column to hold its label; without one the insertion gives -1 and no row.
    QCOMPARE(list.InsertItem(0, QStringLiteral("no columns")), -1);

    QCOMPARE(list.InsertColumn(0, QStringLiteral("Key"), LVCFMT_LEFT, 150), 0);
    QCOMPARE(list.InsertColumn(1, QStringLiteral("Explanation"), LVCFMT_LEFT, 200), 1);
    QCOMPARE(list.InsertItem(0, QStringLiteral("Wing Span")), 0);
    QVERIFY(list.SetItemText(0, 1, QStringLiteral("the span")));
    // Only the address matters: the list hands back the pointer it was given.
    int nDatum = 0;
    QVERIFY(list.SetItemData(0, &nDatum));

    // A column put between others moves the texts right of it; the datum stays.
    QCOMPARE(list.InsertColumn(1, QStringLiteral("Data"), LVCFMT_RIGHT, 120), 1);
    QCOMPARE(list.GetColumnCount(), 3);
    QCOMPARE(list.GetColumnHeading(1), QStringLiteral("Data"));
    QCOMPARE(list.GetColumnHeading(2), QStringLiteral("Explanation"));
    // Widths move along with their columns: 150 and 200 become 150, 120, 200.
    QCOMPARE(list.columnWidth(0), 150);
    QCOMPARE(list.columnWidth(1), 120);
    QCOMPARE(list.columnWidth(2), 200);
    QCOMPARE(list.GetItemText(0, 0), QStringLiteral("Wing Span"));
    // The new column starts out empty in rows that were there before.
    QCOMPARE(list.GetItemText(0, 1), QString());
    QCOMPARE(list.GetItemText(0, 2), QStringLiteral("the span"));
    QCOMPARE(list.GetItemData(0), static_cast<void*>(&nDatum));

    // Rows past the end land at the end.
    QCOMPARE(list.InsertItem(10, QStringLiteral("Wing Area")), 1);
    QCOMPARE(list.InsertItem(0, QStringLiteral("Aspect Ratio")), 0);
    // The rows now read Aspect Ratio, Wing Span, Wing Area. The datum has moved down with its row,
    // and the new first row has none.
    QCOMPARE(list.GetItemText(1, 0), QStringLiteral("Wing Span"));
    QCOMPARE(list.GetItemData(1), static_cast<void*>(&nDatum));
    QCOMPARE(list.GetItemData(0), nullptr);
    // Valid rows and columns are 0 to 2 here. Row 5 and column 3 are refused when setting, and
    // reading such a cell gives an empty string.
    QVERIFY(!list.SetItemText(5, 0, QStringLiteral("none")));
    QVERIFY(!list.SetItemText(0, 3, QStringLiteral("none")));
    QCOMPARE(list.GetItemText(0, 3), QString());

    QVERIFY(list.DeleteAllItems());
    QCOMPARE(list.GetItemCount(), 0);
    // Only the rows go; the columns and their headings stay for the next filling.
    QCOMPARE(list.GetColumnCount(), 3);
}

void TestViews::cutShortTextShowsAsATip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tip");
    QTest::newRow("fits its column") << QStringLiteral("1.000000") << false;
    // These 59 characters need more room than the 200 pixels the column gets in the test.
    QTest::newRow("cut short") << QStringLiteral(
        "{{0.000000,0.000000,0.000000},{0.000000,0.000000,0.000000}}")
                               << true;
}

void TestViews::cutShortTextShowsAsATip()
{
    QFETCH(QString, text);
    QFETCH(bool, tip);

    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("Key"), LVCFMT_LEFT, 150);
    list.InsertColumn(1, QStringLiteral("Data"), LVCFMT_LEFT, 200);
    list.InsertItem(0, QStringLiteral("Engine Positions [m]"));
    list.SetItemText(0, 1, text);
    list.resize(500, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    const QRect cell = list.GetSubItemRect(0, 1);
    // Built by hand and sent to the viewport, because the cell rectangle is in viewport
    // coordinates and a real tip would need a resting mouse and a delay.
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &help);
    if (tip) {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    } else {
        QVERIFY(!QToolTip::isVisible());
    }
    // The tip belongs to the application and not to this list, so it is taken down here instead of
    // being left for the next test.
    QToolTip::hideText();
}

void TestViews::listHitTest_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("label of the first row") << 0 << 0;
    QTest::newRow("value of the second row") << 1 << 1;
    QTest::newRow("explanation of the last row") << 2 << 2;
}

void TestViews::listHitTest()
{
    QFETCH(int, row);
    QFETCH(int, col);

    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("Key"), LVCFMT_LEFT, 150);
    list.InsertColumn(1, QStringLiteral("Data"), LVCFMT_LEFT, 200);
    list.InsertColumn(2, QStringLiteral("Explanation"), LVCFMT_LEFT, 200);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, QStringLiteral("row %1").arg(i));
    // The columns take 550 pixels, so a window of 700 leaves blank space on the right for the last
    // check.
    list.resize(700, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    const QRect rect = list.GetSubItemRect(row, col);
    QVERIFY(!rect.isEmpty());
    // Starts at -1 so that column 0 also has to be written by the call.
    int nSubItem = -1;
    QCOMPARE(list.SubItemHitTest(rect.center(), &nSubItem), row);
    QCOMPARE(nSubItem, col);

    // Below the last row, and right of the last column, there is nothing.
    const QRect last = list.GetSubItemRect(2, 2);
    // A miss returns -1 and resets the column too, so no value from the earlier hit is left in
    // nSubItem.
    QCOMPARE(list.SubItemHitTest(QPoint(10, last.bottom() + 20), &nSubItem), -1);
    QCOMPARE(nSubItem, -1);
    QCOMPARE(list.SubItemHitTest(QPoint(last.right() + 50, rect.center().y()), &nSubItem), -1);
}

void TestViews::selectionMarkFollowsTheUser()
{
    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    CTestListView* pList = FrameOf(pDoc)->List();
    pList->InsertColumn(0, QStringLiteral("Key"), LVCFMT_LEFT, 150);
    for (int i = 0; i < 4; ++i)
        pList->InsertItem(i, QStringLiteral("row %1").arg(i));
    // Keyboard focus goes only to widgets of the active window, and the focus check below depends
    // on it.
    QVERIFY(QTest::qWaitForWindowActive(m_pMainFrame));
    QCOMPARE(pList->GetSelectionMark(), -1);

    // Focus by keyboard makes a row current, but selects none.
    FrameOf(pDoc)->SetActiveView(FrameOf(pDoc)->Tree(), true);
    // The tree was made the active view just before, so the next pane is the list.
    TRIGGER_COMMAND(m_pMainFrame, ID_NEXT_PANE);
    QTRY_VERIFY(pList->hasFocus());
    QCOMPARE(pList->GetSelectionMark(), -1);

    // The click selects row 2 and Down moves on to row 3, the last of the four; the mark follows
    // both.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->GetSubItemRect(2, 0).center());
    QCOMPARE(pList->GetSelectionMark(), 2);
    QTest::keyClick(pList, Qt::Key_Down);
    QCOMPARE(pList->GetSelectionMark(), 3);

    pList->SetSelectionMark(1);
    QCOMPARE(pList->GetSelectionMark(), 1);
    // Set to 1 by code just before, the mark must not go on pointing at a row that is gone.
    pList->DeleteAllItems();
    QCOMPARE(pList->GetSelectionMark(), -1);
}

void TestViews::printShowsDialogThenPrintsOnePage_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK prints") << true;
    QTest::newRow("Cancel prints nothing") << false;
}

void TestViews::printShowsDialogThenPrintsOnePage()
{
    QFETCH(bool, accept);

    // A folder for each data row, so a file printed by the OK row cannot be mistaken for one of
    // the Cancel row.
    QTemporaryDir dir;
    const QString strPdf = dir.filePath(QStringLiteral("printed.pdf"));
    // Printing to a PDF file needs no real printer and leaves something to inspect.
    m_pApp->GetPrinter().setOutputFormat(QPrinter::PdfFormat);
    m_pApp->GetPrinter().setOutputFileName(strPdf);

    CTestDoc* pDoc = NewDocument();
    QVERIFY(pDoc);
    auto* pTree = dynamic_cast<CPrintingTreeView*>(FrameOf(pDoc)->Tree());
    QVERIFY(pTree);
    // The tree prints, and the frame hands it Print from the list, the active pane.
    QCOMPARE(FrameOf(pDoc)->GetActiveView(), static_cast<CView*>(FrameOf(pDoc)->List()));
    QVERIFY(IsCommandEnabled(m_pMainFrame, ID_FILE_PRINT));

    bool bSeen = false;
    // Set up before the command, which blocks in the print dialog until this handler closes it.
    AnswerDialog<QPrintDialog>(accept, &bSeen);
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_PRINT);
    QVERIFY(bSeen);

    if (!accept) {
        // Cancel stops everything before the first step: not even OnBeginPrinting has run, and no
        // file was made.
        QVERIFY(pTree->m_steps.isEmpty());
        QVERIFY(!QFile::exists(strPdf));
        return;
    }
    QCOMPARE(pTree->m_steps, (QStringList { "begin", "draw", "end" }));
    QVERIFY(pTree->m_bPainterActive);
    QFile pdf(strPdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    QVERIFY(content.startsWith("%PDF"));
    // The page tree of a PDF gives the number of its pages under /Count.
    QVERIFY(content.contains("/Count 1"));
}

void TestViews::printSetupChoosesThePrinterAndItsPage()
{
    QPrinter& printer = m_pApp->GetPrinter();
    // A known start, so that Landscape is a real change in both halves of the test.
    printer.setPageOrientation(QPageLayout::Portrait);
    const QPrinter::OutputFormat oldFormat = printer.outputFormat();
    const QPageLayout oldLayout = printer.pageLayout();

    // The application's command, there with or without a document: the
    // printers and a PDF file to choose from, and the page setup from there.
    bool bPageSetup = false;
    QStringList choices;
    // Runs while the dialog is open. It captures by reference, so the locals of the test have to
    // outlive the dialog. A failed QVERIFY in here leaves only this function, not the test.
    modal::Drive([&](QDialog* pDialog) {
        auto* pSetup = qobject_cast<CPrintSetupDialog*>(pDialog);
        QVERIFY(pSetup);
        modal::Screenshot(pSetup, QStringLiteral("print-setup"));
        QComboBox* pBox = pSetup->GetPrinterBox();
        for (int i = 0; i < pBox->count(); ++i)
            choices.append(pBox->itemText(i));
        pBox->setCurrentIndex(pBox->findText(QStringLiteral("PDF file")));
        // The page setup is modal as well, so its handler must be in place before the click below,
        // which returns only after that dialog has closed.
        modal::Drive([&](QDialog* pPage) {
            bPageSetup = qobject_cast<QPageSetupDialog*>(pPage) != nullptr;
            pPage->reject();
        });
        auto* pButton = pSetup->findChild<QPushButton*>(QStringLiteral("pageSetup"));
        QVERIFY(pButton);
        QTest::mouseClick(pButton, Qt::LeftButton);
        QVERIFY(bPageSetup);
        QVERIFY(!pSetup->GetPageLabel()->text().isEmpty());
        // Cancel leaves the printer as it was, the page setup visited or not.
        printer.setPageOrientation(QPageLayout::Landscape);
        pSetup->reject();
    });
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_PRINT_SETUP);
    // A filled list shows that the handler has run; only then is it worth comparing the printer.
    QTRY_VERIFY(!choices.isEmpty());
    QVERIFY(choices.contains(QStringLiteral("PDF file")));
    QCOMPARE(printer.outputFormat(), oldFormat);
    // Compares page size, margins and orientation, so a Landscape left over from the cancelled
    // dialog would show.
    QVERIFY(printer.pageLayout().isEquivalentTo(oldLayout));

    // OK keeps the page and points the printer at the choice.
    bool bDone = false;
    modal::Drive([&](QDialog* pDialog) {
        auto* pSetup = qobject_cast<CPrintSetupDialog*>(pDialog);
        QVERIFY(pSetup);
        QComboBox* pBox = pSetup->GetPrinterBox();
        pBox->setCurrentIndex(pBox->findText(QStringLiteral("PDF file")));
        // Changes the printer while the dialog is open, this time followed by OK, so the new
        // orientation has to stay.
        printer.setPageOrientation(QPageLayout::Landscape);
        pSetup->accept();
        bDone = true;
    });
    TRIGGER_COMMAND(m_pMainFrame, ID_FILE_PRINT_SETUP);
    // Set as the last step of the handler, so the comparisons below wait until the dialog has been
    // accepted.
    QTRY_VERIFY(bDone);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
