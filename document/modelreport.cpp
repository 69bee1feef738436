/*
 * Lays an aircraft model out as a paged report and paints it on a printer or into a PDF file.
 * Layout measures every text with the device's own metrics and turns the model into blocks that
 * carry a page number and rectangles; PaintPage later draws from those blocks without measuring
 * the layout again, so Layout has to run first and for the same device. Print does both in that
 * order, ExportReportPdf runs it into memory and writes the bytes out, and ExportModelFileReport
 * starts from a model file. Table blocks point at their tables instead of copying the cells, so
 * the tables must still exist, with the same dimensions, when the pages are painted.
 */
#include "modelreport.h"

#include "aircraftdrawing.h"
#include "aircraftmodel.h"
#include "cataloguetexts.h"
#include "document.h"
#include "filename.h"
#include "flightfigures.h"
#include "modelfile.h"
#include "sectioncatalogue.h"
#include "shownfigures.h"
#include "tableplot.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <new>
#include <span>

namespace {

// Layout measures wrapped text with these flags and the painting methods draw with them. If the
// two differed, a text could wrap into more lines than its block has room for.
constexpr auto kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

const QColor kRuleColor(160, 160, 160);
// The aircraft drawn below the title, in points, and at most a third of the page.
constexpr qreal kAircraftDrawingHeight = 240;
const QColor kHeadingFill(228, 232, 238);
const QColor kHeaderFill(238, 238, 238);

// Ink on white, whatever the screen's colours are.
QPalette PaperPalette()
{
    QPalette palette(Qt::black, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(40, 90, 170));
    palette.setColor(QPalette::Mid, kRuleColor);
    return palette;
}

// The plot of a table beside its grid, its axes named as the grid's headers
// and by the unit the label gives.
void PaintPlot(QPainter& painter, const QRectF& rect, const CTableParam& table, const QString& strLabel,
    const UnitConversion& conversion)
{
    TablePlotOptions options;
    // Without a conversion the option stays unset. The lambda holds its own copy of the
    // conversion, so it does not depend on the caller's reference.
    if (!conversion.IsIdentity())
        options.shownValue = [conversion](float value) { return conversion.ToShown(value); };
    options.strXTitle = QCoreApplication::translate("CModelReport", "Column A\u2026");
    options.strYTitle = LabelUnit(strLabel);
    // Whatever pen, font or clipping the plot sets is undone afterwards and does not reach the
    // blocks drawn next.
    painter.save();
    PaintTablePlot(painter, rect, table, nullptr, options, PaperPalette());
    painter.restore();
}

// Numbers in their shortest form that reads back to the same single; a
// boolean byte other than 0 and 1 shows itself.
QString ExactText(const CParamValue& value, const UnitConversion& conversion)
{
    switch (value.GetKind()) {
    case PARAM_FLOAT:
        return QString::fromStdString(conversion.Text(static_cast<const CFloatParam&>(value).GetValue()));
    case PARAM_BOOL: {
        const int nByte = static_cast<const CBoolParam&>(value).GetValue();
        if (nByte == 0 || nByte == 1)
            return CatalogueText(nByte ? "true" : "false");
        // A byte of 7 reads "true (byte 7)", which tells it apart from a stored 1.
        return QCoreApplication::translate("CModelReport", "true (byte %1)").arg(nByte);
    }
    case PARAM_INT:
        return QString::number(static_cast<const CIntParam&>(value).GetValue());
    case PARAM_ENUM: {
        // The choice and the number the file holds for it.
        const auto& choice = static_cast<const CEnumParam&>(value);
        return QStringLiteral("%1 (%2)").arg(CatalogueText(choice.GetText())).arg(choice.GetValue());
    }
    // A table has no text of one line and gives an empty string; Layout sends tables to placeTable
    // before it would ask for one.
    case PARAM_TABLE:
        break;
    }
    return {};
}

// Layout takes the column widths from this text and PaintTableRow draws the same text, so the two
// must keep using one function.
QString CellText(const CTableParam& table, int nColumn, int nRow, const UnitConversion& conversion)
{
    return QString::fromStdString(conversion.Text(table.GetCell(nColumn, nRow)));
}

UnitConversion ShownConversion(MemberId member, UnitChoice units)
{
    return { GetStoredUnit(member), GetShownUnit(member, units) };
}

// The grid's headers, as the table dialog names them: columns A, B, C, rows 1, 2, 3.
QString ColumnName(int nColumn)
{
    QString strName;
    // Letters count from 1 and there is no zero digit, hence the n - 1 in both places. Column 25
    // gives n = 26, so Z, and 25 / 26 ends the loop; column 26 gives n = 27, so A, then n = 1 puts
    // another A in front: AA. Column 27 is AB.
    for (int n = nColumn + 1; n > 0; n = (n - 1) / 26)
        strName.prepend(QChar(u'A' + (n - 1) % 26));
    return strName;
}

} // namespace

