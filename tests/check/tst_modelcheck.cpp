/*
 * Runs CheckModel over small models and compares the findings, word for word and in order, with
 * the expected ones. A case is a function that changes a new model, an optional patch of its
 * stored bytes and the list of findings due; rules() stores the model, applies the patch, loads
 * the bytes into a fresh model and checks that. Because a case lists the findings of all rules,
 * its numbers are chosen to keep the other rules quiet. Further tests cover the units attached to
 * numbers, files cut short and models without a file, and one demands a triggering and a quiet
 * case for every rule.
 */
#include "aircraftmodel.h"
#include "archive.h"
#include "modelcheck.h"
#include "modelfixtures.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

namespace {

using Change = std::function<void(CAircraftModel&)>;
// Changes the stored bytes before they are read back.
using Patch = std::function<void(std::vector<std::uint8_t>&)>;

// Infinity and NaN must trigger the "finite" rule; kMax, the largest finite float, must not.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

// Where a member starts in the file of a new model.
std::size_t offsetOf(std::string_view name)
{
    // The offset is that of a new model. It fits a changed model only as long as no table stored
    // before the member has grown, as the engine positions do with more engines.
    CAircraftModel model;
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    for (const auto& member : model.MembersInFileOrder()) {
        // Stops before the member is written, so the position is its first byte. A name that
        // matches nothing runs to the end and gives the length of the file, so callers must spell
        // it exactly.
        if (member.name == name)
            break;
        member.value->Serialize(ar);
    }
    return ar.GetPosition();
}

// Returns a patch that overwrites four bytes, lowest first: 9 becomes 09 00 00 00. This brings in
// values that the model itself would not store. The name is kept as a view and looked up when the
// patch runs, so it must be a literal or live as long. The bytes must reach past the member, for
// nothing checks the range.
Patch storeInt(std::string_view member, std::int32_t value)
{
    return [member, value](std::vector<std::uint8_t>& bytes) {
        const std::size_t offset = offsetOf(member);
        for (std::size_t i = 0; i < 4; ++i)
            bytes[offset + i] = std::uint8_t(std::uint32_t(value) >> (8 * i));
    };
}

// The cast is unchecked: the member must be a table, as those in kSignCases are.
CTableParam& tableOf(CAircraftModel& m, MemberId member)
{
    return static_cast<CTableParam&>(m.GetMember(member));
}

// A light single: 2400 lb on 174 ft², CLmax 0.3 + 5 × 0.28 = 1.7 in every
// cell, which gives √(2 × 2400 / (0.0023769 × 174 × 1.7)) = 82.6 ft/s, 49
// knots at sea level.
void lightSingle(CAircraftModel& m)
{
    // Stall speed stays unset, which keeps the stall-speed rule quiet until a case sets one.
    m.weightEmpty.SetValue(2400);
    m.wingArea.SetValue(174);
    fixtures::FillTable(m.cl0, 0.3f);
    fixtures::FillTable(m.clAlpha, 5);
    fixtures::FillTable(m.alphaStall, 0.28f);
    // With these two speeds a case may set a stall speed of up to 60 without triggering the
    // take-off or landing rule.
    m.minimumTakeOffSpeed.SetValue(60);
    m.landingSpeed.SetValue(65);
}

// A coefficient whose sign is fixed, with a value on each side of it.
struct SignCase
{
    const char* rule;
    MemberId member;
    // Fills the whole table; the bad value then replaces a single cell.
    float good;
    float bad;
    // The finding for the bad value in row 3, column 2.
    const char* expected;
};

// Cells appear in two notations: [1,2] is column and row counted from 0, while the message says
// row 3, column 2, counted from 1. Several bad values sit at the edge: 0 and -0 are not negative,
// and 1e-30 is already on the wrong side. The texts are compared exactly, so a new wording of a
// rule has to be repeated here.
const SignCase kSignCases[] = {
    { "damping-pitch", MemberId::cmq, -12, 0.5f,
        "warning damping-pitch cmq[1,2]: cmq row 3, column 2 is 0.5, not negative: pitch damping opposes "
        "the pitch rate" },
    { "damping-roll", MemberId::cLp, -0.45f, 0,
        "warning damping-roll cLp[1,2]: cLp row 3, column 2 is 0, not negative: roll damping opposes the "
        "roll rate" },
    { "damping-yaw", MemberId::cnr, -0.1f, 0.1f,
        "warning damping-yaw cnr[1,2]: cnr row 3, column 2 is 0.1, not negative: yaw damping opposes the "
        "yaw rate" },
    { "damping-alpha-dot", MemberId::cmAlphaDot, -5.2f, -0.0f,
        "warning damping-alpha-dot cmAlphaDot[1,2]: cmAlphaDot row 3, column 2 is -0, not negative: the "
        "lag of the downwash at the tail opposes a change of angle of attack" },
    { "lift-pitch-rate", MemberId::clq, 3.9f, -3.9f,
        "warning lift-pitch-rate clq[1,2]: clq row 3, column 2 is -3.9, not positive: a pitch rate raises "
        "the tail's angle of attack and its lift" },
    { "stability-pitch", MemberId::cmAlpha, -0.89f, 0.89f,
        "warning stability-pitch cmAlpha[1,2]: cmAlpha row 3, column 2 is 0.89, not negative: a "
        "statically stable aircraft pitches nose down as the angle of attack grows" },
    { "stability-yaw", MemberId::cnBeta, 0.071f, -0.071f,
        "warning stability-yaw cnBeta[1,2]: cnBeta row 3, column 2 is -0.071, not positive: a "
        "directionally stable aircraft yaws into the sideslip like a weathercock" },
    { "dihedral", MemberId::CLBeta, -0.089f, 0.089f,
        "warning dihedral CLBeta[1,2]: CLBeta row 3, column 2 is 0.089, not negative: dihedral effect "
        "rolls the aircraft away from the sideslip" },
    { "side-force", MemberId::cyBeta, -0.31f, 1e-30f,
        "warning side-force cyBeta[1,2]: cyBeta row 3, column 2 is 1e-30, not negative: a sideslip gives "
        "a side force against it" },
    { "lift-slope", MemberId::clAlpha, 4.44f, -4.44f,
        "warning lift-slope clAlpha[1,2]: clAlpha row 3, column 2 is -4.44, not positive: below the stall "
        "lift grows with the angle of attack" },
    { "drag-zero-lift", MemberId::cd0, 0.027f, 0,
        "warning drag-zero-lift cd0[1,2]: cd0 row 3, column 2 is 0, not positive: an aircraft has drag at "
        "zero lift" },
    // Zero is allowed here: a drag that does not grow is no sign error.
    { "drag-alpha", MemberId::cdAlpha, 0, -0.13f,
        "warning drag-alpha cdAlpha[1,2]: cdAlpha row 3, column 2 is -0.13, negative: drag grows with the "
        "angle of attack" },
};

// Puts severity, rule, member and message on one line, so that a list of findings can be compared
// as strings.
QString findingText(const CheckFinding& finding)
{
    QString text = finding.rule->severity == CheckSeverity::Error ? "error " : "warning ";
    text += QString::fromUtf8(finding.rule->id) + ' ' + MemberName(finding.member);
    // A negative column marks a finding about the member as a whole, which then gets no cell in
    // brackets.
    if (finding.column >= 0)
        text += QString("[%1,%2]").arg(finding.column).arg(finding.row);
    return text + ": " + QString::fromStdString(FindingMessage(finding));
}

struct RuleCase
{
    // Unique only within its rule, as the sign cases share two names; the row's title puts the
    // rule in front.
    const char* name;
    // The rule the case is about; an empty list of findings is its case
    // that does not trigger it.
    const char* rule;
    Change change;
    // Compared in order and in full, so findings of other rules that the change causes belong here
    // too.
    QStringList expected;
    // Comes last with an empty default, so cases that need no patch can leave it out.
    Patch patch = {};
};

// For each rule: models that trigger it and models that do not. Each case
// lists every finding of every rule, so a rule that fires where it should
// not fails too.
const std::vector<RuleCase>& ruleCases()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<RuleCase> cases = {
        { "new model", "", [](CAircraftModel&) {}, {} },

        { "NaN float", "finite", [](CAircraftModel& m) { m.wingSpan.SetValue(kNaN); },
            { "error finite wingSpan: wingSpan is nan, not a finite number" } },
        { "infinite float", "finite", [](CAircraftModel& m) { m.fuelFlow.SetValue(-kInf); },
            { "error finite fuelFlow: fuelFlow is -inf, not a finite number" } },
        { "NaN table cell", "finite", [](CAircraftModel& m) { m.cm0.SetCell(2, 1, kNaN); },
            { "error finite cm0[2,1]: cm0 row 2, column 3 is nan, not a finite number" } },
        { "second engine's position", "finite",
            [](CAircraftModel& m) {
                m.numberOfEngines.SetValue(2);
                // Has to follow the new engine count: it gives the table the second row that the
                // next line writes to.
                m.ShapeEnginePositions();
                m.enginePositions.SetCell(0, 1, kInf);
            },
            { "error finite enginePositions[0,1]: enginePositions row 2, column 1 is inf, not a finite "
              "number" } },
        { "largest floats", "finite",
            [](CAircraftModel& m) {
                // The largest, lowest and smallest positive floats are all finite, so magnitude
                // alone must not trigger the rule.
                m.xCG.SetValue(kMax);
                m.cm0.SetCell(0, 0, -kMax);
                m.cyp.SetCell(1, 2, std::numeric_limits<float>::denorm_min());
            },
            {} },

        { "stored engine type 9", "choice", [](CAircraftModel&) {},
            { "error choice engineType: the stored engineType 9 is none of its choices 0, 1, 2, 3, 4; it "
              "reads "
              "as No Engine (0)" },
            storeInt("engineType", 9) },
        { "stored engine count 0", "choice", [](CAircraftModel& m) { m.numberOfEngines.SetValue(3); },
            { "error choice numberOfEngines: the stored numberOfEngines 0 is none of its choices 1, 2, 3, 4, "
              "5, "
              "6; it reads as Single Engine (1)" },
            // Read as one engine, the file is two positions too long; that does not matter here.
            storeInt("numberOfEngines", 0) },
        { "stored choices", "choice",
            [](CAircraftModel& m) {
                // 4 and 6 are the last choices named in the two messages above, so the upper end
                // of both lists is accepted.
                m.engineType.SetValue(4);
                m.numberOfEngines.SetValue(6);
                m.ShapeEnginePositions();
            },
            {} },

        { "aspect ratio 45% off", "aspect-ratio",
            [](CAircraftModel& m) {
                // 24.9² / 100 = 6.2, and 9 is 2.8 above it. The percentage is a share of the
                // worked-out ratio: 2.8 / 6.2 = 45%, where a share of 9 would be 31%.
                m.aspectRatio.SetValue(9);
                m.wingSpan.SetValue(24.9f);
                m.wingArea.SetValue(100);
            },
            { "warning aspect-ratio aspectRatio: aspectRatio 9 differs from wingSpan²/wingArea = 6.2 by "
              "45%" } },
        { "aspect ratio 2.2% off", "aspect-ratio",
            [](CAircraftModel& m) {
                // 9.2 against 900 / 100 = 9 is 2.2% off and reported, while 9.17 further down is
                // 1.9% off and passes. The two cases hold the limit between these values.
                m.aspectRatio.SetValue(9.2f);
                m.wingSpan.SetValue(30);
                m.wingArea.SetValue(100);
            },
            { "warning aspect-ratio aspectRatio: aspectRatio 9.2 differs from wingSpan²/wingArea = 9 by "
              "2.2%" } },
        { "aspect ratio not set", "aspect-ratio",
            [](CAircraftModel& m) {
                // The ratio keeps its 0, which is 100% off 9: once span and area are given, a
                // ratio left unset is reported.
                m.wingSpan.SetValue(30);
                m.wingArea.SetValue(100);
            },
            { "warning aspect-ratio aspectRatio: aspectRatio 0 differs from wingSpan²/wingArea = 9 by "
              "100%" } },
        // Percentages of any size come out whole, however many digits they take.
        { "aspect ratio a million times off", "aspect-ratio",
            [](CAircraftModel& m) {
                // The worked-out ratio is 1 / 1e6 = 1e-06, so the stated 1 is 999999 times that
                // too large, which is 99999900%.
                m.aspectRatio.SetValue(1);
                m.wingSpan.SetValue(1);
                m.wingArea.SetValue(1e6f);
            },
            { "warning aspect-ratio aspectRatio: aspectRatio 1 differs from wingSpan²/wingArea = 1e-06 by "
              "99999900%" } },
        { "aspect ratio beyond any fixed width", "aspect-ratio",
            [](CAircraftModel& m) {
                // The difference is about 1e38 times the worked-out ratio, or 1e+40%, still within
                // the range of a double but far beyond a plain row of digits.
                m.aspectRatio.SetValue(1);
                m.wingSpan.SetValue(1);
                m.wingArea.SetValue(1e38f);
            },
            { "warning aspect-ratio aspectRatio: aspectRatio 1 differs from wingSpan²/wingArea = 1e-38 by "
              "1e+40%" } },
        { "aspect ratio 1.9% off", "aspect-ratio",
            [](CAircraftModel& m) {
                m.aspectRatio.SetValue(9.17f);
                m.wingSpan.SetValue(30);
                m.wingArea.SetValue(100);
            },
            {} },
        { "aspect ratio without span and area", "aspect-ratio",
            [](CAircraftModel& m) { m.aspectRatio.SetValue(9); }, {} },

        { "minG above maxG", "g-limits",
            [](CAircraftModel& m) {
                // A trim factor of 2.75 is below minG 3 and above maxG 2.5, yet one finding is
                // due: limits in the wrong order are reported once, and trim-g adds nothing.
                m.minG.SetValue(3);
                m.maxG.SetValue(2.5f);
                m.trimGFactor.SetValue(2.75f);
            },
            { "warning g-limits minG: minG 3 is not below maxG 2.5" } },
        { "minG equal to maxG", "g-limits",
            [](CAircraftModel& m) {
                // The rule wants minG strictly below maxG, so equal limits are reported. The trim
                // factor of 2 lies on both limits, which keeps trim-g quiet.
                m.minG.SetValue(2);
                m.maxG.SetValue(2);
                m.trimGFactor.SetValue(2);
            },
            { "warning g-limits minG: minG 2 is not below maxG 2" } },
        { "only maxG set", "g-limits", [](CAircraftModel& m) { m.maxG.SetValue(7); }, {} },

        { "trim above maxG", "trim-g",
            [](CAircraftModel& m) {
                // The limits are in order here, so the trim factor of 8 is the only thing wrong.
                m.minG.SetValue(-3);
                m.maxG.SetValue(7);
                m.trimGFactor.SetValue(8);
            },
            { "warning trim-g trimGFactor: trimGFactor 8 is outside [minG, maxG] = [-3, 7]" } },
        { "only trim set", "trim-g", [](CAircraftModel& m) { m.trimGFactor.SetValue(1); },
            { "warning trim-g trimGFactor: trimGFactor 1 is outside [minG, maxG] = [0, 0]" } },
        { "trim inside", "trim-g",
            [](CAircraftModel& m) {
                m.minG.SetValue(-3);
                m.maxG.SetValue(7);
                // Equal to minG: the limits themselves belong to the allowed range.
                m.trimGFactor.SetValue(-3);
            },
            {} },

        { "stall above take-off", "stall-take-off",
            [](CAircraftModel& m) {
                m.stallSpeed.SetValue(60);
                m.minimumTakeOffSpeed.SetValue(55);
                // Above the stall speed, so that the take-off rule alone has something to report;
                // the next case turns this round.
                m.landingSpeed.SetValue(65);
            },
            { "warning stall-take-off stallSpeed: stallSpeed 60 is above minimumTakeOffSpeed 55" } },
        { "stall above landing", "stall-landing",
            [](CAircraftModel& m) {
                m.stallSpeed.SetValue(60);
                m.minimumTakeOffSpeed.SetValue(70);
                // Half a knot below the stall speed is enough, as there is no tolerance.
                m.landingSpeed.SetValue(59.5f);
            },
            { "warning stall-landing stallSpeed: stallSpeed 60 is above landingSpeed 59.5" } },
        { "stall below both", "stall-take-off",
            [](CAircraftModel& m) {
                m.stallSpeed.SetValue(60);
                // Equal speeds pass; the stall speed has to be above the other one to be reported.
                m.minimumTakeOffSpeed.SetValue(60);
                m.landingSpeed.SetValue(65);
            },
            {} },
        { "stall below landing", "stall-landing",
            [](CAircraftModel& m) {
                m.stallSpeed.SetValue(60);
                m.minimumTakeOffSpeed.SetValue(70);
                m.landingSpeed.SetValue(60.5f);
            },
            {} },

        { "negative Iy", "inertia-sign", [](CAircraftModel& m) { m.Iy.SetValue(-1); },
            { "warning inertia-sign Iy: Iy -1 is negative" } },
        { "positive moments", "inertia-sign",
            [](CAircraftModel& m) {
                // Each moment also stays below the sum of the other two (3500 < 1000 + 3000), so
                // inertia-sum has nothing to add.
                m.Ix.SetValue(1000);
                m.Iy.SetValue(3000);
                m.Iz.SetValue(3500);
                m.Ixz.SetValue(-200); // a product of inertia may be negative
            },
            {} },

        { "Iz beyond Ix + Iy", "inertia-sum",
            [](CAircraftModel& m) {
                // 4001 exceeds 1000 + 3000 by 0.025%, so whatever tolerance the rule has must be
                // smaller than that.
                m.Ix.SetValue(1000);
                m.Iy.SetValue(3000);
                m.Iz.SetValue(4001);
            },
            { "warning inertia-sum Iz: Iz 4001 is larger than Ix + Iy = 4000" } },
        { "only Ix set", "inertia-sum", [](CAircraftModel& m) { m.Ix.SetValue(5); },
            { "warning inertia-sum Ix: Ix 5 is larger than Iy + Iz = 0" } },
        { "flat body", "inertia-sum",
            [](CAircraftModel& m) {
                // In a flat body one moment equals the sum of the others: 1000.1 + 3000.3 =
                // 4000.4. None of these is exact as a float, so the rule must let a sum pass that
                // is equal but for rounding.
                m.Ix.SetValue(1000.1f);
                m.Iy.SetValue(3000.3f);
                m.Iz.SetValue(4000.4f);
            },
            {} },

        { "min pitch above max", "prop-pitch",
            [](CAircraftModel& m) {
                m.minPropPitch.SetValue(30);
                m.maxPropPitch.SetValue(20);
            },
            { "warning prop-pitch minPropPitch: minPropPitch 30 is above maxPropPitch 20" } },
        { "equal pitches", "prop-pitch",
            [](CAircraftModel& m) {
                // A propeller of fixed pitch has equal limits, so only a minimum above the maximum
                // is reported.
                m.minPropPitch.SetValue(20);
                m.maxPropPitch.SetValue(20);
            },
            {} },

        { "negative span", "size-sign",
            [](CAircraftModel& m) {
                m.wingSpan.SetValue(-30);
                m.wingArea.SetValue(100);
                // Matches (-30)² / 100 = 9: squaring loses the sign, so the aspect ratio agrees
                // and only the sign of the span is reported.
                m.aspectRatio.SetValue(9);
            },
            { "warning size-sign wingSpan: wingSpan -30 is negative" } },
        { "negative weight and area", "size-sign",
            [](CAircraftModel& m) {
                // Two members break the same rule, and each gets its own finding.
                m.weightEmpty.SetValue(-2000);
                m.wingArea.SetValue(-0.5f);
            },
            { "warning size-sign weightEmpty: weightEmpty -2000 is negative",
                "warning size-sign wingArea: wingArea -0.5 is negative" } },
        { "minus zero span", "size-sign", [](CAircraftModel& m) { m.wingSpan.SetValue(-0.0f); }, {} },
    };
    return cases;
}

