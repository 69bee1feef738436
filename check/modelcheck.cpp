/*
 * Runs a table of rules over a model and words what they find. CheckModel skips a rule whose
 * members are all zero, lets each other rule append findings, then stamps them with the rule they
 * came from. A finding holds a pattern with "{}" places and its numbers apart, so FindingText can
 * put the numbers in whatever form the caller's function gives, and FindingMessage uses the stored
 * units. The rules read the parsed model, except the one for stored choices, which also reads the
 * raw file bytes.
 */
#include "modelcheck.h"

#include "aircraftmodel.h"
#include "archive.h"
#include "flightfigures.h"
#include "numbertext.h"
#include "tablerules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

namespace {

using M = MemberId;

// -0 counts as zero; a NaN does not.
bool isZero(const CParamValue& value)
{
    // The casts rest on GetKind naming the real class. Enumerations are read through CIntParam,
    // like plain integers.
    switch (value.GetKind()) {
    case PARAM_FLOAT:
        return static_cast<const CFloatParam&>(value).GetValue() == 0.0f;
    case PARAM_BOOL:
        return static_cast<const CBoolParam&>(value).GetValue() == 0;
    case PARAM_INT:
    case PARAM_ENUM:
        return static_cast<const CIntParam&>(value).GetValue() == 0;
    case PARAM_TABLE: {
        const auto& table = static_cast<const CTableParam&>(value);
        for (int row = 0; row < table.GetDimension(1); ++row) {
            for (int column = 0; column < table.GetDimension(0); ++column) {
                if (table.GetCell(column, row) != 0.0f)
                    return false;
            }
        }
        return true;
    }
    }
    return false;
}

// A number in the given form. Large enough for any double in general form
// and for fixed form below kFixedLimit; past what the buffer holds, the
// shortest round-trip form, which always fits.
std::string charsText(double value, std::chars_format format, int precision)
{
    char buffer[64];
    // to_chars writes no terminating null, so the string is built from the end pointer it returns.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc())
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A computed number, to three significant digits but never fewer than its
// whole digits (4000, not 4e+03): what it is compared with is exact already.
std::string roughText(double value)
{
    // From 100 up this keeps one digit more than the whole digits: 1234.56 has logarithm 3.09, so
    // 5 digits and "1234.6". The cap of 9 lets numbers from 1e9 up turn to exponent form.
    int digits = 3;
    if (std::abs(value) >= 100.0)
        digits = std::min(9, int(std::floor(std::log10(std::abs(value)))) + 2);
    return charsText(value, std::chars_format::general, digits);
}

// Whole percents up to a billion; beyond that, three significant digits say
// all there is to say.
constexpr double kFixedLimit = 1e9;

std::string percentText(double fraction)
{
    const double percent = fraction * 100.0;
    // The negated test sends NaN this way too, as well as the very large values.
    if (!(std::abs(percent) < kFixedLimit))
        return charsText(percent, std::chars_format::general, 3) + "%";
    // One decimal below ten percent, none from there on: 0.034 gives "3.4%" and 0.25 gives "25%".
    return charsText(percent, std::chars_format::fixed, std::abs(percent) < 10.0 ? 1 : 0) + "%";
}

bool allFinite(std::initializer_list<float> values)
{
    // The rules that compare members call this first, so a NaN or infinity is left to the finite
    // rule and does not bring a second, misleading finding.
    for (float value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void add(std::vector<CheckFinding>& findings, MemberId member, std::string message)
{
    // The null rule is filled in by CheckModel, and the two -1 say that the finding is about the
    // whole member, not a cell. With no numbers, the message is shown as it stands.
    findings.push_back({ nullptr, member, -1, -1, std::move(message), {} });
}

void add(std::vector<CheckFinding>& findings, MemberId member, std::string pattern, FindingNumbers numbers)
{
    // The pattern needs one "{}" for each number, in the same order.
    findings.push_back(MakeFinding(member, -1, -1, std::move(pattern), numbers));
}

// A member's value, in the member's unit.
FindingNumber exact(MemberId member, float value)
{
    return { value, member, FindingNumber::Exact };
}

// Every float and every table: the members a number can go wrong in.
template <class Type>
constexpr bool kHoldsNumbers = std::is_same_v<Type, CFloatParam> || std::is_same_v<Type, CTableParam>;

// Counts at compile time, because the array below needs its size as a constant before it can be
// filled.
constexpr std::size_t kNumberMemberCount = [] {
    std::size_t count = 0;
#define SKYLOOM_COUNT_NUMBERS(Type, name, filePlace) count += kHoldsNumbers<Type> ? 1 : 0;
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_COUNT_NUMBERS)
#undef SKYLOOM_COUNT_NUMBERS
    return count;
}();

// Walks the same member list with the same test as the count, so next ends exactly at the array's
// size. A float or table added to the model's list joins the finite rule by itself.
constexpr std::array<MemberId, kNumberMemberCount> kNumberMembers = [] {
    std::array<MemberId, kNumberMemberCount> ids {};
    std::size_t next = 0;
#define SKYLOOM_NUMBER_ID(Type, name, filePlace) \
    if (kHoldsNumbers<Type>)                     \
        ids[next++] = MemberId::name;
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_NUMBER_ID)
#undef SKYLOOM_NUMBER_ID
    return ids;
}();

void checkFinite(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    for (MemberId member : kNumberMembers) {
        const CParamValue& value = input.model.GetMember(member);
        if (value.GetKind() == PARAM_FLOAT) {
            const float number = static_cast<const CFloatParam&>(value).GetValue();
            if (!std::isfinite(number))
                add(findings, member, std::string(MemberName(member)) + " is {}, not a finite number",
                    { exact(member, number) });
            continue;
        }
        // kNumberMembers holds floats and tables alone, so what is not a float here is a table.
        const auto& table = static_cast<const CTableParam&>(value);
        const int rows = table.GetDimension(1);
        const int columns = table.GetDimension(0);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const float number = table.GetCell(column, row);
                if (std::isfinite(number))
                    continue;
                // The pattern starts with a space and no name, because FindingText puts the cell's
                // name in front when a column is set.
                findings.push_back(MakeFinding(
                    member, column, row, " is {}, not a finite number", { exact(member, number) }));
            }
        }
    }
}