// The figures the model implies, after its sections: a heading and one
// row a figure, its value, what the model states and whether they disagree.
static qreal DerivedFigureLabelWidth(const CAircraftModel& model, const QFontMetricsF& body)
{
    // Stays zero when the model implies no figures, which leaves the width Layout found for the
    // members' labels as it is.
    qreal rWidth = 0;
    for (const DerivedFigure& figure : DeriveFigures(model))
        rWidth = std::max(rWidth, body.horizontalAdvance(FigureNameText(figure)));
    return rWidth;
}

// Fills blocks and heights in step, so that heights[i] belongs to blocks[i]. The blocks get no
// page or rectangle here; Layout places them afterwards. The heading is added even when no figure
// follows it.
static void AppendDerivedFigures(const CAircraftModel& model, UnitChoice units, const QFontMetricsF& body,
    const QFontMetricsF& heading, qreal rLabelWidth, qreal rWidth, std::vector<CModelReport::Block>& blocks,
    std::vector<qreal>& heights)
{
    const auto text = [units](const DerivedFigure& figure, double value) {
        return ShownFigureText(figure, value, units);
    };
    // Device units in a point, as the metrics were made for the device. The padding and indent
    // built from it have to match those PaintHeading and PaintValueRow use.
    const qreal rPoint = body.fontDpi() / 72.0;
    const qreal rPad = 2 * rPoint;
    const qreal rIndent = 4 * rPoint;
    // The rectangle is so high that wrapped text is not cut short by it. The width is kept at 1 or
    // more, as a narrow column less its indent could fall to zero or below.
    const auto textHeight = [](const QFontMetricsF& metrics, qreal rTextWidth, const QString& strText) {
        return metrics.boundingRect(QRectF(0, 0, std::max<qreal>(rTextWidth, 1), 1e9), kTextFlags, strText)
            .height();
    };
    CModelReport::Block title;
    title.kind = CModelReport::SectionHeading;
    title.strLabel = QCoreApplication::translate("CModelReport", "Derived figures");
    blocks.push_back(title);
    // Eight points of space, the wrapped text, and two points of padding above and below it. A
    // heading text 14 points high takes 8 + 14 + 4 = 26 points, of which PaintHeading leaves the
    // first eight unfilled.
    heights.push_back(8 * rPoint + textHeight(heading, rWidth - 2 * rIndent, title.strLabel) + 2 * rPad);
    for (const DerivedFigure& figure : DeriveFigures(model)) {
        CModelReport::Block block;
        block.kind = CModelReport::ValueRow;
        block.strLabel = FigureNameText(figure);
        block.strValue = text(figure, figure.value);
        // A stated value that is not finite is left out. The remarks are added in turn: a value
        // shown as 12 where the model states 15 reads "12 (states 15)", and with the disagreement
        // flagged "12 (states 15), disagrees".
        if (std::isfinite(figure.stated))
            block.strValue = QCoreApplication::translate("CModelReport", "%1 (states %2)")
                                 .arg(block.strValue, text(figure, figure.stated));
        if (figure.bDisagrees)
            block.strValue = QCoreApplication::translate("CModelReport", "%1, disagrees").arg(block.strValue);
        // The taller of the two columns sets the row's height. It is measured before the block is
        // moved into the list, since its texts are not to be relied on after the move.
        heights.push_back(std::max(textHeight(body, rLabelWidth - rIndent, block.strLabel),
                              textHeight(body, rWidth - rLabelWidth - rIndent, block.strValue))
            + 2 * rPad);
        blocks.push_back(std::move(block));
    }
}

CModelReport::CModelReport(CAircraftModel& model, const QString& strFileName, const QDateTime& printed)
    : m_model(model)
    , m_strFileName(strFileName)
    , m_printed(printed)
{
}

CModelReport::~CModelReport() = default;

