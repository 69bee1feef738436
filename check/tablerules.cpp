/*
 * Judges a model's coefficient tables, and the stall speed that follows from them, against what
 * physics expects. TableRules hands out constant rows, each pairing an id with a function that
 * reads the model and appends a finding for a value that contradicts the rule. Two function
 * templates, for signs and for control surfaces, take their data from a constant law given as
 * template argument; the two stall rules judge figures worked out by StallLiftCoefficients and
 * ImpliedStallSpeeds. The functions share no changing state, so none depends on another having
 * run.
 */
#include "tablerules.h"

#include "aircraftmodel.h"
#include "flightfigures.h"
#include "numbertext.h"

#include <cmath>
#include <string>

namespace {

using M = MemberId;

// The cast is unchecked: member must name a table, as the ids in the laws below do, or the
// behaviour is undefined.
const CTableParam& tableOf(const CAircraftModel& model, MemberId member)
{
    return static_cast<const CTableParam&>(model.GetMember(member));
}

float floatOf(const CAircraftModel& model, MemberId member)
{
    return static_cast<const CFloatParam&>(model.GetMember(member)).GetValue();
}

enum class Sign { Negative, Positive, NotNegative };

// Zero breaks Negative and Positive but not NotNegative, so a cmq cell of 0 is a finding and a
// cdAlpha cell of 0 is none. A NaN would pass each test, as its comparisons are false.
bool breaks(Sign sign, float value)
{
    switch (sign) {
    case Sign::Negative:
        return value >= 0.0f;
    case Sign::Positive:
        return value <= 0.0f;
    case Sign::NotNegative:
        return value < 0.0f;
    }
    return false;
}

// Says what the offending value is, not what it should be: a cmq of 0.1 breaks Sign::Negative and
// reads "is 0.1, not negative".
const char* signText(Sign sign)
{
    switch (sign) {
    case Sign::Negative:
        return "not negative";
    case Sign::Positive:
        return "not positive";
    case Sign::NotNegative:
        return "negative";
    }
    return "";
}

// One coefficient whose sign the physics fixes, with the reason.
struct SignLaw
{
    MemberId member;
    Sign sign;
    // Ends the message after a colon. It becomes part of the pattern, so it must not contain "{}",
    // which marks the place of a number.
    const char* reason;
};

// The law is a template argument because CheckRule::check is a plain function pointer with no room
// for data: each law gets a function, and a static pattern, of its own. The law must therefore
// have static storage, as the constants below do.
template <const SignLaw& law> void checkSign(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    // The same for every cell: a model with many wrong cells has a finding
    // for each.
    static const std::string pattern = std::string(" is {}, ") + signText(law.sign) + ": " + law.reason;
    const CTableParam& table = tableOf(input.model, law.member);
    // Dimension 0 counts the columns and dimension 1 the rows, and GetCell takes the column first.
    const int rows = table.GetDimension(1);
    const int columns = table.GetDimension(0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float value = table.GetCell(column, row);
            // A NaN is the finite rule's finding.
            if (std::isnan(value) || !breaks(law.sign, value))
                continue;
            findings.push_back(MakeFinding(
                law.member, column, row, pattern, { { value, law.member, FindingNumber::Exact } }));
        }
    }
}

constexpr SignLaw kCmq { M::cmq, Sign::Negative, "pitch damping opposes the pitch rate" };
constexpr SignLaw kCLp { M::cLp, Sign::Negative, "roll damping opposes the roll rate" };
constexpr SignLaw kCnr { M::cnr, Sign::Negative, "yaw damping opposes the yaw rate" };
constexpr SignLaw kCmAlphaDot { M::cmAlphaDot, Sign::Negative,
    "the lag of the downwash at the tail opposes a change of angle of attack" };
constexpr SignLaw kClq { M::clq, Sign::Positive,
    "a pitch rate raises the tail's angle of attack and its lift" };
constexpr SignLaw kCmAlpha { M::cmAlpha, Sign::Negative,
    "a statically stable aircraft pitches nose down as the angle of attack grows" };
constexpr SignLaw kCnBeta { M::cnBeta, Sign::Positive,
    "a directionally stable aircraft yaws into the sideslip like a weathercock" };
constexpr SignLaw kCLBeta { M::CLBeta, Sign::Negative,
    "dihedral effect rolls the aircraft away from the sideslip" };
constexpr SignLaw kCyBeta { M::cyBeta, Sign::Negative, "a sideslip gives a side force against it" };
constexpr SignLaw kClAlpha { M::clAlpha, Sign::Positive,
    "below the stall lift grows with the angle of attack" };
