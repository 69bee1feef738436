/*
 * Runs the modal dialog that suits a member's kind and hands the accepted value on to be stored.
 * EditValue fills the dialog's fields from the model's current value, waits for IDOK, turns the
 * result into a StoredValue and passes it to ApplyValue; a cancelled dialog applies nothing. The
 * shown units are read once at the start, so a dialog's label and number format agree.
 */
#include "skyloomdoc.h"

#include "aircraftmodel.h"
#include "cataloguetexts.h"
#include "paramvalue.h"
#include "sectioncatalogue.h"
#include "shownunits.h"
#include "storedvalue.h"
#include "tableeditdlg.h"
#include "tableplot.h"
#include "valueeditdlg.h"

#include <QString>

namespace {

// The value passes through a temporary parameter of the type Param, so the model's own parameter
// is not touched. Callers name Param, while Value is deduced from the argument.
template <class Param, class Value> StoredValue StoredAs(Value value)
{
    Param param;
    param.SetValue(value);
    return TakeStoredValue(param);
}

} // namespace

void CSkyloomDoc::EditValue(MemberId member)
{
    // Checked before GetMember, which is given model members only.
    if (!IsModelMember(member))
        return;
    CParamValue* pValue = &m_pModel->GetMember(member);
    const UnitChoice units = CShownUnits::Instance().Get();
    const QString strLabel = ShownMemberLabel(member, units);

    // Each dialog hands back the value the user accepted; the member itself
    // changes only through ApplyValue.
    switch (pValue->GetKind()) {
    case PARAM_FLOAT: {
        CValueEditDlg dlg(PARAM_FLOAT);
        dlg.m_strName = strLabel;
        dlg.m_fFloatValue = static_cast<CFloatParam*>(pValue)->GetValue();
        dlg.m_pFloatFormat = MemberFloatFormat(member, units);
        if (dlg.DoModal() == IDOK)
            ApplyValue(member, StoredAs<CFloatParam>(dlg.m_fFloatValue));
        break;
    }
    case PARAM_BOOL: {
        CValueEditDlg dlg(PARAM_BOOL);
        dlg.m_strName = strLabel;
        dlg.m_nChoice = static_cast<CBoolParam*>(pValue)->GetValue() != 0 ? 1 : 0;
        // A stored byte of 2 accepted as true is stored as 1.
        if (dlg.DoModal() == IDOK)
            ApplyValue(member, StoredAs<CBoolParam>(std::uint8_t(dlg.m_nChoice == 1 ? 1 : 0)));
        break;
    }
    case PARAM_TABLE: {
        CTableEditDlg dlg(*static_cast<const CTableParam*>(pValue));
        dlg.m_strName = strLabel;
        dlg.m_pCellFormat = MemberFloatFormat(member, units);
        dlg.m_strExplanation = ExplanationText(member);
        dlg.m_bPositionTable = IsPositionTable(member);
        // The other model is asked for its table only while comparing. The same member is taken
        // there, so the cast to a table holds for both.
        if (IsComparing()) {
            dlg.m_pOtherTable = static_cast<const CTableParam*>(&GetOtherModel()->GetMember(member));
            dlg.m_strOtherName = GetOtherName();
        }
        if (dlg.DoModal() == IDOK)
            ApplyValue(member, TakeStoredValue(dlg.m_table));
        break;
    }
    case PARAM_INT: {
        CValueEditDlg dlg(PARAM_INT);
        dlg.m_strName = strLabel;
        dlg.m_nIntValue = static_cast<CIntParam*>(pValue)->GetValue();
        if (dlg.DoModal() == IDOK)
            ApplyValue(member, StoredAs<CIntParam>(dlg.m_nIntValue));
        break;
    }
    case PARAM_ENUM: {
        auto* pEnum = static_cast<CEnumParam*>(pValue);
        CValueEditDlg dlg(PARAM_ENUM);
        dlg.m_strName = strLabel;
        // The dialog works with positions in the choice list, but what is applied is the number
        // behind the chosen position, hence the integer parameter below.
        dlg.m_nChoice = pEnum->GetSelectedIndex();
        dlg.SetEnumParam(pEnum);
        // By the chosen entry's value: a repeated value selects its first entry.
        if (dlg.DoModal() == IDOK)
            ApplyValue(member, StoredAs<CIntParam>(pEnum->GetChoiceValue(dlg.m_nChoice)));
        break;
    }
    default:
        break;
    }
}
