#pragma once

#include "modelmembers.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CTableParam;
class QPainter;
class QPalette;
class QRectF;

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

// Draws the table as one series per row across the columns (or per column across the rows), in the
// palette's colours, with axes, ticks and a legend, into rect of any paint device (screen, printer, PDF).
// pOther, when given, is drawn as dashed series of the same colours.
void PaintTablePlot(QPainter& painter, const QRectF& rect, const CTableParam& table,
    const CTableParam* pOther, const TablePlotOptions& options, const QPalette& palette);

// One line of the plot: the grid header of its row or column, and one value
// per place along the x axis. A NaN is a gap: the cell is not a finite number.
struct TablePlotSeries
{
    QString strName;
    std::vector<double> values;
};

std::vector<TablePlotSeries> TablePlotSeriesOf(
    const CTableParam& table, bool bByColumns, const std::function<double(float)>& shownValue = {});

// The grid header of place nIndex (from 0) along the x axis: the column
// letters when plotting rows, the row numbers when plotting columns.
QString TablePlotPlaceName(int nIndex, bool bByColumns);

// Series nSeries's colour: a fixed sequence of hues from the palette's
// highlight, light on a dark base and dark on a light one.
QColor TablePlotColor(const QPalette& palette, int nSeries);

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

// The unit in a label's closing brackets: "m" for "Engine Positions [m]";
// empty when the label ends in none.
QString LabelUnit(const QString& strLabel);
