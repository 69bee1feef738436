#include "slmformat.h"

#include "memberexplanations.h"
#include "modelcompare.h"
#include "numbertext.h"
#include "sectioncatalogue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace slm {

namespace {

constexpr int kMembers = CAircraftModel::kMemberCount;

std::string nanText(float value, bool withBits)
{
    if (!withBits)
        return "nan";
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "nan(0x%08x)", unsigned(std::bit_cast<std::uint32_t>(value)));
    return buffer;
}

std::string floatText(float value, bool nanBits)
{
    return std::isnan(value) ? nanText(value, nanBits) : ExactFloatText(value);
}

// ---- JSON out ----

Json floatJson(float value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    return value;
}

Json valueJson(const CParamValue& value)
{
    switch (value.GetKind()) {
    case PARAM_FLOAT:
        return floatJson(static_cast<const CFloatParam&>(value).GetValue());
    case PARAM_BOOL:
        return static_cast<const CBoolParam&>(value).GetValue() != 0;
    case PARAM_INT:
    case PARAM_ENUM:
        return std::int64_t(static_cast<const CIntParam&>(value).GetValue());
    case PARAM_TABLE: {
        const auto& table = static_cast<const CTableParam&>(value);
        Json rows = Json::array();
        for (int row = 0; row < table.GetDimension(1); ++row) {
            Json cells = Json::array();
            for (int column = 0; column < table.GetDimension(0); ++column)
                cells.push_back(floatJson(table.GetCell(column, row)));
            rows.push_back(std::move(cells));
        }
        return rows;
    }
    }
    return nullptr;
}

std::string inlineJson(const Json& value, const char* separator = ", ")
{
    if (value.is_number_float()) {
        std::string text = ExactFloatText(value.get<float>());
        // Keep it a JSON fraction, so that -0 keeps its sign and every float
        // reads back as one.
        if (text.find_first_of(".e") == std::string::npos)
            text += ".0";
        return text;
    }
    if (value.is_array()) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0)
                text += separator;
            text += inlineJson(value[i], separator);
        }
        return text + ']';
    }
    if (value.is_object()) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first)
                text += separator;
            first = false;
            text += Json(key).dump() + ": " + inlineJson(item, separator);
        }
        return text + '}';
    }
    return value.dump();
}

// ---- JSON in ----

// Messages quote at most this many bytes of a key or a value, so a huge one
// still gives a short line.
constexpr std::size_t kQuotedLength = 40;

// Where text may be cut without splitting a UTF-8 character.
std::size_t cutBefore(std::string_view text, std::size_t length)
{
    if (length >= text.size())
        return text.size();
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

std::string keyText(const std::string& key)
{
    return QuotedText(key);
}

// nlohmann prefixes its messages with "[json.exception.name.id] " and quotes
// the text it read between single quotes; that text is cut short.
std::string plainMessage(const std::exception& e)
{
    std::string text = e.what();
    const auto end = text.find("] ");
    if (text.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
        text.erase(0, end + 2);
    const auto open = text.find('\'');
    const auto close = text.rfind('\'');
    if (open != std::string::npos && close > open + 1 + kQuotedLength) {
        const std::size_t keep = cutBefore(std::string_view(text).substr(open + 1), kQuotedLength);
        text.replace(open + 1 + keep, close - open - 1 - keep, "\u2026");
    }
    return text;
}

// Scalars by their text, anything else by its kind.
std::string described(const Json& value)
{
    if (value.is_string())
        return QuotedText(value.get_ref<const std::string&>());
    if (value.is_number())
        return inlineJson(value);
    return value.type_name();
}

// The parser reads a number with strtof, which gives 0 for a decimal too
// near zero for a single ("1e-50") and says nothing; the user is told, as
// for one beyond the range.
void refuseUnderflow(float number, const std::string& text)
{
    if (number != 0.0f)
        return;
    const std::string_view digits = std::string_view(text).substr(0, text.find_first_of("eE"));
    if (digits.find_first_of("123456789") == std::string_view::npos)
        return;
    throw Error(plainMessage(std::runtime_error("number underflow parsing '" + text
        + "'; a single-precision number other than 0 lies no nearer zero than 1e-45")));
}

std::string counted(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw Error(where + ": " + what);
}

// What a member takes, as the messages about a wrong value say it.
std::string expectation(ParamKind kind)
{
    switch (kind) {
    case PARAM_FLOAT:
        return "a number or \"nan\", \"inf\", \"-inf\"";
    case PARAM_BOOL:
        return "true or false";
    case PARAM_INT:
        return "a whole number";
    case PARAM_ENUM:
        return "the value of a choice";
    case PARAM_TABLE:
        return "an array of rows of numbers";
    }
    return "a value";
}

} // namespace

float FloatFromJson(const Json& value, const std::string& where)
{
    if (value.is_number_float())
        return value.get<float>();
    if (value.is_number_unsigned())
        return float(value.get<std::uint64_t>());
    // The parser reads a whole number with a sign as signed and one without
    // as unsigned, so a signed zero was written -0.
    if (value.is_number_integer())
        return value.get<std::int64_t>() == 0 ? -0.0f : float(value.get<std::int64_t>());
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "nan")
            return std::numeric_limits<float>::quiet_NaN();
        if (text == "inf")
            return std::numeric_limits<float>::infinity();
        if (text == "-inf")
            return -std::numeric_limits<float>::infinity();
    }
    fail(where, "expected a number or \"nan\", \"inf\", \"-inf\", got " + described(value));
}

