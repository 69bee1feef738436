/*
 * Builds and keeps up the section tree of a document's window and prints the model's report.
 * OnInitialUpdate makes the items; OnUpdate later changes their texts, icons and tips in place
 * rather than rebuilding them. Each item carries its section as data, so a new current item leads
 * through OnSelChanged to the document's SetCurrentSection. MarkSectionErrors sets m_nErrors and
 * ShowComparison reads it for the root and the status bar, so they must run in that order. The
 * printing methods share m_pReport, which is made in OnPreparePrinting and dropped in
 * OnEndPrinting.
 */
#include "skyloomview.h"

#include "cataloguetexts.h"
#include "commandids.h"
#include "modelcheck.h"
#include "modelreport.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"

#include <QPainter>
#include <QPrinter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>

namespace {

// The item's ModelSection, stored as an int; the root holds SECTION_NONE.
constexpr int kSectionRole = Qt::UserRole;
// The errors the item's icon stands for.
constexpr int kErrorCountRole = Qt::UserRole + 1;

ModelSection SectionOf(const QTreeWidgetItem* pItem)
{
    return static_cast<ModelSection>(pItem->data(0, kSectionRole).toInt());
}

// Dotted lines between the items and a boxed plus or minus on every item
// that has children, whatever the application's style draws otherwise.
class CTreeLinesStyle : public QProxyStyle
{
public:
    // The tree asks for a branch once per indentation column of a row. The state flags tell what
    // passes through that cell: State_Item in the item's own column, State_Sibling where a line
    // goes on to a later item, State_Children where a box belongs.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* pOption, QPainter* pPainter,
        const QWidget* pWidget) const override
    {
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, pOption, pPainter, pWidget);
            return;
        }
        const QRect rect = pOption->rect;
        const QPoint center = rect.center();
        const bool bLeftToRight = pOption->direction != Qt::RightToLeft;

        // The painter is the caller's and goes on drawing the row, so its pen and brush must come
        // back unchanged.
        pPainter->save();
        QPen pen(pOption->palette.color(QPalette::Dark), 1, Qt::DotLine);
        pPainter->setPen(pen);
        if (pOption->state & State_Item) {
            pPainter->drawLine(center.x(), rect.top(), center.x(), center.y());
            pPainter->drawLine(center.x(), center.y(), bLeftToRight ? rect.right() : rect.left(), center.y());
        }
        // In the item's own column the upper half is drawn already, so this adds the lower half.
        // In a column to the left of it there is no State_Item, and the line runs through the
        // whole height of the row.
        if (pOption->state & State_Sibling)
            pPainter->drawLine(center.x(), (pOption->state & State_Item) ? center.y() : rect.top(),
                center.x(), rect.bottom());

        // Drawn last, because the filled box has to cover the crossing of the dotted lines. The
        // horizontal stroke alone is the minus of an open item; a closed one gets the vertical
        // stroke too.
        if (pOption->state & State_Children) {
            const QRect box(center.x() - 4, center.y() - 4, 8, 8);
            pPainter->setPen(QPen(pOption->palette.color(QPalette::Dark), 1));
            pPainter->setBrush(pOption->palette.color(QPalette::Base));
            pPainter->drawRect(box);
            pPainter->setPen(QPen(pOption->palette.color(QPalette::Text), 1));
            pPainter->drawLine(box.left() + 2, center.y(), box.right() - 2, center.y());
            if (!(pOption->state & State_Open))
                pPainter->drawLine(center.x(), box.top() + 2, center.x(), box.bottom() - 2);
        }
        pPainter->restore();
    }
};

// A free function has no tr of its own; the view's keeps the text in the view's translation
// context.
QString ErrorCountText(int nErrors)
{
    return nErrors == 1 ? CSkyloomView::tr("1 error") : CSkyloomView::tr("%1 errors").arg(nErrors);
}

QString DifferenceCountText(int nDifferences)
{
    return nDifferences == 0 ? CSkyloomView::tr("no differences")
        : nDifferences == 1  ? CSkyloomView::tr("1 difference")
                             : CSkyloomView::tr("%1 differences").arg(nDifferences);
}

} // namespace

CSkyloomView::CSkyloomView(QWidget* pParent)
    : CTreeView(pParent)
{
    // What a screen reader calls the pane.
    setAccessibleName(tr("Sections"));
    // The hidden header still names the one column to a screen reader.
    setHeaderLabel(tr("Sections"));
    // Buttons and lines, the root's included.
    auto* pStyle = new CTreeLinesStyle;
    // setStyle does not take ownership, so the parent is what deletes the style along with the
    // view.
    pStyle->setParent(this);
    setStyle(pStyle);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* pItemNew, QTreeWidgetItem*) { OnSelChanged(pItemNew); });
}

