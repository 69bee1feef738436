#include "skyloomlist.h"

#include "aircraftmodel.h"
#include "paramvalue.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"

#include <QByteArray>
#include <QMouseEvent>

namespace {

struct ColumnSpec
{
    const char* pszHeading;
    int nWidth;
};

constexpr ColumnSpec kColumns[] = {
    { "Key", 150 },
    { "Data", 200 },
    { "Explanation", 200 },
};

} // namespace

CSkyloomList::CSkyloomList(QWidget* pParent)
    : CListView(pParent)
{
}

CSkyloomList::~CSkyloomList() = default;

const CCommandMap* CSkyloomList::GetCommandMap() const
{
    static const CCommandMap map(CListView::GetCommandMap(),
        {
            OnCommand(ID_VIEW_MODIFY, &CSkyloomList::OnModify, &CSkyloomList::OnUpdateModify),
        });
    return &map;
}

CSkyloomDoc* CSkyloomList::GetDocument() const
{
    return dynamic_cast<CSkyloomDoc*>(CListView::GetDocument());
}

void CSkyloomList::OnInitialUpdate()
{
    CListView::OnInitialUpdate();

    // Every advance-mode toggle runs this again; the columns stay as they are.
    if (GetColumnCount() != 0)
        return;
    int nCol = 0;
    for (const ColumnSpec& column : kColumns)
        InsertColumn(nCol++, QString::fromUtf8(column.pszHeading), LVCFMT_LEFT, column.nWidth);
}

void CSkyloomList::OnUpdate(CView* pSender, long lHint, CObject* pHint)
{
    CListView::OnUpdate(pSender, lHint, pHint);
    if (pSender)
        FillList();
}

void CSkyloomList::FillList()
{
    DeleteAllItems();
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    CAircraftModel& model = *pDoc->m_pModel;
    const int section = pDoc->GetCurrentSection();

    if (section == SECTION_ENGINE && m_bEngineCountChanged) {
        model.ShapeEnginePositions();
        m_bEngineCountChanged = 0;
    }

    int nIndex = 0;
    for (const SectionRow& row : BuildSectionRows(section, model, pDoc->m_bAdvanceMode == 1))
        AddRow(nIndex++, row.label, row.value, "");
}

void CSkyloomList::AddRow(int nIndex, const char* pszLabel, CParamValue* pValue, const char* pszExplanation)
{
    nIndex = InsertItem(nIndex, QString::fromUtf8(pszLabel));
    if (nIndex < 0)
        return;
    SetItemText(nIndex, 1, pValue ? QString::fromStdString(FormatValueText(*pValue)) : QString());
    SetItemText(nIndex, 2, QString::fromUtf8(pszExplanation));
    SetItemData(nIndex, pValue);
}

void CSkyloomList::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    CListView::mouseDoubleClickEvent(pEvent);
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDblClk(pEvent->modifiers(), pEvent->position().toPoint());
}

void CSkyloomList::OnLButtonDblClk(Qt::KeyboardModifiers, const QPoint& point)
{
    const CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // In normal mode the flight conditions are read-only.
    if (pDoc->m_bAdvanceMode == 0 && pDoc->GetCurrentSection() == SECTION_FLIGHT_CONDITIONS)
        return;
    // Only a label starts an edit.
    int nSubItem = -1;
    const int nItem = SubItemHitTest(point, &nSubItem);
    if (nItem < 0 || nSubItem != 0)
        return;
    EditRow(nItem);
}

void CSkyloomList::OnModify()
{
    const int nItem = GetSelectionMark();
    if (nItem >= 0)
        EditRow(nItem);
}

void CSkyloomList::OnUpdateModify(CCmdUI* pCmdUI)
{
    const CSkyloomDoc* pDoc = GetDocument();
    const int nMark = GetSelectionMark();
    if (!pDoc || nMark == -1) {
        pCmdUI->Enable(false);
        return;
    }
    if (pDoc->m_bAdvanceMode == 1)
        pCmdUI->Enable(true);
    else
        pCmdUI->Enable(pDoc->GetCurrentSection() != SECTION_FLIGHT_CONDITIONS);
}

void CSkyloomList::EditRow(int nItem)
{
    CSkyloomDoc* pDoc = GetDocument();
    auto* pValue = static_cast<CParamValue*>(GetItemData(nItem));
    if (!pDoc || !pValue)
        return;
    const QByteArray label = GetItemText(nItem, 0).toUtf8();

    const bool bEnum = pValue->GetKind() == PARAM_ENUM;
    const int nOldValue = bEnum ? static_cast<CEnumParam*>(pValue)->GetValue() : 0;

    pDoc->EditValue(pValue, label.constData());
    SetItemText(nItem, 1, QString::fromStdString(FormatValueText(*pValue)));

    // A new engine type brings other rows; a new engine count, other positions.
    if (bEnum && static_cast<CEnumParam*>(pValue)->GetValue() != nOldValue) {
        if (pDoc->m_pModel->IsEngineCount(pValue))
            m_bEngineCountChanged = 1;
        FillList();
    }
}
