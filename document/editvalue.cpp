#include "skyloomdoc.h"

#include "paramvalue.h"
#include "tableeditdlg.h"
#include "valueeditdlg.h"

#include <QString>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> CellBits(const CTableParam& table)
{
    std::vector<std::uint32_t> bits;
    for (int r = 0; r < table.GetDimension(1); ++r) {
        for (int c = 0; c < table.GetDimension(0); ++c)
            bits.push_back(std::bit_cast<std::uint32_t>(table.GetCell(c, r)));
    }
    return bits;
}

} // namespace

void CSkyloomDoc::EditValue(CParamValue* pValue, const char* pszLabel)
{
    if (!pValue)
        return;
    const QString strLabel = QString::fromUtf8(pszLabel ? pszLabel : "");
    // Only a change of what is stored marks the document; floats and cells
    // compare by their bits, so NaNs and -0 count as the values they are.
    bool bChanged = false;

    switch (pValue->GetKind()) {
    case PARAM_FLOAT: {
        auto* pFloat = static_cast<CFloatParam*>(pValue);
        CValueEditDlg dlg(PARAM_FLOAT);
        dlg.m_strName = strLabel;
        dlg.m_fFloatValue = pFloat->GetValue();
        if (dlg.DoModal() == IDOK) {
            const std::uint32_t before = std::bit_cast<std::uint32_t>(pFloat->GetValue());
            pFloat->SetValue(dlg.m_fFloatValue);
            bChanged = std::bit_cast<std::uint32_t>(pFloat->GetValue()) != before;
        }
        break;
    }
    case PARAM_BOOL: {
        auto* pBool = static_cast<CBoolParam*>(pValue);
        CValueEditDlg dlg(PARAM_BOOL);
        dlg.m_strName = strLabel;
        dlg.m_nChoice = pBool->GetValue() != 0 ? 1 : 0;
        if (dlg.DoModal() == IDOK) {
            const std::uint8_t before = pBool->GetValue();
            pBool->SetValue(static_cast<std::uint8_t>(dlg.m_nChoice == 1 ? 1 : 0));
            bChanged = pBool->GetValue() != before;
        }
        break;
    }
    case PARAM_TABLE: {
        auto* pTable = static_cast<CTableParam*>(pValue);
        const std::vector<std::uint32_t> before = CellBits(*pTable);
        CTableEditDlg dlg(pTable);
        dlg.m_strName = strLabel;
        // The dialog's OK has written the table already.
        dlg.DoModal();
        bChanged = CellBits(*pTable) != before;
        break;
    }
    case PARAM_INT: {
        auto* pInt = static_cast<CIntParam*>(pValue);
        CValueEditDlg dlg(PARAM_INT);
        dlg.m_strName = strLabel;
        dlg.m_nIntValue = pInt->GetValue();
        if (dlg.DoModal() == IDOK) {
            const int before = pInt->GetValue();
            pInt->SetValue(dlg.m_nIntValue);
            bChanged = pInt->GetValue() != before;
        }
        break;
    }
    case PARAM_ENUM: {
        auto* pEnum = static_cast<CEnumParam*>(pValue);
        CValueEditDlg dlg(PARAM_ENUM);
        dlg.m_strName = strLabel;
        dlg.m_nChoice = pEnum->GetSelectedIndex();
        dlg.SetEnumParam(pEnum);
        if (dlg.DoModal() == IDOK) {
            const int before = pEnum->GetValue();
            // By the chosen entry's value: a repeated value selects its first entry.
            pEnum->SetValue(pEnum->GetChoiceValue(dlg.m_nChoice));
            bChanged = pEnum->GetValue() != before;
        }
        break;
    }
    default:
        return;
    }

    if (bChanged)
        SetModifiedFlag(true);
}