// The flight-mechanics rules, which read the coefficient tables cell by cell.
const std::vector<RuleCase>& tableRuleCases()
{
    // The lambda runs once, on the first call. It makes a quiet and a triggering case from each
    // entry of kSignCases and then adds the cases written out by hand.
    static const std::vector<RuleCase> cases = [] {
        std::vector<RuleCase> all;
        for (const SignCase& c : kSignCases) {
            const MemberId member = c.member;
            // The lift slope takes part in the stall lift; the other
            // tables are all zero there.
            const bool bLiftSlope = member == MemberId::clAlpha;
            const float good = c.good;
            const float bad = c.bad;
            // The order matters: lightSingle fills clAlpha with 5, and the good value must replace
            // it afterwards. With 4.44 the stall lift is 0.3 + 4.44 × 0.28 = 1.54, within 0.5 to
            // 3.5.
            auto prepare = [member, bLiftSlope, good](CAircraftModel& m) {
                if (bLiftSlope)
                    lightSingle(m);
                fixtures::FillTable(tableOf(m, member), good);
            };
            all.push_back({ "every cell right", c.rule, prepare, {} });
            QStringList expected { c.expected };
            // The bad slope spoils the stall lift in the same cell: 0.3 - 4.44 × 0.28 = -0.943.
            // That second finding comes after the one for the slope.
            if (bLiftSlope)
                expected.append("warning stall-lift alphaStall[1,2]: alphaStall row 3, column 2: cl0 + "
                                "clAlpha × alphaStall = -0.943, outside 0.5 to 3.5: no wing reaches that "
                                "lift at its stall");
            all.push_back({ "one cell wrong", c.rule,
                [prepare, member, bad](CAircraftModel& m) {
                    // Each case starts from a new model, so the good values are filled in again
                    // before one cell is spoiled.
                    prepare(m);
                    tableOf(m, member).SetCell(1, 2, bad);
                },
                expected });
        }
        const std::vector<RuleCase> others = {
            { "elevator that moves without power", "control-elevator",
                [](CAircraftModel& m) {
                    // With both limits set, the message names elevatorLimitHigh.
                    m.elevatorLimitHigh.SetValue(25);
                    m.elevatorLimitLow.SetValue(-20);
                },
                { "warning control-elevator cmElevators: cmElevators is 0 in every cell: the elevator moves "
                  "(elevatorLimitHigh 25) and must give a moment" } },
            { "elevator without power in one cell", "control-elevator",
                [](CAircraftModel& m) {
                    // One limit other than 0 is enough for the elevator to count as moving, and
                    // the message then names that limit.
                    m.elevatorLimitLow.SetValue(-20);
                    fixtures::FillTable(m.cmElevators, -1.2f);
                    // Zeros in part of the table are reported by cell; only a table of nothing but
                    // zeros gets the finding for the whole member seen above.
                    m.cmElevators.SetCell(0, 1, 0);
                },
                { "warning control-elevator cmElevators[0,1]: cmElevators row 2, column 1 is 0: the elevator "
                  "moves (elevatorLimitLow -20) and must give a moment" } },
            { "elevator with power", "control-elevator",
                [](CAircraftModel& m) {
                    m.elevatorLimitHigh.SetValue(25);
                    fixtures::FillTable(m.cmElevators, -1.2f);
                },
                {} },
            { "power without a travel", "control-elevator",
                [](CAircraftModel& m) { fixtures::FillTable(m.cmElevators, -1.2f); }, {} },
            { "aileron that moves without power", "control-aileron",
                [](CAircraftModel& m) {
                    m.aileronLimitLow.SetValue(-15);
                    fixtures::FillTable(m.cLAilerons, 0.2f);
                    // Minus zero counts as no power, and this message prints it as 0, while the
                    // damping message for cmAlphaDot keeps the "-0".
                    m.cLAilerons.SetCell(2, 2, -0.0f);
                },
                { "warning control-aileron cLAilerons[2,2]: cLAilerons row 3, column 3 is 0: the aileron "
                  "moves (aileronLimitLow -15) and must give a moment" } },
            { "aileron with power", "control-aileron",
                [](CAircraftModel& m) {
                    m.aileronLimitHigh.SetValue(15);
                    m.aileronLimitLow.SetValue(-15);
                    fixtures::FillTable(m.cLAilerons, 0.2f);
                },
                {} },
            { "rudder that moves without power", "control-rudder",
                [](CAircraftModel& m) { m.rudderLimit.SetValue(30); },
                { "warning control-rudder cnRudders: cnRudders is 0 in every cell: the rudder moves "
                  "(rudderLimit 30) and must give a moment" } },
            { "rudder with power", "control-rudder",
                [](CAircraftModel& m) {
                    m.rudderLimit.SetValue(30);
                    // Negative here and positive for the ailerons: the control rules ask for a
                    // value other than 0 and do not judge its sign.
                    fixtures::FillTable(m.cnRudders, -0.1f);
                },
                {} },

            // 0.3 + 5 × 15: a stall angle typed in degrees.
            { "stall angle in degrees", "stall-lift",
                [](CAircraftModel& m) {
                    lightSingle(m);
                    // The table holds radians: 15° would be 0.262 and give a lift of about 1.61.
                    // Column 2, row 0 is the message's row 1, column 3.
                    m.alphaStall.SetCell(2, 0, 15);
                },
                { "warning stall-lift alphaStall[2,0]: alphaStall row 1, column 3: cl0 + clAlpha × "
                  "alphaStall "
                  "= 75.3, outside 0.5 to 3.5: no wing reaches that lift at its stall" } },
            { "stall lift 1.7", "stall-lift", lightSingle, {} },
            { "stall speed 30% above its lift", "stall-speed",
                [](CAircraftModel& m) {
                    lightSingle(m);
                    // The lift gives 48.95 knots, and (70 - 48.95) / 70 = 30.1%. The share is
                    // taken of the stated speed; taken of 48.95 it would be 43%. All cells give
                    // the same speed here, and the message names the first.
                    m.stallSpeed.SetValue(70);
                    // Both speeds are raised above 70, or the take-off and landing rules would
                    // report the stall speed too.
                    m.minimumTakeOffSpeed.SetValue(75);
                    m.landingSpeed.SetValue(80);
                },
                { "warning stall-speed stallSpeed: stallSpeed 70 differs by 30.1% from √(2 weightEmpty / (ρ "
                  "wingArea CLmax)) = 49 knots at sea level, the nearest of any cell (CLmax from alphaStall "
                  "row 1, column 1)" } },
            // Only the middle cell comes within 25%: 49 knots is 18% off, the
            // others' CLmax 2.6 gives 39.6 knots, 34% off.
            { "stall speed within 25% of one cell", "stall-speed",
                [](CAircraftModel& m) {
                    lightSingle(m);
                    fixtures::FillTable(m.cl0, 1.2f);
                    // Brings the middle cell back to CLmax 0.3 + 1.4 = 1.7, while the others have
                    // 1.2 + 1.4 = 2.6. One cell that fits the stated speed is enough to keep the
                    // rule quiet.
                    m.cl0.SetCell(1, 1, 0.3f);
                    m.stallSpeed.SetValue(60);
                },
                {} },
        };
        all.insert(all.end(), others.begin(), others.end());
        return all;
    }();
    return cases;
}