// Layout adds up the heights of these lines and PaintTitle draws them, so both calls must give the
// same lines. The last one depends on m_units, which therefore must not change between layout and
// painting.
QStringList CModelReport::TitleLines() const
{
    return {
        QCoreApplication::translate("CModelReport", "Printed %1")
            .arg(m_printed.toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
        QCoreApplication::translate("CModelReport", "Engine type: %1 (%2)")
            .arg(CatalogueText(m_model.engineType.GetText()))
            .arg(m_model.engineType.GetValue()),
        QCoreApplication::translate("CModelReport", "Number of engines: %1 (%2)")
            .arg(CatalogueText(m_model.numberOfEngines.GetText()))
            .arg(m_model.numberOfEngines.GetValue()),
        m_units == UnitChoice()
            ? QCoreApplication::translate("CModelReport",
                "Every member by section, those the engine type does not use last, and the figures they "
                "imply; numbers exact as stored.")
            : QCoreApplication::translate("CModelReport",
                "Every member by section, those the engine type does not use last, and the figures they "
                "imply; numbers exact, in the units their labels name."),
    };
}

// Goes from fonts and page areas to the gathering of the rows, and only then to placing. The order
// matters: the width of the label column comes from all labels together, and no row's height is
// known before that width is, because it decides where texts wrap. Calling it again starts afresh.
void CModelReport::Layout(const QPaintDevice& device)
{
    m_blocks.clear();
    // Lengths are given in points and turned into device units by this factor: at 600 dpi a point
    // is 600 / 72 = 8.33 units. The painting methods use it too.
    m_rPoint = device.logicalDpiY() / 72.0;
    const auto pt = [this](qreal rPoints) { return rPoints * m_rPoint; };

    m_bodyFont = QFont();
    m_bodyFont.setPointSizeF(9);
    // No ligatures: text copied from a PDF reads as the labels do.
    m_bodyFont.setStyleStrategy(QFont::PreferNoShaping);
    // The other fonts are copied from the body font after its style strategy is set, so they take
    // that over as well.
    m_gridFont = m_bodyFont;
    m_gridFont.setPointSizeF(8);
    m_headingFont = m_bodyFont;
    m_headingFont.setPointSizeF(11);
    m_headingFont.setBold(true);
    m_titleFont = m_bodyFont;
    m_titleFont.setPointSizeF(16);
    m_titleFont.setBold(true);
    // Made for the device, as metrics for the screen would give widths and heights that do not
    // match what is drawn on the page.
    const QFontMetricsF body(m_bodyFont, &device);
    const QFontMetricsF heading(m_headingFont, &device);
    const QFontMetricsF title(m_titleFont, &device);

    const QRectF page(0, 0, device.width(), device.height());
    // The footer is one body line and four points, and the body ends eight points above it. On a
    // page 800 points high with lines of 11, the footer takes 15 and starts at 785, and the body
    // ends at 777.
    const qreal rFooterHeight = body.height() + pt(4);
    m_footerRect = QRectF(page.left(), page.bottom() - rFooterHeight, page.width(), rFooterHeight);
    m_bodyRect = QRectF(page.left(), page.top(), page.width(), page.height() - rFooterHeight - pt(8));
    const qreal rWidth = m_bodyRect.width();
    const qreal rPad = pt(2);
    const qreal rIndent = pt(4);
    const auto textHeight = [](const QFontMetricsF& metrics, qreal rTextWidth, const QString& strText) {
        return metrics.boundingRect(QRectF(0, 0, std::max<qreal>(rTextWidth, 1), 1e9), kTextFlags, strText)
            .height();
    };

    // The blocks with their heights; their places come after.
    std::vector<qreal> heights;
    {
        Block block;
        block.kind = TitleBlock;
        block.section = SECTION_NONE;
        block.strLabel = m_strFileName;
        qreal rHeight = textHeight(title, rWidth, m_strFileName) + pt(4);
        for (const QString& strLine : TitleLines())
            rHeight += textHeight(body, rWidth, strLine);
        // With a body of 777 points a third is 259, so the drawing gets its full 240; with a body
        // of 600 it gets 200.
        rHeight += std::min(pt(kAircraftDrawingHeight), m_bodyRect.height() / 3);
        m_blocks.push_back(block);
        heights.push_back(rHeight + pt(10));
    }

    struct Row
    {
        ModelSection section;
        SectionRow row;
    };
    std::vector<Row> rows;
    // What the engine type leaves out, printed last so that every member is.
    std::vector<Row> hidden;
    qreal rLabelWidth = 0;
    for (ModelSection section : GetShownSections(true)) {
        const std::vector<SectionRow> shown = BuildSectionRows(section, m_model, true);
        for (const SectionRow& row : shown)
            rows.push_back({ section, row });
        // What has no row among those just built is found by elimination: with members 1, 2 and 3
        // and rows for 1 and 3, member 2 goes to the hidden list with a row made here. It keeps
        // its section, though the report later prints all hidden rows under one heading.
        for (MemberId member : GetSectionMembers(section)) {
            if (std::none_of(shown.begin(), shown.end(),
                    [member](const SectionRow& row) { return row.member == member; }))
                hidden.push_back(
                    { section, { GetMemberRow(member).label, &m_model.GetMember(member), member, "" } });
            // The labels' column fits the hidden rows as well.
            if (MemberKind(member) != PARAM_TABLE)
                rLabelWidth = std::max(rLabelWidth,
                    body.horizontalAdvance(QString::fromStdString(GetShownLabel(member, m_units))));
        }
    }
    rLabelWidth = std::max(rLabelWidth, DerivedFigureLabelWidth(m_model, body));
    // Twelve points separate the widest label from the values, and the column never takes more
    // than 45 percent of the width. At a width of 500 points, a widest label of 150 gives 162 and
    // leaves 500 - 162 - 4 = 334 for values; one of 240 is held to 225 and wraps.
    m_rLabelWidth = std::min(rLabelWidth + pt(12), rWidth * 0.45);
    const qreal rValueWidth = rWidth - m_rLabelWidth - rIndent;

    const auto MakeBlock = [](BlockKind kind, ModelSection section, const QString& strLabel) {
        Block block;
        block.kind = kind;
        block.section = section;
        block.strLabel = strLabel;
        return block;
    };

    // Down the pages: a block that does not fit begins the next page, and a
    // heading goes with the start of what follows it.
    int nPage = 0;
    qreal y = m_bodyRect.top();
    const auto place = [&](Block block, qreal rHeight, qreal rKeepWith) {
        // The height to keep with is only tested, not added to y. With the body ending at 777 and
        // y at 740, a heading of 26 before a row of 20 would reach 786, so the heading goes to the
        // next page. A block too tall for any page stays where it is if y is already at the top,
        // as turning the page would only leave an empty one.
        if (y + rHeight + rKeepWith > m_bodyRect.bottom() && y > m_bodyRect.top()) {
            ++nPage;
            y = m_bodyRect.top();
        }
        block.nPage = nPage;
        block.rect = QRectF(m_bodyRect.left(), y, rWidth, rHeight);
        // The makers of blocks give these two relative to the block's corner, and here they become
        // page coordinates like rect. An empty rectangle stays empty when moved, which
        // PaintTablePlot relies on.
        block.gridRect.translate(block.rect.topLeft());
        block.plotRect.translate(block.rect.topLeft());
        y += rHeight;
        m_blocks.push_back(std::move(block));
    };
    // Does nothing at the top of a page, so calling it twice leaves no blank page.
    const auto newPage = [&] {
        if (y > m_bodyRect.top()) {
            ++nPage;
            y = m_bodyRect.top();
        }
    };
    // The title first; everything after is placed as it is made.
    const Block titleBlock = m_blocks.front();
    m_blocks.clear();
    place(titleBlock, heights.front(), 0);

    // A table's grid, measured once: its type, its cells and where its plot goes.
    struct TableShape
    {
        Block block;
        qreal rLabelHeight = 0;
        qreal rPlotHeight = 0;
        qreal rPlotWidth = 0;
        bool bPlot = false;
        bool bBeside = false;
    };
    const qreal rGap = pt(12);
    // A plot squeezed into the rest of a page is never lower than this:
    // what is left when it does not fit stays under an eighth of the page.
    const qreal rLeastPlot = pt(84);
    // Depends on the table and the page's width and height but not on y, and places nothing. So a
    // table can be measured once for the heading that must stay with it and again when it is
    // placed.
    const auto measureTable = [&](const Row& entry) {
        TableShape shape;
        const QString strLabel = QString::fromStdString(GetShownLabel(entry.row.member, m_units));
        const auto* pTable = static_cast<const CTableParam*>(entry.row.value);
        const int nColumns = pTable->GetDimension(0);
        const int nRows = pTable->GetDimension(1);
        Block& block = shape.block;
        block = MakeBlock(TableRow, entry.section, strLabel);
        block.pTable = pTable;
        block.conversion = ShownConversion(entry.row.member, m_units);
        // A grid too wide for the page gets a smaller type, never cut off.
        const qreal rGridSpace = rWidth - 2 * rIndent;
        block.gridPointSize = m_gridFont.pointSizeF();
        // Sets the block's cell and header sizes for its present type size and returns the grid's
        // whole width. It has to run again after each change of the size, or the stored sizes
        // belong to the old one. The columns share one width, that of the widest text found plus
        // padding.
        const auto measure = [&] {
            QFont font = m_gridFont;
            font.setPointSizeF(block.gridPointSize);
            const QFontMetricsF metrics(font, &device);
            // The last column's name stands in for the others; a table without columns is measured
            // with the name A.
            qreal rCellText = metrics.horizontalAdvance(ColumnName(std::max(nColumns - 1, 0)));
            for (int nRow = 0; nRow < nRows; ++nRow) {
                for (int nColumn = 0; nColumn < nColumns; ++nColumn)
                    rCellText = std::max(rCellText,
                        metrics.horizontalAdvance(CellText(*pTable, nColumn, nRow, block.conversion)));
            }
            block.gridCellWidth = rCellText + pt(8);
            block.gridHeaderWidth = metrics.horizontalAdvance(QString::number(std::max(nRows, 1))) + pt(8);
            block.gridCellHeight = metrics.height() + pt(3);
            return block.gridHeaderWidth + nColumns * block.gridCellWidth;
        };
        // The padding stays, so the type shrinks by more than the grid must;
        // the text's width follows its size closely, so a few tries do.
        for (int nTry = 0; nTry < 4; ++nTry) {
            const qreal rGridWidth = measure();
            if (rGridWidth <= rGridSpace)
                break;
            // Only the text shrinks, so the padding is taken off both widths first. With nine
            // columns, a space of 500 points and a grid of 680, the padding is 80 and the factor
            // 0.97 * 420 / 600 = 0.679: type of 8 points becomes 5.43, and the grid about 407 + 80
            // = 487. The 0.97 leaves some margin for text that does not scale evenly.
            const qreal rPadding = pt(8) * (nColumns + 1);
            block.gridPointSize *= 0.97 * (rGridSpace - rPadding) / (rGridWidth - rPadding);
        }
        // Measured once more because the last try may have changed the size after its own
        // measuring.
        const qreal rGridWidth = measure();
        shape.rLabelHeight = textHeight(body, rWidth - rIndent, strLabel) + rPad;
        // Beside the grid where there is room, else below it. A table of
        // positions has no plot: its rows are points, not a curve.
        shape.bPlot = !IsPositionTable(entry.row.member);
        // As high as the whole grid but at least 120 points, and never more than one page can hold
        // under the label. Five rows of 12 points with their header make 72, so the plot gets 120;
        // twenty rows make 252.
        shape.rPlotHeight = std::min(std::max((nRows + 1) * block.gridCellHeight, pt(120)),
            m_bodyRect.height() - shape.rLabelHeight - 4 * rPad);
        // A height of 120 points asks for a width of 204, one of 252 is held to 230. On a page 500
        // wide, a grid of 300 leaves 500 - 8 - 300 - 12 = 180 beside it: enough, as it is over
        // 120, so the plot goes there and is narrowed from 204 to 180.
        const qreal rPlotWidth = std::min(pt(230), shape.rPlotHeight * 1.7);
        const qreal rBeside = rWidth - 2 * rIndent - rGridWidth - rGap;
        shape.bBeside = rBeside >= pt(120);
        shape.rPlotWidth
            = shape.bBeside ? std::min(rPlotWidth, rBeside) : std::min(rPlotWidth, rWidth - 2 * rIndent);
        return shape;
    };
    // The least of a table that may start a page: its label and a first row.
    const auto firstPiece = [&](const TableShape& shape) {
        const int nRows = shape.block.pTable->GetDimension(1);
        // The same sum as pieceHeight in placeTable for one row, or for the header alone when the
        // table is empty. The two must agree, or a heading could stay behind while its table
        // starts on the next page.
        return rPad + shape.rLabelHeight + (std::min(nRows, 1) + 1) * shape.block.gridCellHeight + 2 * rPad;
    };
    // A plot of its own, under the last of its grid: as high as it likes
    // where that fits, else squeezed into the rest of the page, else on the next.
    const auto placePlot = [&](const TableShape& shape) {
        Block block = shape.block;
        block.kind = TablePlot;
        block.nGridRows = 0;
        // Named, as it may be on the page after its grid.
        block.strValue = QCoreApplication::translate("CModelReport", "Plot of %1").arg(block.strLabel);
        const qreal rCaption = textHeight(body, rWidth - rIndent, block.strValue) + rPad;
        qreal rHeight = shape.rPlotHeight;
        // What the page has left for the plot after padding and caption. With 150 points left and
        // a caption of 13, that is 133: a plot of 200 is lowered to 133, as this is at least 84.
        // With 90 left it would be 73, so the plot keeps its 200 and place moves it to the next
        // page.
        const qreal rLeft = m_bodyRect.bottom() - y - 2 * rPad - rCaption;
        if (rLeft < rHeight && rLeft >= rLeastPlot)
            rHeight = rLeft;
        block.gridRect = QRectF();
        block.plotRect = QRectF(2 * rIndent, rPad + rCaption, shape.rPlotWidth, rHeight);
        place(block, rCaption + rHeight + 2 * rPad, 0);
    };
    // The grid in pieces that fill the pages, the header on each; the plot
    // beside the last piece where it fits there, else below it.
    const auto placeTable = [&](const TableShape& shape) {
        const int nRows = shape.block.pTable->GetDimension(1);
        const qreal h = shape.block.gridCellHeight;
        int nFirst = 0;
        // A table without a plot counts as done from the start, so the call after the loop is
        // skipped.
        bool bPlotPlaced = !shape.bPlot;
        for (;;) {
            // A later piece is named as going on.
            const qreal rTop = rPad + shape.rLabelHeight;
            const auto pieceHeight = [&](int nCount) { return rTop + (nCount + 1) * h + 2 * rPad; };
            const qreal rLeft = m_bodyRect.bottom() - y;
            const int nLeft = nRows - nFirst;
            // The lines that fit, less one for the header. With 100 points left, a top of 15,
            // padding of 4 and cells of 12, 81 / 12 gives 6 lines, so 5 rows. The small addend
            // keeps an exact fit from being rounded down to one line less.
            int nFit = static_cast<int>(std::floor((rLeft - rTop - 2 * rPad) / h + 1e-9)) - 1;
            // Not even one row fits, so the sums are made again for a fresh page. At the top of a
            // page this is not tried, as it would repeat without end; the line after takes one row
            // instead. An empty table asks for no row and needs only its header.
            if (nFit < std::min(nLeft, 1) && y > m_bodyRect.top()) {
                newPage();
                continue;
            }
            // A page too small for a row still takes one.
            nFit = std::max(nFit, std::min(nLeft, 1));
            const int nCount = std::min(nFit, nLeft);
            Block block = shape.block;
            block.nFirstGridRow = nFirst;
            block.nGridRows = nCount;
            block.gridRect = QRectF(2 * rIndent, rTop,
                shape.block.gridHeaderWidth + shape.block.pTable->GetDimension(0) * shape.block.gridCellWidth,
                (nCount + 1) * h);
            qreal rHeight = pieceHeight(nCount);
            if (nCount == nLeft && shape.bPlot && shape.bBeside) {
                // Cut to what the page has left under the label, so that the plot does not push
                // the piece off the page. A plot of 200 points with 100 left is drawn at 100; with
                // 60 left it is refused here, and placePlot gives it a block of its own.
                const qreal rPlot = std::min(shape.rPlotHeight, rLeft - rTop - 2 * rPad);
                if (rPlot >= std::min(shape.rPlotHeight, rLeastPlot)) {
                    // Never lower than the piece of grid beside it, and the block grows when the
                    // plot is the higher of the two.
                    block.plotRect = QRectF(block.gridRect.right() + rGap, rTop, shape.rPlotWidth,
                        std::max(rPlot, (nCount + 1) * h));
                    rHeight = std::max(rHeight, block.plotRect.bottom() + 2 * rPad);
                    bPlotPlaced = true;
                }
            }
            place(block, rHeight, 0);
            nFirst += nCount;
            // At least one row is taken while any are left, so the loop comes to an end. A table
            // without rows stops here after its header.
            if (nFirst >= nRows)
                break;
            newPage();
        }
        if (!bPlotPlaced)
            placePlot(shape);
    };

    const auto placeRow = [&](const Row& entry) {
        if (entry.row.value->GetKind() == PARAM_TABLE) {
            placeTable(measureTable(entry));
            return;
        }
        const QString strLabel = QString::fromStdString(GetShownLabel(entry.row.member, m_units));
        const QString strValue = ExactText(*entry.row.value, ShownConversion(entry.row.member, m_units));
        Block block = MakeBlock(ValueRow, entry.section, strLabel);
        block.strValue = strValue;
        place(block,
            std::max(
                textHeight(body, m_rLabelWidth - rIndent, strLabel), textHeight(body, rValueWidth, strValue))
                + 2 * rPad,
            0);
    };
    // Must follow the heights placeRow uses, as a heading is kept together with this much. For a
    // table only the first piece counts, since the rest may run on over the next pages.
    const auto rowHeight = [&](const Row& entry) {
        if (entry.row.value->GetKind() == PARAM_TABLE)
            return firstPiece(measureTable(entry));
        const QString strLabel = QString::fromStdString(GetShownLabel(entry.row.member, m_units));
        const QString strValue = ExactText(*entry.row.value, ShownConversion(entry.row.member, m_units));
        return std::max(textHeight(body, m_rLabelWidth - rIndent, strLabel),
                   textHeight(body, rValueWidth, strValue))
            + 2 * rPad;
    };
    const auto placeHeading = [&](ModelSection section, const QString& strName, qreal rKeepWith) {
        // The space above the heading is the heading's own.
        place(MakeBlock(SectionHeading, section, strName),
            pt(8) + textHeight(heading, rWidth - 2 * rIndent, strName) + 2 * rPad, rKeepWith);
    };

    // The rows were gathered section by section, so a change of section means a new heading is
    // due. A section without rows gets none.
    ModelSection nLastSection = SECTION_NONE;
    for (const Row& entry : rows) {
        if (entry.section != nLastSection) {
            nLastSection = entry.section;
            placeHeading(entry.section, SectionNameText(entry.section), rowHeight(entry));
        }
        placeRow(entry);
    }

    {
        std::vector<Block> figures;
        std::vector<qreal> figureHeights;
        AppendDerivedFigures(m_model, m_units, body, heading, m_rLabelWidth, rWidth, figures, figureHeights);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            // The heading is kept with the first figure. When no figure follows, the test on the
            // index keeps figureHeights[i + 1] from being read past the end.
            const bool bHeading = figures[i].kind == SectionHeading && i + 1 < figures.size();
            place(std::move(figures[i]), figureHeights[i], bHeading ? figureHeights[i + 1] : 0);
        }
    }

    // Last, what the engine type leaves out.
    if (!hidden.empty()) {
        // One heading covers hidden rows of several sections, so its block names no section.
        placeHeading(SECTION_NONE,
            QCoreApplication::translate("CModelReport", "Not used by this engine type"),
            rowHeight(hidden.front()));
        for (const Row& entry : hidden)
            placeRow(entry);
    }
    // nPage counts from zero: a report that ends on its first page has nPage 0 and a count of 1.
    m_nPageCount = nPage + 1;
}