CSkyloomView::~CSkyloomView() = default;

const CCommandMap* CSkyloomView::GetCommandMap() const
{
    // Built at the first call and shared by every view of this class.
    static const CCommandMap map(CTreeView::GetCommandMap(),
        {
            OnCommand(ID_FILE_PRINT, &CView::OnFilePrint),
        });
    return &map;
}

CSkyloomDoc* CSkyloomView::GetDocument() const
{
    // Null when there is no document or it is of another class; the methods here test for that
    // before they use it.
    return dynamic_cast<CSkyloomDoc*>(CTreeView::GetDocument());
}

void CSkyloomView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();

    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return;

    clear();
    auto* pRoot = new QTreeWidgetItem(QStringList(pDoc->GetTitle()));
    pRoot->setData(0, kSectionRole, static_cast<int>(SECTION_NONE));
    addTopLevelItem(pRoot);
    // Just the sections of the current mode get an item, so a change of mode needs this method to
    // run again.
    for (ModelSection section : GetShownSections(pDoc->m_bAdvanceMode)) {
        auto* pItem = new QTreeWidgetItem(pRoot, QStringList(SectionNameText(section)));
        pItem->setData(0, kSectionRole, static_cast<int>(section));
    }
    // The errors come first: ShowComparison puts their count into the root's text, and the
    // expansion below depends on it.
    MarkSectionErrors();
    ShowComparison();

    setCurrentItem(pRoot);
    // Holds the document to the root's section even if setCurrentItem reported no change.
    pDoc->SetCurrentSection(SECTION_NONE, this);
    // Differences and errors are seen without opening anything.
    pRoot->setExpanded(pDoc->IsComparing() || m_nErrors > 0);
}

QString CSkyloomView::GetMessageText() const
{
    // Kept up by ShowComparison, which also announces a new text.
    return m_strSummary;
}

int CSkyloomView::FittingWidth() const
{
    const QFontMetrics metrics(font());
    // The title is measured alone, without the counts ShowComparison may add to the root's text.
    int nText = metrics.horizontalAdvance(GetDocument() ? GetDocument()->GetTitle() : QString());
    // Measured over the sections of Advance mode and with a count of two digits, so the width
    // depends neither on the mode nor on the present differences.
    for (ModelSection section : GetShownSections(true))
        nText
            = std::max(nText, metrics.horizontalAdvance(tr("%1 (%2)").arg(SectionNameText(section)).arg(99)));
    const int nIcon = iconSize().isValid() ? iconSize().width()
                                           : style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // Two levels of indentation, the error icon beside the text, the
    // item's margins and the frame.
    return nText + 2 * indentation() + nIcon + 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin)
        + 2 * frameWidth() + 12;
}

void CSkyloomView::MarkSectionErrors()
{
    CSkyloomDoc* pDoc = GetDocument();
    QTreeWidgetItem* pRoot = topLevelItem(0);
    if (!pDoc || !pRoot)
        return;
    std::map<ModelSection, int> errors;
    // A member that no section lists in this mode counts under SECTION_NONE, which has no child
    // item. With two errors in a listed section and one in such a member, the section shows 2 and
    // the root 3.
    for (const CheckFinding& finding : CheckModel(*pDoc->m_pModel)) {
        if (finding.rule->severity == CheckSeverity::Error)
            ++errors[FindMemberSection(finding.member, *pDoc->m_pModel, pDoc->m_bAdvanceMode)];
    }
    m_nErrors = 0;
    for (const auto& [section, nCount] : errors)
        m_nErrors += nCount;
    // The icon and the tip, so that the item's text stays the section's name;
    // a screen reader hears the count with the name.
    const QIcon critical = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QTreeWidgetItem* pItem = pRoot->child(i);
        // The lookup adds a zero entry for a section without errors; the total is summed before
        // this, and a zero would not change it.
        const int nErrors = errors[SectionOf(pItem)];
        const QString strSpoken = nErrors == 0
            ? QString()
            : tr("%1, %2").arg(SectionNameText(SectionOf(pItem)), ErrorCountText(nErrors));
        // Compared apart from the count below. The empty QVariant takes the spoken text away, so
        // that a screen reader falls back to the item's own text.
        if (pItem->data(0, Qt::AccessibleTextRole).toString() != strSpoken)
            pItem->setData(0, Qt::AccessibleTextRole, strSpoken.isEmpty() ? QVariant() : QVariant(strSpoken));
        // Every new icon makes the tree fit its column to every item again.
        if (pItem->data(0, kErrorCountRole).toInt() == nErrors)
            continue;
        // A new item has no stored count, which reads as 0. A section without errors thus gets
        // here only after its errors have gone, to lose its icon and tip.
        pItem->setData(0, kErrorCountRole, nErrors);
        pItem->setIcon(0, nErrors > 0 ? critical : QIcon());
        pItem->setToolTip(0, nErrors == 0 ? QString() : ErrorCountText(nErrors));
    }
}

