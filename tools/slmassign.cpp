/*
 * Turns texts such as "cd0[1][2]=0.5" into targets and values, writes them into an aircraft model
 * and prints members back in the same form. Parsing settles the syntax, the member name and a unit
 * typed after a number; whether the indices lie inside the table is checked against the model only
 * when a target is applied or printed. ApplyAssignments first refuses overlapping targets, then
 * sets engine counts, then the rest, so the model has its final shape before other members are
 * written. Failures found here are thrown as Error, quoting the text concerned.
 */
#include "slmassign.h"

#include "memberunits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace slm {

namespace {

[[noreturn]] void refuse(std::string_view text, const std::string& why)
{
    throw Error(QuotedText(std::string(text)) + ": " + why);
}

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(
        result.begin(), result.end(), result.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return result;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // Blank text must leave here, since substr with npos as its start would throw
    // std::out_of_range. Past this point a last non-blank character is sure to exist.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name the user most likely meant: the same letters in another case.
std::string nearName(std::string_view name)
{
    const std::string wanted = lowered(name);
    // The first match in file order wins; an empty result means that no name differs by case
    // alone, and the caller then gives no hint.
    for (MemberId member : MemberIdsInFileOrder()) {
        if (lowered(MemberName(member)) == wanted)
            return MemberName(member);
    }
    return {};
}

// One "[digits]" at text[pos]; an index too large for an int reads as the
// largest, which no table reaches.
bool readIndex(std::string_view text, std::size_t& pos, int& index)
{
    // pos moves past the closing bracket only on success. With "cd0[12]" and pos 3, index becomes
    // 12 and pos 7; "[]" and an unclosed "[1" are refused.
    if (pos >= text.size() || text[pos] != '[')
        return false;
    const std::size_t close = text.find(']', pos);
    if (close == std::string_view::npos || close == pos + 1)
        return false;
    const std::string_view digits = text.substr(pos + 1, close - pos - 1);
    // from_chars would accept a minus sign, and an index of -1 would then pass for the mark of a
    // whole member or row. Checking the digits first keeps negative indices out.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // On overflow from_chars leaves index unchanged, so it is set by hand below; otherwise it
    // would keep its -1 and the target would silently widen.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error == std::errc::result_out_of_range)
        index = std::numeric_limits<int>::max();
    pos = close + 1;
    return true;
}

std::string counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// The member a target names, having checked that its indices lie inside it.
CParamValue& locate(CAircraftModel& model, const Target& target, std::string_view text)
{
    if (!IsModelMember(target.member))
        refuse(text, "unknown member, the model has no member of this name");
    CParamValue& member = model.GetMember(target.member);
    // A whole member needs no table, so this return comes before the test of the kind.
    if (target.row < 0)
        return member;
    const std::string name = MemberName(target.member);
    if (member.GetKind() != PARAM_TABLE)
        refuse(text, name + " is no table, so it has no rows or cells");
    // The cast is valid only because the kind was tested just above; apply relies on the same test
    // when it casts again.
    const auto& table = static_cast<const CTableParam&>(member);
    // Dimension 1 counts the rows and dimension 0 the columns, the reverse of the order in which a
    // target is written.
    const int rows = table.GetDimension(1);
    const int columns = table.GetDimension(0);
    if (target.row >= rows)
        refuse(text,
            "no such row; " + name + " has " + counted(rows, "row", "rows") + ", 0 to "
                + std::to_string(rows - 1) + EngineCountNote(model, member));
    // A target for a whole row has column -1, which passes this test.
    if (target.column >= columns)
        refuse(text,
            "no such column; " + name + " has " + counted(columns, "column", "columns") + ", 0 to "
                + std::to_string(columns - 1));
    return member;
}

std::string targetText(const Target& target)
{
    std::string text = MemberName(target.member);
    if (target.row >= 0)
        text += '[' + std::to_string(target.row) + ']';
    if (target.column >= 0)
        text += '[' + std::to_string(target.column) + ']';
    return text;
}

// The first earlier assignment whose target shares a value with each new
// one: a whole member overlaps anything in it, a whole row anything in that
// row, a cell the same cell. Each target is looked up in a few ordered maps,
// so many targets cost n log n, not n squared.
class OverlapFinder
{
public:
    // As the largest std::size_t it loses to every real index in std::min, so a lookup that finds
    // nothing never hides one that does.
    static constexpr std::size_t kNone = std::size_t(-1);

    // The index of the first earlier overlapping target, or kNone; then
    // records this one as index.
    std::size_t Add(const Target& target, std::size_t index)
    {
        const auto member = int(target.member);
        std::size_t found = kNone;
        // Each branch asks only the maps that could hold an overlap. After cd0[1][2] at index 0,
        // the target cd0[1] finds 0 in m_anyInRow, while cd0[2] finds nothing.
        if (target.row < 0) {
            found = first(m_anyInMember, { member, -1, -1 });
        } else if (target.column < 0) {
            found = std::min(
                first(m_wholeMember, { member, -1, -1 }), first(m_anyInRow, { member, target.row, -1 }));
        } else {
            found = std::min(
                { first(m_wholeMember, { member, -1, -1 }), first(m_wholeRow, { member, target.row, -1 }),
                    first(m_cell, { member, target.row, target.column }) });
        }
        // Recording comes after the lookup, or a target would overlap itself. Every target is
        // entered here, whatever its extent, so that a later whole member finds it.
        m_anyInMember.emplace(Key { member, -1, -1 }, index);
        if (target.row < 0)
            m_wholeMember.emplace(Key { member, -1, -1 }, index);
        else {
            // Both whole rows and single cells are entered, so a later whole row meets either;
            // m_wholeRow and m_cell keep them apart because two different cells of one row do not
            // overlap.
            m_anyInRow.emplace(Key { member, target.row, -1 }, index);
            if (target.column < 0)
                m_wholeRow.emplace(Key { member, target.row, -1 }, index);
            else
                m_cell.emplace(Key { member, target.row, target.column }, index);
        }
        return found;
    }

private:
    using Key = std::tuple<int, int, int>;
    // emplace keeps the first index recorded for a key.
    using Firsts = std::map<Key, std::size_t>;

    static std::size_t first(const Firsts& firsts, const Key& key)
    {
        const auto found = firsts.find(key);
        return found == firsts.end() ? kNone : found->second;
    }

    Firsts m_wholeMember;
    Firsts m_anyInMember;
    Firsts m_wholeRow;
    Firsts m_anyInRow;
    Firsts m_cell;
};

void apply(const Assignment& assignment, CAircraftModel& model)
{
    const Target& target = assignment.target;
    // locate stays outside the try block because its errors already quote the assignment; caught
    // below, they would be quoted twice.
    CParamValue& member = locate(model, target, assignment.text);
    const std::string where = targetText(target);
    try {
        if (target.row < 0) {
            SetMemberFromJson(model, member, where, assignment.value);
            return;
        }
        auto& table = static_cast<CTableParam&>(member);
        if (target.column >= 0) {
            // SetCell takes the column first, so cd0[1][2] is set with column 2 and row 1.
            table.SetCell(target.column, target.row, FloatFromJson(assignment.value, where));
            return;
        }
        const Json& cells = assignment.value;
        const int columns = table.GetDimension(0);
        // The length must match exactly: a row is neither padded nor cut. A bare number is refused
        // even when the table has a single column.
        if (!cells.is_array() || cells.size() != std::size_t(columns))
            throw Error(where + ": expected a row of " + std::to_string(columns) + " numbers, got "
                + (cells.is_array() ? counted(int(cells.size()), "value", "values")
                                    : std::string(cells.type_name())));
        // Every cell is checked before the row changes.
        std::vector<float> row;
        row.reserve(std::size_t(columns));
        for (int column = 0; column < columns; ++column)
            row.push_back(
                FloatFromJson(cells[std::size_t(column)], where + '[' + std::to_string(column) + ']'));
        for (int column = 0; column < columns; ++column)
            table.SetCell(column, target.row, row[std::size_t(column)]);
    } catch (const Error& e) {
        // The conversion errors name only the place inside the member, so the assignment as given
        // is put in front of them.
        refuse(assignment.text, e.what());
    }
}

// A message quotes text, the target itself or the assignment it is part of.
Target parseTarget(std::string_view written, std::string_view text)
{
    const std::string_view name = trimmed(written);
    // Without a bracket find gives npos and the whole text is the name. Only the outer blanks were
    // trimmed, so a space before the bracket stays in the name that is looked up.
    const std::string_view memberName = name.substr(0, name.find('['));
    const std::optional<MemberId> member = FindMember(memberName);
    if (!member) {
        const std::string near = nearName(memberName);
        refuse(text,
            memberName.empty() ? std::string("expected a member name")
                               : "unknown member, the model has no member of this name"
                    + (near.empty() ? std::string() : "; did you mean " + near + "?"));
    }
    Target target;
    target.member = *member;
    std::size_t pos = memberName.size();
    if (pos < name.size()) {
        // The second index is read only if text remains, and anything left after it is refused. In
        // "cd0[1][2]" pos goes from 3 to 6 to 9, the end; a third index would leave pos short of
        // it.
        if (!readIndex(name, pos, target.row) || (pos < name.size() && !readIndex(name, pos, target.column))
            || pos < name.size()) {
            const std::string shown(memberName);
            refuse(text,
                "expected " + shown + ", " + shown + "[row] or " + shown
                    + "[row][column], the indices counted from 0");
        }
    }
    return target;
}

} // namespace

namespace {

// An empty result hands the value on to the JSON parser; an error is thrown only once a known unit
// has been recognised and the value cannot be read for this member.
std::optional<float> unitValue(std::string_view text, const Target& target, std::string_view value)
{
    // Arrays, objects and strings are left to the JSON parser, even if a unit symbol appears
    // inside them.
    if (value.find_first_of("[]{}\"") != value.npos)
        return std::nullopt;
    // The unit is what follows the number, so that one whose symbol ends in
    // a digit ("m2", "ft^2") is read as a unit too.
    const NumberAndUnit parts = SplitNumberAndUnit(value);
    if (parts.number.empty() || parts.unit.empty())
        return std::nullopt;
    // An unknown unit is not refused here; the text goes on to ParseJsonValue, which judges it as
    // a whole.
    const std::optional<Unit> typed = FindUnit(parts.unit);
    if (!typed)
        return std::nullopt;
    const Unit stored = GetStoredUnit(target.member);
    float converted = 0.0f;
    // Both sides are the stored unit, so the result needs no further scaling before it goes into
    // the member.
    switch (UnitConversion(stored, stored).Read(value, converted)) {
    case UnitTextRefusal::None:
        return converted;
    case UnitTextRefusal::WrongDimension:
        refuse(text,
            targetText(target) + ": " + GetUnitDef(*typed).symbol + " is no unit of this member"
                + (stored == Unit::None ? std::string(", which is a number without a unit")
                                        : std::string(", stored in ") + GetUnitDef(stored).symbol));
    default:
        refuse(text,
            targetText(target) + ": not a finite number of single precision in " + GetUnitDef(*typed).symbol);
    }
}

} // namespace

Target ParseTarget(std::string_view text)
{
    return parseTarget(text, text);
}

Assignment ParseAssignment(std::string_view text)
{
    // Only the first equals sign divides the text; later ones, as inside a JSON string, belong to
    // the value.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        refuse(text, "expected member=value");
    // The target is parsed before the value, because unitValue needs the member to know its stored
    // unit, and a wrong name is thus reported first.
    const Target target = parseTarget(text.substr(0, equals), text);
    Json value;
    // A number with a unit after it ("10 m", "30deg") is converted once to
    // the member's stored unit; the exact single goes on as a JSON number.
    if (const std::optional<float> converted = unitValue(text, target, text.substr(equals + 1)))
        return { std::string(text), target, Json(double(*converted)) };
    try {
        value = ParseJsonValue(text.substr(equals + 1));
    } catch (const Error& e) {
        refuse(text, targetText(target) + ": " + e.what());
    }
    return { std::string(text), target, std::move(value) };
}

void ApplyAssignments(const std::vector<Assignment>& assignments, CAircraftModel& model)
{
    // All targets are compared before the first write, so a repeated one is refused with the model
    // still unchanged.
    OverlapFinder overlaps;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        // Add records i only after looking, so j, when found, is always less than i and names the
        // earlier assignment.
        const std::size_t j = overlaps.Add(assignments[i].target, i);
        if (j != OverlapFinder::kNone)
            refuse(assignments[i].text,
                targetText(assignments[i].target) + " is assigned before, by "
                    + QuotedText(assignments[j].text));
    }
    // The reshaping must follow the new count at once, since locate checks indices against the
    // table as it stands in the second pass.
    for (const Assignment& assignment : assignments) {
        if (IsEngineCount(assignment.target.member)) {
            apply(assignment, model);
            model.ShapeEnginePositions();
        }
    }
    // The rest is applied in the order given, so the first refusal leaves the earlier ones already
    // written.
    for (const Assignment& assignment : assignments) {
        if (!IsEngineCount(assignment.target.member))
            apply(assignment, model);
    }
}

std::string TargetValueText(CAircraftModel& model, const Target& target)
{
    // No text from the user is at hand, so errors quote the rebuilt target. This check also keeps
    // the JSON indexing below in range.
    const CParamValue& member = locate(model, target, targetText(target));
    const Json value = MemberJson(member);
    // A missing index passes the outer value through: for cd0 both references mean the whole
    // member, for cd0[1] the second row, and for cd0[1][2] the third value of that row.
    const Json& row = target.row >= 0 ? value[std::size_t(target.row)] : value;
    const Json& shown = target.column >= 0 ? row[std::size_t(target.column)] : row;
    return targetText(target) + '=' + CompactJsonText(shown);
}

std::vector<std::string> MemberNames()
{
    std::vector<std::string> names;
    for (MemberId member : MemberIdsInFileOrder())
        names.emplace_back(MemberName(member));
    return names;
}

} // namespace slm