constexpr SignLaw kCd0 { M::cd0, Sign::Positive, "an aircraft has drag at zero lift" };
constexpr SignLaw kCdAlpha { M::cdAlpha, Sign::NotNegative, "drag grows with the angle of attack" };

// A CheckRule holds a span, which owns nothing, so these lists need static storage. Each must name
// the members its function reads, since a rule stays silent while the listed values are all zero.
constexpr MemberId kCmqReads[] = { M::cmq };
constexpr MemberId kCLpReads[] = { M::cLp };
constexpr MemberId kCnrReads[] = { M::cnr };
constexpr MemberId kCmAlphaDotReads[] = { M::cmAlphaDot };
constexpr MemberId kClqReads[] = { M::clq };
constexpr MemberId kCmAlphaReads[] = { M::cmAlpha };
constexpr MemberId kCnBetaReads[] = { M::cnBeta };
constexpr MemberId kCLBetaReads[] = { M::CLBeta };
constexpr MemberId kCyBetaReads[] = { M::cyBeta };
constexpr MemberId kClAlphaReads[] = { M::clAlpha };
constexpr MemberId kCd0Reads[] = { M::cd0 };
constexpr MemberId kCdAlphaReads[] = { M::cdAlpha };

// A control surface that moves must move the aircraft.
struct ControlLaw
{
    MemberId table;
    // The larger in size counts; a surface with a single limit names it twice.
    MemberId limits[2];
    const char* surface;
};

template <const ControlLaw& law>
void checkControl(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    float travel = 0.0f;
    std::string limitName;
    FindingNumber limitValue { 0.0, std::nullopt, FindingNumber::Exact };
    // Picks the limit with the greater absolute value but keeps its sign for the message: 0.4 and
    // -0.5 give a travel of 0.5 and show -0.5. At equal size the first stays, so the rudder's
    // repeated limit changes nothing.
    for (MemberId limit : law.limits) {
        const float value = floatOf(input.model, limit);
        if (std::isfinite(value) && std::abs(value) > travel) {
            travel = std::abs(value);
            limitName = MemberName(limit);
            limitValue = { value, limit, FindingNumber::Exact };
        }
    }
    // A surface whose limits are zero or not finite need not give a moment. Past this point
    // limitName and limitValue have been set.
    if (travel == 0.0f)
        return;
    const CTableParam& table = tableOf(input.model, law.table);
    bool allZero = true;
    for (int row = 0; row < table.GetDimension(1); ++row) {
        for (int column = 0; column < table.GetDimension(0); ++column)
            allZero = allZero && table.GetCell(column, row) == 0.0f;
    }
    const std::string reason
        = std::string(": the ") + law.surface + " moves (" + limitName + " {}) and must give a moment";
    // One finding for the whole table instead of one for each cell. It belongs to no cell, so its
    // pattern names the member itself, while the cell pattern below starts with a space because
    // the cell's name goes in front.
    if (allZero) {
        findings.push_back(MakeFinding(law.table, -1, -1,
            std::string(MemberName(law.table)) + " is 0 in every cell" + reason, { limitValue }));
        return;
    }
    for (int row = 0; row < table.GetDimension(1); ++row) {
        for (int column = 0; column < table.GetDimension(0); ++column) {
            if (table.GetCell(column, row) == 0.0f)
                findings.push_back(MakeFinding(law.table, column, row, " is 0" + reason, { limitValue }));
        }
    }
}

constexpr ControlLaw kElevator { M::cmElevators, { M::elevatorLimitHigh, M::elevatorLimitLow }, "elevator" };
constexpr ControlLaw kAileron { M::cLAilerons, { M::aileronLimitHigh, M::aileronLimitLow }, "aileron" };
constexpr ControlLaw kRudder { M::cnRudders, { M::rudderLimit, M::rudderLimit }, "rudder" };

constexpr MemberId kElevatorReads[] = { M::cmElevators, M::elevatorLimitHigh, M::elevatorLimitLow };
constexpr MemberId kAileronReads[] = { M::cLAilerons, M::aileronLimitHigh, M::aileronLimitLow };
constexpr MemberId kRudderReads[] = { M::cnRudders, M::rudderLimit };

constexpr MemberId kStallLiftReads[] = { M::alphaStall, M::cl0, M::clAlpha };

