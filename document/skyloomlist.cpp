#include "skyloomlist.h"

#include "aircraftmodel.h"
#include "cataloguetexts.h"
#include "mdichildwnd.h"
#include "mdiframewnd.h"
#include "paramvalue.h"
#include "resource.h"
#include "sectioncatalogue.h"
#include "shownunits.h"
#include "skyloomdoc.h"
#include "skyloomview.h"
#include "splitterwnd.h"
#include "tableplot.h"
#include "tableplotwnd.h"
#include "valuechange.h"
#include "winapp.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>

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

// While comparing, the other model's values come after the columns above
// and are shown right after Data, the explanation last.
constexpr int kOtherColumn = static_cast<int>(std::size(kColumns));
constexpr int kDataColumn = 1;
constexpr int kExplanationColumn = 2;
constexpr int kOtherWidth = 200;
// Narrowed to fit, no column gets less.
constexpr int kMinimumWidth = 40;

// Beside CListCtrl's item data, which this list leaves unused.
constexpr int kMemberRole = Qt::UserRole + 1;

} // namespace

CSkyloomList::CSkyloomList(QWidget* pParent)
    : CListView(pParent)
{
    // What a screen reader calls the pane.
    setAccessibleName(tr("Parameters"));
    // The explanation, last, takes the room the list has left.
    header()->setStretchLastSection(true);
    // A column the user has sized keeps its width.
    connect(header(), &QHeaderView::sectionResized, this, [this](int nCol, int, int) {
        if (!m_bFitting && nCol != kExplanationColumn)
            m_bUserSized = true;
    });
    // Other labels and texts, the same rows and the same selection.
    connect(&CShownUnits::Instance(), &CShownUnits::changed, this, &CSkyloomList::ShowUnits);
}

QString CSkyloomList::ShownText(const SectionRow& row)
{
    return row.value ? ShownValueQText(*row.value, row.member, CShownUnits::Instance().Get()) : QString();
}

void CSkyloomList::ShowUnits()
{
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const UnitChoice choice = CShownUnits::Instance().Get();
    for (int i = 0; i < GetItemCount(); ++i) {
        const std::optional<MemberId> member = GetItemMember(i);
        if (!member)
            continue;
        SetItemText(i, 0, ShownMemberLabel(*member, choice));
        SetItemText(i, kDataColumn, ShownValueQText(pDoc->m_pModel->GetMember(*member), *member, choice));
    }
    ShowComparison();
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
    m_bFitting = true;
    for (const ColumnSpec& column : kColumns)
        InsertColumn(nCol++, tr(column.pszHeading), LVCFMT_LEFT, column.nWidth);
    m_bFitting = false;
    FitColumns();
}

int CSkyloomList::LabelWidth()
{
    const UnitChoice units = CShownUnits::Instance().Get();
    if (m_labelMeasure.nWidth >= 0 && m_labelMeasure.font == font() && m_labelMeasure.units == units)
        return m_labelMeasure.nWidth;
    // Over every section's labels, not the shown rows', so that the columns
    // stay put from section to section; in bold, as a differing row has it.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int nWidest = 0;
    for (ModelSection section : GetShownSections(true)) {
        for (MemberId member : GetSectionMembers(section))
            nWidest = std::max(nWidest, metrics.horizontalAdvance(ShownMemberLabel(member, units)));
    }
    // The margins a row's text has on each side.
    const int nMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    m_labelMeasure = { font(), units, nWidest + 2 * nMargin + 2 };
    return m_labelMeasure.nWidth;
}

