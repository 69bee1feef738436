/*
 * Turns a table of floats into a line plot: one line per row or per column, with value axis, place
 * labels, titles and legend. Painting runs in two stages. LayOutTablePlot first reads the cells
 * into series, chooses ticks for their common range and measures every label against the font, and
 * PaintTablePlot then draws from the layout it returns. Both stages turn places and values into
 * points with the same formulas, so a change to one needs the same change in the other. A second
 * table can be overlaid; it shares the axis and the colours by index.
 */
#include "tableplot.h"

#include "gridwnd.h"
#include "paramvalue.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Marks a gap in a series. TablePlotSeriesOf turns infinities into it too, so DrawSeries needs to
// test for NaN alone.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Running minimum and maximum of the finite values added. lo and hi mean nothing until bAny is
// set, which is why the first value replaces both instead of being compared with their zeros.
struct ValueRange
{
    double lo = 0.0;
    double hi = 0.0;
    bool bAny = false;

    void Add(double value)
    {
        if (!std::isfinite(value))
            return;
        lo = bAny ? std::min(lo, value) : value;
        hi = bAny ? std::max(hi, value) : value;
        bAny = true;
    }
};

// Pads the values' range so points keep clear of the frame; a flat table
// sits in the middle of a band around its value.
ValueRange PaddedRange(ValueRange range)
{
    // Without a finite value the axis still needs a span, so it runs from 0 to 1. bAny comes back
    // true in every case, so whether values exist has to be read from the range before padding.
    if (!range.bAny)
        return { 0.0, 1.0, true };
    const double span = range.hi - range.lo;
    // Values 10 to 30 have a span of 20 and a pad of 1, giving 9 to 31. A table of nothing but 50
    // gets 45 to 55, and one of nothing but 0 gets -1 to 1.
    const double pad = span > 0.0 ? span * 0.05 : (range.lo != 0.0 ? std::abs(range.lo) * 0.1 : 1.0);
    return { range.lo - pad, range.hi + pad, true };
}

int PlaceCount(const CTableParam& table, bool bByColumns)
{
    // Dimension 0 counts the columns and dimension 1 the rows. When each column is a line, the
    // places along the x axis are the rows.
    return table.GetDimension(bByColumns ? 1 : 0);
}

// A series's points at their places, broken where a value is a gap.
void DrawSeries(QPainter& painter, const std::vector<double>& values,
    const std::function<QPointF(int, double)>& at, const QPen& line, double dRadius, bool bFilled)
{
    QPainterPath path;
    // True while the previous value was drawn, so the next one may be joined to it. For 1, NaN, 3,
    // 4 the path moves to 1, moves again to 3 and draws one line to 4; the 1 shows only as a
    // marker.
    bool bOpen = false;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const double value = values[static_cast<std::size_t>(i)];
        if (std::isnan(value)) {
            bOpen = false;
            continue;
        }
        const QPointF point = at(i, value);
        if (bOpen)
            path.lineTo(point);
        else
            path.moveTo(point);
        bOpen = true;
    }
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    // Markers show lone points too, as a one-row table has along its columns.
    QPen outline = line;
    // A marker is so small that a dashed pen would break its outline into pieces, so its outline
    // is solid even on a dashed line.
    outline.setStyle(Qt::SolidLine);
    painter.setPen(outline);
    painter.setBrush(bFilled ? QBrush(line.color()) : QBrush(Qt::NoBrush));
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const double value = values[static_cast<std::size_t>(i)];
        if (!std::isnan(value))
            painter.drawEllipse(at(i, value), dRadius, dRadius);
    }
}

// A label's rectangle: its text's width, a line high, placed by one of its
// points as the alignment says.
QRectF TextRect(const QFontMetricsF& metrics, const QString& strText, const QPointF& at, Qt::Alignment align)
{
    // The rectangle starts with its top left corner on the point, so left and top alignment need
    // no move. Only right and the two centred alignments shift it.
    const QSizeF size(metrics.horizontalAdvance(strText), metrics.height());
    QRectF rect(at, size);
    if (align & Qt::AlignRight)
        rect.moveRight(at.x());
    else if (align & Qt::AlignHCenter)
        rect.moveLeft(at.x() - size.width() / 2);
    if (align & Qt::AlignVCenter)
        rect.moveTop(at.y() - size.height() / 2);
    return rect;
}

} // namespace