namespace {

// Some whole number; false when the JSON holds one beyond 64 bits' range.
bool wholeFrom(const Json& value, std::int64_t& result)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return false;
        result = std::int64_t(number);
        return true;
    }
    result = value.get<std::int64_t>();
    return true;
}

int intFrom(const Json& value, const std::string& where)
{
    std::int64_t number = 0;
    if (!value.is_number_integer())
        fail(where, "expected a whole number, got " + described(value));
    if (!wholeFrom(value, number) || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        fail(where, value.dump() + " is out of the range of a 32-bit integer");
    return int(number);
}

void setEnum(CEnumParam& choice, const Json& value, const std::string& where)
{
    if (!value.is_number_integer())
        fail(where, "expected the value of a choice, got " + described(value));
    std::int64_t number = 0;
    const bool whole = wholeFrom(value, number);
    for (int i = 0; whole && i < choice.GetChoiceCount(); ++i) {
        if (choice.GetChoiceValue(i) == number) {
            choice.SetValue(int(number));
            return;
        }
    }
    std::string choices;
    for (int i = 0; i < choice.GetChoiceCount(); ++i) {
        choices += i > 0 ? ", " : "";
        choices += std::to_string(choice.GetChoiceValue(i)) + " (" + choice.GetChoiceName(i) + ")";
    }
    fail(where, value.dump() + " is not a choice; the choices are " + choices);
}

// The length of an array as read: the parse keeps no more of a long one
// than any table holds, and says how long it was.
using LengthOf = std::function<std::size_t(const Json& array, int row)>;

void setTable(CTableParam& table, const Json& value, const std::string& where, const std::string& shapeNote,
    const LengthOf& lengthOf)
{
    const int columns = table.GetDimension(0);
    const int rows = table.GetDimension(1);
    const std::string shape = counted(std::size_t(rows), "row", "rows") + " of " + std::to_string(columns)
        + " numbers" + shapeNote;
    if (!value.is_array())
        fail(where, "expected an array of " + shape + ", got " + described(value));
    if (lengthOf(value, -1) != std::size_t(rows))
        fail(where, "expected " + shape + ", got " + counted(lengthOf(value, -1), "row", "rows"));
    for (int row = 0; row < rows; ++row) {
        const Json& cells = value[std::size_t(row)];
        const std::string rowWhere = where + "[" + std::to_string(row) + "]";
        if (!cells.is_array())
            fail(rowWhere,
                "expected a row of " + std::to_string(columns) + " numbers, got " + described(cells));
        if (lengthOf(cells, row) != std::size_t(columns))
            fail(rowWhere,
                "expected " + std::to_string(columns) + " numbers, got "
                    + counted(lengthOf(cells, row), "value", "values"));
        for (int column = 0; column < columns; ++column)
            table.SetCell(column, row,
                FloatFromJson(cells[std::size_t(column)], rowWhere + "[" + std::to_string(column) + "]"));
    }
}

void setValue(CAircraftModel& model, CParamValue& member, const std::string& where, const Json& value,
    const LengthOf& lengthOf)
{
    switch (member.GetKind()) {
    case PARAM_FLOAT:
        static_cast<CFloatParam&>(member).SetValue(FloatFromJson(value, where));
        return;
    case PARAM_BOOL:
        if (!value.is_boolean())
            fail(where, "expected true or false, got " + described(value));
        static_cast<CBoolParam&>(member).SetValue(value.get<bool>() ? 1 : 0);
        return;
    case PARAM_INT:
        static_cast<CIntParam&>(member).SetValue(intFrom(value, where));
        return;
    case PARAM_ENUM:
        setEnum(static_cast<CEnumParam&>(member), value, where);
        return;
    case PARAM_TABLE: {
        setTable(static_cast<CTableParam&>(member), value, where, EngineCountNote(model, member), lengthOf);
        return;
    }
    }
}

void setMember(CAircraftModel& model, MemberId id, const std::string& where, const Json& value,
    const JsonMembers* members)
{
    setValue(model, model.GetMember(id), where, value,
        [&](const Json& array, int row) { return members->Length(array, id, row); });
}

} // namespace