// Returns a new list on each call. A range-based for keeps it alive for its whole loop, but a
// reference to one of its cases must not be kept any longer.
std::vector<RuleCase> allRuleCases()
{
    std::vector<RuleCase> all = ruleCases();
    all.insert(all.end(), tableRuleCases().begin(), tableRuleCases().end());
    return all;
}

} // namespace

// Qt needs both types registered before they can be test columns, and the macro has to stand
// outside any namespace. The two differ in their parameter, so they count as separate types.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Patch)

class TestModelCheck : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void numbersNameTheirUnits_data();
    void numbersNameTheirUnits();
    void everyRuleHasCases();
    void shortFileHasNoStoredChoices();
    void modelWithoutFile();
};

void TestModelCheck::rules_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Patch>("patch");
    QTest::addColumn<QStringList>("expected");
    // The rule goes in front of the name, which tells apart the many rows called "every cell
    // right" or "one cell wrong".
    for (const RuleCase& c : allRuleCases())
        QTest::addRow("%s: %s", c.rule, c.name) << c.change << c.patch << c.expected;
}

// Through the file, as slmtool checks it: the model is stored, the bytes
// patched, and a fresh model read from them.
void TestModelCheck::rules()
{
    QFETCH(Change, change);
    QFETCH(Patch, patch);
    QFETCH(QStringList, expected);

    CAircraftModel model;
    change(model);
    std::vector<std::uint8_t> bytes = fixtures::StoreModel(model);
    // Calling an empty std::function would throw, and most cases have no patch.
    if (patch)
        patch(bytes);
    // Loading into a second model ensures that only what the file carries reaches the check.
    CAircraftModel loaded;
    // The span of const bytes makes this archive read; given the plain vector, as in offsetOf, it
    // writes.
    CArchive ar { std::span<const std::uint8_t>(bytes) };
    loaded.Serialize(ar);

    QStringList found;
    // The bytes go along because loading replaces an unknown choice: a stored engine type of 9
    // reads as 0, and the 9 can be seen only in the file.
    for (const CheckFinding& finding : CheckModel(loaded, bytes)) {
        found.append(findingText(finding));
        // A finding is about a member its rule reads.
        const auto reads = finding.rule->reads;
        QVERIFY2(
            std::find(reads.begin(), reads.end(), finding.member) != reads.end(), qPrintable(found.last()));
        // Every number has its place in the pattern, and each is in the
        // unit of a member the rule reads.
        std::size_t places = 0;
        // Continues two characters on, behind the "{}" just found, so each place is counted once.
        for (std::size_t at = finding.pattern.find("{}"); at != std::string::npos;
             at = finding.pattern.find("{}", at + 2))
            ++places;
        QVERIFY2(places == finding.numbers.size(), qPrintable(found.last()));
        for (const FindingNumber& number : finding.numbers) {
            // A number without a unit, such as a percentage, names no member and passes.
            QVERIFY2(!number.unitOf || std::find(reads.begin(), reads.end(), *number.unitOf) != reads.end(),
                qPrintable(found.last()));
        }
    }
    // An extra, missing or misplaced finding fails, whichever rule it comes from.
    QCOMPARE(found, expected);
}