// Constant at compile time so that the assertion below can use it; the macro makes one case for
// each member.
constexpr int filePlaceOf(MemberId member)
{
    switch (member) {
#define SKYLOOM_PLACE_CASE(Type, name, filePlace) \
    case MemberId::name:                          \
        return filePlace;
        SKYLOOM_MODEL_MEMBERS(SKYLOOM_PLACE_CASE)
#undef SKYLOOM_PLACE_CASE
    }
    return -1;
}

// Before the engine positions every member has the same size in every file,
// so the enumerations sit at the offsets a new model gives them.
static_assert(filePlaceOf(M::engineType) < filePlaceOf(M::enginePositions)
    && filePlaceOf(M::numberOfEngines) < filePlaceOf(M::enginePositions));

std::size_t fileOffsetOf(MemberId member)
{
    // Writes the members of a fresh model in file order and stops before the wanted one, so the
    // bytes written so far are its offset. This holds only while all members before it have a
    // fixed size.
    CAircraftModel model;
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    for (const auto& entry : model.MembersInFileOrder()) {
        if (entry.id == member)
            break;
        entry.value->Serialize(ar);
    }
    return ar.GetPosition();
}

constexpr MemberId kEnumerations[] = { M::engineType, M::numberOfEngines };

void checkStoredChoices(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    // Worked out once, on the first call, since it means writing out a whole model's head. The
    // indexes match those of kEnumerations.
    static const std::array<std::size_t, 2> offsets
        = { fileOffsetOf(kEnumerations[0]), fileOffsetOf(kEnumerations[1]) };
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // A file that ends before the four bytes, as an empty one does, has no stored choice to
        // judge.
        if (input.file.size() < offsets[i] + 4)
            continue;
        // The raw bytes are read again because the model may hold a different value from the one
        // stored; the message states both.
        std::int32_t stored = 0;
        CArchive ar(input.file.subspan(offsets[i], 4));
        ar >> stored;
        const auto& choices = static_cast<const CEnumParam&>(input.model.GetMember(kEnumerations[i]));
        std::string listed;
        bool isChoice = false;
        // Has no early exit, since the message needs the full list of choices even after a match.
        for (int choice = 0; choice < choices.GetChoiceCount(); ++choice) {
            isChoice = isChoice || choices.GetChoiceValue(choice) == stored;
            listed += (choice > 0 ? ", " : "") + std::to_string(choices.GetChoiceValue(choice));
        }
        if (!isChoice)
            add(findings, kEnumerations[i],
                "the stored " + std::string(MemberName(kEnumerations[i])) + " " + std::to_string(stored)
                    + " is none of its choices " + listed + "; it reads as " + choices.GetText() + " ("
                    + std::to_string(choices.GetValue()) + ")");
    }
}