void CSkyloomView::OnSelChanged(QTreeWidgetItem* pItemNew)
{
    // Emptying the tree reports a selection of nothing; the rebuild that
    // follows selects the root.
    CSkyloomDoc* pDoc = GetDocument();
    if (!pItemNew || !pDoc)
        return;
    pDoc->SetCurrentSection(SectionOf(pItemNew), this);
}

void CSkyloomView::OnUpdate(CView* pSender, const ViewUpdate& update)
{
    CTreeView::OnUpdate(pSender, update);
    CSkyloomDoc* pDoc = GetDocument();
    QTreeWidgetItem* pRoot = topLevelItem(0);
    if (!pDoc || !pRoot)
        return;
    // Before ShowComparison, which reads the new m_nErrors. A new title or comparison leaves the
    // model's values alone and needs no new check.
    if (update.kind == UpdateHint::ValueChanged)
        MarkSectionErrors();
    if (update.kind == UpdateHint::TitleChanged || update.kind == UpdateHint::ComparisonChanged
        || update.kind == UpdateHint::ValueChanged) {
        ShowComparison();
        // A comparison begun shows where the models differ.
        if (update.kind == UpdateHint::ComparisonChanged && pDoc->IsComparing())
            pRoot->setExpanded(true);
        return;
    }
    if (update.kind != UpdateHint::ShowMemberSection || !update.member)
        return;
    // SECTION_NONE means that no section lists the member in this mode; the selection then stays
    // where it is.
    const ModelSection section = FindMemberSection(*update.member, *pDoc->m_pModel, pDoc->m_bAdvanceMode);
    if (section == SECTION_NONE || section == pDoc->GetCurrentSection())
        return;
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QTreeWidgetItem* pItem = pRoot->child(i);
        if (SectionOf(pItem) == section) {
            pRoot->setExpanded(true);
            // Selecting the item makes its section current and fills the list.
            setCurrentItem(pItem);
            scrollToItem(pItem);
            return;
        }
    }
}

namespace {

// Each new text makes the tree fit its column to every item again.
void SetItemText(QTreeWidgetItem* pItem, const QString& strText)
{
    if (pItem->text(0) != strText)
        pItem->setText(0, strText);
}

} // namespace