// Cells are addressed as column, then row, whichever way the lines run. An empty shownValue leaves
// the cells as plain numbers; otherwise its result is plotted, and a result that is not finite
// becomes a gap.
std::vector<TablePlotSeries> TablePlotSeriesOf(
    const CTableParam& table, bool bByColumns, const std::function<double(float)>& shownValue)
{
    const int nColumns = table.GetDimension(0);
    const int nRows = table.GetDimension(1);
    const int nSeries = bByColumns ? nColumns : nRows;
    const int nPlaces = bByColumns ? nRows : nColumns;
    // A negative count would turn into a huge size when cast, so it is raised to zero first.
    std::vector<TablePlotSeries> series(static_cast<std::size_t>(std::max(nSeries, 0)));
    for (int s = 0; s < nSeries; ++s) {
        // The flag given to TablePlotPlaceName below is the opposite of bByColumns: that function
        // names places along the x axis, and the series run the other way. Lines by column
        // therefore get column names while their places get row numbers.
        TablePlotSeries& one = series[static_cast<std::size_t>(s)];
        // The model names no row or column of a table; the legend says which it is.
        one.strName = bByColumns
            ? QCoreApplication::translate("TablePlot", "Column %1").arg(TablePlotPlaceName(s, false))
            : QCoreApplication::translate("TablePlot", "Row %1").arg(TablePlotPlaceName(s, true));
        one.values.reserve(static_cast<std::size_t>(nPlaces));
        for (int i = 0; i < nPlaces; ++i) {
            const float cell = bByColumns ? table.GetCell(s, i) : table.GetCell(i, s);
            const double value = shownValue ? shownValue(cell) : cell;
            one.values.push_back(std::isfinite(value) ? value : kNaN);
        }
    }
    return series;
}

// Goes by the member alone; the table's shape and contents play no part. Another table whose rows
// are points has to be added here to be recognised.
bool IsPositionTable(MemberId member)
{
    return member == MemberId::enginePositions || member == MemberId::fwdWheelPos
        || member == MemberId::rgtWheelPos || member == MemberId::lftWheelPos;
}

// nIndex counts from 0 while the shown names count from 1, hence the added one in both cases. With
// bByColumns the places are rows, which are numbered; otherwise they are columns, named as the
// grid names them.
QString TablePlotPlaceName(int nIndex, bool bByColumns)
{
    return bByColumns ? QString::number(nIndex + 1) : CGXGridWnd::GetColName(nIndex + 1);
}

QColor TablePlotColor(const QPalette& palette, int nSeries)
{
    // A grey highlight has no hue and Qt reports -1 for it, so a fixed hue takes its place.
    int nBaseHue = palette.color(QPalette::Highlight).hslHue();
    if (nBaseHue < 0)
        nBaseHue = 210;
    // The golden angle keeps neighbours apart however many series there are,
    // and a series keeps its colour whether or not others follow.
    const int nHue = static_cast<int>(std::lround(nBaseHue + 137.508 * nSeries)) % 360;
    // Lines are lighter on a dark background and darker on a light one, so they stand out in
    // either palette. The remainder above keeps the hue from 0 to 359: base 210 and series 3 give
    // 622.5, rounded to 623, then 263.
    const bool bDark = palette.color(QPalette::Base).lightness() < 128;
    return QColor::fromHsl(nHue, bDark ? 190 : 200, bDark ? 165 : 105);
}