// Such a list must name the members its rule reads: CheckModel skips the rule when all of them are
// zero, so a forgotten member could hide a finding.
constexpr MemberId kAspectRatioReads[] = { M::aspectRatio, M::wingSpan, M::wingArea };

// The aspect ratio is span squared over area by definition.
void checkAspectRatio(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    const CAircraftModel& m = input.model;
    const float ratio = m.aspectRatio.GetValue();
    const float span = m.wingSpan.GetValue();
    const float area = m.wingArea.GetValue();
    // Also keeps the division below away from zero, and the expected ratio positive for the
    // relative difference.
    if (!allFinite({ ratio, span, area }) || span <= 0.0f || area <= 0.0f)
        return;
    const double expected = double(span) * double(span) / double(area);
    const double difference = std::abs(double(ratio) - expected) / expected;
    // Span 30 and area 150 give 6: a stated 6.2 is off by 3.3% and is reported, 6.1 by 1.7% is
    // not. DeriveFigures takes the same bound from kAspectRatioTolerance, so a change here needs
    // one there for the two to agree. The percentage goes straight into the pattern because it has
    // no unit to convert.
    if (difference > 0.02)
        add(findings, M::aspectRatio,
            "aspectRatio {} differs from wingSpan²/wingArea = {} by " + percentText(difference),
            { exact(M::aspectRatio, ratio), { expected, M::aspectRatio, FindingNumber::Rough } });
}

constexpr MemberId kGLimitReads[] = { M::minG, M::maxG };

void checkGLimits(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    const float low = input.model.minG.GetValue();
    const float high = input.model.maxG.GetValue();
    // Equal limits are reported too, as they leave no range.
    if (allFinite({ low, high }) && !(low < high))
        add(findings, M::minG, "minG {} is not below maxG {}", { exact(M::minG, low), exact(M::maxG, high) });
}

constexpr MemberId kTrimReads[] = { M::trimGFactor, M::minG, M::maxG };

void checkTrim(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    const float trim = input.model.trimGFactor.GetValue();
    const float low = input.model.minG.GetValue();
    const float high = input.model.maxG.GetValue();
    // An empty range is the g-limits rule's finding, not this one's.
    if (!allFinite({ trim, low, high }) || low > high)
        return;
    // Both ends count as inside. With minG and maxG equal the test still runs, so limits of 1 and
    // a trim of 2 give a finding here besides the one from the g-limits rule.
    if (trim < low || trim > high)
        add(findings, M::trimGFactor, "trimGFactor {} is outside [minG, maxG] = [{}, {}]",
            { exact(M::trimGFactor, trim), exact(M::minG, low), exact(M::maxG, high) });
}

constexpr MemberId kStallTakeOffReads[] = { M::stallSpeed, M::minimumTakeOffSpeed };
constexpr MemberId kStallLandingReads[] = { M::stallSpeed, M::landingSpeed };

// Below its stall speed an aircraft cannot fly, so it cannot lift off or land.
void checkStallAgainst(const CheckInput& input, std::vector<CheckFinding>& findings, MemberId other)
{
    const float stall = input.model.stallSpeed.GetValue();
    // The cast needs other to be a float member, as both callers pass.
    const float speed = static_cast<const CFloatParam&>(input.model.GetMember(other)).GetValue();
    // Equal speeds pass. CheckModel skips the rule only when both are zero, so a stall speed of 60
    // beside a landing speed of 0 is reported.
    if (allFinite({ stall, speed }) && stall > speed)
        add(findings, M::stallSpeed, std::string("stallSpeed {} is above ") + MemberName(other) + " {}",
            { exact(M::stallSpeed, stall), exact(other, speed) });
}

void checkStallTakeOff(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    checkStallAgainst(input, findings, M::minimumTakeOffSpeed);
}

void checkStallLanding(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    checkStallAgainst(input, findings, M::landingSpeed);
}

constexpr MemberId kInertiaReads[] = { M::Ix, M::Iy, M::Iz };

// One moment with its member and name, so that the two inertia rules can loop over the axes and
// still word their findings by name.
struct Inertia
{
    MemberId member;
    const char* name;
    float value;
};

