#include "checkpane.h"

#include "aircraftmodel.h"
#include "mainframe.h"
#include "modelcheck.h"
#include "sectioncatalogue.h"
#include "skyloomdoc.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <array>

namespace {

constexpr int kMemberRole = Qt::UserRole;

// Where a member is listed: its section and its row's label, whatever the
// engine type and the mode, so that a finding about a hidden member still
// says where it belongs.
struct MemberPlace
{
    int section = SECTION_NONE;
    const char* label = "";
};

const MemberPlace& PlaceOf(MemberId member)
{
    static const std::array<MemberPlace, CAircraftModel::kMemberCount> places = [] {
        std::array<MemberPlace, CAircraftModel::kMemberCount> found;
        // A jet lists some members and a propeller the others.
        for (int engineType : { 1, 2 }) {
            CAircraftModel model;
            model.engineType.SetValue(engineType);
            for (int section = SECTION_FLIGHT_CONDITIONS; section <= SECTION_YAW_MOMENT; ++section) {
                for (const SectionRow& row : BuildSectionRows(section, model, true))
                    found[static_cast<std::size_t>(row.member)] = { section, row.label };
            }
        }
        return found;
    }();
    return places[static_cast<std::size_t>(member)];
}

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
        const MemberPlace& place = PlaceOf(finding.member);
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
    CParamValue* pValue = &pDoc->m_pModel->GetMember(
        static_cast<MemberId>(pItem->data(COLUMN_SEVERITY, kMemberRole).toInt()));
    // The tree selects the member's section, which fills the list; the list
    // then selects the member's row. A member the mode or the engine type
    // hides has no row to select.
    pDoc->UpdateAllViews(nullptr, HINT_SHOW_MEMBER_SECTION, pValue);
    pDoc->UpdateAllViews(nullptr, HINT_VALUE_CHANGED, pValue);
}
