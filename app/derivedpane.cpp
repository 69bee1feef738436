/*
 * Fills the dock's table with the figures worked out from the active document's model, one row for
 * each. The rows are built afresh on every refresh, so no figure is kept here between two of them
 * and nothing has to be brought up to date row by row. A change of the shown units calls Refresh
 * through the constructor's connection; a change of the model reaches it from the main frame.
 */
#include "derivedpane.h"

#include "flightfigures.h"
#include "mainframe.h"
#include "shownfigures.h"
#include "shownunits.h"
#include "skyloomdoc.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <cmath>
#include <map>

CDerivedPane::CDerivedPane(CMainFrame* pMainFrame)
    : QDockWidget(tr("Derived Figures"), pMainFrame)
    , m_pMainFrame(pMainFrame)
    , m_pList(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("derivedpane"));
    m_pList->setObjectName(QStringLiteral("figures"));
    m_pList->setAccessibleName(tr("Derived figures"));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    // The last heading stays blank until Refresh names it after the other model.
    m_pList->setHeaderLabels({ tr("Figure"), tr("Value"), tr("Stated"), QString() });
    m_pList->header()->setStretchLastSection(true);
    setWidget(m_pList);
    connect(&CShownUnits::Instance(), &CShownUnits::changed, this, &CDerivedPane::Refresh);
}

CDerivedPane::~CDerivedPane() = default;

void CDerivedPane::Refresh()
{
    // Cleared before the document is looked for, so a closed document's rows do not stay.
    m_pList->clear();
    CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument();
    const CAircraftModel* pOther = pDoc ? pDoc->GetOtherModel() : nullptr;
    m_pList->setColumnHidden(COLUMN_OTHER, !pOther);
    if (!pDoc)
        return;
    m_pList->headerItem()->setText(COLUMN_OTHER, pOther ? pDoc->GetOtherName() : QString());

    // Keyed by name, so a row finds its counterpart whatever the order of the two lists.
    std::map<std::string, DerivedFigure> others;
    if (pOther) {
        for (DerivedFigure& figure : DeriveFigures(*pOther))
            others.emplace(figure.name, std::move(figure));
    }
    const QIcon disagrees = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const UnitChoice units = CShownUnits::Instance().Get();
    const auto text = [units](const DerivedFigure& figure, double value) {
        return ShownFigureText(figure, value, units);
    };
    QList<QTreeWidgetItem*> items;
    for (const DerivedFigure& figure : DeriveFigures(*pDoc->m_pModel)) {
        auto* pItem = new QTreeWidgetItem;
        pItem->setText(COLUMN_FIGURE, FigureNameText(figure));
        pItem->setText(COLUMN_VALUE, text(figure, figure.value));
        // A stated value that is not finite leaves its cell empty.
        if (std::isfinite(figure.stated))
            pItem->setText(COLUMN_STATED, text(figure, figure.stated));
        QString strTip = FigureFormulaText(figure);
        if (figure.bDisagrees) {
            pItem->setIcon(COLUMN_FIGURE, disagrees);
            strTip += QLatin1Char('\n') + tr("Disagrees with what the model states or with the physics.");
        }
        // A figure that only the other model has gets no row.
        const auto other = others.find(figure.name);
        if (other != others.end()) {
            pItem->setText(COLUMN_OTHER, text(other->second, other->second.value));
            if (other->second.bDisagrees)
                pItem->setIcon(COLUMN_OTHER, disagrees);
        }
        for (int column = 0; column < m_pList->columnCount(); ++column)
            pItem->setToolTip(column, strTip);
        // The mark as data too, so it can be read without comparing icons.
        pItem->setData(COLUMN_FIGURE, Qt::UserRole, figure.bDisagrees);
        items.append(pItem);
    }
    m_pList->addTopLevelItems(items);
    for (int column : { COLUMN_FIGURE, COLUMN_VALUE, COLUMN_STATED })
        m_pList->resizeColumnToContents(column);
}