void CSkyloomList::FitColumns()
{
    if (m_bUserSized || GetColumnCount() < kOtherColumn)
        return;
    const auto wantedWidth = [](int nCol) {
        return nCol < kOtherColumn ? kColumns[static_cast<std::size_t>(nCol)].nWidth : kOtherWidth;
    };
    // The label comes first: wide enough for the longest of any section,
    // leaving the others no less than the least width.
    const int nRoom = viewport()->width();
    const int nOthers = GetColumnCount() - 1;
    const int nLabel = std::max({ wantedWidth(0), LabelWidth(), header()->sectionSizeHint(0) });
    const int nKey = std::max(kMinimumWidth, std::min(nLabel, nRoom - nOthers * kMinimumWidth));
    // The rest at their widths where the list has the room, else all
    // narrowed alike; the explanation, stretched, has what is left.
    int nWanted = 0;
    for (int nCol = 1; nCol < GetColumnCount(); ++nCol)
        nWanted += wantedWidth(nCol);
    const int nRest = nRoom - nKey;
    m_bFitting = true;
    setColumnWidth(0, nKey);
    int nLeft = nRest;
    for (int nCol = 1; nCol < GetColumnCount(); ++nCol) {
        if (nCol == kExplanationColumn)
            continue;
        const int nFitted = nRest >= nWanted ? wantedWidth(nCol)
                                             : std::max(kMinimumWidth, wantedWidth(nCol) * nRest / nWanted);
        setColumnWidth(nCol, nFitted);
        nLeft -= nFitted;
    }
    // The stretched column would not narrow below the width it was given.
    setColumnWidth(kExplanationColumn, std::max(kMinimumWidth, nLeft));
    m_bFitting = false;
}

void CSkyloomList::OnUpdate(CView* pSender, const ViewUpdate& update)
{
    CListView::OnUpdate(pSender, update);
    if (update.kind == UpdateHint::ValueChanged)
        ShowChangedValue(update.member);
    else if (update.kind == UpdateHint::ComparisonChanged)
        ShowComparison();
    else if (update.kind == UpdateHint::ShowMemberSection && update.member)
        FocusMember(*update.member);
    else if (pSender)
        FillList();
}

void CSkyloomList::ShowChangedValue(std::optional<MemberId> member)
{
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    const std::vector<SectionRow> rows
        = BuildSectionRows(pDoc->GetCurrentSection(), *pDoc->m_pModel, pDoc->m_bAdvanceMode);
    bool bSameRows = static_cast<int>(rows.size()) == GetItemCount();
    for (int i = 0; bSameRows && i < GetItemCount(); ++i)
        bSameRows = GetItemMember(i) == rows[static_cast<std::size_t>(i)].member;
    if (!bSameRows) {
        // A new engine type lists the other engine's rows.
        FillList();
    } else {
        // A new engine count changes the positions' row as well.
        for (int i = 0; i < GetItemCount(); ++i)
            SetItemText(i, kDataColumn, ShownText(rows[static_cast<std::size_t>(i)]));
        ShowComparison();
    }
    if (member)
        SelectMember(*member);
}

void CSkyloomList::FocusMember(MemberId member)
{
    // A jump from outside the document's window, the check pane's, brings
    // the focus to the row; within the window, or from a dialog, the focus
    // stays where the user has it. The value's notification selects the row.
    CMDIChildWnd* pFrame = GetParentFrame();
    CMDIFrameWnd* pMainFrame = pFrame ? pFrame->GetMDIFrame() : nullptr;
    QWidget* pFocus = QApplication::focusWidget();
    if (!pMainFrame || !pFocus || !pMainFrame->isAncestorOf(pFocus) || pFrame->isAncestorOf(pFocus))
        return;
    if (FindMemberRow(member) < 0 && GetDocument()
        && FindMemberSection(member, *GetDocument()->m_pModel, GetDocument()->m_bAdvanceMode) == SECTION_NONE)
        return;
    pMainFrame->MDIActivate(pFrame);
    pFrame->SetActiveView(this, true);
}

void CSkyloomList::SelectMember(MemberId member)
{
    const int nItem = FindMemberRow(member);
    if (nItem < 0)
        return;
    SetSelectionMark(nItem);
    scrollToItem(topLevelItem(nItem));
}

