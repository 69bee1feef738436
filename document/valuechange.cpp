#include "valuechange.h"

#include "aircraftmodel.h"
#include "skyloomdoc.h"

#include <utility>

CValueChange::CValueChange(CSkyloomDoc* pDoc, CParamValue* pValue, StoredValue after, const QString& strLabel)
    : CValueChange(pDoc, { { pValue, std::move(after) } }, StepName(strLabel))
{
}

CValueChange::CValueChange(CSkyloomDoc* pDoc, std::vector<Change> changes, const QString& strName)
    : QUndoCommand(strName)
    , m_pDoc(pDoc)
{
    CAircraftModel& model = *pDoc->m_pModel;
    for (Change& change : changes) {
        m_members.push_back({ change.pValue, TakeStoredValue(*change.pValue), std::move(change.after) });
        m_bEngineCount = m_bEngineCount || model.IsEngineCount(change.pValue);
    }
    if (m_bEngineCount)
        m_positionsBefore = TakeStoredValue(model.enginePositions);
}

void CValueChange::redo()
{
    std::vector<CParamValue*> values;
    for (const Member& member : m_members) {
        RestoreStoredValue(*member.pValue, member.after);
        values.push_back(member.pValue);
    }
    // Positions taken with the count already have its shape and stay as they are.
    if (m_bEngineCount)
        m_pDoc->m_pModel->ShapeEnginePositions();
    m_pDoc->OnValuesChanged(values);
}

void CValueChange::undo()
{
    std::vector<CParamValue*> values;
    for (const Member& member : m_members) {
        RestoreStoredValue(*member.pValue, member.before);
        values.push_back(member.pValue);
    }
    if (m_bEngineCount)
        RestoreStoredValue(m_pDoc->m_pModel->enginePositions, m_positionsBefore);
    m_pDoc->OnValuesChanged(values);
}

QString CValueChange::StepName(const QString& strLabel)
{
    QString strName = strLabel.trimmed();
    // "wingSpan [ft]" and "Fixed Gears ?" name their member without the tail.
    if (strName.endsWith(QLatin1Char(']'))) {
        const qsizetype nOpen = strName.lastIndexOf(QLatin1Char('['));
        if (nOpen > 0)
            strName.truncate(nOpen);
    }
    if (strName.endsWith(QLatin1Char('?')))
        strName.chop(1);
    return strName.trimmed();
}