// Pages are numbered from zero inside and from one for the reader: page 0 of five reads "Page 1 of
// 5".
QString CModelReport::GetFooterText(int nPage) const
{
    return QCoreApplication::translate("CModelReport", "Page %1 of %2").arg(nPage + 1).arg(m_nPageCount);
}

// Goes through all blocks and draws those of the page asked for, so pages can be painted in any
// order or left out, as Print does for a page range. Needs the blocks, fonts and footer that
// Layout set.
void CModelReport::PaintPage(QPainter& painter, int nPage) const
{
    painter.save();
    painter.setPen(Qt::black);
    for (const Block& block : m_blocks) {
        if (block.nPage != nPage)
            continue;
        switch (block.kind) {
        case TitleBlock:
            PaintTitle(painter, block);
            break;
        case SectionHeading:
            PaintHeading(painter, block);
            break;
        case ValueRow:
            PaintValueRow(painter, block);
            break;
        case TableRow:
            PaintTableRow(painter, block);
            break;
        case TablePlot:
            PaintTablePlot(painter, block);
            break;
        }
    }

    painter.setFont(m_bodyFont);
    // A pen of width 0 is cosmetic: it draws a line one device pixel wide whatever the painter's
    // scale.
    painter.setPen(QPen(kRuleColor, 0));
    painter.drawLine(m_footerRect.topLeft(), m_footerRect.topRight());
    painter.setPen(Qt::black);
    const QRectF text = m_footerRect.adjusted(0, 2 * m_rPoint, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, m_strFileName);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop, GetFooterText(nPage));
    painter.restore();
}

