#pragma once

#include "dialog.h"
#include "gridwnd.h"

#include <QString>

class CTableParam;

// Edits a float table cell by cell in a grid. OK writes the table itself;
// Cancel leaves it untouched. The shape of the table never changes.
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

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowExplanation();
};
