#include "skyloomlist.h"

#include "aircraftmodel.h"
#include "paramvalue.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"

#include <QKeyEvent>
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

constexpr int kExplanationColumn = 2;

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
    if (lHint == HINT_VALUE_CHANGED)
        ShowChangedValue(static_cast<CParamValue*>(pHint));
    else if (pSender)
        FillList();
}

void CSkyloomList::ShowChangedValue(CParamValue* pValue)
{
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const std::vector<SectionRow> rows
        = BuildSectionRows(pDoc->GetCurrentSection(), *pDoc->m_pModel, pDoc->m_bAdvanceMode == 1);
    bool bSameRows = static_cast<int>(rows.size()) == GetItemCount();
    for (int i = 0; bSameRows && i < GetItemCount(); ++i)
        bSameRows = GetItemData(i) == rows[static_cast<std::size_t>(i)].value;
    if (!bSameRows) {
        // A new engine type lists the other engine's rows.
        FillList();
    } else {
        // A new engine count changes the positions' row as well.
        for (int i = 0; i < GetItemCount(); ++i)
            SetItemText(
                i, 1, QString::fromStdString(FormatValueText(*rows[static_cast<std::size_t>(i)].value)));
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemData(i) == pValue) {
            SetSelectionMark(i);
            scrollToItem(topLevelItem(i));
            break;
        }
    }
}

QString CSkyloomList::GetMessageText() const
{
    const int nItem = GetSelectionMark();
    return nItem < 0 ? QString() : GetItemText(nItem, kExplanationColumn);
}

// The current row can move without the selection changing, and the other
// way round; the explanation follows both. Overrides rather than signals, so
// nothing reaches the view while the list is being destroyed.
void CSkyloomList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    CListView::selectionChanged(selected, deselected);
    MessageTextChanged();
}

void CSkyloomList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    CListView::currentChanged(current, previous);
    MessageTextChanged();
}

void CSkyloomList::FillList()
{
    DeleteAllItems();
    // Emptying the list drops the selection without a signal.
    MessageTextChanged();
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    CAircraftModel& model = *pDoc->m_pModel;
    const int section = pDoc->GetCurrentSection();

    int nIndex = 0;
    for (const SectionRow& row : BuildSectionRows(section, model, pDoc->m_bAdvanceMode == 1))
        AddRow(nIndex++, row.label, row.value, row.explanation);
}

void CSkyloomList::AddRow(int nIndex, const char* pszLabel, CParamValue* pValue, const char* pszExplanation)
{
    nIndex = InsertItem(nIndex, QString::fromUtf8(pszLabel));
    if (nIndex < 0)
        return;
    SetItemText(nIndex, 1, pValue ? QString::fromStdString(FormatValueText(*pValue)) : QString());
    SetItemText(nIndex, kExplanationColumn, QString::fromUtf8(pszExplanation));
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
    if (!GetDocument() || RowsAreReadOnly())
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
    pCmdUI->Enable(GetDocument() && GetSelectionMark() != -1 && !RowsAreReadOnly());
}

bool CSkyloomList::RowsAreReadOnly() const
{
    // In normal mode the flight conditions are read-only.
    const CSkyloomDoc* pDoc = GetDocument();
    return pDoc && pDoc->m_bAdvanceMode == 0 && pDoc->GetCurrentSection() == SECTION_FLIGHT_CONDITIONS;
}

void CSkyloomList::EditRow(int nItem)
{
    CSkyloomDoc* pDoc = GetDocument();
    auto* pValue = static_cast<CParamValue*>(GetItemData(nItem));
    if (!pDoc || !pValue)
        return;
    // The document shows the new value, and any rows it brings, once the
    // change is made.
    pDoc->EditValue(pValue, GetItemText(nItem, 0).toUtf8().constData());
}

void CSkyloomList::keyPressEvent(QKeyEvent* pEvent)
{
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    if (bEnter && pEvent->modifiers() == Qt::NoModifier) {
        const int nItem = GetSelectionMark();
        if (nItem >= 0 && !RowsAreReadOnly()) {
            pEvent->accept();
            EditRow(nItem);
            return;
        }
    }
    CListView::keyPressEvent(pEvent);
}