// Steps are 1, 2, 5 or 10 times a power of ten, and the ends move outward to whole steps. For 9 to
// 31 with nMaxTicks 5 the rough step is 4.4, so the step is 5 and the axis runs from 5 to 35 with
// seven ticks. nMaxTicks is thus a target that can be exceeded; the caller has to check the
// spacing itself.
TablePlotAxis TablePlotValueAxis(double lo, double hi, int nMaxTicks)
{
    TablePlotAxis axis;
    // Written as a negation so that a NaN at either end, for which every comparison is false, also
    // takes this branch.
    if (!(hi > lo) || !std::isfinite(hi - lo)) {
        // Flat or beyond a double's span: one band of width one around lo.
        lo = std::isfinite(lo) ? lo - 0.5 : -0.5;
        hi = lo + 1.0;
    }
    const double rough = (hi - lo) / std::max(1, nMaxTicks);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double norm = rough / magnitude;
    double step = 10.0;
    if (norm < 1.5)
        step = 1.0;
    else if (norm < 3.0)
        step = 2.0;
    else if (norm < 7.0)
        step = 5.0;
    axis.step = step * magnitude;
    axis.lo = std::floor(lo / axis.step) * axis.step;
    axis.hi = std::ceil(hi / axis.step) * axis.step;
    // Users of the axis divide by hi - lo, so the two must never be equal, even if rounding brings
    // them together.
    if (axis.hi <= axis.lo)
        axis.hi = axis.lo + axis.step;
    // One more tick than there are steps. Rounding absorbs small errors in the division, and the
    // lower bound of 2 keeps at least one interval.
    const int nCount = std::clamp(static_cast<int>(std::lround((axis.hi - axis.lo) / axis.step)) + 1, 2, 100);

    // Plain digits while they stay short; beyond, the ticks count in a power
    // of ten the axis names once.
    const double largest = std::max(std::abs(axis.lo), std::abs(axis.hi));
    // A largest end of 2500000 has the logarithm 6.4, so the exponent is 6 and that tick reads
    // 2.5. The ends cannot both be zero here, so the logarithm exists.
    if (largest >= 1e6 || largest < 1e-3)
        axis.nExponent = static_cast<int>(std::floor(std::log10(largest)));
    // The decimals below follow from the scaled step: 0.5 has the logarithm -0.3, whose floor -1
    // gives one decimal, while 20 gives -1, raised to 0. The tiny addend stops a step such as
    // 0.001 from gaining a digit when its logarithm falls a hair under -3.
    const double scale = std::pow(10.0, axis.nExponent);
    // Enough decimals to tell neighbouring ticks apart, and no more.
    const int nDecimals
        = std::clamp(static_cast<int>(-std::floor(std::log10(axis.step / scale) + 1e-9)), 0, 17);
    for (int i = 0; i < nCount; ++i) {
        // Multiplied out from lo for each tick, so rounding errors do not add up along the axis.
        double value = axis.lo + i * axis.step;
        // Steps of 0.1 land a hair off zero.
        if (std::abs(value) < axis.step * 1e-9)
            value = 0.0;
        QString strTick = QString::number(value / scale, 'f', nDecimals);
        // 0 and 0.5 beside 0.25, not 0.00 and 0.50.
        if (strTick.contains(u'.')) {
            // Only texts with a decimal point get here; otherwise 100 would shrink to 1. A text
            // such as 2.0 loses its zero and then the bare point.
            while (strTick.endsWith(u'0'))
                strTick.chop(1);
            if (strTick.endsWith(u'.'))
                strTick.chop(1);
        }
        axis.texts.push_back(strTick);
    }
    return axis;
}

// Takes the text in the last pair of brackets, and only if the label ends with it: "Speed [km/h]"
// gives "km/h". A label that does not end in a bracket, or has no opening one, gives an empty
// string.
QString LabelUnit(const QString& strLabel)
{
    const QString strTrimmed = strLabel.trimmed();
    if (!strTrimmed.endsWith(u']'))
        return QString();
    const qsizetype nOpen = strTrimmed.lastIndexOf(u'[');
    if (nOpen < 0)
        return QString();
    return strTrimmed.mid(nOpen + 1, strTrimmed.size() - nOpen - 2).trimmed();
}