void CSkyloomView::ShowComparison()
{
    CSkyloomDoc* pDoc = GetDocument();
    QTreeWidgetItem* pRoot = topLevelItem(0);
    if (!pDoc || !pRoot)
        return;
    const bool bAdvance = pDoc->m_bAdvanceMode;
    const CModelDifferences& differences = pDoc->GetDifferences();
    // Counts the section's rows whose member differs, with the rows either of the current mode or
    // of Advance mode.
    auto countIn = [&](ModelSection section, bool bAdvanceRows) {
        int nCount = 0;
        for (const SectionRow& row : BuildSectionRows(section, *pDoc->m_pModel, bAdvanceRows))
            nCount += differences.Find(row.member) ? 1 : 0;
        return nCount;
    };

    int nShown = 0;
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QTreeWidgetItem* pItem = pRoot->child(i);
        const ModelSection section = SectionOf(pItem);
        const int nCount = countIn(section, bAdvance);
        nShown += nCount;
        const QString strName = SectionNameText(section);
        SetItemText(pItem, nCount > 0 ? tr("%1 (%2)").arg(strName).arg(nCount) : strName);
    }

    // Differences no section shows are still told, so none goes unseen.
    int nAdvanceOnly = 0;
    if (!bAdvance) {
        for (ModelSection section : GetShownSections(true))
            nAdvanceOnly += countIn(section, true);
        // What Advance mode would show beyond the rows shown now. This relies on Advance mode
        // listing the normal rows too.
        nAdvanceOnly -= nShown;
    }
    // The rest has no row in either mode. With 7 differences, 4 in shown rows and 6 in Advance
    // rows, nAdvanceOnly is 6 - 4 = 2 and nHidden is 7 - 4 - 2 = 1. The sum holds only while a
    // member has a row in no more than one section.
    const int nHidden = static_cast<int>(differences.GetMembers().size()) - nShown - nAdvanceOnly;
    QStringList notes;
    if (nAdvanceOnly > 0)
        notes << (nAdvanceOnly == 1
                ? tr("1 difference lies in rows only Advance mode shows.")
                : tr("%1 differences lie in rows only Advance mode shows.").arg(nAdvanceOnly));
    if (nHidden > 0)
        notes << (nHidden == 1
                ? tr("1 difference lies in parameters this engine type does not use.")
                : tr("%1 differences lie in parameters this engine type does not use.").arg(nHidden));
    const int nDifferences = static_cast<int>(differences.GetMembers().size());
    QString strRoot = pDoc->GetTitle();
    QString strSummary;
    if (pDoc->IsComparing()) {
        // The count is of all differences, those without a shown row included.
        strRoot = tr("%1 \u2014 %2").arg(strRoot, DifferenceCountText(nDifferences));
        if (nDifferences > 0)
            strSummary = tr("%1; F8 for the next").arg(DifferenceCountText(nDifferences));
        else
            strSummary = tr("No differences from %1").arg(pDoc->GetOtherName());
    }
    if (nAdvanceOnly > 0)
        strRoot = tr("%1 (%2 more in Advance mode)").arg(strRoot).arg(nAdvanceOnly);
    if (m_nErrors > 0) {
        if (!pDoc->IsComparing())
            strRoot = tr("%1 \u2014 %2").arg(strRoot, ErrorCountText(m_nErrors));
        // While comparing, the differences are what the user came to see.
        if (!pDoc->IsComparing())
            strSummary = tr("%1; View > Check Model lists them").arg(ErrorCountText(m_nErrors));
        // The tip names the errors in either case; while comparing, it and the icon are the root's
        // only signs of them.
        notes << ErrorCountText(m_nErrors);
    }
    SetItemText(pRoot, strRoot);
    if (const QString strTip = notes.join(QLatin1Char('\n')); pRoot->toolTip(0) != strTip)
        pRoot->setToolTip(0, strTip);
    // The mark on the root tells of errors while the tree is closed.
    if (const bool bMarked = m_nErrors > 0; pRoot->data(0, kErrorCountRole).toInt() != m_nErrors) {
        pRoot->setData(0, kErrorCountRole, m_nErrors);
        pRoot->setIcon(0, bMarked ? style()->standardIcon(QStyle::SP_MessageBoxCritical) : QIcon());
    }
    // The status bar is told only of a text that really changed, as this runs after every changed
    // value.
    if (strSummary != m_strSummary) {
        m_strSummary = strSummary;
        MessageTextChanged();
    }
}

bool CSkyloomView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CSkyloomDoc* pDoc = GetDocument();
    if (!pDoc)
        return false;
    // The dialog offers the pages of the printer as it stands.
    m_pReport = std::make_unique<CModelReport>(*pDoc->m_pModel, pDoc->GetTitle());
    // The page count is known only after a layout, and the dialog needs it for its range of pages.
    m_pReport->Layout(*pInfo->m_pPrinter);
    pInfo->m_nMaxPage = m_pReport->GetPageCount();
    if (DoPreparePrinting(pInfo))
        return true;
    // A print that was not prepared leaves no report behind.
    m_pReport.reset();
    return false;
}

void CSkyloomView::OnBeginPrinting(QPainter*, CPrintInfo* pInfo)
{
    // The dialog may have chosen other paper.
    if (m_pReport) {
        // Other paper can change the number of pages, so the layout and the last page are both
        // renewed before the first page is painted.
        m_pReport->Layout(*pInfo->m_pPrinter);
        pInfo->m_nMaxPage = m_pReport->GetPageCount();
    }
}

void CSkyloomView::OnPrint(QPainter* pDC, CPrintInfo* pInfo)
{
    // Print pages count from 1, the report's from 0: page 1 paints index 0.
    if (m_pReport)
        m_pReport->PaintPage(*pDC, pInfo->m_nCurPage - 1);
}

void CSkyloomView::OnEndPrinting(QPainter*, CPrintInfo*)
{
    m_pReport.reset();
}
