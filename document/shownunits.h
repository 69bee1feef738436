#pragma once

#include "ddx.h"
#include "memberunits.h"
#include "modelmembers.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class CParamValue;

// The units every window shows values in: View > Units. One choice for the
// whole editor, kept in the profile; the views redraw when it changes. The
// model itself never changes with it.
class CShownUnits : public QObject
{
    Q_OBJECT

public:
    static CShownUnits& Instance();

    UnitChoice Get() const { return m_choice; }
    // Keeps the choice in the profile, and tells the views if it changed.
    void Set(UnitChoice choice);
    // Reads the choice from the profile, as at the first use.
    void Load();

signals:
    void changed();

private:
    CShownUnits();
    UnitChoice m_choice;
};

// A member's float box or cell in the shown units: its text in the shown
// unit, and a typed number, in that unit or with one of its own after it,
// converted once to the stored unit. A unit of another dimension is refused
// with a message naming both.
std::shared_ptr<const CFloatFormat> MemberFloatFormat(MemberId member, UnitChoice choice);

// The row's label with the shown unit in its brackets.
QString ShownMemberLabel(MemberId member, UnitChoice choice);

// The list's text for a member's value, its numbers in the shown unit.
std::string ShownValueText(const CParamValue& value, MemberId member, UnitChoice choice);
