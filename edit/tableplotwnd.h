#pragma once

#include "paramvalue.h"
#include "tableplot.h"

#include <QFrame>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QTimer;

// Shows the plot of a table it keeps a copy of, in its own palette, and
// draws it again whenever it is given new cells or options.
class CTablePlotWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CTablePlotWnd(QWidget* pParent = nullptr);
    ~CTablePlotWnd() override;

    void SetTable(const CTableParam& table);
    // Drawn dashed under the table; none clears it.
    void SetOtherTable(const CTableParam* pOther);
    void SetOptions(const TablePlotOptions& options);
    const TablePlotOptions& GetOptions() const { return m_options; }
    void SetByColumns(bool bByColumns);

    // What the plot draws: the table's series and the other table's.
    std::vector<TablePlotSeries> GetSeries() const;
    std::vector<TablePlotSeries> GetOtherSeries() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A copy cell by cell: a table owns its cells and has no copy of its own.
    static void CopyTable(const CTableParam& from, CTableParam& to);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CTableParam m_table;
    std::optional<CTableParam> m_other;
    TablePlotOptions m_options;
};

// A tip that shows a text and, for a table, a small plot of it under it. It goes
// away as a tool tip does: when the pointer leaves the place it was shown
// for, on a click, a key or the wheel, and after a while.
class CTablePlotTip : public QFrame
{
    Q_OBJECT

public:
    explicit CTablePlotTip(QWidget* pParent);
    ~CTablePlotTip() override;

    // globalPlace is the area of the screen, in global coordinates, that the
    // tip belongs to. With no table, the tip is its text alone.
    void ShowTip(const QPoint& globalPos, const QRect& globalPlace, const QString& strText,
        const CTableParam* pTable, const CTableParam* pOther, const TablePlotOptions& options);

    QString GetText() const;
    const CTablePlotWnd& GetPlot() const { return *m_pPlot; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    QLabel* m_pText;
    CTablePlotWnd* m_pPlot;
    QTimer* m_pHideTimer;
    QRect m_place;
};
