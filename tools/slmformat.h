#pragma once

#include "aircraftmodel.h"
#include "memberunits.h"
#include "sectioncatalogue.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text forms of a model for slmtool: the dump for reading and diffing, the
// JSON for scripts, and the member-by-member comparison of two models.
namespace slm {

// Floats are kept as floats so that a number read from JSON is rounded to
// single precision once, straight from its text.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
    std::uint64_t, float>;

// A failure worded for the user of the tool.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Rethrows the failure being handled as an Error that starts with name,
// whatever it was: running out of memory or a fault no message was written
// for. Only for use in a catch block.
[[noreturn]] void RethrowNaming(const std::string& name);

// One member in the order the dump lists it.
struct DumpEntry
{
    ModelSection section;
    const char* label;
    MemberId member;
    bool shown; // false: this engine type hides it
};

// Every member once: per section, the rows of the advance-mode list for this
// model, then the members its engine type hides.
std::vector<DumpEntry> DumpOrder(CAircraftModel& model);

// The shortest text that reads back to the same float; nan, inf, -inf.
std::string ExactFloatText(float value);

// A value as the list shows it, but with exact numbers, the odd boolean byte
// and the enumeration's value. With nanBits a NaN also shows its bits.
std::string ExactValueText(const CParamValue& value, bool nanBits = false);

// With stopAt, only the members before it in file order: those a file that
// ends while reading stopAt holds. With explain, each member line follows a
// "# " line with the member's explanation, indented as the member.
std::string DumpText(CAircraftModel& model, std::string_view stopAt = {}, bool explain = false);
// As DumpText, each label and number in the units of that choice.
std::string DumpUnitsText(CAircraftModel& model, UnitChoice units, bool explain = false);

// One line per member whose stored value differs, in the dump order of a.
std::vector<std::string> DiffLines(CAircraftModel& a, CAircraftModel& b);
// The same differences by member name, each as [a, b]; a table cell by
// "name[row][column]", null where only the other model has the cell.
Json DiffJson(CAircraftModel& a, CAircraftModel& b);

// Members by name in file order; non-finite floats as "nan", "inf", "-inf".
Json ToJson(const CAircraftModel& model);
// One member a line, tables on one line each.
std::string JsonText(const Json& object);

// A model's JSON as read: the members' values, where an array longer than
// any table keeps only what a table could hold, and how long it was.
struct JsonMembers
{
    Json object;
    // By member and row; -1 for the table itself.
    std::map<std::pair<MemberId, int>, std::size_t> lengths;

    std::size_t Length(const Json& array, MemberId member, int row) const;
};

// Read as a stream, so that memory follows the members, not the text.
// Throws Error for bad syntax, an unknown or repeated key, an object inside
// a value, nesting deeper than a table, or a number out of range.
JsonMembers ParseJson(std::string_view text);
// A single value as build reads one member's: a number, a boolean, a string,
// or arrays two deep at most.
Json ParseJsonValue(std::string_view text);

// Sets the members the object names on a new model; throws Error naming the
// key for an unknown key, a wrong type, a value that is no choice or a
// table of the wrong shape.
void FromJson(const JsonMembers& members, CAircraftModel& model);
void FromJson(const Json& object, CAircraftModel& model);

// Sets one member from its JSON value with build's checks; messages start
// with where.
void SetMemberFromJson(
    CAircraftModel& model, CParamValue& member, const std::string& where, const Json& value);
float FloatFromJson(const Json& value, const std::string& where);
// What a message about the shape of the engine positions adds; empty for any other member.
std::string EngineCountNote(const CAircraftModel& model, const CParamValue& member);

// One member's value as ToJson gives it.
Json MemberJson(const CParamValue& value);
// On one line without spaces; floats as JsonText writes them.
std::string CompactJsonText(const Json& value);

// The text where it is valid UTF-8; every other byte as \xNN, so that a file
// name of any bytes can stand in a message and in JSON.
std::string Utf8Text(std::string_view text);

// A text in JSON quotes, cut to a short prefix and an ellipsis when long.
std::string QuotedText(const std::string& text);

} // namespace slm
