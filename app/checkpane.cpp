/*
 * Runs the model check on the active document and lists what it finds, one row for each finding,
 * with its numbers in the units now shown. Recheck empties the list and builds it anew, leaving
 * the member and the rule id on each row as item data. The two handlers work from that data alone:
 * activating a row shows its member in the document, and the context menu's action has the
 * document accept the finding. Both ask for the active document again when they run.
 */
#include "checkpane.h"

#include "aircraftmodel.h"
#include "cataloguetexts.h"
#include "flightfigures.h"
#include "mainframe.h"
#include "memberunits.h"
#include "modelcheck.h"
#include "numbertext.h"
#include "ruleexplanations.h"
#include "sectioncatalogue.h"
#include "shownunits.h"
#include "skyloomdoc.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both sit on the severity column. They start at the first role Qt leaves to applications, so they
// do not overwrite the column's text or icon.
constexpr int kMemberRole = Qt::UserRole;
constexpr int kRuleRole = Qt::UserRole + 1;

// A finding's number as the editor shows numbers: in the shown unit, named
// once the choice is other than as stored, in the editor's notation.
std::string shownNumberText(const FindingNumber& number, UnitChoice units)
{
    // A number without unitOf gets None on both sides, so there is no change of unit to make.
    const Unit stored = number.unitOf ? GetStoredUnit(*number.unitOf) : Unit::None;
    const Unit shown = number.unitOf ? GetShownUnit(*number.unitOf, units) : Unit::None;
    const UnitConversion conversion(stored, shown);
    std::string text;
    if (number.form == FindingNumber::Exact) {
        text = conversion.Text(float(number.value));
    } else {
        // Worked out: rounded after the conversion, not before, to as many
        // digits as the stored text has.
        const double value = number.value * GetUnitDef(stored).toSi / GetUnitDef(shown).toSi;
        text = number.form == FindingNumber::Rough ? ShownDoubleText(RoughValue(value))
                                                   : ShownFloatText(RoundedValue(value));
    }
    // A unit other than the stored one is named, and so is an unchanged one under a system other
    // than AsStored. Otherwise the finding's own unit name is used, if it brings one.
    if (shown != Unit::None && (shown != stored || units.system != UnitSystem::AsStored))
        (text += ' ') += GetUnitDef(shown).symbol;
    else if (number.storedUnitName)
        (text += ' ') += number.storedUnitName;
    return text;
}

} // namespace

CCheckPane::CCheckPane(CMainFrame* pMainFrame)
    : QDockWidget(tr("Check"), pMainFrame)
    , m_pMainFrame(pMainFrame)
    , m_pProblem(new QLabel)
    , m_pList(new QTreeWidget)
    , m_pAcceptAction(new QAction(tr("Accept this finding"), this))
{
    setObjectName(QStringLiteral("checkpane"));
    m_pList->setObjectName(QStringLiteral("findings"));
    m_pList->setAccessibleName(tr("Findings"));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setHeaderLabels({ tr("Severity"), tr("Section"), tr("Parameter"), tr("Message") });
    m_pList->header()->setStretchLastSection(true);
    m_pProblem->setObjectName(QStringLiteral("acceptedproblem"));
    m_pProblem->setWordWrap(true);
    m_pProblem->hide();
    auto* pContent = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pContent);
    pLayout->setContentsMargins(0, 0, 0, 0);
    // The label and the list are made without a parent; the layout hands them to pContent, which
    // deletes them with itself.
    pLayout->addWidget(m_pProblem);
    pLayout->addWidget(m_pList);
    setWidget(pContent);
    // The rows hold finished text, numbers and units included, so another choice of units means
    // listing them again.
    connect(&CShownUnits::Instance(), &CShownUnits::changed, this, &CCheckPane::Recheck);
    // Double-click and Enter alike.
    connect(m_pList, &QTreeWidget::itemActivated, this, &CCheckPane::OnFindingActivated);

    m_pAcceptAction->setObjectName(QStringLiteral("acceptfinding"));
    m_pAcceptAction->setStatusTip(tr("Stops this finding from warning for everyone who opens the model"));
    m_pAcceptAction->setEnabled(false);
    m_pList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_pList->addAction(m_pAcceptAction);
    connect(m_pAcceptAction, &QAction::triggered, this, &CCheckPane::OnAcceptFinding);
    // OnAcceptFinding works on the current row, so the action is offered only while there is one.
    connect(m_pList, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* pCurrent) { m_pAcceptAction->setEnabled(pCurrent != nullptr); });
}

