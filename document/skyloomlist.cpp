#include "skyloomlist.h"

#include "aircraftmodel.h"
#include "mdiframewnd.h"
#include "paramvalue.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"
#include "tableplotwnd.h"
#include "valuechange.h"
#include "winapp.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

struct ColumnSpec
{
    const char* pszHeading;
    int nWidth;
};

constexpr ColumnSpec kColumns[] = {
    { QT_TRANSLATE_NOOP("CSkyloomList", "Key"), 150 },
    { QT_TRANSLATE_NOOP("CSkyloomList", "Data"), 200 },
    { QT_TRANSLATE_NOOP("CSkyloomList", "Explanation"), 200 },
};

// While comparing, the other model's values follow the columns above.
constexpr int kOtherColumn = static_cast<int>(std::size(kColumns));
constexpr int kDataColumn = 1;
constexpr int kExplanationColumn = 2;

} // namespace

CSkyloomList::CSkyloomList(QWidget* pParent)
    : CListView(pParent)
{
    // What a screen reader calls the pane.
    setAccessibleName(tr("Parameters"));
}

CSkyloomList::~CSkyloomList() = default;

const CCommandMap* CSkyloomList::GetCommandMap() const
{
    static const CCommandMap map(CListView::GetCommandMap(),
        {
            OnCommand(ID_VIEW_MODIFY, &CSkyloomList::OnModify, &CSkyloomList::OnUpdateModify),
            OnCommand(ID_VIEW_NEXT_DIFFERENCE, &CSkyloomList::OnNextDifference,
                &CSkyloomList::OnUpdateDifferenceStep),
            OnCommand(ID_VIEW_PREV_DIFFERENCE, &CSkyloomList::OnPrevDifference,
                &CSkyloomList::OnUpdateDifferenceStep),
            OnCommand(ID_VIEW_TAKE_OTHER_VALUE, &CSkyloomList::OnTakeOtherValue,
                &CSkyloomList::OnUpdateTakeOtherValue),
            OnCommand(ID_VIEW_TAKE_OTHER_SECTION, &CSkyloomList::OnTakeOtherSection,
                &CSkyloomList::OnUpdateTakeOtherSection),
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
        InsertColumn(nCol++, tr(column.pszHeading), LVCFMT_LEFT, column.nWidth);
}

void CSkyloomList::OnUpdate(CView* pSender, long lHint, CObject* pHint)
{
    CListView::OnUpdate(pSender, lHint, pHint);
    if (lHint == HINT_VALUE_CHANGED)
        ShowChangedValue(static_cast<CParamValue*>(pHint));
    else if (lHint == HINT_COMPARISON_CHANGED)
        ShowComparison();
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
        ShowComparison();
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

bool CSkyloomList::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip) {
        if (ShowTableTip(*static_cast<QHelpEvent*>(pEvent)))
            return true;
        if (m_pTableTip)
            m_pTableTip->hide();
    }
    return CListView::viewportEvent(pEvent);
}

bool CSkyloomList::ShowTableTip(const QHelpEvent& help)
{
    const QModelIndex index = indexAt(help.pos());
    if (!index.isValid() || index.column() != kDataColumn)
        return false;
    const auto* pValue = static_cast<const CParamValue*>(GetItemData(index.row()));
    const QRect place = visualRect(index);
    if (!pValue || pValue->GetKind() != PARAM_TABLE || sizeHintForIndex(index).width() <= place.width())
        return false;

    const CSkyloomDoc* pDoc = GetDocument();
    const CTableParam* pOther = nullptr;
    TablePlotOptions options;
    options.strXTitle = tr("Columns");
    options.strYTitle = LabelUnit(GetItemText(index.row(), 0));
    if (pDoc && pDoc->IsComparing()) {
        if (const std::optional<MemberId> member = pDoc->m_pModel->FindMemberId(pValue)) {
            pOther = static_cast<const CTableParam*>(&pDoc->GetOtherModel()->GetMember(*member));
            options.strOtherName = pDoc->GetOtherName();
        }
    }
    if (!m_pTableTip)
        m_pTableTip = new CTablePlotTip(this);
    m_pTableTip->ShowTip(help.globalPos(), QRect(viewport()->mapToGlobal(place.topLeft()), place.size()),
        index.data(Qt::DisplayRole).toString(), *static_cast<const CTableParam*>(pValue), pOther, options);
    return true;
}

void CSkyloomList::FillList()
{
    if (m_pTableTip)
        m_pTableTip->hide();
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
    ShowComparison();
    // Laid out now rather than by the paint: a paint that comes before Qt's
    // delayed layout (the list losing the focus to a click on the tree asks
    // for one at once) lays the rows out while painting and paints again.
    executeDelayedItemsLayout();
}

void CSkyloomList::ShowComparison()
{
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const bool bComparing = pDoc->IsComparing();
    const QString strOther = pDoc->GetOtherName();
    if (!bComparing && GetColumnCount() > kOtherColumn)
        setColumnCount(kOtherColumn);
    if (bComparing && GetColumnCount() == kOtherColumn)
        InsertColumn(kOtherColumn, strOther, LVCFMT_LEFT, 200);
    if (bComparing)
        headerItem()->setText(kOtherColumn, strOther);

    const CModelDifferences& differences = pDoc->GetDifferences();
    for (int i = 0; i < GetItemCount(); ++i) {
        QTreeWidgetItem* pItem = topLevelItem(i);
        const std::optional<MemberId> member
            = pDoc->m_pModel->FindMemberId(static_cast<const CParamValue*>(GetItemData(i)));
        const bool bDiffers = member && differences.Find(*member);
        if (bComparing)
            SetItemText(i, kOtherColumn,
                bDiffers ? QString::fromStdString(FormatValueText(pDoc->GetOtherModel()->GetMember(*member)))
                         : QString());
        // Bold reads in any palette; a screen reader hears it with the label.
        for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
            QFont font = pItem->font(nCol);
            font.setBold(bDiffers);
            pItem->setFont(nCol, font);
        }
        pItem->setData(0, Qt::AccessibleTextRole,
            bDiffers ? QVariant(tr("%1, differs from %2").arg(pItem->text(0), strOther)) : QVariant());
    }
}