void CModelReport::PaintTitle(QPainter& painter, const Block& block) const
{
    painter.setFont(m_titleFont);
    QRectF rect = block.rect;
    QRectF used;
    // drawText reports the area the text really took, wrapped lines included, and the next text
    // starts from its lower edge.
    painter.drawText(rect, kTextFlags, block.strLabel, &used);
    rect.setTop(used.bottom() + 4 * m_rPoint);
    painter.setFont(m_bodyFont);
    for (const QString& strLine : TitleLines()) {
        painter.drawText(rect, kTextFlags, strLine, &used);
        rect.setTop(used.bottom());
    }
    // Layout left the drawing's height and ten points below the lines. Of a drawing's 240 points
    // plus these ten, 16 are taken off, so 234 are drawn, starting 6 points below the lines and
    // ending 10 above the block's edge. The closing rule lies 4 points above that edge.
    PaintAircraftDrawing(painter,
        QRectF(rect.left(), rect.top() + 6 * m_rPoint, rect.width(),
            block.rect.bottom() - rect.top() - 16 * m_rPoint),
        m_model, m_units);
    painter.save();
    painter.setPen(QPen(Qt::black, 0.75 * m_rPoint));
    const qreal y = block.rect.bottom() - 4 * m_rPoint;
    painter.drawLine(QPointF(block.rect.left(), y), QPointF(block.rect.right(), y));
    painter.restore();
}

