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

// Name of section 1 to 12; any other number gives "".
const char* GetSectionName(int section);

// The sections the tree shows, in tree order.
std::vector<int> GetShownSections(bool advanceMode);

// The rows the list shows for a section of this model in this mode. Reads
// the engine type now, so call it again after the model changes.
std::vector<SectionRow> BuildSectionRows(int section, CAircraftModel& model, bool advanceMode);

// The shown section that lists this member for this model in this mode;
// SECTION_NONE when none does.
int FindMemberSection(CAircraftModel& model, const CParamValue* pValue, bool advanceMode);

// The list's text for a value: "%f" floats, "%d" integers, "true"/"false",
// the choice name, tables as brace groups.
std::string FormatValueText(const CParamValue& value);

// A table as brace groups, {a,b,c} for one row and {{a,b,c},{d,e,f}} for
// more, each cell in the text cellText gives it.
std::string FormatTableText(const CTableParam& table, const std::function<std::string(float)>& cellText);