std::vector<MemberId> CSkyloomList::SelectedDifferences() const
{
    std::vector<MemberId> members;
    const CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->IsComparing())
        return members;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!topLevelItem(i)->isSelected())
            continue;
        const std::optional<MemberId> member
            = pDoc->m_pModel->FindMemberId(static_cast<const CParamValue*>(GetItemData(i)));
        if (member && pDoc->GetDifferences().Find(*member))
            members.push_back(*member);
    }
    return members;
}

std::vector<MemberId> CSkyloomList::SectionDifferences() const
{
    std::vector<MemberId> members;
    const CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->IsComparing())
        return members;
    for (const SectionRow& row :
        BuildSectionRows(pDoc->GetCurrentSection(), *pDoc->m_pModel, pDoc->m_bAdvanceMode == 1)) {
        if (pDoc->GetDifferences().Find(row.member))
            members.push_back(row.member);
    }
    return members;
}

void CSkyloomList::GoToDifference(int nStep)
{
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->IsComparing())
        return;
    // Places in tree order: the section's place in the tree, then the row's.
    struct Place
    {
        std::pair<int, int> at; // the section's place in the tree, the row's
        CParamValue* pValue;
    };
    const bool bAdvance = pDoc->m_bAdvanceMode == 1;
    const std::vector<int> sections = GetShownSections(bAdvance);
    std::vector<Place> places;
    int nCurrent = -1;
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        const int section = sections[static_cast<std::size_t>(i)];
        if (section == pDoc->GetCurrentSection())
            nCurrent = i;
        const std::vector<SectionRow> rows = BuildSectionRows(section, *pDoc->m_pModel, bAdvance);
        for (int nRow = 0; nRow < static_cast<int>(rows.size()); ++nRow) {
            if (pDoc->GetDifferences().Find(rows[static_cast<std::size_t>(nRow)].member))
                places.push_back({ { i, nRow }, rows[static_cast<std::size_t>(nRow)].value });
        }
    }
    if (places.empty())
        return;
    const auto here = std::pair(nCurrent, nCurrent < 0 ? -1 : GetSelectionMark());
    const Place* pTarget = nullptr;
    if (nStep > 0) {
        const auto it
            = std::find_if(places.begin(), places.end(), [&](const Place& place) { return here < place.at; });
        pTarget = it != places.end() ? &*it : nullptr;
    } else {
        const auto it = std::find_if(
            places.rbegin(), places.rend(), [&](const Place& place) { return place.at < here; });
        pTarget = it != places.rend() ? &*it : nullptr;
    }
    if (!pTarget) {
        pTarget = nStep > 0 ? &places.front() : &places.back();
        if (CMDIFrameWnd* pMainWnd = AfxGetMainWnd())
            pMainWnd->statusBar()->showMessage(nStep > 0
                    ? tr("Passed the last difference; went on from the first.")
                    : tr("Passed the first difference; went on from the last."),
                5000);
    }
    CParamValue* pValue = pTarget->pValue;
    if (sections[static_cast<std::size_t>(pTarget->at.first)] != pDoc->GetCurrentSection())
        // The tree selects the section, which fills this list.
        pDoc->UpdateAllViews(nullptr, HINT_SHOW_MEMBER_SECTION, pValue);
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemData(i) == pValue) {
            SetSelectionMark(i);
            scrollToItem(topLevelItem(i));
            break;
        }
    }
}

void CSkyloomList::OnNextDifference()
{
    GoToDifference(1);
}

void CSkyloomList::OnPrevDifference()
{
    GoToDifference(-1);
}

void CSkyloomList::OnUpdateDifferenceStep(CCmdUI* pCmdUI)
{
    const CSkyloomDoc* pDoc = GetDocument();
    pCmdUI->Enable(pDoc && pDoc->IsComparing() && !pDoc->GetDifferences().IsEmpty());
}

void CSkyloomList::OnTakeOtherValue()
{
    CSkyloomDoc* pDoc = GetDocument();
    const std::vector<MemberId> members = SelectedDifferences();
    if (!pDoc || members.empty() || RowsAreReadOnly())
        return;
    QString strName;
    if (members.size() == 1) {
        for (const SectionRow& row :
            BuildSectionRows(pDoc->GetCurrentSection(), *pDoc->m_pModel, pDoc->m_bAdvanceMode == 1)) {
            if (row.member == members.front())
                strName = tr("Take %1").arg(CValueChange::StepName(QString::fromUtf8(row.label)));
        }
    } else {
        strName = tr("Take %1 Values").arg(members.size());
    }
    pDoc->TakeOtherValues(members, strName);
}

void CSkyloomList::OnUpdateTakeOtherValue(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!RowsAreReadOnly() && !SelectedDifferences().empty());
}

void CSkyloomList::OnTakeOtherSection()
{
    CSkyloomDoc* pDoc = GetDocument();
    const std::vector<MemberId> members = SectionDifferences();
    if (!pDoc || members.empty() || RowsAreReadOnly())
        return;
    pDoc->TakeOtherValues(
        members, tr("Take %1").arg(QString::fromUtf8(GetSectionName(pDoc->GetCurrentSection()))));
}

void CSkyloomList::OnUpdateTakeOtherSection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!RowsAreReadOnly() && !SectionDifferences().empty());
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
