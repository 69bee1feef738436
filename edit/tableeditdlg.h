#pragma once

#include "ddx.h"
#include "dialog.h"
#include "gridwnd.h"
#include "paramvalue.h"
#include "tableplotwnd.h"

#include <QCheckBox>
#include <QLabel>
#include <QString>
#include <QUndoStack>

#include <memory>

// Edits a float table cell by cell in a grid, with a plot of the cells
// beside it. The dialog works on a copy: OK leaves the accepted cells in
// m_table for the caller to store; Cancel leaves m_table as it was given.
// The shape of the table never changes.
class CTableEditDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CTableEditDlg(const CTableParam& table, QWidget* pParent = nullptr);
    ~CTableEditDlg() override;

    CTableParam m_table;
    CGXGridWnd m_wndGrid;
    QString m_strName;
    // While comparing: the other model's table and its file's name. Cells
    // that differ from it are marked, with its value as their tip.
    const CTableParam* m_pOtherTable = nullptr;
    QString m_strOtherName;
    // How the cells show and read their values; plain numbers when none.
    // The plot draws what the cells show.
    std::shared_ptr<const CFloatFormat> m_pCellFormat;
    // What the table holds, shown above the grid; none when empty.
    QString m_strExplanation;
    // The rows are points in space: lines across them would mean nothing, so
    // a note stands in the plot's place.
    bool m_bPositionTable = false;
    // The cells as the grid holds them now, redrawn as each is stored. Plots
    // rows across the columns unless m_wndByColumns is checked.
    CTablePlotWnd m_wndPlot;
    QCheckBox m_wndByColumns;
    QLabel m_wndPositionsNote;
    // The cell changes made in this run of the dialog, for its own Ctrl+Z
    // and Ctrl+Y; the document's history takes the table once, on OK.
    QUndoStack m_cellHistory;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowExplanation();
    // Name and explanation above the grid, the plot beside it, the buttons right.
    void LayOut();
    void ShowPlot();
    void OnPlotByColumns(bool bByColumns);
    // The plot reads the grid again.
    void UpdatePlot();
    void DescribePlot();
    // The grid's cells as a table of m_table's shape.
    void ReadGrid(CTableParam& table) const;
    // A change of the grid's cells becomes a step of the dialog's history.
    void OnCellsChanged();
    // Puts the cells back as the table has them, bit for bit; a step of the
    // history does not become a step again.
    void RestoreCells(const CTableParam& cells);

    friend class CCellsChange;
    // The cells as the last step of the history left them.
    CTableParam m_shownCells;
    bool m_bRestoring = false;
};
