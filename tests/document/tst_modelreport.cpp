// The printed report: where its layout puts each row, what a PDF of it reads
// back as, and an export that fails or goes through a symbolic link.

#include "aircraftmodel.h"
#include "flightfigures.h"
#include "modelfixtures.h"
#include "modelreport.h"
#include "numbertext.h"
#include "sectioncatalogue.h"
#include "tableplot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A fixed moment, so that the title's date can be compared as text: pdfReadsBackAsLaidOut looks
// for "Printed 2026-03-14 09:26".
const QDateTime kPrinted(QDate(2026, 3, 14), QTime(9, 26));

// Filled with numbers text can carry; the engine type decides which rows show.
std::unique_ptr<CAircraftModel> MakeModel(int nEngines, int nEngineType, unsigned seed)
{
    auto pModel = std::make_unique<CAircraftModel>();
    fixtures::FillArbitrary(*pModel, seed, nEngines, fixtures::Bits::Textual);
    // Set after the fill, so the caller's engine type is the one that stands, whatever the seed
    // put there.
    pModel->engineType.SetValue(nEngineType);
    return pModel;
}

QPageLayout PageLayout(
    QPageSize::PageSizeId size, QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    // The margins are 15 mm on each side, so an A4 sheet of 210 by 297 mm leaves 180 by 267 mm to
    // print on.
    return QPageLayout(QPageSize(size), orientation, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// A PDF device like the export's, for laying out without writing a file.
struct PdfDevice
{
    explicit PdfDevice(const QPageLayout& layout)
        : writer(&buffer)
    {
        // The writer puts its output into the device it is given, so the buffer has to be open for
        // writing before anything is painted.
        buffer.open(QIODevice::WriteOnly);
        writer.setPageLayout(layout);
    }
    // Declared before the writer because members are built in this order and destroyed in reverse:
    // the writer holds a pointer to the buffer, which therefore has to outlive it.
    QBuffer buffer;
    QPdfWriter writer;
};

// Gives back what the program wrote to standard output, or an empty array when it did not start,
// took over a minute, crashed or returned a nonzero code. Callers cannot tell these cases from a
// program that printed nothing.
QByteArray Run(const QString& strProgram, const QStringList& arguments)
{
    QProcess process;
    process.start(strProgram, arguments);
    // The exit code means something only after a normal exit, so the exit status is looked at
    // first.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// Reads the number from pdfinfo's "Pages:" line, or gives -1 when there is no such line, as when
// pdfinfo failed. No real page count equals -1, so the comparison in a test then fails.
int PdfPageCount(const QString& strPdf)
{
    const QString strInfo = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), { strPdf }));
    // The multiline option lets ^ and $ match at each line of the output; without it they would
    // match only at the ends of the whole text.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
              .match(strInfo);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Each page's text with the page's layout kept, so a label and its value share a line.
QStringList PdfPages(const QString& strPdf, int nPages)
{
    // pdftotext counts pages from 1 and the list from 0, so pages[n] is the page that a block with
    // nPage n lies on. A run that fails still adds an empty string, which keeps the later pages at
    // their index.
    QStringList pages;
    for (int nPage = 1; nPage <= nPages; ++nPage) {
        const QString strPage = QString::number(nPage);
        // The same number after -f and -l limits the run to one page, and the final dash sends the
        // text to standard output, where Run collects it.
        pages.append(QString::fromUtf8(Run(QStringLiteral("pdftotext"),
            { QStringLiteral("-layout"), QStringLiteral("-f"), strPage, QStringLiteral("-l"), strPage, strPdf,
                QStringLiteral("-") })));
    }
    return pages;
}

// Lines of the pages that match; a label must match whole, so that clAlpha
// is not found in clAlphaDot.
int CountLines(const QStringList& pages, const QRegularExpression& line, int* pnPage = nullptr)
{
    // The page handed back is that of the last match, and it is left untouched when nothing
    // matches. It identifies a line only when the count is 1, so callers check the count first.
    int nCount = 0;
    for (int nPage = 0; nPage < pages.size(); ++nPage) {
        for (const QString& strLine : pages[nPage].split(QLatin1Char('\n'))) {
            if (line.match(strLine).hasMatch()) {
                ++nCount;
                if (pnPage)
                    *pnPage = nPage;
            }
        }
    }
    return nCount;
}

// Labels hold characters such as the brackets in "wingSpan [m]", which a pattern would otherwise
// take for a set of characters.
QString Escaped(const QString& strText)
{
    return QRegularExpression::escape(strText);
}

// The rows of a piece of a grid on the page's text: the row number, then every cell.
bool VerifyGridRows(const QString& strPage, const CModelReport::Block& block)
{
    // The block has to be a table's, since its table pointer is followed unchecked. Cells go
    // through ShownFloatText without a unit conversion, so the page has to show the stored
    // numbers.
    const CTableParam& table = *block.pTable;
    for (int nRow = block.nFirstGridRow; nRow < block.nFirstGridRow + block.nGridRows; ++nRow) {
        // Rows are counted from 0 in the table and from 1 on paper. First row cells shown as 1.5
        // and 2 give the pattern ^\s*1\s+1\.5\s+2. It has no end anchor because a plot beside the
        // grid can put its own text on the same line.
        QString strRow = QStringLiteral("^\\s*%1").arg(nRow + 1);
        for (int nColumn = 0; nColumn < table.GetDimension(0); ++nColumn)
            strRow += QStringLiteral("\\s+")
                + Escaped(QString::fromStdString(ShownFloatText(table.GetCell(nColumn, nRow))));
        if (!strPage.contains(QRegularExpression(strRow, QRegularExpression::MultilineOption))) {
            qWarning("%s: no line %s", qPrintable(block.strLabel), qPrintable(strRow));
            return false;
        }
    }
    return true;
}

// How many members the model has.
#define SKYLOOM_COUNT_MEMBER(Type, name, filePlace) +1
// The member list expands the macro once for each member, giving 0 +1 +1 and so on, which the
// compiler adds up.
constexpr int kMemberCount = 0 SKYLOOM_MODEL_MEMBERS(SKYLOOM_COUNT_MEMBER);
#undef SKYLOOM_COUNT_MEMBER
// Adding or removing a member stops the build here until the number is brought up to date. The
// tests also walk MemberId from 0 to this count, so the identifiers have to be consecutive.
static_assert(kMemberCount == 134);

} // namespace

