#pragma once

#include <QColor>
#include <QString>

#include <vector>

class CTableParam;
class QPainter;
class QPalette;
class QRectF;

struct TablePlotOptions
{
    bool bByColumns = false;
    QString strXTitle;
    QString strYTitle;
    // Named in the legend for the dashed series; none when empty.
    QString strOtherName;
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

std::vector<TablePlotSeries> TablePlotSeriesOf(const CTableParam& table, bool bByColumns);

// The grid header of place nIndex (from 0) along the x axis: the column
// letters when plotting rows, the row numbers when plotting columns.
QString TablePlotPlaceName(int nIndex, bool bByColumns);

// Series nSeries's colour: a fixed sequence of hues from the palette's
// highlight, light on a dark base and dark on a light one.
QColor TablePlotColor(const QPalette& palette, int nSeries);

// The unit in a label's closing brackets: "m" for "Engine Positions [m]";
// empty when the label ends in none.
QString LabelUnit(const QString& strLabel);