void TestModelCheck::numbersNameTheirUnits_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("expected");
    // Each number as the member whose unit it is in, "-" for a pure number.
    QTest::newRow("a value and a worked-out sum") << Change([](CAircraftModel& m) {
        // 10 is larger than 1 + 2 = 3. The sum belongs to no single member, so it takes the unit
        // of Iy, the first one added.
        m.Ix.SetValue(10);
        m.Iy.SetValue(1);
        m.Iz.SetValue(2);
    }) << "Ix <Ix> is larger than Iy + Iz = <Iy>";
    QTest::newRow("the ratio is no unit's") << Change([](CAircraftModel& m) {
        // 36² / 174 = 7.45, and 9 is 21% above it. The percentage stays in the text here as plain
        // digits, while in the stall-speed row below it is a number of its own, shown as <->.
        m.wingSpan.SetValue(36);
        m.wingArea.SetValue(174);
        m.aspectRatio.SetValue(9);
    }) << "aspectRatio <aspectRatio> differs from wingSpan²/wingArea = <aspectRatio> by 21%";
    // Every reader's text names the cell, not only the stored one.
    QTest::newRow("a cell, named first") << Change([](CAircraftModel& m) {
        fixtures::FillTable(m.cmq, -12);
        m.cmq.SetCell(1, 2, 0.5f);
    }) << "cmq row 3, column 2 is <cmq>, not negative: pitch damping opposes the pitch rate";
    QTest::newRow("the control's limit") << Change([](CAircraftModel& m) {
        m.rudderLimit.SetValue(0.4f);
    }) << "cnRudders is 0 in every cell: the rudder moves (rudderLimit <rudderLimit>) and must give a moment";
    QTest::newRow("a speed worked out and a percent")
        << Change([](CAircraftModel& m) {
               lightSingle(m);
               // Far below the 49 knots that the lift gives, yet also below the take-off and
               // landing speeds, so stall-speed is the only rule to fire.
               m.stallSpeed.SetValue(20);
           })
        << "stallSpeed <stallSpeed> differs by <->% from √(2 weightEmpty / (ρ wingArea CLmax)) = "
           "<stallSpeed> at "
           "sea level, the nearest of any cell (CLmax from alphaStall row 1, column 1)";
}