// Computes every position without drawing. Where the room runs out it returns early with bPlot not
// set, and the remaining fields are then incomplete, so callers must check bPlot before using
// them.
TablePlotLayout LayOutTablePlot(const QFontMetricsF& metrics, const QRectF& rect, const CTableParam& table,
    const CTableParam* pOther, const TablePlotOptions& options)
{
    TablePlotLayout layout;
    // The height of a text line is the unit for the margins, gaps and samples below, so the layout
    // scales with the font.
    const double u = metrics.height();
    const double dPad = u * 0.5;
    // The least room between two labels.
    const double dGap = u * 0.25;

    const bool bByColumns = options.bByColumns;
    layout.series = TablePlotSeriesOf(table, bByColumns, options.shownValue);
    if (pOther)
        layout.other = TablePlotSeriesOf(*pOther, bByColumns, options.shownValue);
    const std::vector<TablePlotSeries>& series = layout.series;
    const std::vector<TablePlotSeries>& other = layout.other;
    // The two tables may differ in size; the longer one sets the number of places so that neither
    // is cut off.
    layout.nPlaces = std::max(PlaceCount(table, bByColumns), pOther ? PlaceCount(*pOther, bByColumns) : 0);
    const int nPlaces = layout.nPlaces;
    // Both tables feed one range, so their lines share an axis and can be compared directly.
    ValueRange range;
    for (const auto* pSet : { &series, &other }) {
        for (const TablePlotSeries& one : *pSet) {
            for (double value : one.values)
                range.Add(value);
        }
    }
    // Taken before padding, because PaddedRange always reports a value.
    layout.bAnyValue = range.bAny;

    // The legend in rows as wide as the plot, the dashed lines last.
    const double dSample = u * 1.6;
    const double dLegendWidth = rect.width() - 2 * dPad;
    // Starts with one empty row, so back() and front() below are valid even when there is nothing
    // to list.
    std::vector<std::vector<TablePlotLayout::LegendEntry>> legendRows(1);
    double dRowWidth = 0.0;
    const std::size_t nLegendSeries = std::max(series.size(), other.size());
    const bool bOtherEntry = pOther && !options.strOtherName.isEmpty();
    for (std::size_t s = 0; s < nLegendSeries + (bOtherEntry ? 1 : 0); ++s) {
        TablePlotLayout::LegendEntry entry;
        // -1 marks the entry that stands for the whole other table; PaintTablePlot draws its
        // sample dashed and in the text colour. Series found only in the other table still get an
        // entry with their own index.
        entry.nSeries = s < nLegendSeries ? static_cast<int>(s) : -1;
        entry.name.strText = s >= nLegendSeries ? options.strOtherName
            : s < series.size()                 ? series[s].strName
                                                : other[s].strName;
        const double dEntry = dSample + dPad * 0.5 + metrics.horizontalAdvance(entry.name.strText) + u;
        // An entry wider than the whole row is placed on a row by itself; without the first test
        // it would leave an empty row before it.
        if (dRowWidth > 0.0 && dRowWidth + dEntry > dLegendWidth) {
            legendRows.emplace_back();
            dRowWidth = 0.0;
        }
        legendRows.back().push_back(entry);
        dRowWidth += dEntry;
    }
    // The legend gives way before the lines do: the plot keeps half the
    // height, and room for its axes and a few lines' heights of its own.
    const int nLegendRoom = std::min(
        static_cast<int>(rect.height() / (2 * u)), static_cast<int>(std::floor((rect.height() - 9 * u) / u)));
    // With a line height of 10 and a rectangle 120 high, half the height allows 6 rows but the 90
    // reserved for the plot leaves 3, so 3 is the limit. One row is kept even when that limit is
    // zero or negative.
    const int nLegendRows = legendRows.front().empty()
        ? 0
        : std::min(static_cast<int>(legendRows.size()), std::max(1, nLegendRoom));
    const double dLegendHeight = nLegendRows * u;

    const bool bXTitle = !options.strXTitle.isEmpty();
    const bool bYTitle = !options.strYTitle.isEmpty();
    // Under the plot: tick marks, then the place labels clear of the
    // lowest value label, then the title.
    const double dPlaceTop = u * 0.5 + dGap;
    const double dTitleTop = dPlaceTop + u + dGap;

    QRectF plot = rect.adjusted(dPad, dPad, -dPad, -dPad);
    // The top value label is centred on the top edge of the plot, so half of it sticks out above.
    plot.setTop(plot.top() + u * 0.5);
    plot.setBottom(plot.bottom() - dLegendHeight - (nLegendRows > 0 ? dPad : 0.0) - dPlaceTop - u
        - (bXTitle ? u + dGap : 0.0));
    const ValueRange padded = PaddedRange(range);
    // Two ticks at least, a label's height and a gap apart.
    const double dTickSpacing = u + dGap;
    // Reads plot by reference, so a second call sees the reduced height. It lowers the target
    // until the ticks have room: for 9 to 31, line height 10 and plot height 45, a target of 2
    // gives five ticks 11.25 apart, less than the 12.5 needed, and a target of 1 gives three ticks
    // 22.5 apart. If even that is too tight, the last axis is used and its labels are thinned out
    // below.
    auto fitTicks = [&]() {
        TablePlotAxis axis;
        for (int nMaxTicks = std::max(1, static_cast<int>(plot.height() / (u * 2.2))); nMaxTicks >= 1;
             --nMaxTicks) {
            axis = TablePlotValueAxis(padded.lo, padded.hi, nMaxTicks);
            if (plot.height() / std::max(1, static_cast<int>(axis.texts.size()) - 1) >= dTickSpacing)
                break;
        }
        return axis;
    };
    if (plot.height() < dTickSpacing)
        return layout;
    layout.ticks = fitTicks();
    // Whether a power of ten is needed is known only once the ticks are chosen. Its line takes
    // height from the plot, so the ticks are then fitted again.
    if (layout.ticks.nExponent != 0) {
        // The power of ten above the axis, clear of its top label.
        plot.setTop(plot.top() + u + dGap);
        if (plot.height() < dTickSpacing)
            return layout;
        layout.ticks = fitTicks();
    }
    const TablePlotAxis& ticks = layout.ticks;
    const QString strScale
        = ticks.nExponent == 0 ? QString() : QStringLiteral("\u00d710^%1").arg(ticks.nExponent);
    double dTickWidth = metrics.horizontalAdvance(strScale);
    for (const QString& strTick : ticks.texts)
        dTickWidth = std::max(dTickWidth, metrics.horizontalAdvance(strTick));
    // The left edge has to wait for the final ticks, since the widest of their texts sets the
    // margin.
    plot.setLeft(plot.left() + dTickWidth + dPad + (bYTitle ? u + dGap : 0.0));
    plot.setRight(plot.right() - u * 0.5);
    if (plot.width() < u)
        return layout;
    layout.bPlot = true;
    layout.plot = plot;

    // Every tick has its grid line; where the steps come closer than a
    // label, only every so many has its number.
    const int nTicks = static_cast<int>(ticks.texts.size());
    const double dStepHeight = plot.height() / std::max(1, nTicks - 1);
    const int nValueEvery = std::max(1, static_cast<int>(std::ceil(dTickSpacing / dStepHeight - 1e-9)));
    for (int i = 0; i < nTicks; i += nValueEvery) {
        const double y
            = plot.bottom() - (ticks.lo + i * ticks.step - ticks.lo) / (ticks.hi - ticks.lo) * plot.height();
        const QString& strTick = ticks.texts[static_cast<qsizetype>(i)];
        layout.valueLabels.push_back(
            { TextRect(metrics, strTick, QPointF(plot.left() - dPad, y), Qt::AlignRight | Qt::AlignVCenter),
                strTick });
    }
    if (!strScale.isEmpty()) {
        // The label's bottom edge ends half a line and a gap above the plot, just clear of the top
        // value label.
        layout.scale = { TextRect(metrics, strScale,
                             QPointF(plot.left() - dPad - dTickWidth, plot.top() - u * 1.5 - dGap),
                             Qt::AlignLeft | Qt::AlignTop),
            strScale };
    }

    // Place labels at least a gap apart.
    const double dSpacing = plot.width() / std::max(1, nPlaces);
    double dPlaceWidth = 0.0;
    for (int i = 0; i < nPlaces; ++i)
        dPlaceWidth = std::max(dPlaceWidth, metrics.horizontalAdvance(TablePlotPlaceName(i, bByColumns)));
    // Judged by the widest name, so one interval fits all of them: names 20 wide with a pad of 5
    // on places 10 apart give 3, labelling places 0, 3 and 6.
    const int nEvery = std::max(1, static_cast<int>(std::ceil((dPlaceWidth + dPad) / dSpacing)));
    for (int i = 0; i < nPlaces; i += nEvery) {
        const QString strName = TablePlotPlaceName(i, bByColumns);
        layout.placeLabels.push_back(
            { TextRect(metrics, strName,
                  QPointF(plot.left() + (i + 0.5) * dSpacing, plot.bottom() + dPlaceTop),
                  Qt::AlignHCenter | Qt::AlignTop),
                strName });
    }

    if (bXTitle) {
        const QString strTitle = metrics.elidedText(options.strXTitle, Qt::ElideRight, plot.width());
        layout.xTitle = { TextRect(metrics, strTitle, QPointF(plot.center().x(), plot.bottom() + dTitleTop),
                              Qt::AlignHCenter | Qt::AlignTop),
            strTitle };
    }
    if (bYTitle) {
        const QString strTitle = metrics.elidedText(options.strYTitle, Qt::ElideRight, plot.height());
        const double dLength = metrics.horizontalAdvance(strTitle);
        // The rectangle is upright, one line wide and as high as the text is long; PaintTablePlot
        // swaps the two when it turns the text.
        layout.yTitle = { QRectF(rect.left() + dPad, plot.center().y() - dLength / 2, u, dLength), strTitle };
    }

    // Legend rows centred under the plot.
    double y = rect.bottom() - dPad - dLegendHeight;
    // Rows beyond nLegendRows are dropped, from the end, so the other table's entry is the first
    // to go.
    for (int r = 0; r < nLegendRows; ++r) {
        const auto& row = legendRows[static_cast<std::size_t>(r)];
        double dWidth = 0.0;
        for (const TablePlotLayout::LegendEntry& entry : row)
            dWidth += dSample + dPad * 0.5 + metrics.horizontalAdvance(entry.name.strText) + u;
        // The row's width includes the space after its last entry, which is added back here so
        // that the visible part is centred. A row that is too wide starts at the left margin.
        double x = rect.left() + std::max(dPad, (rect.width() - dWidth + u) / 2);
        for (TablePlotLayout::LegendEntry entry : row) {
            // A rectangle of no height, halfway down the row: its top corners are the ends of the
            // sample line.
            entry.sample = QRectF(x, y + u / 2, dSample, 0.0);
            x += dSample + dPad * 0.5;
            entry.name.rect
                = TextRect(metrics, entry.name.strText, QPointF(x, y), Qt::AlignLeft | Qt::AlignTop);
            x += entry.name.rect.width() + u;
            layout.legend.push_back(entry);
        }
        y += u;
    }
    return layout;
}

