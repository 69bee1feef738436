#pragma once

#include "storedvalue.h"

#include <QString>
#include <QUndoCommand>

class CParamValue;
class CSkyloomDoc;

// One accepted edit of one member, as a step of the document's history.
// A new engine count also reshapes the engine positions, and undoing it
// gives them back as they were, dropped rows included.
class CValueChange : public QUndoCommand
{
public:
    // Named after the row's label without its unit: "Fuel Flow", "wingSpan".
    CValueChange(CSkyloomDoc* pDoc, CParamValue* pValue, StoredValue after, const QString& strLabel);

    void redo() override;
    void undo() override;

    static QString StepName(const QString& strLabel);

private:
    CSkyloomDoc* m_pDoc;
    CParamValue* m_pValue;
    StoredValue m_before;
    StoredValue m_after;
    bool m_bEngineCount;
    StoredValue m_positionsBefore;
};