void CModelReport::PaintHeading(QPainter& painter, const Block& block) const
{
    const QRectF band = block.rect.adjusted(0, 8 * m_rPoint, 0, 0);
    painter.fillRect(band, kHeadingFill);
    painter.setFont(m_headingFont);
    painter.drawText(band.adjusted(4 * m_rPoint, 2 * m_rPoint, -4 * m_rPoint, 0), kTextFlags, block.strLabel);
}

void CModelReport::PaintValueRow(QPainter& painter, const Block& block) const
{
    const qreal rPad = 2 * m_rPoint;
    const qreal rIndent = 4 * m_rPoint;
    painter.setFont(m_bodyFont);
    const QRectF text = block.rect.adjusted(rIndent, rPad, 0, -rPad);
    // Label and value get the very widths Layout measured them with, so they wrap as measured.
    // With a label column of 162 points in a width of 500 these are 158 and 334.
    painter.drawText(
        QRectF(text.left(), text.top(), m_rLabelWidth - rIndent, text.height()), kTextFlags, block.strLabel);
    painter.drawText(QRectF(block.rect.left() + m_rLabelWidth, text.top(),
                         block.rect.width() - m_rLabelWidth - rIndent, text.height()),
        kTextFlags, block.strValue);
    painter.save();
    painter.setPen(QPen(kHeaderFill.darker(108), 0));
    painter.drawLine(block.rect.bottomLeft(), block.rect.bottomRight());
    painter.restore();
}