void SetMemberFromJson(
    CAircraftModel& model, CParamValue& member, const std::string& where, const Json& value)
{
    setValue(model, member, where, value, [](const Json& array, int) { return array.size(); });
}

std::string EngineCountNote(const CAircraftModel& model, const CParamValue& member)
{
    if (&member != &model.enginePositions)
        return {};
    return ", one per engine (" + std::string(MemberName(MemberId::numberOfEngines)) + " is "
        + std::to_string(model.numberOfEngines.GetValue()) + ")";
}

namespace {

// The length of the well-formed UTF-8 character at text[at], or 0: no
// overlong form, no surrogate, nothing past U+10FFFF.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (text.size() - at < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

} // namespace

std::string Utf8Text(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length > 0) {
            result.append(text.substr(at, length));
            at += length;
            continue;
        }
        static constexpr char kDigits[] = "0123456789ABCDEF";
        const auto bad = static_cast<unsigned char>(text[at++]);
        result += "\\x";
        result += kDigits[bad >> 4];
        result += kDigits[bad & 0xF];
    }
    return result;
}

std::string QuotedText(const std::string& text)
{
    // A command-line argument may hold any bytes; those that are no UTF-8 show as U+FFFD.
    auto json = [](const std::string& part) {
        return Json(part).dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (text.size() <= kQuotedLength)
        return json(text);
    std::string result = json(text.substr(0, cutBefore(text, kQuotedLength)));
    result.insert(result.size() - 1, "\u2026");
    return result;
}

Json MemberJson(const CParamValue& value)
{
    return valueJson(value);
}

std::string CompactJsonText(const Json& value)
{
    return inlineJson(value, ",");
}

void RethrowNaming(const std::string& name)
{
    try {
        throw;
    } catch (const Error& e) {
        throw Error(name + ": " + e.what());
    } catch (const std::bad_alloc&) {
        throw Error(name + ": out of memory");
    } catch (const std::exception& e) {
        throw Error(name + ": unexpected failure: " + e.what());
    } catch (...) {
        throw Error(name + ": unexpected failure");
    }
}

std::vector<DumpEntry> DumpOrder(CAircraftModel& model)
{
    std::vector<DumpEntry> entries;
    for (ModelSection section : GetShownSections(true)) {
        std::vector<bool> listed(kMembers, false);
        for (const SectionRow& row : BuildSectionRows(section, model, true)) {
            entries.push_back({ section, row.label, row.member, true });
            listed[std::size_t(row.member)] = true;
        }
        // Then the rows this engine type hides, in the section's own order.
        for (MemberId member : GetSectionMembers(section)) {
            if (!listed[std::size_t(member)])
                entries.push_back({ section, GetMemberRow(member).label, member, false });
        }
    }
    return entries;
}

std::string ExactFloatText(float value)
{
    // Every NaN reads "nan" here; a dump that must tell them apart adds the bits.
    return std::isnan(value) ? "nan" : ShortestFloatText(value);
}

std::string ExactValueText(const CParamValue& value, bool nanBits)
{
    switch (value.GetKind()) {
    case PARAM_FLOAT:
        return floatText(static_cast<const CFloatParam&>(value).GetValue(), nanBits);
    case PARAM_BOOL: {
        const int byte = static_cast<const CBoolParam&>(value).GetValue();
        if (byte == 0 || byte == 1)
            return byte ? "true" : "false";
        return "true (byte " + std::to_string(byte) + ")";
    }
    case PARAM_INT:
        return std::to_string(static_cast<const CIntParam&>(value).GetValue());
    case PARAM_ENUM: {
        const auto& choice = static_cast<const CEnumParam&>(value);
        return std::string(choice.GetText()) + " (" + std::to_string(choice.GetValue()) + ")";
    }
    case PARAM_TABLE:
        return FormatTableText(static_cast<const CTableParam&>(value),
            [nanBits](float cell) { return floatText(cell, nanBits); });
    }
    return {};
}

namespace {

std::string dumpText(CAircraftModel& model, std::string_view stopAt, bool explain, UnitChoice units)
{
    const std::optional<MemberId> stopMember = FindMember(stopAt);
    std::vector<bool> missing(kMembers, false);
    bool stopped = false;
    for (MemberId member : MemberIdsInFileOrder()) {
        stopped = stopped || member == stopMember;
        missing[std::size_t(member)] = stopped;
    }
    std::string text;
    ModelSection section = SECTION_NONE;
    bool hiddenHeading = false;
    for (const DumpEntry& entry : DumpOrder(model)) {
        if (missing[std::size_t(entry.member)])
            continue;
        if (entry.section != section) {
            if (section != SECTION_NONE)
                text += '\n';
            section = entry.section;
            hiddenHeading = false;
            text += GetSectionName(section);
            text += '\n';
        }
        if (!entry.shown && !hiddenHeading) {
            text += "  not shown for this engine type:\n";
            hiddenHeading = true;
        }
        const char* indent = entry.shown ? "  " : "    ";
        if (explain)
            text.append(indent).append("# ").append(GetMemberExplanation(entry.member)).append("\n");
        text += indent;
        const UnitConversion conversion(GetStoredUnit(entry.member), GetShownUnit(entry.member, units));
        const CParamValue& value = model.GetMember(entry.member);
        if (conversion.IsIdentity()) {
            text += entry.label;
            text += " = ";
            text += ExactValueText(value);
        } else {
            text += GetShownLabel(entry.label, entry.member, units);
            text += " = ";
            text += value.GetKind() == PARAM_TABLE
                ? FormatTableText(static_cast<const CTableParam&>(value),
                    [&conversion](float cell) { return conversion.Text(cell); })
                : conversion.Text(static_cast<const CFloatParam&>(value).GetValue());
        }
        text += '\n';
    }
    return text;
}

} // namespace

std::string DumpText(CAircraftModel& model, std::string_view stopAt, bool explain)
{
    return dumpText(model, stopAt, explain, {});
}

std::string DumpUnitsText(CAircraftModel& model, UnitChoice units, bool explain)
{
    return dumpText(model, {}, explain, units);
}

std::vector<std::string> DiffLines(CAircraftModel& a, CAircraftModel& b)
{
    const CModelDifferences differences(a, b);
    std::vector<std::string> lines;
    for (const DumpEntry& entry : DumpOrder(a)) {
        if (!differences.Find(entry.member))
            continue;
        const CParamValue& valueA = a.GetMember(entry.member);
        const CParamValue& valueB = b.GetMember(entry.member);
        std::string textA = ExactValueText(valueA);
        std::string textB = ExactValueText(valueB);
        if (textA == textB) { // NaNs that differ only in their bits
            textA = ExactValueText(valueA, true);
            textB = ExactValueText(valueB, true);
        }
        std::string line = GetSectionName(entry.section);
        line.append(": ").append(entry.label).append(": ").append(textA).append(" -> ").append(textB);
        lines.push_back(std::move(line));
    }
    return lines;
}

Json DiffJson(CAircraftModel& a, CAircraftModel& b)
{
    const CModelDifferences differences(a, b);
    // Two NaNs that differ show their bits; a cell only one model has is null.
    auto pair = [](float valueA, float valueB) {
        const bool bothNan = std::isnan(valueA) && std::isnan(valueB);
        return Json::array({ bothNan ? Json(nanText(valueA, true)) : floatJson(valueA),
            bothNan ? Json(nanText(valueB, true)) : floatJson(valueB) });
    };
    auto cell = [&pair](const CTableParam& tableA, const CTableParam& tableB, CellDifference at) {
        const bool inA = tableA.Contains(at.column, at.row);
        const bool inB = tableB.Contains(at.column, at.row);
        if (inA && inB)
            return pair(tableA.GetCell(at.column, at.row), tableB.GetCell(at.column, at.row));
        return Json::array({ inA ? floatJson(tableA.GetCell(at.column, at.row)) : Json(nullptr),
            inB ? floatJson(tableB.GetCell(at.column, at.row)) : Json(nullptr) });
    };
    Json object = Json::object();
    for (const DumpEntry& entry : DumpOrder(a)) {
        const MemberDifference* pDifference = differences.Find(entry.member);
        if (!pDifference)
            continue;
        const char* name = MemberName(entry.member);
        const CParamValue& valueA = a.GetMember(entry.member);
        const CParamValue& valueB = b.GetMember(entry.member);
        if (valueA.GetKind() == PARAM_FLOAT) {
            object[name] = pair(static_cast<const CFloatParam&>(valueA).GetValue(),
                static_cast<const CFloatParam&>(valueB).GetValue());
        } else if (valueA.GetKind() == PARAM_TABLE) {
            for (const CellDifference& at : pDifference->cells) {
                const std::string key = std::string(name) + '[' + std::to_string(at.row) + "]["
                    + std::to_string(at.column) + ']';
                object[key] = cell(
                    static_cast<const CTableParam&>(valueA), static_cast<const CTableParam&>(valueB), at);
            }
        } else {
            Json values = Json::array({ valueJson(valueA), valueJson(valueB) });
            // Two true bytes that differ show as the bytes they are.
            if (values[0] == values[1] && valueA.GetKind() == PARAM_BOOL)
                values = Json::array({ static_cast<const CBoolParam&>(valueA).GetValue(),
                    static_cast<const CBoolParam&>(valueB).GetValue() });
            object[name] = std::move(values);
        }
    }
    return object;
}

Json ToJson(const CAircraftModel& model)
{
    Json object = Json::object();
    for (const auto& member : model.MembersInFileOrder())
        object[member.name] = valueJson(*member.value);
    return object;
}

std::string JsonText(const Json& object)
{
    if (!object.is_object())
        return inlineJson(object) + '\n';
    std::string text = "{\n";
    std::size_t i = 0;
    for (const auto& [key, value] : object.items()) {
        text += "  " + Json(key).dump() + ": " + inlineJson(value);
        text += ++i < object.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

namespace {

// The most values any array in a model's JSON can hold: a table's rows with
// the most engines, or its columns. A longer array is counted, not kept.
std::size_t longestArray()
{
    static const std::size_t longest = [] {
        CAircraftModel model;
        model.numberOfEngines.SetValue(
            model.numberOfEngines.GetChoiceValue(model.numberOfEngines.GetChoiceCount() - 1));
        model.ShapeEnginePositions();
        int most = 0;
        for (const auto& member : model.MembersInFileOrder()) {
            if (member.value->GetKind() != PARAM_TABLE)
                continue;
            const auto& table = static_cast<const CTableParam&>(*member.value);
            most = std::max({ most, table.GetDimension(0), table.GetDimension(1) });
        }
        return std::size_t(most);
    }();
    return longest;
}

// The events of nlohmann's SAX interface that carry one value, each handed
// to the reader's value(); a number too near zero for a single is refused
// where the reader says (judgeNumber), and a syntax error is thrown on.
template <class Reader> class ValueEvents
{
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return self().value(nullptr); }
    bool boolean(bool b) { return self().value(b); }
    bool number_integer(number_integer_t n) { return self().value(n); }
    bool number_unsigned(number_unsigned_t n) { return self().value(n); }
    bool number_float(number_float_t n, const string_t& text)
    {
        self().judgeNumber(n, text);
        return self().value(n);
    }
    bool string(string_t& text) { return self().value(std::move(text)); }
    bool binary(binary_t&) { return self().value(nullptr); }

    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        throw error;
    }

private:
    Reader& self() { return static_cast<Reader&>(*this); }
};

// Builds the members' values from nlohmann's SAX events as they come, judging
// each key as it is met. Memory follows the model, not the input: nothing is
// kept of what is no member value, nor of an array past what any table holds.
class MemberReader : public ValueEvents<MemberReader>
{
    friend class ValueEvents<MemberReader>;

public:
    // Not defaulted: a defaulted one would be noexcept, and making the
    // members may throw.
    MemberReader()
        : m_result(nullptr)
    {
    }

    Json m_result;
    std::map<std::pair<MemberId, int>, std::size_t> m_lengths;
    std::string m_key; // the member being read; empty before the first

    bool start_object(std::size_t)
    {
        if (m_open.empty()) {
            m_result = Json::object();
            m_open.push_back({ &m_result, 0 });
            return true;
        }
        if (m_key.empty())
            throw Error("expected an object of member values by name, got array");
        // An empty object is a wrong value like any other; one with a key is refused at the key.
        push(Json::value_t::object);
        return true;
    }

    bool key(string_t& name)
    {
        if (m_open.size() != 1) {
            if (m_key.empty())
                throw Error("expected an object of member values by name, got array");
            fail(keyText(m_key), "expected " + expectation(MemberKind(*m_member)) + ", got object");
        }
        m_key = name;
        m_member = FindMember(m_key);
        if (!m_member)
            fail(keyText(m_key), "unknown key, the model has no member of this name");
        if (!m_keys.insert(m_key).second)
            fail(keyText(m_key), "the key appears twice");
        return true;
    }

    bool start_array(std::size_t)
    {
        if (m_open.size() >= 3) {
            const std::string what = "nested too deeply; a value is a number, a boolean or a table of rows";
            if (m_key.empty())
                throw Error(what);
            fail(keyText(m_key), what);
        }
        if (m_open.empty()) {
            // Refused once read, as any value that is no object; nothing of it is kept.
            m_result = Json::array();
            m_open.push_back({ nullptr, 0 });
            return true;
        }
        push(Json::value_t::array);
        return true;
    }

    bool end_object() { return close(); }

    bool end_array() { return close(); }

private:
    void judgeNumber(number_float_t n, const string_t& text)
    {
        try {
            refuseUnderflow(float(n), text);
        } catch (const Error& e) {
            if (m_key.empty())
                throw;
            fail(keyText(m_key), e.what());
        }
    }

    struct Open
    {
        Json* container; // nullptr: counted only
        std::size_t count;
    };

    // Where the next value at the current depth goes, or nullptr when it is
    // not kept; only a kept value is ever made, so a long run of them costs
    // no allocation.
    Json* slot()
    {
        if (m_open.empty())
            return &m_result;
        Open& open = m_open.back();
        const std::size_t index = open.count++;
        if (open.container == nullptr)
            return nullptr;
        if (open.container->is_object())
            return m_open.size() == 1 ? &(*open.container)[m_key] : nullptr; // else refused at its key
        if (index >= longestArray())
            return nullptr;
        open.container->push_back(nullptr);
        return &open.container->back();
    }

    template <class Value> bool value(Value&& item)
    {
        if (Json* at = slot())
            *at = Json(std::forward<Value>(item));
        return true;
    }

    void push(Json::value_t kind)
    {
        Json* at = slot();
        if (at != nullptr)
            *at = Json(kind);
        m_open.push_back({ at, 0 });
    }

    bool close()
    {
        const Open open = m_open.back();
        m_open.pop_back();
        // A member's table is depth 2, its rows depth 3.
        if (open.count > longestArray() && m_member && !m_open.empty() && m_open.size() <= 2) {
            const int row = m_open.size() == 2 ? int(m_open.back().count) - 1 : -1;
            m_lengths.emplace(std::make_pair(*m_member, row), open.count);
        }
        return true;
    }

    std::vector<Open> m_open;
    std::optional<MemberId> m_member;
    std::set<std::string> m_keys; // a model's worth at most: an unknown key is refused
};

} // namespace

std::size_t JsonMembers::Length(const Json& array, MemberId member, int row) const
{
    const auto found = lengths.find({ member, row });
    return found != lengths.end() ? found->second : array.size();
}

JsonMembers ParseJson(std::string_view text)
{
    MemberReader reader;
    try {
        Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const Json::parse_error& e) {
        throw Error(plainMessage(e));
    } catch (const Json::out_of_range& e) { // a number beyond the float range
        const std::string& key = reader.m_key;
        throw Error(key.empty() ? plainMessage(e) : keyText(key) + ": " + plainMessage(e));
    }
    return { std::move(reader.m_result), std::move(reader.m_lengths) };
}

namespace {

// Builds one member's value from nlohmann's SAX events. A value is at most a
// table of rows; deeper nesting is refused as it is met, so a long run of
// brackets costs nothing.
class ValueReader : public ValueEvents<ValueReader>
{
    friend class ValueEvents<ValueReader>;

public:
    // Not defaulted, as MemberReader's.
    ValueReader()
        : m_result(nullptr)
    {
    }

    Json m_result;

    bool start_object(std::size_t)
    {
        throw Error("got an object; a value is a number, a boolean or a table of rows");
    }
    bool key(string_t&) { return true; }
    bool end_object() { return true; }

    bool start_array(std::size_t)
    {
        if (m_open.size() >= 2)
            throw Error("nested too deeply; a value is a number, a boolean or a table of rows");
        value(Json::array());
        m_open.push_back(m_open.empty() ? &m_result : &m_open.back()->back());
        return true;
    }
    bool end_array()
    {
        m_open.pop_back();
        return true;
    }

private:
    static void judgeNumber(number_float_t n, const string_t& text) { refuseUnderflow(float(n), text); }

    template <class Value> bool value(Value&& item)
    {
        if (m_open.empty())
            m_result = Json(std::forward<Value>(item));
        else
            m_open.back()->push_back(Json(std::forward<Value>(item)));
        return true;
    }

    // The arrays open, outermost first; an inner one is the last element of
    // the one before, which grows no more while it is open.
    std::vector<Json*> m_open;
};

} // namespace

Json ParseJsonValue(std::string_view text)
{
    ValueReader reader;
    try {
        Json::sax_parse(text.begin(), text.end(), &reader);
        return std::move(reader.m_result);
    } catch (const Json::parse_error& e) {
        throw Error("the value is no JSON: " + plainMessage(e));
    } catch (const Json::out_of_range& e) {
        throw Error(plainMessage(e));
    }
}

void FromJson(const Json& object, CAircraftModel& model)
{
    FromJson(JsonMembers { object, {} }, model);
}

void FromJson(const JsonMembers& members, CAircraftModel& model)
{
    const Json& object = members.object;
    if (!object.is_object())
        throw Error(std::string("expected an object of member values by name, got ") + object.type_name());
    std::vector<std::pair<MemberId, const Json*>> values;
    for (const auto& [key, value] : object.items()) {
        const std::optional<MemberId> member = FindMember(key);
        if (!member)
            fail(keyText(key), "unknown key, the model has no member of this name");
        values.emplace_back(*member, &value);
    }

    // The engine count gives the positions their shape, wherever it stands.
    for (const auto& [member, value] : values) {
        if (IsEngineCount(member))
            setMember(model, member, keyText(MemberName(member)), *value, &members);
    }
    model.ShapeEnginePositions();

    for (const auto& [member, value] : values) {
        if (!IsEngineCount(member))
            setMember(model, member, keyText(MemberName(member)), *value, &members);
    }
}

} // namespace slm