CCheckPane::~CCheckPane() = default;

void CCheckPane::Recheck()
{
    m_pList->clear();
    CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument();
    // Done before the return below, so that an earlier model's problem goes away when no document
    // is active.
    const QString strProblem = pDoc ? pDoc->GetAcceptedFindingsProblem() : QString();
    m_pProblem->setText(strProblem);
    m_pProblem->setVisible(!strProblem.isEmpty());
    if (!pDoc)
        return;
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const UnitChoice units = CShownUnits::Instance().Get();
    QList<QTreeWidgetItem*> items;
    for (const CheckFinding& finding :
        WithoutAccepted(CheckModel(*pDoc->m_pModel), pDoc->GetAcceptedFindings())) {
        const bool bError = finding.rule->severity == CheckSeverity::Error;
        // Where the member belongs, whatever the engine type and the mode,
        // so that a finding about a hidden member still says where.
        const MemberRow place = GetMemberRow(finding.member);
        // Made without a parent and gathered, then added in one call; from there the list owns the
        // items, and clear deletes them.
        auto* pItem = new QTreeWidgetItem;
        pItem->setIcon(COLUMN_SEVERITY, bError ? error : warning);
        pItem->setText(COLUMN_SEVERITY, bError ? tr("Error") : tr("Warning"));
        pItem->setText(COLUMN_SECTION, SectionNameText(place.section));
        pItem->setText(
            COLUMN_PARAMETER, QString::fromStdString(GetShownLabel(place.label, finding.member, units)));
        // The number format goes in as a callback, so the chosen units reach the numbers inside
        // the message.
        pItem->setText(COLUMN_MESSAGE,
            QString::fromStdString(FindingText(
                finding, [units](const FindingNumber& number) { return shownNumberText(number, units); })));
        // The message, then why the rule holds.
        const QString strTip = pItem->text(COLUMN_MESSAGE) + QStringLiteral("\n\n")
            + QString::fromUtf8(RuleExplanation(finding.rule->id));
        // A tree item has a separate tip for each column, so the text is set on all of them to
        // show anywhere in the row.
        for (int column = 0; column < m_pList->columnCount(); ++column)
            pItem->setToolTip(column, strTip);
        pItem->setData(COLUMN_SEVERITY, kMemberRole, static_cast<int>(finding.member));
        pItem->setData(COLUMN_SEVERITY, kRuleRole, QString::fromUtf8(finding.rule->id));
        items.append(pItem);
    }
    m_pList->addTopLevelItems(items);
    // The message column is left out, as the last section stretches over the room that remains.
    for (int column : { COLUMN_SEVERITY, COLUMN_SECTION, COLUMN_PARAMETER })
        m_pList->resizeColumnToContents(column);
}

void CCheckPane::OnFindingActivated(QTreeWidgetItem* pItem)
{
    CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument();
    if (!pItem || !pDoc)
        return;
    bool bOk = false;
    // An item without this role gives no number, and bOk tells that from a member whose value is
    // 0.
    const auto member = static_cast<MemberId>(pItem->data(COLUMN_SEVERITY, kMemberRole).toInt(&bOk));
    if (!bOk || !IsModelMember(member))
        return;
    pDoc->ShowMember(member);
}

void CCheckPane::OnAcceptFinding()
{
    CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument();
    QTreeWidgetItem* pItem = m_pList->currentItem();
    if (!pItem || !pDoc)
        return;
    bool bOk = false;
    const auto member = static_cast<MemberId>(pItem->data(COLUMN_SEVERITY, kMemberRole).toInt(&bOk));
    const QString strRule = pItem->data(COLUMN_SEVERITY, kRuleRole).toString();
    // A missing rule id reads as an empty string. Accepting needs both the rule and the member, so
    // a row lacking either is passed over.
    if (!bOk || !IsModelMember(member) || strRule.isEmpty())
        return;
    // The step's change of the history lists the findings again.
    pDoc->AcceptFinding({ strRule.toStdString(), member });
}