void CModelReport::PaintTableRow(QPainter& painter, const Block& block) const
{
    const qreal rPad = 2 * m_rPoint;
    const qreal rIndent = 4 * m_rPoint;
    painter.setFont(m_bodyFont);
    painter.drawText(block.rect.adjusted(rIndent, rPad, 0, 0), kTextFlags,
        block.nFirstGridRow == 0
            ? block.strLabel
            : QCoreApplication::translate("CModelReport", "%1 (continued)").arg(block.strLabel));

    const CTableParam& table = *block.pTable;
    const int nColumns = table.GetDimension(0);
    // The rows of this piece, not of the whole table, which may go on over several pages.
    const int nRows = block.nGridRows;
    const QRectF& grid = block.gridRect;
    QFont gridFont = m_gridFont;
    gridFont.setPointSizeF(block.gridPointSize);
    const qreal w = block.gridCellWidth;
    const qreal h = block.gridCellHeight;
    const qreal rCellPad = 4 * m_rPoint;
    painter.save();
    // The fills come before the texts and lines, which they would otherwise cover.
    painter.fillRect(QRectF(grid.left(), grid.top(), grid.width(), h), kHeaderFill);
    painter.fillRect(QRectF(grid.left(), grid.top(), block.gridHeaderWidth, grid.height()), kHeaderFill);
    painter.setFont(gridFont);
    for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
        const QRectF cell(grid.left() + block.gridHeaderWidth + nColumn * w, grid.top(), w, h);
        painter.drawText(cell, Qt::AlignCenter, ColumnName(nColumn));
    }
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const qreal y = grid.top() + (nRow + 1) * h;
        // Rows are counted within the piece for their place and within the table for their
        // content. In a piece that starts at table row 30, the first row reads row 30 and is
        // numbered 31.
        const int nTableRow = block.nFirstGridRow + nRow;
        painter.drawText(QRectF(grid.left(), y, block.gridHeaderWidth, h), Qt::AlignCenter,
            QString::number(nTableRow + 1));
        for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
            const QRectF cell(grid.left() + block.gridHeaderWidth + nColumn * w, y, w, h);
            painter.drawText(cell.adjusted(rCellPad, 0, -rCellPad, 0), Qt::AlignRight | Qt::AlignVCenter,
                CellText(table, nColumn, nTableRow, block.conversion));
        }
    }
    painter.setPen(QPen(kRuleColor, 0));
    // One line more than there are rows with the header: three rows need five lines. The left edge
    // is drawn apart from the column lines, as the header column has a width of its own.
    for (int nRow = 0; nRow <= nRows + 1; ++nRow)
        painter.drawLine(
            QPointF(grid.left(), grid.top() + nRow * h), QPointF(grid.right(), grid.top() + nRow * h));
    painter.drawLine(grid.topLeft(), grid.bottomLeft());
    for (int nColumn = 0; nColumn <= nColumns; ++nColumn) {
        const qreal x = grid.left() + block.gridHeaderWidth + nColumn * w;
        painter.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
    }
    painter.restore();

    PaintTablePlot(painter, block);
}

