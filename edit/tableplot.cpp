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

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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
    if (!range.bAny)
        return { 0.0, 1.0, true };
    const double span = range.hi - range.lo;
    const double pad = span > 0.0 ? span * 0.05 : (range.lo != 0.0 ? std::abs(range.lo) * 0.1 : 1.0);
    return { range.lo - pad, range.hi + pad, true };
}

int PlaceCount(const CTableParam& table, bool bByColumns)
{
    return table.GetDimension(bByColumns ? 1 : 0);
}

// A series's points at their places, broken where a value is a gap.
void DrawSeries(QPainter& painter, const std::vector<double>& values,
    const std::function<QPointF(int, double)>& at, const QPen& line, double dRadius, bool bFilled)
{
    QPainterPath path;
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
    outline.setStyle(Qt::SolidLine);
    painter.setPen(outline);
    painter.setBrush(bFilled ? QBrush(line.color()) : QBrush(Qt::NoBrush));
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const double value = values[static_cast<std::size_t>(i)];
        if (!std::isnan(value))
            painter.drawEllipse(at(i, value), dRadius, dRadius);
    }
}

struct LegendEntry
{
    QString strText;
    QColor color;
    Qt::PenStyle style;
};

} // namespace

std::vector<TablePlotSeries> TablePlotSeriesOf(
    const CTableParam& table, bool bByColumns, const std::function<double(float)>& shownValue)
{
    const int nColumns = table.GetDimension(0);
    const int nRows = table.GetDimension(1);
    const int nSeries = bByColumns ? nColumns : nRows;
    const int nPlaces = bByColumns ? nRows : nColumns;
    std::vector<TablePlotSeries> series(static_cast<std::size_t>(std::max(nSeries, 0)));
    for (int s = 0; s < nSeries; ++s) {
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

bool IsPositionTable(MemberId member)
{
    return member == MemberId::enginePositions || member == MemberId::fwdWheelPos
        || member == MemberId::rgtWheelPos || member == MemberId::lftWheelPos;
}

QString TablePlotPlaceName(int nIndex, bool bByColumns)
{
    return bByColumns ? QString::number(nIndex + 1) : CGXGridWnd::GetColName(nIndex + 1);
}

QColor TablePlotColor(const QPalette& palette, int nSeries)
{
    int nBaseHue = palette.color(QPalette::Highlight).hslHue();
    if (nBaseHue < 0)
        nBaseHue = 210;
    // The golden angle keeps neighbours apart however many series there are,
    // and a series keeps its colour whether or not others follow.
    const int nHue = static_cast<int>(std::lround(nBaseHue + 137.508 * nSeries)) % 360;
    const bool bDark = palette.color(QPalette::Base).lightness() < 128;
    return QColor::fromHsl(nHue, bDark ? 190 : 200, bDark ? 165 : 105);
}

TablePlotAxis TablePlotValueAxis(double lo, double hi, int nMaxTicks)
{
    TablePlotAxis axis;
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
    if (axis.hi <= axis.lo)
        axis.hi = axis.lo + axis.step;
    const int nCount = std::clamp(static_cast<int>(std::lround((axis.hi - axis.lo) / axis.step)) + 1, 2, 100);

    // Plain digits while they stay short; beyond, the ticks count in a power
    // of ten the axis names once.
    const double largest = std::max(std::abs(axis.lo), std::abs(axis.hi));
    if (largest >= 1e6 || largest < 1e-3)
        axis.nExponent = static_cast<int>(std::floor(std::log10(largest)));
    const double scale = std::pow(10.0, axis.nExponent);
    // Enough decimals to tell neighbouring ticks apart, and no more.
    const int nDecimals
        = std::clamp(static_cast<int>(-std::floor(std::log10(axis.step / scale) + 1e-9)), 0, 17);
    for (int i = 0; i < nCount; ++i) {
        double value = axis.lo + i * axis.step;
        // Steps of 0.1 land a hair off zero.
        if (std::abs(value) < axis.step * 1e-9)
            value = 0.0;
        QString strTick = QString::number(value / scale, 'f', nDecimals);
        // 0 and 0.5 beside 0.25, not 0.00 and 0.50.
        if (strTick.contains(u'.')) {
            while (strTick.endsWith(u'0'))
                strTick.chop(1);
            if (strTick.endsWith(u'.'))
                strTick.chop(1);
        }
        axis.texts.push_back(strTick);
    }
    return axis;
}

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

void PaintTablePlot(QPainter& painter, const QRectF& rect, const CTableParam& table,
    const CTableParam* pOther, const TablePlotOptions& options, const QPalette& palette)
{
    if (!rect.isValid())
        return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, palette.color(QPalette::Base));

    // Everything is sized from the font as the device sees it, so a page at
    // printer resolution looks like the screen.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double u = metrics.height();
    const double dPen = std::max(1.0, std::round(u / 12.0));
    const double dPad = u * 0.5;
    const QColor text = palette.color(QPalette::Text);
    QColor gridLine = text;
    gridLine.setAlphaF(0.15F);

    const bool bByColumns = options.bByColumns;
    const std::vector<TablePlotSeries> series = TablePlotSeriesOf(table, bByColumns, options.shownValue);
    const std::vector<TablePlotSeries> other = pOther
        ? TablePlotSeriesOf(*pOther, bByColumns, options.shownValue)
        : std::vector<TablePlotSeries>();
    const int nPlaces = std::max(PlaceCount(table, bByColumns), pOther ? PlaceCount(*pOther, bByColumns) : 0);

    ValueRange range;
    for (const auto* pSet : { &series, &other }) {
        for (const TablePlotSeries& one : *pSet) {
            for (double value : one.values)
                range.Add(value);
        }
    }

    // The legend: a sample line and the name of every series, then what the
    // dashed lines are.
    std::vector<LegendEntry> legend;
    const std::size_t nLegendSeries = std::max(series.size(), other.size());
    for (std::size_t s = 0; s < nLegendSeries; ++s) {
        const QString strName = s < series.size() ? series[s].strName : other[s].strName;
        legend.push_back({ strName, TablePlotColor(palette, static_cast<int>(s)), Qt::SolidLine });
    }
    if (pOther && !options.strOtherName.isEmpty())
        legend.push_back({ options.strOtherName, text, Qt::DashLine });

    const double dSample = u * 1.6;
    const double dLegendWidth = rect.width() - 2 * dPad;
    std::vector<std::vector<std::size_t>> legendRows(1);
    double dRowWidth = 0.0;
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const double dEntry = dSample + dPad * 0.5 + metrics.horizontalAdvance(legend[i].strText) + u;
        if (dRowWidth > 0.0 && dRowWidth + dEntry > dLegendWidth) {
            legendRows.emplace_back();
            dRowWidth = 0.0;
        }
        legendRows.back().push_back(i);
        dRowWidth += dEntry;
    }
    // The plot keeps at least half the height; legend rows beyond that are left out.
    const int nLegendRows = legend.empty() ? 0
                                           : std::min(static_cast<int>(legendRows.size()),
                                               std::max(1, static_cast<int>(rect.height() / (2 * u))));
    const double dLegendHeight = nLegendRows * u;

    const bool bXTitle = !options.strXTitle.isEmpty();
    const bool bYTitle = !options.strYTitle.isEmpty();

    QRectF plot = rect.adjusted(dPad, dPad, -dPad, -dPad);
    plot.setBottom(
        plot.bottom() - dLegendHeight - (nLegendRows > 0 ? dPad : 0.0) - u * 1.2 - (bXTitle ? u * 1.1 : 0.0));
    const int nMaxTicks = std::max(2, static_cast<int>(plot.height() / (u * 2.2)));
    const ValueRange padded = PaddedRange(range);
    const TablePlotAxis ticks = TablePlotValueAxis(padded.lo, padded.hi, nMaxTicks);
    const QString strScale
        = ticks.nExponent == 0 ? QString() : QStringLiteral("\u00d710^%1").arg(ticks.nExponent);
    double dTickWidth = metrics.horizontalAdvance(strScale);
    for (const QString& strTick : ticks.texts)
        dTickWidth = std::max(dTickWidth, metrics.horizontalAdvance(strTick));
    plot.setLeft(plot.left() + dTickWidth + dPad + (bYTitle ? u * 1.2 : 0.0));
    plot.setTop(plot.top() + (strScale.isEmpty() ? u * 0.5 : u * 1.5));
    plot.setRight(plot.right() - u * 0.5);
    if (plot.width() < u || plot.height() < u) {
        painter.restore();
        return;
    }

    const double dSpacing = plot.width() / std::max(1, nPlaces);
    auto xAt = [&](int i) { return plot.left() + (i + 0.5) * dSpacing; };
    auto yAt = [&](double value) {
        return plot.bottom() - (value - ticks.lo) / (ticks.hi - ticks.lo) * plot.height();
    };
    const std::function<QPointF(int, double)> at
        = [&](int i, double value) { return QPointF(xAt(i), yAt(value)); };

    // Grid lines and the value ticks.
    for (int i = 0; i < static_cast<int>(ticks.texts.size()); ++i) {
        const double y = yAt(ticks.lo + i * ticks.step);
        painter.setPen(QPen(gridLine, dPen));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        const QRectF label(plot.left() - dPad - dTickWidth, y - u / 2, dTickWidth, u);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, ticks.texts[i]);
    }
    if (!strScale.isEmpty()) {
        painter.setPen(text);
        painter.drawText(QRectF(plot.left() - dPad - dTickWidth, plot.top() - u * 1.5, dTickWidth + dPad, u),
            Qt::AlignLeft | Qt::AlignVCenter, strScale);
    }

    // Place ticks with their grid headers, thinned out where they would touch.
    double dPlaceWidth = 0.0;
    for (int i = 0; i < nPlaces; ++i)
        dPlaceWidth = std::max(dPlaceWidth, metrics.horizontalAdvance(TablePlotPlaceName(i, bByColumns)));
    const int nEvery = std::max(1, static_cast<int>(std::ceil((dPlaceWidth + dPad) / dSpacing)));
    painter.setPen(QPen(text, dPen));
    for (int i = 0; i < nPlaces; ++i) {
        const double x = xAt(i);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + dPad * 0.6));
        if (i % nEvery != 0)
            continue;
        const QRectF label(x - dSpacing * nEvery / 2, plot.bottom() + dPad * 0.6, dSpacing * nEvery, u);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, TablePlotPlaceName(i, bByColumns));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    if (bXTitle) {
        const double dBelow = plot.bottom() + dPad * 0.6 + u * 1.2;
        painter.drawText(QRectF(plot.left(), dBelow, plot.width(), u), Qt::AlignHCenter | Qt::AlignTop,
            metrics.elidedText(options.strXTitle, Qt::ElideRight, plot.width()));
    }
    if (bYTitle) {
        painter.save();
        painter.translate(rect.left() + dPad, plot.center().y());
        painter.rotate(-90.0);
        painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), u), Qt::AlignHCenter | Qt::AlignTop,
            metrics.elidedText(options.strYTitle, Qt::ElideRight, plot.height()));
        painter.restore();
    }

    if (!range.bAny) {
        painter.setPen(text);
        painter.drawText(plot, Qt::AlignCenter,
            table.GetDimension(0) * table.GetDimension(1) == 0
                ? QCoreApplication::translate("TablePlot", "The table has no cells.")
                : QCoreApplication::translate("TablePlot", "No cell holds a finite number."));
    }

    // The other model's dashed lines go under this one's solid ones.
    const double dRadius = std::max(dPen * 2.0, u * 0.2);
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

    // Legend rows centred under the plot.
    double y = rect.bottom() - dPad - dLegendHeight;
    for (int r = 0; r < nLegendRows; ++r) {
        const std::vector<std::size_t>& row = legendRows[static_cast<std::size_t>(r)];
        double dWidth = 0.0;
        for (std::size_t i : row)
            dWidth += dSample + dPad * 0.5 + metrics.horizontalAdvance(legend[i].strText) + u;
        double x = rect.left() + std::max(dPad, (rect.width() - dWidth + u) / 2);
        for (std::size_t i : row) {
            const LegendEntry& entry = legend[i];
            painter.setPen(QPen(entry.color, dPen * 1.5, entry.style));
            painter.drawLine(QPointF(x, y + u / 2), QPointF(x + dSample, y + u / 2));
            x += dSample + dPad * 0.5;
            painter.setPen(text);
            const double dText = metrics.horizontalAdvance(entry.strText);
            painter.drawText(QRectF(x, y, dText + 1, u), Qt::AlignLeft | Qt::AlignVCenter, entry.strText);
            x += dText + u;
        }
        y += u;
    }
    painter.restore();
}