void TestModelCheck::numbersNameTheirUnits()
{
    QFETCH(Change, change);
    QFETCH(QString, expected);
    CAircraftModel model;
    change(model);
    const std::vector<CheckFinding> findings = CheckModel(model);
    // Must come before front(), which needs at least one finding; a failed comparison leaves the
    // test here.
    QCOMPARE(findings.size(), std::size_t(1));
    // The callback decides how a number is shown. This one puts the member's name in place of the
    // value, which makes the unit visible in the text.
    const std::string text = FindingText(findings.front(), [](const FindingNumber& number) {
        return "<" + std::string(number.unitOf ? MemberName(*number.unitOf) : "-") + ">";
    });
    QCOMPARE(QString::fromStdString(text), expected);
}

void TestModelCheck::everyRuleHasCases()
{
    for (const CheckRule& rule : CheckRules()) {
        bool bTriggered = false;
        bool bQuiet = false;
        for (const RuleCase& c : allRuleCases()) {
            // Compares the characters and not the pointers. The "new model" case has an empty rule
            // and so counts for none.
            if (std::string_view(c.rule) == rule.id)
                (c.expected.isEmpty() ? bQuiet : bTriggered) = true;
        }
        // A rule added to CheckRules fails here until it has both a case with findings and one
        // without.
        QVERIFY2(bTriggered && bQuiet, rule.id);
    }
}