void CModelReport::PaintTablePlot(QPainter& painter, const Block& block) const
{
    // An empty rectangle marks a grid piece with no plot beside it, either because the table has
    // none or because its plot is in a block of its own.
    if (block.plotRect.isEmpty())
        return;
    // Only a plot apart from its grid needs the caption; one beside the grid has the table's label
    // above it.
    if (block.kind == TablePlot) {
        painter.setFont(m_bodyFont);
        painter.drawText(block.rect.adjusted(4 * m_rPoint, 2 * m_rPoint, 0, 0), kTextFlags, block.strValue);
    }
    // In the grid's type, so that a plot squeezed into the rest of a page
    // still has room for its lines.
    painter.setFont(m_gridFont);
    // Goes through PaintPlot because, inside the class, this method's name hides the free
    // PaintTablePlot that does the drawing.
    PaintPlot(painter, block.plotRect, *block.pTable, block.strLabel, block.conversion);
}

bool CModelReport::Print(QPagedPaintDevice& device)
{
    // Gives the page count the loop needs. It reads the device's size, so the page layout must be
    // set before Print is called.
    Layout(device);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QPageRanges ranges = device.pageRanges();
    bool bFirst = true;
    for (int nPage = 0; nPage < m_nPageCount; ++nPage) {
        if (!ranges.isEmpty() && !ranges.contains(nPage + 1))
            continue;
        // The device starts with a page open, so a new one is asked for only between printed
        // pages. For the range 2 to 3, page 1 is skipped, page 2 goes on the open page and newPage
        // comes before page 3. Ranges count from one, hence nPage + 1 above.
        if (!bFirst && !device.newPage())
            return false;
        bFirst = false;
        PaintPage(painter, nPage);
    }
    return painter.end();
}

// Returns an empty string on success, otherwise the cause without the path, which
// ExportModelFileReport adds.
QString ExportReportPdf(CModelReport& report, const QString& strPath, const QPageLayout& pageLayout)
{
    // The PDF writer does not look at what its writes return, so the pages
    // are made in memory and written here, where a short write shows.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own, so it is gone before the buffer's bytes are read
        // and has nothing more to add to them.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pageLayout);
        writer.setCreator(QStringLiteral("Skyloom"));
        writer.setTitle(QFileInfo(strPath).completeBaseName());
        if (!report.Print(writer))
            return QCoreApplication::translate("CModelReport", "the pages could not be drawn");
    }
    const QByteArray& bytes = buffer.data();

    // The model files' writer: only a regular file, a link to one or a new
    // name is replaced, so a FIFO or a device at the path is left alone, and
    // a failed write leaves the old file.
    try {
        WriteFileReplacing(AfxEncodeFileName(strPath).toStdString(),
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base, which would otherwise take it and show the
        // library's own text.
        return QCoreApplication::translate("CModelReport", "there is not enough memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString ExportModelFileReport(const QString& strModelPath, const QString& strPdfPath)
{
    CAircraftModel model;
    // The file is read into a local model, which lives until the report is written. An empty cause
    // means that the reading succeeded; otherwise no report is made.
    const QString strCause
        = CDocument::ReadFile(strModelPath, [&model](CArchive& ar) { model.Serialize(ar); });
    // Messages show the full path with the platform's separators, even where a relative one was
    // given.
    const auto native = [](const QString& strPath) {
        return AfxDisplayFileName(QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath()));
    };
    if (!strCause.isEmpty())
        return QCoreApplication::translate("CModelReport", "cannot open \"%1\": %2")
            .arg(native(strModelPath), strCause);
    CModelReport report(model, QFileInfo(strModelPath).fileName());
    // Margins of 15 mm leave 180 by 267 mm of the A4 page, and Layout divides that area into body
    // and footer.
    const QString strError = ExportReportPdf(report, strPdfPath,
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
            QPageLayout::Millimeter));
    if (!strError.isEmpty())
        return QCoreApplication::translate("CModelReport", "cannot write \"%1\": %2")
            .arg(native(strPdfPath), strError);
    return {};
}
