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
    // What the table holds, shown above the grid; none when empty.
    QString m_strExplanation;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowExplanation();
};