std::optional<MemberId> CSkyloomList::GetItemMember(int nItem) const
{
    const QTreeWidgetItem* pItem = topLevelItem(nItem);
    if (!pItem)
        return std::nullopt;
    bool bOk = false;
    const int nMember = pItem->data(0, kMemberRole).toInt(&bOk);
    if (!bOk || !IsModelMember(MemberId(nMember)))
        return std::nullopt;
    return MemberId(nMember);
}

int CSkyloomList::FindMemberRow(MemberId member) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetItemMember(i) == member)
            return i;
    }
    return -1;
}

QString CSkyloomList::GetMessageText() const
{
    const int nItem = GetSelectionMark();
    if (nItem >= 0)
        return GetItemText(nItem, kExplanationColumn);
    // With no row chosen, what the tree tells of the whole model.
    const CSplitterWnd* pSplitter = GetParentSplitter();
    const auto* pTree = pSplitter ? dynamic_cast<const CSkyloomView*>(pSplitter->GetPane(0, 0)) : nullptr;
    return pTree ? pTree->GetMessageText() : QString();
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
    if (pEvent->type() == QEvent::Resize) {
        const bool bResult = CListView::viewportEvent(pEvent);
        FitColumns();
        return bResult;
    }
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
    const std::optional<MemberId> member = GetItemMember(index.row());
    const CSkyloomDoc* pDoc = GetDocument();
    const QRect place = visualRect(index);
    if (!pDoc || !member || MemberKind(*member) != PARAM_TABLE
        || sizeHintForIndex(index).width() <= place.width())
        return false;

    const CTableParam* pOther = nullptr;
    TablePlotOptions options;
    options.strXTitle = tr("Column A\u2026");
    options.strYTitle = LabelUnit(GetItemText(index.row(), 0));
    const std::shared_ptr<const CFloatFormat> pFormat
        = MemberFloatFormat(*member, CShownUnits::Instance().Get());
    options.shownValue = [pFormat](float value) { return pFormat->ShownValue(value); };
    if (pDoc->IsComparing()) {
        pOther = static_cast<const CTableParam*>(&pDoc->GetOtherModel()->GetMember(*member));
        options.strOtherName = pDoc->GetOtherName();
    }
    if (!m_pTableTip)
        m_pTableTip = new CTablePlotTip(this);
    // Lines through points in space would show nothing; the text alone does.
    const auto& table = static_cast<const CTableParam&>(pDoc->m_pModel->GetMember(*member));
    m_pTableTip->ShowTip(help.globalPos(), QRect(viewport()->mapToGlobal(place.topLeft()), place.size()),
        index.data(Qt::DisplayRole).toString(), IsPositionTable(*member) ? nullptr : &table, pOther, options);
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
    int nIndex = 0;
    for (const SectionRow& row :
        BuildSectionRows(pDoc->GetCurrentSection(), *pDoc->m_pModel, pDoc->m_bAdvanceMode))
        AddRow(nIndex++, row);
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
    if (!bComparing && GetColumnCount() > kOtherColumn) {
        m_bFitting = true;
        setColumnCount(kOtherColumn);
        m_bFitting = false;
    }
    if (bComparing && GetColumnCount() == kOtherColumn) {
        m_bFitting = true;
        InsertColumn(kOtherColumn, strOther, LVCFMT_LEFT, kOtherWidth);
        header()->moveSection(header()->visualIndex(kOtherColumn), header()->visualIndex(kExplanationColumn));
        m_bFitting = false;
    }
    if (bComparing)
        headerItem()->setText(kOtherColumn, strOther);

    const CModelDifferences& differences = pDoc->GetDifferences();
    for (int i = 0; i < GetItemCount(); ++i) {
        QTreeWidgetItem* pItem = topLevelItem(i);
        const std::optional<MemberId> member = GetItemMember(i);
        const bool bDiffers = member && differences.Find(*member);
        if (bComparing)
            SetItemText(i, kOtherColumn,
                bDiffers ? ShownValueQText(
                    pDoc->GetOtherModel()->GetMember(*member), *member, CShownUnits::Instance().Get())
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
    // Other rows, labels or columns may need other widths.
    FitColumns();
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
        const std::optional<MemberId> member = GetItemMember(i);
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
        BuildSectionRows(pDoc->GetCurrentSection(), *pDoc->m_pModel, pDoc->m_bAdvanceMode)) {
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
        MemberId member;
    };
    const bool bAdvance = pDoc->m_bAdvanceMode;
    const std::vector<ModelSection> sections = GetShownSections(bAdvance);
    std::vector<Place> places;
    int nCurrent = -1;
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        const ModelSection section = sections[static_cast<std::size_t>(i)];
        if (section == pDoc->GetCurrentSection())
            nCurrent = i;
        const std::vector<SectionRow> rows = BuildSectionRows(section, *pDoc->m_pModel, bAdvance);
        for (int nRow = 0; nRow < static_cast<int>(rows.size()); ++nRow) {
            if (pDoc->GetDifferences().Find(rows[static_cast<std::size_t>(nRow)].member))
                places.push_back({ { i, nRow }, rows[static_cast<std::size_t>(nRow)].member });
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
    const MemberId member = pTarget->member;
    if (sections[static_cast<std::size_t>(pTarget->at.first)] != pDoc->GetCurrentSection())
        // The tree selects the section, which fills this list.
        pDoc->UpdateAllViews(nullptr, { UpdateHint::ShowMemberSection, member });
    SelectMember(member);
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
    const QString strName = members.size() == 1
        ? tr("Take %1").arg(CValueChange::StepName(QString::fromUtf8(GetMemberRow(members.front()).label)))
        : tr("Take %1 Values").arg(members.size());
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
    pDoc->TakeOtherValues(members, tr("Take %1").arg(SectionNameText(pDoc->GetCurrentSection())));
}

void CSkyloomList::OnUpdateTakeOtherSection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!RowsAreReadOnly() && !SectionDifferences().empty());
}