// Qt Test runs these slots in the order they are declared, initTestCase first. A slot ending in
// _data fills the table of rows for the slot it is named after, which then runs once per row and
// reads its columns with QFETCH. The tests share no state: each builds its own model and report.
class TestModelReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void layoutKeepsBlocksOnTheirPages_data();
    void layoutKeepsBlocksOnTheirPages();
    void smallerPagesTakeMorePages();
    void numbersInTheShownUnits();
    void pdfReadsBackAsLaidOut_data();
    void pdfReadsBackAsLaidOut();
    void failedExportKeepsTheOldPdf_data();
    void failedExportKeepsTheOldPdf();
    void exportThroughASymlinkWritesTheTarget();
    void printsOnlyTheChosenPages();
    void pagesAreFilled_data();
    void pagesAreFilled();
};

void TestModelReport::initTestCase()
{
    // The tests that read a PDF back depend on these two programs. A failure in initTestCase makes
    // Qt Test skip the remaining tests, so the missing package is named once instead of showing up
    // as empty page texts.
    for (const char* pszTool : { "pdftotext", "pdfinfo" })
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(pszTool)).isEmpty(),
            "poppler-utils is missing: scripts/deps.sh installs it");
}

void TestModelReport::layoutKeepsBlocksOnTheirPages_data()
{
    // The page size and orientation travel as plain int, which spares registering the enumerations
    // as metatypes. The test casts them back.
    QTest::addColumn<int>("engines");
    QTest::addColumn<int>("engineType");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("orientation");

    QTest::newRow("propeller, A4") << 1 << 2 << int(QPageSize::A4) << int(QPageLayout::Portrait);
    QTest::newRow("six jets, A4") << 6 << 1 << int(QPageSize::A4) << int(QPageLayout::Portrait);
    QTest::newRow("six jets, Letter landscape")
        << 6 << 4 << int(QPageSize::Letter) << int(QPageLayout::Landscape);
    // So small that the plots go under their grids.
    QTest::newRow("six jets, A6") << 6 << 1 << int(QPageSize::A6) << int(QPageLayout::Portrait);
}

