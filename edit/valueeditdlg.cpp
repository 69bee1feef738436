/*
 * Edits a single value in a modal dialog, whose kind is fixed at construction. One template holds
 * a float box, an integer box and a drop-down list that serves both booleans and enumerations;
 * OnInitDialog leaves the fitting one visible and gives it the focus. DoDataExchange carries the
 * values between the controls and the public members in both directions. The control members work
 * only once DDX_Control has attached them, so the base class's OnInitDialog runs before they are
 * used.
 */
#include "valueeditdlg.h"

#include "ddx.h"
#include "editresource.h"
#include "paramvalue.h"

#include <QCoreApplication>

namespace {

using Item = CDialogItem;

// Built once and shared by all these dialogs. QT_TRANSLATE_NOOP only marks the texts for
// translation and leaves them as they are; OnInitDialog replaces the title for each kind it knows.
const CDialogTemplate& ValueEditTemplate()
{
    // The three value boxes share one spot; OnInitDialog shows one of them.
    static const CDialogTemplate tmpl {
        IDD_VALUE_EDIT,
        QT_TRANSLATE_NOOP("CValueEditDlg", "Edit float"),
        197,
        79,
        CDialogTemplate::Center,
        {
            { IDOK, Item::Button, nullptr, QT_TRANSLATE_NOOP("CValueEditDlg", "OK"), 70, 54, 44, 14,
                Item::Visible | Item::DefPushButton | Item::TabStop },
            { IDCANCEL, Item::Button, nullptr, QT_TRANSLATE_NOOP("CValueEditDlg", "Cancel"), 119, 54, 50, 14,
                Item::Visible | Item::TabStop },
            { IDC_VALUE_NAME, Item::Edit, nullptr, "", 11, 13, 159, 12,
                Item::Visible | Item::ReadOnly | Item::Border | Item::AutoHScroll | Item::TabStop },
            { IDC_STATIC_NAME, Item::Static, nullptr, QT_TRANSLATE_NOOP("CValueEditDlg", "Value &name:"), 11,
                3, 49, 9, Item::Visible | Item::Group },
            { IDC_STATIC_DATA, Item::Static, nullptr, QT_TRANSLATE_NOOP("CValueEditDlg", "&Value data:"), 11,
                27, 43, 8, Item::Visible | Item::Group },
            { IDC_VALUE_FLOAT, Item::Edit, nullptr, "", 11, 36, 160, 12,
                Item::Visible | Item::Border | Item::AutoHScroll | Item::TabStop },
            { IDC_VALUE_CHOICE, Item::ComboBox, nullptr, "", 11, 36, 159, 50,
                Item::DropDownList | Item::VScroll | Item::TabStop },
            { IDC_VALUE_INT, Item::Edit, nullptr, "", 11, 36, 160, 12,
                Item::Visible | Item::Border | Item::AutoHScroll | Item::TabStop },
        },
    };
    return tmpl;
}

} // namespace

CValueEditDlg::CValueEditDlg(ParamKind nKind, QWidget* pParent)
    : CDialog(ValueEditTemplate(), pParent)
    , m_nEditKind(nKind)
{
}

CValueEditDlg::~CValueEditDlg() = default;

void CValueEditDlg::SetEnumParam(CEnumParam* pEnumParam)
{
    // To be set before the dialog runs, since OnInitDialog reads the choices from it.
    m_pEnumParam = pEnumParam;
}

void CValueEditDlg::FillChoiceList()
{
    if (!m_pEnumParam)
        return;
    // Added in the order of the model's indices, because m_nChoice is a position in this list.
    for (int i = 0; i < m_pEnumParam->GetChoiceCount(); ++i)
        // Translated where the catalogue's texts are, which lists the model's choice names.
        m_comboChoice.AddString(QCoreApplication::translate("Catalogue", m_pEnumParam->GetChoiceName(i)));
}

void CValueEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VALUE_INT, m_editInt);
    DDX_Control(pDX, IDC_VALUE_FLOAT, m_editFloat);
    DDX_Control(pDX, IDC_VALUE_CHOICE, m_comboChoice);
    DDX_CBIndex(pDX, IDC_VALUE_CHOICE, m_nChoice);
    // Exchanged before the numbers, so that on saving m_strName is settled when the refusal text
    // is built from it.
    DDX_Text(pDX, IDC_VALUE_NAME, m_strName);
    // A refused number names the value it was meant for.
    const CFloatFormat plain;
    const QString where = m_strName.isEmpty() ? QString() : tr("for %1").arg(m_strName);
    // Both number boxes are exchanged whatever the kind. A hidden one still holds the text written
    // from its own member, so it reads back without a refusal.
    DDX_Text(pDX, IDC_VALUE_FLOAT, m_fFloatValue, m_pFloatFormat ? *m_pFloatFormat : plain, where);
    DDX_Text(pDX, IDC_VALUE_INT, m_nIntValue, where);
}

bool CValueEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    switch (m_nEditKind) {
    case PARAM_FLOAT:
        m_comboChoice.ShowWindow(false);
        m_editInt.ShowWindow(false);
        m_editFloat.ShowWindow(true);
        SetWindowText(tr("Edit float"));
        break;
    case PARAM_BOOL:
        m_editFloat.ShowWindow(false);
        m_editInt.ShowWindow(false);
        m_comboChoice.ShowWindow(true);
        SetWindowText(tr("Edit boolean"));
        // The order matters: position 0 stands for false and 1 for true in m_nChoice.
        m_comboChoice.AddString(tr("False"));
        m_comboChoice.AddString(tr("True"));
        // Selected here, after filling: DDX_CBIndex clears the selection for an index the list
        // does not have yet, as with any index in an empty list.
        m_comboChoice.SetCurSel(m_nChoice);
        break;
    case PARAM_INT:
        m_comboChoice.ShowWindow(false);
        m_editFloat.ShowWindow(false);
        m_editInt.ShowWindow(true);
        SetWindowText(tr("Edit integer"));
        break;
    case PARAM_ENUM:
        m_editFloat.ShowWindow(false);
        m_editInt.ShowWindow(false);
        m_comboChoice.ShowWindow(true);
        SetWindowText(tr("Edit enum"));
        FillChoiceList();
        m_comboChoice.SetCurSel(m_nChoice);
        break;
    default:
        break;
    }
    // The user came to change the value: typing replaces it at once.
    if (m_nEditKind == PARAM_FLOAT)
        GotoDlgCtrl(m_editFloat.GetWidget());
    else if (m_nEditKind == PARAM_INT)
        GotoDlgCtrl(m_editInt.GetWidget());
    else if (m_nEditKind == PARAM_BOOL || m_nEditKind == PARAM_ENUM)
        GotoDlgCtrl(m_comboChoice.GetWidget());
    else
        return true;
    // False where the focus was placed above, true only for a kind without a box of its own.
    return false;
}
