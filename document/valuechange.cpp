/*
 * Applies an edit to the model and takes it back, as a step on an undo stack. The constructor only
 * records the old and new values; pushing the step calls redo, which makes the change. Both redo
 * and undo write every member first and then notify the document once.
 */
#include "valuechange.h"

#include "aircraftmodel.h"
#include "skyloomdoc.h"

#include <utility>

CValueChange::CValueChange(CSkyloomDoc* pDoc, MemberId member, StoredValue after, const QString& strLabel)
    : CValueChange(pDoc, { { member, std::move(after) } }, StepName(strLabel))
{
}

CValueChange::CValueChange(CSkyloomDoc* pDoc, std::vector<Change> changes, const QString& strName)
    : QUndoCommand(strName)
    , m_pDoc(pDoc)
{
    CAircraftModel& model = *pDoc->m_pModel;
    for (Change& change : changes) {
        // The old value is read here, so the step must be made while the model still holds it.
        m_members.push_back(
            { change.member, TakeStoredValue(model.GetMember(change.member)), std::move(change.after) });
        m_bEngineCount = m_bEngineCount || IsEngineCount(change.member);
    }
    if (m_bEngineCount)
        m_positionsBefore = TakeStoredValue(model.enginePositions);
}

void CValueChange::redo()
{
    CAircraftModel& model = *m_pDoc->m_pModel;
    std::vector<MemberId> members;
    for (const Member& member : m_members) {
        RestoreStoredValue(model.GetMember(member.member), member.after);
        members.push_back(member.member);
    }
    // Positions taken with the count already have its shape and stay as they are.
    if (m_bEngineCount)
        model.ShapeEnginePositions();
    m_pDoc->OnValuesChanged(members);
}

void CValueChange::undo()
{
    CAircraftModel& model = *m_pDoc->m_pModel;
    std::vector<MemberId> members;
    for (const Member& member : m_members) {
        RestoreStoredValue(model.GetMember(member.member), member.before);
        members.push_back(member.member);
    }
    // Shaping for the old count could not bring back dropped rows, so the saved positions are
    // restored whole.
    if (m_bEngineCount)
        RestoreStoredValue(model.enginePositions, m_positionsBefore);
    m_pDoc->OnValuesChanged(members);
}

QString CValueChange::StepName(const QString& strLabel)
{
    QString strName = strLabel.trimmed();
    // "wingSpan [ft]" and "Fixed Gears ?" name their member without the tail.
    if (strName.endsWith(QLatin1Char(']'))) {
        // The cut leaves "wingSpan ", which the last trim tidies. A label that is nothing but
        // "[ft]" has its bracket at 0 and stays whole.
        const qsizetype nOpen = strName.lastIndexOf(QLatin1Char('['));
        if (nOpen > 0)
            strName.truncate(nOpen);
    }
    if (strName.endsWith(QLatin1Char('?')))
        strName.chop(1);
    return strName.trimmed();
}
