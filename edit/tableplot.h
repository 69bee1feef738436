#pragma once

#include "modelmembers.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CTableParam;
class QFontMetricsF;
class QPainter;
class QPalette;

// The tables whose rows are points in space (x, y, z), which a plot of
// lines across the columns would not show.
bool IsPositionTable(MemberId member);

struct TablePlotOptions
{
    bool bByColumns = false;
    QString strXTitle;
    QString strYTitle;
    // Named in the legend for the dashed series; none when empty.
    QString strOtherName;
    // A cell's value as drawn, in the unit its grid shows it in; the cell
    // itself when empty.
    std::function<double(float)> shownValue;
};

// The value axis over lo to hi: ticks at round steps (1, 2 or 5 times a
// power of ten) from lo up to hi, at most about nMaxTicks of them, each
// read in plain digits as a multiple of ten to the nExponent (0 unless
// plain digits would be long: values from 1e6 up or all below 1e-3).
struct TablePlotAxis
{
    double lo = 0.0;
    double hi = 1.0;
    double step = 1.0;
    int nExponent = 0;
    QStringList texts;
};
TablePlotAxis TablePlotValueAxis(double lo, double hi, int nMaxTicks);

// One line of the plot: the grid header of its row or column, and one value
// per place along the x axis. A NaN is a gap: the cell is not a finite number.
struct TablePlotSeries
{
    QString strName;
    std::vector<double> values;
};

// Where everything of a plot goes in rect, for the font as the device
// measures it. The label rectangles hold each text as drawn, and keep
// apart from each other at any size.
struct TablePlotLayout
{
    struct Label
    {
        QRectF rect;
        QString strText;
    };
    // False when rect is too small to hold a plot: only its background is drawn.
    bool bPlot = false;
    // The lines as the cells give them (the other table's dashed), the places
    // along the x axis, and whether any value is a finite number.
    std::vector<TablePlotSeries> series;
    std::vector<TablePlotSeries> other;
    int nPlaces = 0;
    bool bAnyValue = false;
    QRectF plot;
    TablePlotAxis ticks;
    // The value axis's labels, the places' labels (thinned out where they
    // would touch), the power of ten the values count in, and the titles.
    std::vector<Label> valueLabels;
    std::vector<Label> placeLabels;
    Label scale;
    Label xTitle;
    // Its rectangle as the turned text covers it.
    Label yTitle;
    // A sample line and a name per series, then one for the dashed lines
    // (nSeries -1), in rows under the plot; rows beyond the room are left out.
    struct LegendEntry
    {
        QRectF sample;
        Label name;
        int nSeries = 0;
    };
    std::vector<LegendEntry> legend;
};
TablePlotLayout LayOutTablePlot(const QFontMetricsF& metrics, const QRectF& rect, const CTableParam& table,
    const CTableParam* pOther, const TablePlotOptions& options);

// Draws the table as one series per row across the columns (or per column across the rows), in the
// palette's colours, with axes, ticks and a legend, into rect of any paint device (screen, printer, PDF).
// pOther, when given, is drawn as dashed series of the same colours.
void PaintTablePlot(QPainter& painter, const QRectF& rect, const CTableParam& table,
    const CTableParam* pOther, const TablePlotOptions& options, const QPalette& palette);

std::vector<TablePlotSeries> TablePlotSeriesOf(
    const CTableParam& table, bool bByColumns, const std::function<double(float)>& shownValue = {});

// The grid header of place nIndex (from 0) along the x axis: the column
// letters when plotting rows, the row numbers when plotting columns.
QString TablePlotPlaceName(int nIndex, bool bByColumns);

// Series nSeries's colour: a fixed sequence of hues from the palette's
// highlight, light on a dark base and dark on a light one.
QColor TablePlotColor(const QPalette& palette, int nSeries);

// The unit in a label's closing brackets: "m" for "Engine Positions [m]";
// empty when the label ends in none.
QString LabelUnit(const QString& strLabel);
