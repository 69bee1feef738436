#include "valuechange.h"

#include "aircraftmodel.h"
#include "skyloomdoc.h"

#include <utility>

CValueChange::CValueChange(CSkyloomDoc* pDoc, CParamValue* pValue, StoredValue after, const QString& strLabel)
    : QUndoCommand(StepName(strLabel))
    , m_pDoc(pDoc)
    , m_pValue(pValue)
    , m_before(TakeStoredValue(*pValue))
    , m_after(std::move(after))
    , m_bEngineCount(pDoc->m_pModel->IsEngineCount(pValue))
{
    if (m_bEngineCount)
        m_positionsBefore = TakeStoredValue(pDoc->m_pModel->enginePositions);
}

void CValueChange::redo()
{
    RestoreStoredValue(*m_pValue, m_after);
    if (m_bEngineCount)
        m_pDoc->m_pModel->ShapeEnginePositions();
    m_pDoc->OnValueChanged(m_pValue);
}

void CValueChange::undo()
{
    RestoreStoredValue(*m_pValue, m_before);
    if (m_bEngineCount)
        RestoreStoredValue(m_pDoc->m_pModel->enginePositions, m_positionsBefore);
    m_pDoc->OnValueChanged(m_pValue);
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
