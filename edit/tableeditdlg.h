#pragma once

#include "dialog.h"
#include "gridwnd.h"
#include "tableplotwnd.h"

#include <QCheckBox>
#include <QPointer>
#include <QString>

#include <optional>

class CTableParam;

// Edits a float table cell by cell in a grid, with a plot of the cells
// beside it. OK writes the table itself; Cancel leaves it untouched. The
// shape of the table never changes.
class CTableEditDlg : public CDialog
{
    Q_OBJECT

public:
    // The table must outlive the dialog.
    explicit CTableEditDlg(CTableParam* pTable, QWidget* pParent = nullptr);
    ~CTableEditDlg() override;

    CTableParam* m_pTable;
    CGXGridWnd m_wndGrid;
    QString m_strName;
    // While comparing: the other model's table and its file's name. Cells
    // that differ from it are marked, with its value as their tip.
    const CTableParam* m_pOtherTable = nullptr;
    QString m_strOtherName;
    // What the table holds, shown above the grid; none when empty.
    QString m_strExplanation;
    // The cells as the grid holds them now, a cell being typed included; a
    // text that is not a number is a gap. Plots rows across the columns
    // unless m_wndByColumns is checked.
    CTablePlotWnd m_wndPlot;
    QCheckBox m_wndByColumns;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowExplanation();
    void ShowPlot();
    void OnPlotByColumns(bool bByColumns);
    // The plot reads the grid again.
    void UpdatePlot();
    // An editor opened in a cell: its text goes to the plot as it is typed.
    void OnFocusChanged(QWidget* pOld, QWidget* pNow);
    void OnCellTextEdited(const QString& text);
    void OnCellEditorClosed();

    struct TypedCell
    {
        int nRow;
        int nCol;
        QString strText;
    };
    std::optional<TypedCell> m_typed;
    QPointer<QWidget> m_pTypingEditor;
};