// Works in two passes over the blocks. The first compares their labels with a list built from the
// section catalogue and the derived figures, which settles order and completeness. The second
// checks each block's place against the body, the block before it and, for tables, the
// neighbouring pieces.
void TestModelReport::layoutKeepsBlocksOnTheirPages()
{
    QFETCH(int, engines);
    QFETCH(int, engineType);
    QFETCH(int, pageSize);
    QFETCH(int, orientation);

    const auto pModel = MakeModel(engines, engineType, 7);
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    PdfDevice device(PageLayout(QPageSize::PageSizeId(pageSize), QPageLayout::Orientation(orientation)));
    // The rectangles, blocks and page count read below are results of this call, so it has to come
    // first.
    report.Layout(device.writer);

    const QRectF body = report.GetBodyRect();
    QVERIFY(body.bottom() < report.GetFooterRect().top());
    QVERIFY(report.GetFooterRect().bottom() <= device.writer.height());
    const std::vector<CModelReport::Block>& blocks = report.GetBlocks();
    QVERIFY(!blocks.empty());
    QCOMPARE(blocks.front().kind, CModelReport::TitleBlock);

    // Every section in the tree's order with every row it lists, in order.
    std::vector<QString> expected;
    for (ModelSection section : GetShownSections(true)) {
        expected.push_back(QString::fromUtf8(GetSectionName(section)));
        for (const SectionRow& row : BuildSectionRows(section, *pModel, true))
            expected.push_back(QString::fromUtf8(row.label));
    }
    // Then the figures the model implies, then what the engine type leaves out.
    expected.push_back(QStringLiteral("Derived figures"));
    for (const DerivedFigure& figure : DeriveFigures(*pModel))
        expected.push_back(QString::fromStdString(figure.name));
    expected.push_back(QStringLiteral("Not used by this engine type"));
    for (ModelSection section : GetShownSections(true)) {
        // Members without a shown row are gathered here, section by section. The shown rows and
        // this remainder together are meant to cover the model, which the count per member further
        // down confirms.
        const std::vector<SectionRow> shown = BuildSectionRows(section, *pModel, true);
        for (MemberId member : GetSectionMembers(section)) {
            if (std::none_of(
                    shown.begin(), shown.end(), [&](const SectionRow& row) { return row.member == member; }))
                expected.push_back(QString::fromUtf8(GetMemberRow(member).label));
        }
    }
    std::vector<QString> laidOut;
    // Starts at 1 to pass over the title block. A table cut into rows 0 to 29 and 30 to 39 adds
    // its label once, because the second piece has a first row above 0.
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        // A table's label heads its first piece only.
        if (blocks[i].kind == CModelReport::TablePlot || blocks[i].nFirstGridRow > 0)
            continue;
        laidOut.push_back(blocks[i].strLabel);
    }
    QCOMPARE(laidOut, expected);
    // Every member of the model, once.
    for (int nMember = 0; nMember < kMemberCount; ++nMember) {
        const QString strLabel = QString::fromUtf8(GetMemberRow(MemberId(nMember)).label);
        // Exactly one also means that no two members share a label, nor a member and a derived
        // figure; either would make the count 2.
        QVERIFY2(std::count(laidOut.begin(), laidOut.end(), strLabel) == 1, qPrintable(strLabel));
    }

    // Pages count from 0. From one block to the next the number may stay or rise by one, so blocks
    // never go back a page and no page is passed over.
    int nLastPage = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const CModelReport::Block& block = blocks[i];
        const QString strWhere = QStringLiteral("%1 on page %2").arg(block.strLabel).arg(block.nPage + 1);
        // Down the pages in order, each whole inside the body.
        QVERIFY2(block.nPage == nLastPage || block.nPage == nLastPage + 1, qPrintable(strWhere));
        nLastPage = block.nPage;
        QVERIFY2(body.contains(block.rect), qPrintable(strWhere));
        // Blocks on one page may touch but not overlap; the tiny allowance absorbs rounding in the
        // floating-point coordinates. The first block of a new page is exempt, as it starts again
        // from the top.
        if (i > 0 && blocks[i - 1].nPage == block.nPage)
            QVERIFY2(block.rect.top() >= blocks[i - 1].rect.bottom() - 1e-6, qPrintable(strWhere));
        // A heading is never the last thing on its page.
        if (block.kind == CModelReport::SectionHeading)
            QVERIFY2(i + 1 < blocks.size() && blocks[i + 1].nPage == block.nPage, qPrintable(strWhere));
        if (block.kind == CModelReport::TableRow) {
            QVERIFY2(block.rect.contains(block.gridRect), qPrintable(strWhere));
            QVERIFY2(block.plotRect.isEmpty() || block.rect.contains(block.plotRect), qPrintable(strWhere));
            // An empty plot rectangle intersects nothing, so a piece without a plot passes.
            QVERIFY2(!block.gridRect.intersects(block.plotRect), qPrintable(strWhere));
            // Each piece is one line taller than its rows, later pieces included: 10 rows take 11
            // cell heights.
            QCOMPARE(block.gridRect.height(), (block.nGridRows + 1) * block.gridCellHeight);
            // The pieces of a grid hold its rows in order, each row once.
            const bool bFirstPiece = block.nFirstGridRow == 0;
            // A later piece has to come directly after another piece of the same table and start
            // where that one stopped: after rows 0 to 11 the next begins at 12. The piece before
            // it may have no plot, since only a table's last piece carries one.
            QVERIFY2(bFirstPiece
                    || (blocks[i - 1].kind == CModelReport::TableRow && blocks[i - 1].pTable == block.pTable
                        && blocks[i - 1].nFirstGridRow + blocks[i - 1].nGridRows == block.nFirstGridRow
                        && blocks[i - 1].plotRect.isEmpty()),
                qPrintable(strWhere));
            // A piece from row 12 with 8 rows ends a table of 20. Pieces that do not reach the end
            // leave the loop below, because the rules on plots concern the last piece.
            const bool bLastPiece = block.nFirstGridRow + block.nGridRows == block.pTable->GetDimension(1);
            QVERIFY2(bLastPiece || block.plotRect.isEmpty(), qPrintable(strWhere));
            if (!bLastPiece)
                continue;
            // A table of positions is points, not a curve: it has no plot.
            // Any other has one, beside its grid or right under it.
            const bool bPositions = block.strLabel.startsWith(QLatin1String("Engine Positions"))
                || block.strLabel.contains(QLatin1String("Wheel Pos"));
            const bool bPlotBelow = i + 1 < blocks.size() && blocks[i + 1].kind == CModelReport::TablePlot;
            QVERIFY2(!bPlotBelow || blocks[i + 1].pTable == block.pTable, qPrintable(strWhere));
            // Both sides have to agree: a table of positions has no plot in either place, and
            // another table has at least one. The next check rules out having both.
            QVERIFY2(bPositions == (block.plotRect.isEmpty() && !bPlotBelow), qPrintable(strWhere));
            QVERIFY2(!(bPlotBelow && !block.plotRect.isEmpty()), qPrintable(strWhere));
        }
        if (block.kind == CModelReport::TablePlot) {
            QVERIFY2(!block.plotRect.isEmpty() && block.rect.contains(block.plotRect), qPrintable(strWhere));
            // The index cannot fall below 0, because the first block was found to be the title.
            QVERIFY2(blocks[i - 1].kind == CModelReport::TableRow, qPrintable(strWhere));
        }
        // Every plot has room for its lines in the grids' type, however
        // little of a page it was given.
        if (!block.plotRect.isEmpty()) {
            QFont gridFont;
            gridFont.setPointSizeF(8);
            TablePlotOptions options;
            options.strXTitle = QStringLiteral("Column A\u2026");
            options.strYTitle = QStringLiteral("lbf");
            // The metrics are taken for the writer, not the screen, because 8 points are a
            // different number of device units at each resolution. The plot area left after titles
            // and axis texts has to be at least two text lines high.
            const TablePlotLayout plot = LayOutTablePlot(
                QFontMetricsF(gridFont, &device.writer), block.plotRect, *block.pTable, nullptr, options);
            QVERIFY2(plot.bPlot && plot.plot.height() >= 2 * QFontMetricsF(gridFont, &device.writer).height(),
                qPrintable(strWhere));
        }
    }
    QCOMPARE(report.GetPageCount(), nLastPage + 1);
}

