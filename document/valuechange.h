#pragma once

#include "modelmembers.h"
#include "storedvalue.h"

#include <QString>
#include <QUndoCommand>

#include <vector>

class CSkyloomDoc;

// One accepted edit, of one member or of several taken together, as a step
// of the document's history. A new engine count also reshapes the engine
// positions, and undoing it gives them back as they were, dropped rows
// included.
class CValueChange : public QUndoCommand
{
public:
    struct Change
    {
        MemberId member;
        StoredValue after;
    };

    // Named after the row's label without its unit: "Fuel Flow", "wingSpan".
    CValueChange(CSkyloomDoc* pDoc, MemberId member, StoredValue after, const QString& strLabel);
    // Several members in one step, named strName as it stands.
    CValueChange(CSkyloomDoc* pDoc, std::vector<Change> changes, const QString& strName);

    void redo() override;
    void undo() override;

    static QString StepName(const QString& strLabel);

private:
    struct Member
    {
        MemberId member;
        StoredValue before;
        StoredValue after;
    };

    CSkyloomDoc* m_pDoc;
    std::vector<Member> m_members;
    bool m_bEngineCount = false;
    StoredValue m_positionsBefore;
};
