#pragma once

#include "aircraftmodel.h"
#include "slmformat.h"

#include <string>
#include <string_view>
#include <vector>

// Members read and changed one at a time by name, for slmtool get and set.
// A target is a whole member (cd0), one row of a table (cd0[1]) or one cell
// (cd0[1][2]); the row comes first, as in the JSON form of a table, where a
// table is an array of rows.
namespace slm {

struct Target
{
    MemberId member {};
    int row = -1; // -1: the whole member
    int column = -1; // -1: the whole row
};

struct Assignment
{
    std::string text; // as given, for messages
    Target target;
    Json value;
};

// Throws Error quoting the text for bad syntax or a name the model lacks.
Target ParseTarget(std::string_view text);
// "target=value", the value in JSON as build reads a member's.
Assignment ParseAssignment(std::string_view text);

// Applies every assignment, the engine count first so that the positions
// have their new shape whatever the order. Throws Error quoting the first
// one refused (a repeated target, an index outside the table, a bad value);
// the model may then be partly changed, and must not be written.
void ApplyAssignments(const std::vector<Assignment>& assignments, CAircraftModel& model);

// "target=value" in the form ParseAssignment reads back to the same value:
// on one line without spaces, so that one target is one shell word.
std::string TargetValueText(CAircraftModel& model, const Target& target);

// The model's member names in file order.
std::vector<std::string> MemberNames();

} // namespace slm