// A file that ends before an enumeration holds no value of it to judge.
void TestModelCheck::shortFileHasNoStoredChoices()
{
    CAircraftModel model;
    std::vector<std::uint8_t> bytes = fixtures::StoreModel(model);
    storeInt("engineType", 9)(bytes);
    // Both patches must run before the file is cut, as each writes its four bytes without looking
    // at the length.
    storeInt("numberOfEngines", 7)(bytes);
    // Leaves three of the four bytes of numberOfEngines. The 7 can no longer be read and must not
    // be judged, while the engine type stored before it is whole and its 9 is still reported.
    bytes.resize(offsetOf("numberOfEngines") + 3);
    const std::vector<CheckFinding> findings = CheckModel(model, bytes);
    QCOMPARE(findings.size(), std::size_t(1));
    QCOMPARE(findings.front().member, MemberId::engineType);
}

// The editor's model has no file behind it once edited; the model's own
// values are still checked.
void TestModelCheck::modelWithoutFile()
{
    CAircraftModel model;
    // A NaN limit must give the "finite" finding alone: the prop-pitch rule has nothing to say
    // about 3 against NaN.
    model.maxPropPitch.SetValue(kNaN);
    model.minPropPitch.SetValue(3);
    // Called without bytes, so there are no stored choices to look at and the check rests on the
    // model's own values.
    const std::vector<CheckFinding> findings = CheckModel(model);
    QCOMPARE(findings.size(), std::size_t(1));
    QCOMPARE(findingText(findings.front()),
        QString("error finite maxPropPitch: maxPropPitch is nan, not a finite number"));
}

QTEST_APPLESS_MAIN(TestModelCheck)
#include "tst_modelcheck.moc"