std::array<Inertia, 3> inertiaOf(const CAircraftModel& m)
{
    std::array<Inertia, 3> axes {};
    for (std::size_t i = 0; i < axes.size(); ++i) {
        // The axes come in the order of kInertiaReads, which the sum rule's index arithmetic turns
        // through.
        const MemberId member = kInertiaReads[i];
        axes[i]
            = { member, MemberName(member), static_cast<const CFloatParam&>(m.GetMember(member)).GetValue() };
    }
    return axes;
}

void checkInertiaSign(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    for (const Inertia& axis : inertiaOf(input.model)) {
        // A NaN compares false and is left to the finite rule; minus infinity is reported by both.
        if (axis.value < 0.0f)
            add(findings, axis.member, std::string(axis.name) + " {} is negative",
                { exact(axis.member, axis.value) });
    }
}

// Each moment of inertia is the mass times the squares of two coordinates,
// so none exceeds the sum of the other two (a flat body reaches it).
void checkInertiaSum(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    // One unusable moment ends the whole rule, because each of the three comparisons involves all
    // three values.
    const std::array<Inertia, 3> axes = inertiaOf(input.model);
    for (const Inertia& axis : axes) {
        // A negative moment is the sign rule's finding.
        if (!std::isfinite(axis.value) || axis.value < 0.0f)
            return;
    }
    for (std::size_t i = 0; i < axes.size(); ++i) {
        // The remainder picks the other two axes: 1 and 2 for 0, 2 and 0 for 1, 0 and 1 for 2.
        const Inertia& first = axes[(i + 1) % 3];
        const Inertia& second = axes[(i + 2) % 3];
        // Added in double so that float rounding does not use up the small margin. With 1000 and
        // 2000 the bound is 3000.03, so 3500 is reported and 3000.01 is not.
        const double sum = double(first.value) + double(second.value);
        // Room for the rounding of values typed for a flat body.
        if (double(axes[i].value) > sum * (1.0 + 1e-5))
            add(findings, axes[i].member,
                std::string(axes[i].name) + " {} is larger than " + first.name + " + " + second.name
                    + " = {}",
                { exact(axes[i].member, axes[i].value), { sum, first.member, FindingNumber::Rough } });
    }
}

constexpr MemberId kPropPitchReads[] = { M::minPropPitch, M::maxPropPitch };

void checkPropPitch(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    const float low = input.model.minPropPitch.GetValue();
    const float high = input.model.maxPropPitch.GetValue();
    // Equal pitches pass, which suits a propeller of fixed pitch.
    if (allFinite({ low, high }) && low > high)
        add(findings, M::minPropPitch, "minPropPitch {} is above maxPropPitch {}",
            { exact(M::minPropPitch, low), exact(M::maxPropPitch, high) });
}

constexpr MemberId kSizeReads[] = { M::weightEmpty, M::wingArea, M::wingSpan };

void checkSizes(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    for (MemberId member : kSizeReads) {
        const float value = static_cast<const CFloatParam&>(input.model.GetMember(member)).GetValue();
        // Zero is accepted here as a value not yet set; NaN compares false and is the finite
        // rule's finding.
        if (value < 0.0f)
            add(findings, member, std::string(MemberName(member)) + " {} is negative",
                { exact(member, value) });
    }
}

using S = CheckSeverity;

// Each row gives the id, the severity, the members read, whether the rule reads the file, and the
// function. The ids are also what sidecars store: ParseAcceptedFindings refuses a sidecar naming
// an id that is no longer here, so renaming one breaks the files that use it. Findings come out in
// the order of the rows.
const CheckRule kRules[] = {
    { "finite", S::Error, kNumberMembers, false, checkFinite },
    { "choice", S::Error, kEnumerations, true, checkStoredChoices },
    { "aspect-ratio", S::Warning, kAspectRatioReads, false, checkAspectRatio },
    { "g-limits", S::Warning, kGLimitReads, false, checkGLimits },
    { "trim-g", S::Warning, kTrimReads, false, checkTrim },
    { "stall-take-off", S::Warning, kStallTakeOffReads, false, checkStallTakeOff },
    { "stall-landing", S::Warning, kStallLandingReads, false, checkStallLanding },
    { "inertia-sign", S::Warning, kInertiaReads, false, checkInertiaSign },
    { "inertia-sum", S::Warning, kInertiaReads, false, checkInertiaSum },
    { "prop-pitch", S::Warning, kPropPitchReads, false, checkPropPitch },
    { "size-sign", S::Warning, kSizeReads, false, checkSizes },
};

} // namespace