void CSkyloomList::AddRow(int nIndex, const SectionRow& row)
{
    nIndex = InsertItem(
        nIndex, QString::fromStdString(GetShownLabel(row.label, row.member, CShownUnits::Instance().Get())));
    if (nIndex < 0)
        return;
    SetItemText(nIndex, kDataColumn, ShownText(row));
    SetItemText(nIndex, kExplanationColumn, ExplanationText(row.explanation));
    topLevelItem(nIndex)->setData(0, kMemberRole, static_cast<int>(row.member));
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
    const CSkyloomDoc* pDoc = GetDocument();
    return pDoc && !pDoc->IsCurrentSectionEditable();
}

void CSkyloomList::EditRow(int nItem)
{
    CSkyloomDoc* pDoc = GetDocument();
    const std::optional<MemberId> member = GetItemMember(nItem);
    if (!pDoc || !member)
        return;
    // The document shows the new value, and any rows it brings, once the
    // change is made.
    const QPointer<CSkyloomList> pThis(this);
    pDoc->EditValue(*member);
    if (!pThis)
        return;
    // Back from the dialog, the keys go on from the edited row: a closed
    // dialog hands the focus back only where the window system does.
    if (const int nRow = FindMemberRow(*member); nRow >= 0 && currentIndex().row() != nRow)
        SetSelectionMark(nRow);
    if (QWidget* pWindow = window(); !pWindow->isActiveWindow())
        pWindow->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CSkyloomList::focusInEvent(QFocusEvent* pEvent)
{
    CListView::focusInEvent(pEvent);
    // Tabbed into, the list selects the row it shows as current, so that
    // Enter has a row to edit.
    const bool bTabbed = pEvent->reason() == Qt::TabFocusReason || pEvent->reason() == Qt::BacktabFocusReason;
    if (bTabbed && GetSelectionMark() < 0 && GetItemCount() > 0)
        SetSelectionMark(currentIndex().isValid() ? currentIndex().row() : 0);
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
