#include "checkpane.h"

#include "aircraftmodel.h"
#include "mainframe.h"
#include "modelcheck.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int kMemberRole = Qt::UserRole;

} // namespace

CCheckPane::CCheckPane(CMainFrame* pMainFrame)
    : QDockWidget(tr("Check"), pMainFrame)
    , m_pMainFrame(pMainFrame)
    , m_pList(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("checkpane"));
    m_pList->setObjectName(QStringLiteral("findings"));
    m_pList->setAccessibleName(tr("Findings"));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setHeaderLabels({ tr("Severity"), tr("Section"), tr("Parameter"), tr("Message") });
    m_pList->header()->setStretchLastSection(true);
    setWidget(m_pList);
    // Double-click and Enter alike.
    connect(m_pList, &QTreeWidget::itemActivated, this, &CCheckPane::OnFindingActivated);
}

CCheckPane::~CCheckPane() = default;

CSkyloomDoc* CCheckPane::GetActiveDocument() const
{
    return dynamic_cast<CSkyloomDoc*>(m_pMainFrame->GetActiveDocument());
}

void CCheckPane::Recheck()
{
    m_pList->clear();
    CSkyloomDoc* pDoc = GetActiveDocument();
    if (!pDoc)
        return;
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QList<QTreeWidgetItem*> items;
    for (const CheckFinding& finding : CheckModel(*pDoc->m_pModel)) {
        const bool bError = finding.rule->severity == CheckSeverity::Error;
        // Where the member belongs, whatever the engine type and the mode,
        // so that a finding about a hidden member still says where.
        const MemberRow place = GetMemberRow(finding.member);
        auto* pItem = new QTreeWidgetItem;
        pItem->setIcon(COLUMN_SEVERITY, bError ? error : warning);
        pItem->setText(COLUMN_SEVERITY, bError ? tr("Error") : tr("Warning"));
        pItem->setText(COLUMN_SECTION, QString::fromUtf8(GetSectionName(place.section)));
        pItem->setText(COLUMN_PARAMETER, QString::fromUtf8(place.label));
        pItem->setText(COLUMN_MESSAGE, QString::fromStdString(finding.message));
        pItem->setToolTip(COLUMN_MESSAGE, pItem->text(COLUMN_MESSAGE));
        pItem->setData(COLUMN_SEVERITY, kMemberRole, static_cast<int>(finding.member));
        items.append(pItem);
    }
    m_pList->addTopLevelItems(items);
    for (int column : { COLUMN_SEVERITY, COLUMN_SECTION, COLUMN_PARAMETER })
        m_pList->resizeColumnToContents(column);
}

void CCheckPane::OnFindingActivated(QTreeWidgetItem* pItem)
{
    CSkyloomDoc* pDoc = GetActiveDocument();
    if (!pItem || !pDoc)
        return;
    bool bOk = false;
    const auto member = static_cast<MemberId>(pItem->data(COLUMN_SEVERITY, kMemberRole).toInt(&bOk));
    if (!bOk || !IsModelMember(member))
        return;
    // The tree selects the member's section, which fills the list; the list
    // then selects the member's row. A member the mode or the engine type
    // hides has no row to select.
    pDoc->UpdateAllViews(nullptr, { UpdateHint::ShowMemberSection, member });
    pDoc->UpdateAllViews(nullptr, { UpdateHint::ValueChanged, member });
}