// In SI with degrees, every label names the shown unit and every number is
// the text that converts back to the stored bits.
void TestModelReport::numbersInTheShownUnits()
{
    const auto pModel = MakeModel(2, 1, 5);
    // The model stores feet, radians, pounds and square feet. 100 ft times 0.3048 is 30.48 m, 0.5
    // rad is 28.64789 degrees, 2400 lb is 1088.62 kg and 174 square feet are 16.1651 m².
    pModel->wingSpan.SetValue(100.0f);
    pModel->rudderLimit.SetValue(0.5f);
    pModel->weightEmpty.SetValue(2400.0f);
    pModel->wingArea.SetValue(174.0f);
    const UnitChoice units { UnitSystem::SI, true };
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    // Chosen before the layout, because the labels and values compared below are taken from the
    // laid out blocks.
    report.SetUnits(units);
    PdfDevice device(PageLayout(QPageSize::A4, QPageLayout::Portrait));
    report.Layout(device.writer);

    QStringList labels;
    for (const CModelReport::Block& block : report.GetBlocks()) {
        labels.append(block.strLabel);
        if (block.strLabel == QStringLiteral("wingSpan [m]"))
            QCOMPARE(block.strValue, QStringLiteral("30.48"));
        if (block.strLabel == QStringLiteral("Rudder Limit [deg]")) {
            // 28.64789 degrees: short, and exactly the stored 0.5 rad once read back.
            QCOMPARE(block.strValue, QStringLiteral("28.64789"));
            float back = 0.0f;
            // Reads the printed degrees back to radians through the same kind of conversion. The
            // comparison with 0.5 shows that the short text loses nothing of the stored float.
            QCOMPARE(UnitConversion(Unit::Radian, Unit::Degree).Read(block.strValue.toStdString(), back),
                UnitTextRefusal::None);
            QCOMPARE(back, 0.5f);
        }
        // The derived figures too: 1088.62 kg over 16.1651 m² and over 30.48 m.
        if (block.strLabel == QStringLiteral("Wing loading W/S"))
            QCOMPARE(block.strValue, QStringLiteral("67.3 kg/m²"));
        if (block.strLabel == QStringLiteral("Span loading W/b"))
            QCOMPARE(block.strValue, QStringLiteral("35.7 kg/m"));
        if (block.kind == CModelReport::TableRow && block.strLabel.endsWith(QStringLiteral("[m]")))
            QCOMPARE(block.conversion.GetShownUnit(), Unit::Metre);
    }
    // The comparisons in the loop run only for labels that turn up, so a renamed label would skip
    // them silently. These lines make that a failure.
    QVERIFY(labels.contains(QStringLiteral("wingSpan [m]")));
    QVERIFY(labels.contains(QStringLiteral("Rudder Limit [deg]")));
    QVERIFY(labels.contains(QStringLiteral("Span loading W/b")));
    QVERIFY(labels.contains(QStringLiteral("FlightHeightConditions [m]")));
    QVERIFY(!labels.contains(QStringLiteral("wingSpan [ft]")));
}

