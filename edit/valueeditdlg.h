#pragma once

#include "dialog.h"
#include "dialogcontrol.h"
#include "paramvalue.h"

#include <QString>

#include <cstdint>
#include <memory>

class CEnumParam;
class CFloatFormat;

// Edits one float, boolean, integer or enumeration. The caller fills the
// value members, runs DoModal and, on IDOK, reads them back.
class CValueEditDlg : public CDialog
{
    Q_OBJECT

public:
    // Any kind but a table.
    explicit CValueEditDlg(ParamKind nKind, QWidget* pParent = nullptr);
    ~CValueEditDlg() override;

    // The enumeration whose choices fill the list; it must outlive the dialog.
    void SetEnumParam(CEnumParam* pEnumParam);
    void FillChoiceList();

    ParamKind m_nEditKind;
    CEnumParam* m_pEnumParam = nullptr;
    CEdit m_editInt;
    CEdit m_editFloat;
    CComboBox m_comboChoice;
    int m_nChoice = -1;
    QString m_strName;
    float m_fFloatValue = 0.0f;
    // How the float box shows and reads its value; a plain number when none.
    std::shared_ptr<const CFloatFormat> m_pFloatFormat;
    int m_nIntValue = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
};
