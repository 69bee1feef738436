#pragma once

#include "aircraftmodel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How a model is presented: its twelve data sections, the rows each section
// lists and the text a value shows. Stateless; touches no window.

enum ModelSection : std::int32_t {
    SECTION_NONE = 0,
    SECTION_FLIGHT_CONDITIONS = 1,
    SECTION_GEOMETRIC,
    SECTION_PERFORMANCE,
    SECTION_ENGINE,
    SECTION_CONTROL_SURFACES,
    SECTION_GEARS,
    SECTION_LIFT,
    SECTION_DRAG,
    SECTION_SIDE_FORCE,
    SECTION_ROLL_MOMENT,
    SECTION_PITCH_MOMENT,
    SECTION_YAW_MOMENT,
};

// One row of the parameter list: its label, the model member it shows and
// that member's explanation (memberexplanations.h).
struct SectionRow
{
    const char* label;
    CParamValue* value;
    MemberId member;
    const char* explanation;
};

// Name of section 1 to 12; any other value gives "".
const char* GetSectionName(ModelSection section);

// The sections the tree shows, in tree order.
std::vector<ModelSection> GetShownSections(bool advanceMode);

// Whether the user may change the section's values in this mode: the
// flight conditions only in advance mode. SECTION_NONE has no values.
bool IsSectionEditable(ModelSection section, bool advanceMode);

// The rows the list shows for a section of this model in this mode. Reads
// the engine type now, so call it again after the model changes.
std::vector<SectionRow> BuildSectionRows(ModelSection section, CAircraftModel& model, bool advanceMode);

// Every member a section can list, in row order, whatever the engine type
// and the mode.
std::vector<MemberId> GetSectionMembers(ModelSection section);

// The row that lists a member, whatever the engine type and the mode: its
// section and its label. SECTION_NONE and "" for an id that names no member.
struct MemberRow
{
    ModelSection section;
    const char* label;
};
MemberRow GetMemberRow(MemberId member);

// The shown section that lists this member for this model's engine type in
// this mode; SECTION_NONE when none does.
ModelSection FindMemberSection(MemberId member, const CAircraftModel& model, bool advanceMode);

// The list's text for a value: floats by ShownFloatText, "%d" integers,
// "true"/"false", the choice name, tables as brace groups.
std::string FormatValueText(const CParamValue& value);

// A table as brace groups, {a,b,c} for one row and {{a,b,c},{d,e,f}} for
// more, each cell in the text cellText gives it.
std::string FormatTableText(const CTableParam& table, const std::function<std::string(float)>& cellText);