void TestModelReport::smallerPagesTakeMorePages()
{
    const auto pModel = MakeModel(6, 1, 3);
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    int nLastCount = 0;
    // One report is laid out again for each paper, and its page count then belongs to the latest
    // layout. Each size has half the area of the one before while the margins stay 15 mm, so the
    // body shrinks even faster: 180 by 267 mm on A4, 118 by 180 mm on A5.
    for (QPageSize::PageSizeId size : { QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::A6 }) {
        PdfDevice device(PageLayout(size));
        report.Layout(device.writer);
        QVERIFY2(report.GetPageCount() > nLastCount, qPrintable(QPageSize(size).name()));
        nLastCount = report.GetPageCount();
    }
}

void TestModelReport::pdfReadsBackAsLaidOut_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<int>("engineType");
    QTest::newRow("one propeller") << 1 << 2;
    QTest::newRow("six jets") << 6 << 1;
}

// Exports to a file, lays the same report out again in memory on the same paper, and then looks
// for each block of that layout in the text poppler extracts. The two agree only if export and
// layout break pages at the same places.
void TestModelReport::pdfReadsBackAsLaidOut()
{
    QFETCH(int, engines);
    QFETCH(int, engineType);

    const auto pModel = MakeModel(engines, engineType, 11);
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    QTemporaryDir dir;
    const QString strPdf = dir.filePath(QStringLiteral("plane.pdf"));
    const QPageLayout layout = PageLayout(QPageSize::A4);
    // An empty string means the export succeeded; otherwise it holds the error text, which this
    // comparison then prints.
    QCOMPARE(ExportReportPdf(report, strPdf, layout), QString());

    // As many pages as the layout for the same paper has.
    PdfDevice device(layout);
    report.Layout(device.writer);
    const int nPages = report.GetPageCount();
    QVERIFY(nPages > 1);
    QCOMPARE(PdfPageCount(strPdf), nPages);
    const QStringList pages = PdfPages(strPdf, nPages);
    QCOMPARE(pages.size(), nPages);

    QVERIFY(pages[0].contains(QStringLiteral("plane.slm")));
    QVERIFY(pages[0].contains(QStringLiteral("Printed 2026-03-14 09:26")));
    QVERIFY(pages[0].contains(QStringLiteral("Engine type: %1 (%2)")
                                  .arg(QString::fromUtf8(pModel->engineType.GetText()))
                                  .arg(engineType)));
    QVERIFY(pages[0].contains(QStringLiteral("Number of engines: %1 (%2)")
                                  .arg(QString::fromUtf8(pModel->numberOfEngines.GetText()))
                                  .arg(engines)));
    // Beside the heading, each enumeration's row prints its choice and the
    // number stored for it.
    const QString strAll = pages.join(QLatin1Char('\n'));
    for (const CEnumParam* pEnum : { &pModel->engineType, &pModel->numberOfEngines }) {
        const QString strChoice
            = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(pEnum->GetText())).arg(pEnum->GetValue());
        // One occurrence is in the heading and another in the member's own row. More are allowed,
        // since the same text can also be part of a longer one.
        QVERIFY2(strAll.count(strChoice) >= 2, qPrintable(strChoice));
    }
    for (int nPage = 0; nPage < nPages; ++nPage) {
        const QString strFooter = QStringLiteral("plane.slm\\s+Page %1 of %2").arg(nPage + 1).arg(nPages);
        QVERIFY2(pages[nPage].contains(QRegularExpression(strFooter)), qPrintable(strFooter));
    }

    // Each section and each row once, on the page the layout gave it, and
    // with its value exact.
    // Every member of the model, those its engine type leaves out too.
    for (int nMember = 0; nMember < kMemberCount; ++nMember) {
        const QString strLabel = QString::fromUtf8(GetMemberRow(MemberId(nMember)).label);
        // At least one line, not exactly one, because a label can also be the first words of a
        // longer label. The exact count follows below, where the pattern covers the whole line.
        QVERIFY2(
            CountLines(pages,
                QRegularExpression(QStringLiteral("^\\s*") + Escaped(strLabel) + QStringLiteral("(\\s|$)")))
                >= 1,
            qPrintable(strLabel));
    }
    QCOMPARE(
        CountLines(pages, QRegularExpression(QStringLiteral("^\\s*Not used by this engine type\\s*$"))), 1);

    for (const CModelReport::Block& block : report.GetBlocks()) {
        if (block.kind == CModelReport::TitleBlock)
            continue;
        if (block.kind == CModelReport::TablePlot) {
            // A plot of its own is named, on its page.
            QVERIFY2(pages[block.nPage].contains(block.strValue), qPrintable(block.strValue));
            continue;
        }
        if (block.kind == CModelReport::TableRow && block.nFirstGridRow > 0) {
            // A grid's later piece: its rows on its own page.
            QVERIFY2(VerifyGridRows(pages[block.nPage], block), qPrintable(block.strLabel));
            continue;
        }
        // A value's line has to hold the label, a gap, the value and nothing more: label "wingSpan
        // [ft]" with value 36 gives ^\s*wingSpan \[ft\]\s+36\s*$. Headings and table labels have
        // to stand alone on their line.
        QString strLine = QStringLiteral("^\\s*") + Escaped(block.strLabel);
        if (block.kind == CModelReport::ValueRow)
            strLine += QStringLiteral("\\s+") + Escaped(block.strValue) + QStringLiteral("\\s*$");
        else
            strLine += QStringLiteral("\\s*$");
        // Stays -1 unless a line matches. The count has to be 1 before the page is compared, as
        // CountLines reports only the last page it found.
        int nPage = -1;
        if (CountLines(pages, QRegularExpression(strLine), &nPage) != 1)
            QVERIFY2(CountLines(pages, QRegularExpression(strLine), &nPage) == 1, qPrintable(strLine));
        QCOMPARE(nPage, block.nPage);
        if (block.kind == CModelReport::TableRow)
            QVERIFY2(VerifyGridRows(pages[block.nPage], block), qPrintable(block.strLabel));
    }
}