// Wings reach between about 0.5 (thin, unflapped) and 3.5 (high-lift devices
// at their best) before they stall.
void checkStallLift(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    for (const CellFigure& cell : StallLiftCoefficients(input.model)) {
        // Both bounds are allowed. With cl0 0.2, clAlpha 5 and alphaStall 0.25 the figure is 1.45
        // and passes; an alphaStall of 15 gives 75.2 and is reported. The pattern writes the
        // bounds out as text, so it must change with the constants.
        if (!std::isfinite(cell.value) || (cell.value >= kLowestStallLift && cell.value <= kHighestStallLift))
            continue;
        findings.push_back(MakeFinding(M::alphaStall, cell.column, cell.row,
            ": cl0 + clAlpha × alphaStall = {}, outside 0.5 to 3.5: no wing reaches that lift at its stall",
            { { cell.value, std::nullopt, FindingNumber::Rounded } }));
    }
}

constexpr MemberId kStallSpeedReads[]
    = { M::stallSpeed, M::weightEmpty, M::wingArea, M::alphaStall, M::cl0, M::clAlpha };

// The stall speed is where lift at CLmax carries the weight. Which cell is
// sea level is not recorded, so the cell that comes nearest is the one
// compared.
void checkStallSpeed(const CheckInput& input, std::vector<CheckFinding>& findings)
{
    const float stated = input.model.stallSpeed.GetValue();
    // The stated speed is the divisor below, so zero must not get through.
    if (!std::isfinite(stated) || stated <= 0.0f)
        return;
    const CellFigure* nearest = nullptr;
    // Kept in a local because nearest points into it until the finding is made.
    const std::vector<CellFigure> speeds = ImpliedStallSpeeds(input.model);
    for (const CellFigure& cell : speeds) {
        if (!nearest || std::abs(cell.value - stated) < std::abs(nearest->value - stated))
            nearest = &cell;
    }
    if (!nearest)
        return;
    // Relative to the stated speed: with 50 stated and 40, 58 and 70 implied, 58 is nearest and
    // the difference is 8 / 50 = 0.16, which a message would give as 16%.
    const double difference = std::abs(nearest->value - double(stated)) / double(stated);
    if (difference <= kStallSpeedTolerance)
        return;
    // The implied speed is in knots, the stall speed's stored unit; a reader
    // that shows it in another names that one.
    findings.push_back(MakeFinding(M::stallSpeed, -1, -1,
        "stallSpeed {} differs by {}% from √(2 weightEmpty / (ρ wingArea CLmax)) = {} at sea level, the "
        "nearest of any cell (CLmax from "
            + CellName(M::alphaStall, nearest->column, nearest->row) + ")",
        { { stated, M::stallSpeed, FindingNumber::Exact },
            { difference * 100.0, std::nullopt, FindingNumber::Rounded },
            { nearest->value, M::stallSpeed, FindingNumber::Rounded, "knots" } }));
}

using S = CheckSeverity;

// The order of the rows is the order in which their findings are listed.
const CheckRule kTableRules[] = {
    { "damping-pitch", S::Warning, kCmqReads, false, checkSign<kCmq> },
    { "damping-roll", S::Warning, kCLpReads, false, checkSign<kCLp> },
    { "damping-yaw", S::Warning, kCnrReads, false, checkSign<kCnr> },
    { "damping-alpha-dot", S::Warning, kCmAlphaDotReads, false, checkSign<kCmAlphaDot> },
    { "lift-pitch-rate", S::Warning, kClqReads, false, checkSign<kClq> },
    { "stability-pitch", S::Warning, kCmAlphaReads, false, checkSign<kCmAlpha> },
    { "stability-yaw", S::Warning, kCnBetaReads, false, checkSign<kCnBeta> },
    { "dihedral", S::Warning, kCLBetaReads, false, checkSign<kCLBeta> },
    { "side-force", S::Warning, kCyBetaReads, false, checkSign<kCyBeta> },
    { "lift-slope", S::Warning, kClAlphaReads, false, checkSign<kClAlpha> },
    { "drag-zero-lift", S::Warning, kCd0Reads, false, checkSign<kCd0> },
    { "drag-alpha", S::Warning, kCdAlphaReads, false, checkSign<kCdAlpha> },
    { "control-elevator", S::Warning, kElevatorReads, false, checkControl<kElevator> },
    { "control-aileron", S::Warning, kAileronReads, false, checkControl<kAileron> },
    { "control-rudder", S::Warning, kRudderReads, false, checkControl<kRudder> },
    { "stall-lift", S::Warning, kStallLiftReads, false, checkStallLift },
    { "stall-speed", S::Warning, kStallSpeedReads, false, checkStallSpeed },
};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CheckRule> TableRules()
{
    return kTableRules;
}