void PaintTablePlot(QPainter& painter, const QRectF& rect, const CTableParam& table,
    const CTableParam* pOther, const TablePlotOptions& options, const QPalette& palette)
{
    if (!rect.isValid())
        return;
    // Each return after this point restores the painter, so the caller's pen, brush, clip and font
    // hints are unchanged.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, palette.color(QPalette::Base));

    // Everything is sized from the font as the device sees it, so a page at
    // printer resolution looks like the screen.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const TablePlotLayout layout = LayOutTablePlot(metrics, rect, table, pOther, options);
    // Too small for a plot: only the background filled above remains.
    if (!layout.bPlot) {
        painter.restore();
        return;
    }
    const double u = metrics.height();
    // About a twelfth of the line height but at least 1: a height of 15 gives 1, and 100 on a
    // printer gives 8.
    const double dPen = std::max(1.0, std::round(u / 12.0));
    const double dPad = u * 0.5;
    const QColor text = palette.color(QPalette::Text);
    QColor gridLine = text;
    gridLine.setAlphaF(0.15F);

    const std::vector<TablePlotSeries>& series = layout.series;
    const std::vector<TablePlotSeries>& other = layout.other;
    const int nPlaces = layout.nPlaces;
    const QRectF& plot = layout.plot;
    const TablePlotAxis& ticks = layout.ticks;

    const double dSpacing = plot.width() / std::max(1, nPlaces);
    // Each place has a slot of equal width and its point sits in the middle, so a single place
    // lands in the centre. The labels in LayOutTablePlot rely on the same formula.
    auto xAt = [&](int i) { return plot.left() + (i + 0.5) * dSpacing; };
    auto yAt = [&](double value) {
        return plot.bottom() - (value - ticks.lo) / (ticks.hi - ticks.lo) * plot.height();
    };
    const std::function<QPointF(int, double)> at
        = [&](int i, double value) { return QPointF(xAt(i), yAt(value)); };

    // Grid lines at every value tick, tick marks at every place.
    painter.setPen(QPen(gridLine, dPen));
    for (int i = 0; i < static_cast<int>(ticks.texts.size()); ++i) {
        const double y = yAt(ticks.lo + i * ticks.step);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(QPen(text, dPen));
    for (int i = 0; i < nPlaces; ++i)
        painter.drawLine(QPointF(xAt(i), plot.bottom()), QPointF(xAt(i), plot.bottom() + dPad * 0.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    painter.setPen(text);
    for (const auto* pLabels : { &layout.valueLabels, &layout.placeLabels }) {
        for (const TablePlotLayout::Label& label : *pLabels)
            painter.drawText(label.rect, Qt::AlignCenter | Qt::TextDontClip, label.strText);
    }
    for (const TablePlotLayout::Label* pLabel : { &layout.scale, &layout.xTitle }) {
        if (!pLabel->strText.isEmpty())
            painter.drawText(pLabel->rect, Qt::AlignCenter | Qt::TextDontClip, pLabel->strText);
    }
    if (!layout.yTitle.strText.isEmpty()) {
        painter.save();
        // With the origin at the rectangle's bottom left and a quarter turn back, x runs up the
        // page and y to the right. The text therefore reads from bottom to top.
        painter.translate(layout.yTitle.rect.left(), layout.yTitle.rect.bottom());
        painter.rotate(-90.0);
        painter.drawText(QRectF(0, 0, layout.yTitle.rect.height(), layout.yTitle.rect.width()),
            Qt::AlignCenter | Qt::TextDontClip, layout.yTitle.strText);
        painter.restore();
    }

    if (!layout.bAnyValue) {
        painter.drawText(plot, Qt::AlignCenter,
            table.GetDimension(0) * table.GetDimension(1) == 0
                ? QCoreApplication::translate("TablePlot", "The table has no cells.")
                : QCoreApplication::translate("TablePlot", "No cell holds a finite number."));
    }

    // The other model's dashed lines go under this one's solid ones.
    const double dRadius = std::max(dPen * 2.0, u * 0.2);
    // The clip reaches one marker radius past the frame so that markers on the edge stay whole. It
    // has its own save, because the legend below lies outside it.
    painter.save();
    painter.setClipRect(plot.adjusted(-dRadius, -dRadius, dRadius, dRadius), Qt::IntersectClip);
    for (std::size_t s = 0; s < other.size(); ++s) {
        QPen dashed(TablePlotColor(palette, static_cast<int>(s)), dPen * 1.5, Qt::DashLine);
        DrawSeries(painter, other[s].values, at, dashed, dRadius, false);
    }
    for (std::size_t s = 0; s < series.size(); ++s) {
        QPen solid(TablePlotColor(palette, static_cast<int>(s)), dPen * 1.5, Qt::SolidLine);
        DrawSeries(painter, series[s].values, at, solid, dRadius, true);
    }
    painter.restore();

    for (const TablePlotLayout::LegendEntry& entry : layout.legend) {
        const bool bDashed = entry.nSeries < 0;
        painter.setPen(QPen(bDashed ? text : TablePlotColor(palette, entry.nSeries), dPen * 1.5,
            bDashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(entry.sample.topLeft(), entry.sample.topRight());
        painter.setPen(text);
        painter.drawText(entry.name.rect, Qt::AlignCenter | Qt::TextDontClip, entry.name.strText);
    }
    painter.restore();
}