void TestModelReport::failedExportKeepsTheOldPdf_data()
{
    QTest::addColumn<QString>("failure");
    // The causes are the system's English texts for the errors EFBIG and EACCES, so the test
    // expects messages in that language.
    QTest::addColumn<QString>("cause");
    // The disk takes no more than 1000 bytes: the pages come up short.
    QTest::newRow("disk full") << "file size limit"
                               << "File too large";
    // Root writes anyway.
    if (geteuid() != 0)
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "Permission denied";
}

void TestModelReport::failedExportKeepsTheOldPdf()
{
    QFETCH(QString, failure);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    // A folder of its own, so that its permissions can be taken away without touching the
    // temporary folder around it.
    const QString strFolder = dir.filePath(QStringLiteral("reports"));
    QVERIFY(QDir().mkdir(strFolder));
    const QString strPdf = strFolder + QStringLiteral("/plane.pdf");
    const QByteArray old = "%PDF-1.4 the report of yesterday";
    {
        // The inner scope closes the file, so the old content is on disk before the export starts.
        QFile file(strPdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }

    const auto pModel = MakeModel(2, 1, 5);
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    QString strError;
    if (failure == QLatin1String("file size limit")) {
        rlimit oldLimit {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        rlimit limit = oldLimit;
        // Only the soft limit is lowered. With the hard limit unchanged, a process without
        // privileges may raise it again afterwards.
        limit.rlim_cur = 1000;
        // By default SIGXFSZ ends the process that writes past the limit. Ignored, it lets the
        // write fail with EFBIG instead, which the export can report; so this comes before the
        // limit is set.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        strError = ExportReportPdf(report, strPdf, PageLayout(QPageSize::A4));
        // Limit and signal handling belong to the whole process and are put back before the result
        // is checked, because a failing QVERIFY returns at once and would leave them in force for
        // the following tests.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        signal(SIGXFSZ, oldHandler);
    } else {
        // Without write permission on the folder no file can be created or renamed in it, though
        // the old PDF itself stays writable. The expected refusal therefore depends on the export
        // making a new file there, not writing into the old one.
        QVERIFY(QFile::setPermissions(strFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        strError = ExportReportPdf(report, strPdf, PageLayout(QPageSize::A4));
        // Given back before the checks below, which may return early: the temporary folder can
        // only be deleted with its contents if this folder is writable.
        QFile::setPermissions(
            strFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QVERIFY2(strError.contains(cause), qPrintable(strError));
    QFile file(strPdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Nor is a half-written temporary file left beside it.
    QCOMPARE(QDir(strFolder).entryList(QDir::Files | QDir::Hidden), QStringList { "plane.pdf" });
}

// Replacing a file by renaming a new one over it would turn the link into an ordinary file and
// leave the target as it was. The test therefore checks both that the link is still a link and
// that the target no longer starts with "old".
void TestModelReport::exportThroughASymlinkWritesTheTarget()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString strTarget = dir.filePath(QStringLiteral("real/plane.pdf"));
    const QString strLink = dir.filePath(QStringLiteral("plane.pdf"));
    {
        QFile file(strTarget);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QVERIFY(QFile::link(strTarget, strLink));

    const auto pModel = MakeModel(1, 2, 9);
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    QCOMPARE(ExportReportPdf(report, strLink, PageLayout(QPageSize::A4)), QString());

    QVERIFY(QFileInfo(strLink).isSymLink());
    QFile file(strTarget);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
}

void TestModelReport::printsOnlyTheChosenPages()
{
    const auto pModel = MakeModel(6, 1, 4);
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    QTemporaryDir dir;
    const QString strPdf = dir.filePath(QStringLiteral("pages.pdf"));
    {
        // The scope ends the writer's life before the file is read, so the PDF is complete when
        // pdfinfo opens it.
        QPdfWriter writer(strPdf);
        writer.setPageLayout(PageLayout(QPageSize::A5));
        QPageRanges ranges;
        // Page ranges count from 1 and include both ends, so 2 to 3 selects two pages.
        ranges.addRange(2, 3);
        writer.setPageRanges(ranges);
        QVERIFY(report.Print(writer));
    }
    // With more than three pages the range leaves out something before and after it; a shorter
    // report would not show that.
    QVERIFY(report.GetPageCount() > 3);
    QCOMPARE(PdfPageCount(strPdf), 2);
    const QStringList pages = PdfPages(strPdf, 2);
    // The footers keep the numbers of the full report: the first page in the file says "Page 2",
    // and the total counts the pages that were not printed too.
    QVERIFY(pages[0].contains(QStringLiteral("Page 2 of %1").arg(report.GetPageCount())));
    QVERIFY(pages[1].contains(QStringLiteral("Page 3 of %1").arg(report.GetPageCount())));
}

// Supplies main with an application object, which fonts and painting need.
QTEST_MAIN(TestModelReport)
#include "tst_modelreport.moc"

void TestModelReport::pagesAreFilled_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<int>("engineType");
    QTest::addColumn<unsigned>("seed");
    // The largest number of rows the test gives a table; 0 leaves the tables at the sizes the fill
    // gave them.
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<int>("pageSize");
    QTest::newRow("propeller, A4") << 1 << 2 << 7u << 0 << int(QPageSize::A4);
    QTest::newRow("six jets, A4") << 6 << 1 << 7u << 0 << int(QPageSize::A4);
    QTest::newRow("propeller, tables up to 6 rows") << 1 << 2 << 3u << 6 << int(QPageSize::A4);
    QTest::newRow("jet, tables up to 11 rows") << 2 << 1 << 5u << 11 << int(QPageSize::A4);
    QTest::newRow("jet, tables up to 40 rows") << 4 << 1 << 9u << 40 << int(QPageSize::A4);
    QTest::newRow("four jets, Letter") << 4 << 4 << 11u << 9 << int(QPageSize::Letter);
}

// Drawn as pictures, no page but the last of a section leaves more than an
// eighth of its body blank at the bottom, whatever the tables' sizes.
void TestModelReport::pagesAreFilled()
{
    QFETCH(int, engines);
    QFETCH(int, engineType);
    QFETCH(unsigned, seed);
    QFETCH(int, tableRows);
    QFETCH(int, pageSize);

    const auto pModel = MakeModel(engines, engineType, seed);
    // Tables of one row up to tableRows, in turn; the positions keep their shape.
    int nTable = 0;
    for (const auto& member : pModel->Members()) {
        // The test for 0 also protects the remainder by tableRows further down from a division by
        // zero.
        if (tableRows == 0 || member.value->GetKind() != PARAM_TABLE
            || member.value == &pModel->enginePositions)
            continue;
        auto* pTable = static_cast<CTableParam*>(member.value);
        if (pTable == &pModel->fwdWheelPos || pTable == &pModel->rgtWheelPos
            || pTable == &pModel->lftWheelPos)
            continue;
        // Columns run through 2, 3 and 4. With tableRows 11 the rows go 1, 8, 4, 11 and so on; as
        // 7 shares no factor with the limits 6, 9, 11 and 40, the sizes repeat only after each
        // from 1 to the limit has come up.
        pTable->Resize(2 + nTable % 3, 1 + (nTable * 7) % tableRows);
        // One index runs along the rows: with 3 columns, 7 is column 1 of row 2. In table 1 that
        // cell gets 0.25 * 7 - 3 = -1.25, while table 0 holds -3 throughout and so has a flat
        // curve.
        for (int i = 0; i < pTable->GetDimension(0) * pTable->GetDimension(1); ++i)
            pTable->SetCell(
                i % pTable->GetDimension(0), i / pTable->GetDimension(0), 0.25f * float(i * nTable) - 3.0f);
        ++nTable;
    }
    CModelReport report(*pModel, QStringLiteral("plane.slm"), kPrinted);
    // The page's paintable part at 100 dots per inch.
    const QSizeF paper = PageLayout(QPageSize::PageSizeId(pageSize)).paintRect(QPageLayout::Inch).size();
    // A4 within its margins becomes about 709 by 1051 pixels.
    QImage page((paper * 100).toSize(), QImage::Format_RGB32);
    // 3937 dots per metre are 100 per inch. Set before the layout, because the image's resolution
    // decides how many pixels a font size in points takes.
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    report.Layout(page);
    const std::vector<CModelReport::Block>& blocks = report.GetBlocks();
    // Rounding outward to whole pixels can reach past the image's edge; the intersection keeps the
    // scan lines read below inside it.
    const QRect body = report.GetBodyRect().toAlignedRect().intersected(page.rect());
    QVERIFY(report.GetPageCount() > 2);

    for (int nPage = 0; nPage < report.GetPageCount(); ++nPage) {
        // One image serves for each page in turn, so the previous page has to be wiped or its ink
        // would be counted again.
        page.fill(Qt::white);
        {
            // The painter is gone at the end of this scope, before the image is saved and its
            // pixels are read.
            QPainter painter(&page);
            report.PaintPage(painter, nPage);
        }
        // The picture is for looking at and the test does not depend on it. Runs of characters
        // other than letters, digits and underscores become a dash, so "propeller, A4" gives
        // report-propeller-A4-page-1.png.
        page.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/../screenshots/report-%1-page-%2.png")
                      .arg(QString::fromLatin1(QTest::currentDataTag())
                               .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")))
                      .arg(nPage + 1));
        // The lowest row of the body with any ink on it.
        int nInk = body.top();
        for (int y = body.bottom(); y > body.top(); --y) {
            // The image format has 32 bits per pixel, so a scan line can be read as an array of
            // QRgb.
            const auto* pLine = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            // White is 255, and the threshold of 250 passes over almost white pixels. A QRect's
            // right edge is its last pixel, hence the + 1 for the end of the range.
            if (std::any_of(pLine + body.left(), pLine + body.right() + 1,
                    [](QRgb pixel) { return qGray(pixel) < 250; })) {
                nInk = y;
                break;
            }
        }
        // The first block of the next page tells why this one ended. If there is none, or it is a
        // section heading, the section finished here and the page may stop short.
        const auto next = std::find_if(blocks.begin(), blocks.end(),
            [nPage](const CModelReport::Block& block) { return block.nPage == nPage + 1; });
        const bool bSectionEnds = next == blocks.end() || next->kind == CModelReport::SectionHeading;
        // With body rows 0 to 999 and the lowest ink on row 899, 100 of 1000 rows are blank: 0.1,
        // within the limit of 0.125.
        const double blank = double(body.bottom() - nInk) / body.height();
        QVERIFY2(bSectionEnds || blank <= 1.0 / 8,
            qPrintable(QStringLiteral("page %1 is %2%3 blank")
                           .arg(nPage + 1)
                           .arg(blank * 100, 0, 'f', 1)
                           .arg(QLatin1Char('%'))));
    }
}