FindingNumbers::FindingNumbers(std::initializer_list<FindingNumber> numbers)
{
    // Tested before the copy, which would otherwise run past the fixed array.
    if (numbers.size() > kCapacity)
        throw std::length_error("a finding states at most three numbers");
    std::copy(numbers.begin(), numbers.end(), m_numbers.begin());
    m_nCount = std::uint8_t(numbers.size());
}

CheckFinding MakeFinding(MemberId member, int column, int row, std::string pattern, FindingNumbers numbers)
{
    // The rule stays null until CheckModel stamps the finding.
    return { nullptr, member, column, row, std::move(pattern), numbers };
}

double RoughValue(double value)
{
    // Rounds by writing the text and reading it back, so the number equals what roughText shows:
    // 1234.56 becomes 1234.6. If the text does not parse, the value is returned unrounded.
    const std::string text = roughText(value);
    double rounded = value;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

std::string StoredNumberText(const FindingNumber& number)
{
    std::string text;
    // An exact number came from a float, and narrowing it back gives the short text: 0.1 held as a
    // double would otherwise show the float's error. Rough and rounded numbers differ from 100 up,
    // where the rough form keeps a digit more.
    switch (number.form) {
    case FindingNumber::Exact:
        text = ShortestFloatText(float(number.value));
        break;
    case FindingNumber::Rough:
        text = roughText(number.value);
        break;
    case FindingNumber::Rounded:
        text = RoundedText(number.value);
        break;
    }
    if (number.storedUnitName)
        (text += ' ') += number.storedUnitName;
    return text;
}

std::string CellName(MemberId member, int column, int row)
{
    // The parameters come column first, but the text names the row first and counts both from 1.
    return std::string(MemberName(member)) + " row " + std::to_string(row + 1) + ", column "
        + std::to_string(column + 1);
}

std::string FindingText(
    const CheckFinding& finding, const std::function<std::string(const FindingNumber&)>& numberText)
{
    std::string text;
    // A column of -1 marks a finding about the whole member, whose pattern names the member
    // itself.
    if (finding.column >= 0)
        text = CellName(finding.member, finding.column, finding.row);
    text.reserve(text.size() + finding.pattern.size() + 16 * finding.numbers.size());
    std::size_t from = 0;
    // "minG {} is not below maxG {}" with 3 and 2 becomes "minG 3 is not below maxG 2". The search
    // runs over the pattern and goes on after each place, so braces in an inserted text are not
    // taken for places.
    for (const FindingNumber& number : finding.numbers) {
        const std::size_t at = finding.pattern.find("{}", from);
        // Numbers beyond the last place are dropped; places beyond the last number stay in the
        // text as "{}".
        if (at == std::string::npos)
            break;
        text.append(finding.pattern, from, at - from);
        text += numberText(number);
        from = at + 2;
    }
    text.append(finding.pattern, from);
    return text;
}

std::string FindingMessage(const CheckFinding& finding)
{
    return FindingText(finding, StoredNumberText);
}

std::span<const CheckRule> CheckRules()
{
    // Built on the first call and not changed afterwards, so the rule pointers that findings keep
    // stay valid after CheckModel returns.
    static const std::vector<CheckRule> rules = [] {
        std::vector<CheckRule> all(std::begin(kRules), std::end(kRules));
        all.insert(all.end(), TableRules().begin(), TableRules().end());
        return all;
    }();
    return rules;
}

std::vector<CheckFinding> CheckModel(const CAircraftModel& model, std::span<const std::uint8_t> file)
{
    const CheckInput input { model, file };
    std::vector<CheckFinding> findings;
    // Room for the findings of a model with a wrong sign in many cells,
    // so that the list is not moved again and again as it grows.
    findings.reserve(64);
    for (const CheckRule& rule : CheckRules()) {
        // A rule that reads the file runs even when its members are zero, because a stored value
        // that is no choice may have been read as zero.
        if (!rule.readsFile) {
            // One nonzero member is enough to run the rule. A new model, with its values still
            // zero, is thus not reported for what nobody has entered.
            bool allZero = true;
            for (MemberId member : rule.reads)
                allZero = allZero && isZero(model.GetMember(member));
            if (allZero)
                continue;
        }
        // An index and not an iterator, because the rule may append enough to move the vector. The
        // findings from here to the new end are this rule's own.
        const std::size_t first = findings.size();
        rule.check(input, findings);
        for (std::size_t i = first; i < findings.size(); ++i)
            findings[i].rule = &rule;
    }
    return findings;
}
