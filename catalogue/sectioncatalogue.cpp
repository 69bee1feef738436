/*
 * Lays out the aircraft model's members as labelled rows in twelve sections and decides which of
 * them the user sees. Constant tables hold the rows; a compile-time check makes sure each member
 * has exactly one, and a second table built from them finds a member's section and row by its id.
 * The lists shown depend on two things: the engine type read from the model, which picks propeller
 * or jet rows, and the advance mode flag, which opens further sections and rows. A caller gets the
 * sections for the mode first and then builds the rows of one of them. The functions at the end
 * turn a member's stored value into text.
 */
#include "sectioncatalogue.h"

#include "memberexplanations.h"
#include "numbertext.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

namespace {

// In the same order as kSectionRows, since both are indexed by section number minus one. A section
// added or moved has to change in both.
const char* const kSectionNames[12] = {
    "Flight conditions",
    "Geometric data",
    "Performance data",
    "Engine data",
    "Control surfaces data",
    "Gears mechanism data",
    "Lift coefficients data",
    "Drag coefficients data",
    "Side force coefficients data",
    "Roll Moment coefficients data",
    "Pitch Moment coefficients data",
    "Yaw Moment coefficients data",
};

// What normal mode lists, in display order. Lift, side force, roll moment and yaw moment are left
// out, so their rows appear in advance mode only.
const ModelSection kNormalSections[8] = {
    SECTION_FLIGHT_CONDITIONS,
    SECTION_GEOMETRIC,
    SECTION_PERFORMANCE,
    SECTION_ENGINE,
    SECTION_CONTROL_SURFACES,
    SECTION_GEARS,
    SECTION_DRAG,
    SECTION_PITCH_MOMENT,
};

// When a row is listed. Propeller and Jet go by the engine type and exclude each other;
// AdvanceOnly goes by the mode. isShown evaluates them.
enum class Shown { Always, Propeller, Jet, AdvanceOnly };

struct RowDef
{
    // A string literal, so the pointer handed on in the built rows stays valid for the whole run.
    // A unit stands in brackets at the very end, where GetShownLabel looks for it to replace it.
    const char* label;
    MemberId member;
    Shown shown;
};

using M = MemberId;

// In this table and those that follow, the order of the rows is the order on screen, because
// BuildSectionRows keeps it.
constexpr RowDef kFlightConditionRows[] = {
    { "FlightHeightConditions [ft]", M::FlightHeightConditions, Shown::Always },
    { "flightMachConditions", M::flightMachConditions, Shown::Always },
};

// The propeller radius stands here and not among the engine rows, so this section too changes with
// the engine type: five rows for a jet, six for a propeller aircraft.
constexpr RowDef kGeometricRows[] = {
    { "wingSpan [ft]", M::wingSpan, Shown::Always },
    { "wingMeanChord [ft]", M::wingMeanChord, Shown::Always },
    { "wingArea [ft^2]", M::wingArea, Shown::Always },
    { "aspectRatio [N/A]", M::aspectRatio, Shown::Always },
    { "Propeller Radius [ft]", M::propellerRadius, Shown::Propeller },
};

// These rows depend on neither engine nor mode, so the section is the same for every aircraft.
constexpr RowDef kPerformanceRows[] = {
    { "maxG [g]", M::maxG, Shown::Always },
    { "minG [g]", M::minG, Shown::Always },
    { "Trim G Factor [n/a]", M::trimGFactor, Shown::Always },
    { "xCG [m]", M::xCG, Shown::Always },
    { "xCG at Mach 0 [m]", M::xCGAtMach0, Shown::Always },
    { "xCG at Mach 2 [m]", M::xCGAtMach2, Shown::Always },
    { "Max Roll rate [rad/s]", M::maxRollRate, Shown::Always },
    { "Max Pitch rate [rad/s]", M::maxPitchRate, Shown::Always },
    { "Ix [slug*ft^2]", M::Ix, Shown::Always },
    { "Iy [slug*ft^2]", M::Iy, Shown::Always },
    { "Iz [slug*ft^2]", M::Iz, Shown::Always },
    { "Ixz [slug*ft^2]", M::Ixz, Shown::Always },
    { "weightEmpty [lb]", M::weightEmpty, Shown::Always },
    { "wingEfficiency [lb]", M::wingEfficiency, Shown::Always },
    { "Stall Speed [knots]", M::stallSpeed, Shown::Always },
    { "Landing Speed [knots]", M::landingSpeed, Shown::Always },
    { "Minimum TakeOff Speed [knots]", M::minimumTakeOffSpeed, Shown::Always },
    { "Are Forces In Body Frame ?", M::areForcesInBodyFrame, Shown::Always },
};

// The propeller rows and the jet rows take the same places after the six
// common rows; only one group is listed.
constexpr RowDef kEngineRows[] = {
    { "Engine Type", M::engineType, Shown::Always },
    { "Number of Engines", M::numberOfEngines, Shown::Always },
    { "Engine Positions [m]", M::enginePositions, Shown::Always },
    { "Fuel Flow", M::fuelFlow, Shown::Always },
    { "Engine Install Angle [rad]", M::engineInstallAngle, Shown::Always },
    { "Engine Flameout Height [ft]", M::engineFlameoutHeight, Shown::Always },
    { "Max Engine Power [hp]", M::maxEnginePower, Shown::Propeller },
    { "Max Engine RPM [RPM]", M::maxEngineRPM, Shown::Propeller },
    { "Vibration Power [hp]", M::vibrationPower, Shown::Propeller },
    { "Starter Moment [lbf * ft]", M::starterMoment, Shown::Propeller },
    { "Number Of Engine Pistons [N/A]", M::numberOfEnginePistons, Shown::Propeller },
    { "Propeller Inertia [slug*ft^2]", M::propellerInertia, Shown::Propeller },
    { "Power at Design Point [hp]", M::powerAtDesignPoint, Shown::Propeller },
    { "Airspeed at Design Point [knot]", M::airspeedAtDesignPoint, Shown::Propeller },
    { "RPM at Design Point [RPM]", M::rpmAtDesignPoint, Shown::Propeller },
    { "Density at Design Point []", M::densityAtDesignPoint, Shown::Propeller },
    { "Min Prop Pitch []", M::minPropPitch, Shown::Propeller },
    { "Max Prop Pitch []", M::maxPropPitch, Shown::Propeller },
    { "Engine Angular Moment", M::engineAngularMoment, Shown::Jet },
    { "isThrustvector", M::isThrustvector, Shown::Jet },
    { "Thrust Vector Angle Limit [rad]", M::thrustVectorAngleLimit, Shown::Jet },
    { "AB Thrust LookUp Table [lbf]", M::abThrustLookUpTable, Shown::Jet },
    { "MIL Thrust LookUp Table [lbf]", M::milThrustLookUpTable, Shown::Jet },
    { "IDL Thrust LookUp Table [lbf]", M::idlThrustLookUpTable, Shown::Jet },
};

// The constant speed propeller gain and the thrust vector gain exclude each other, so the number
// of rows stays the same for both kinds of engine.
constexpr RowDef kControlSurfaceRows[] = {
    { "Elevator Limit High [rad]", M::elevatorLimitHigh, Shown::Always },
    { "Elevator Limit Low [rad]", M::elevatorLimitLow, Shown::Always },
    { "Aileron Limit High [rad]", M::aileronLimitHigh, Shown::Always },
    { "Aileron Limit Low [rad]", M::aileronLimitLow, Shown::Always },
    { "Rudder Limit [rad]", M::rudderLimit, Shown::Always },
    { "Spoiler Limit [rad]", M::spoilerLimit, Shown::Always },
    { "Flaps Limit [rad]", M::flapsLimit, Shown::Always },
    { "Bay Doors Limit [rad]", M::bayDoorsLimit, Shown::Always },
    { "Air Brakes Limit [rad]", M::airBrakesLimit, Shown::Always },
    { "Flaps Lift Factor", M::flapsLiftFactor, Shown::Always },
    { "Flaps Drag Factor", M::flapsDragFactor, Shown::Always },
    { "Control Lag [s]", M::controlLag, Shown::Always },
    { "Pitch Cmd Gain [rad]", M::pitchCmdGain, Shown::Always },
    { "Roll Cmd Gain [rad]", M::rollCmdGain, Shown::Always },
    { "Yaw Cmd Gain [rad]", M::yawCmdGain, Shown::Always },
    { "Pitch Rate Gain [s]", M::pitchRateGain, Shown::Always },
    { "Roll Rate Gain [s]", M::rollRateGain, Shown::Always },
    { "Yaw Rate Gain [s]", M::yawRateGain, Shown::Always },
    { "Pitch Fwd Gain [N/A]", M::pitchFwdGain, Shown::Always },
    { "Roll Fwd Gain [N/A]", M::rollFwdGain, Shown::Always },
    { "Yaw Fwd Gain [N/A]", M::yawFwdGain, Shown::Always },
    { "Constant Speed Propeller Gain [N/A]", M::constantSpeedPropellerGain, Shown::Propeller },
    { "Thrust vector Gain [N/A]", M::thrustVectorGain, Shown::Jet },
    { "Has Spoiler ?", M::hasSpoiler, Shown::Always },
    { "Is Single Rudder ?", M::isSingleRudder, Shown::Always },
    { "Is Flaperon ?", M::isFlaperon, Shown::Always },
    { "Use Elevators as Ailerons ?", M::useElevatorsAsAilerons, Shown::Always },
    { "Use Rudders for Speed Brakes ?", M::useRuddersForSpeedBrakes, Shown::Always },
};

// Listed in full even when the gears are fixed: the fixedGears value does not hide the limits of
// the moving parts.
constexpr RowDef kGearRows[] = {
    { "Fwd Wheel Pos [m]", M::fwdWheelPos, Shown::Always },
    { "Rgt Wheel Pos [m]", M::rgtWheelPos, Shown::Always },
    { "Lft Wheel Pos [m]", M::lftWheelPos, Shown::Always },
    { "Gears Drag Factor", M::gearsDragFactor, Shown::Always },
    { "Wheels Rolling Friction", M::wheelsRollingFriction, Shown::Always },
    { "Wheels Max Brake", M::wheelsMaxBrake, Shown::Always },
    { "Wheels Max Sliding Friction", M::wheelsMaxSlidingFriction, Shown::Always },
    { "Wheels Sliding Friction", M::wheelsSlidingFriction, Shown::Always },
    { "Wheels Vel BkOut", M::wheelsVelBkOut, Shown::Always },
    { "Wheels Vel Skid", M::wheelsVelSkid, Shown::Always },
    { "Gears Spring Coeff", M::gearsSpringCoeff, Shown::Always },
    { "Gears Dumper Coeff", M::gearsDumperCoeff, Shown::Always },
    { "Fwd Wheel Steer Limit", M::fwdWheelSteerLimit, Shown::Always },
    { "Gears Limit [rad]", M::gearsLimit, Shown::Always },
    { "Fwd Gears Limit [rad]", M::fwdGearsLimit, Shown::Always },
    { "Gears Doors Limit [rad]", M::gearsDoorsLimit, Shown::Always },
    { "Fwd Gears Door Limit [rad]", M::fwdGearsDoorLimit, Shown::Always },
    { "Fixed Gears ?", M::fixedGears, Shown::Always },
};

// Marked Always although normal mode does not show them: the whole section is missing from
// kNormalSections, so the rows need no mark of their own. The same holds for the side force, roll
// moment and yaw moment tables.
constexpr RowDef kLiftRows[] = {
    { "alphaZeroLift", M::alphaZeroLift, Shown::Always },
    { "cl0", M::cl0, Shown::Always },
    { "alphaStall", M::alphaStall, Shown::Always },
    { "clAlpha", M::clAlpha, Shown::Always },
    { "clElevators", M::clElevators, Shown::Always },
    { "clAlphaDot", M::clAlphaDot, Shown::Always },
    { "clq", M::clq, Shown::Always },
    { "clBrakes", M::clBrakes, Shown::Always },
};

constexpr RowDef kDragRows[] = {
    { "cd0", M::cd0, Shown::Always },
    { "cdAlpha", M::cdAlpha, Shown::Always },
    { "cdBrakes", M::cdBrakes, Shown::Always },
};

constexpr RowDef kSideForceRows[] = {
    { "cyBeta", M::cyBeta, Shown::Always },
    { "cyp", M::cyp, Shown::Always },
    { "cyr", M::cyr, Shown::Always },
    { "cyRudders", M::cyRudders, Shown::Always },
    { "cyAilerons", M::cyAilerons, Shown::Always },
    { "cySpoiler", M::cySpoiler, Shown::Always },
    { "cyElevators", M::cyElevators, Shown::Always },
    { "betaSpin", M::betaSpin, Shown::Always },
};

constexpr RowDef kRollMomentRows[] = {
    { "CLBeta", M::CLBeta, Shown::Always },
    { "cLp", M::cLp, Shown::Always },
    { "cLr", M::cLr, Shown::Always },
    { "cLRudders", M::cLRudders, Shown::Always },
    { "cLAilerons", M::cLAilerons, Shown::Always },
    { "cLSpoiler", M::cLSpoiler, Shown::Always },
    { "cLElevators", M::cLElevators, Shown::Always },
};

// Normal mode keeps only cm0 and cmElevators.
constexpr RowDef kPitchMomentRows[] = {
    { "cm0", M::cm0, Shown::Always },
    { "cmAlpha", M::cmAlpha, Shown::AdvanceOnly },
    { "cmAlphaDot", M::cmAlphaDot, Shown::AdvanceOnly },
    { "cmq", M::cmq, Shown::AdvanceOnly },
    { "cmElevators", M::cmElevators, Shown::Always },
    { "cmBrakes", M::cmBrakes, Shown::AdvanceOnly },
};

constexpr RowDef kYawMomentRows[] = {
    { "cnBeta", M::cnBeta, Shown::Always },
    { "cnp", M::cnp, Shown::Always },
    { "cnr", M::cnr, Shown::Always },
    { "cnRudders", M::cnRudders, Shown::Always },
    { "cnAilerons", M::cnAilerons, Shown::Always },
    { "cnSpoiler", M::cnSpoiler, Shown::Always },
    { "cnElevators", M::cnElevators, Shown::Always },
};

// Indexed by section number minus one.
constexpr std::span<const RowDef> kSectionRows[12] = {
    kFlightConditionRows,
    kGeometricRows,
    kPerformanceRows,
    kEngineRows,
    kControlSurfaceRows,
    kGearRows,
    kLiftRows,
    kDragRows,
    kSideForceRows,
    kRollMomentRows,
    kPitchMomentRows,
    kYawMomentRows,
};

// Each member is one row of one section: no value is hidden from the user
// and none is shown twice.
constexpr bool listsEveryMemberOnce()
{
    // Rows counted per member id, over all the sections together, so that a member listed in two
    // different sections is caught as well.
    std::array<int, CAircraftModel::kMemberCount> rowsOf {};
    for (std::span<const RowDef> rows : kSectionRows) {
        for (const RowDef& row : rows)
            ++rowsOf[static_cast<std::size_t>(row.member)];
    }
    // Zero means a member that no section would show, two or more one that could be edited in two
    // places.
    for (int count : rowsOf) {
        if (count != 1)
            return false;
    }
    return true;
}

// The lookups below depend on this: they follow a member's row pointer without testing it for
// null.
static_assert(listsEveryMemberOnce(), "every model member must be the row of exactly one section");

// Each member's row and the section that holds it, by id.
struct MemberPlace
{
    ModelSection section = SECTION_NONE;
    const RowDef* row = nullptr;
};

// The section tables turned round, from member id to place, so that a lookup does not search all
// the rows. The pointers go to elements of the constant tables, not to copies, and stay valid. For
// wingSpan the outer index is 1, which gives the section one after the flight conditions, the
// geometric one.
constexpr std::array<MemberPlace, CAircraftModel::kMemberCount> kPlaces = [] {
    std::array<MemberPlace, CAircraftModel::kMemberCount> places {};
    for (std::size_t i = 0; i < std::size(kSectionRows); ++i) {
        for (const RowDef& row : kSectionRows[i])
            places[static_cast<std::size_t>(row.member)]
                = { static_cast<ModelSection>(SECTION_FLIGHT_CONDITIONS + static_cast<int>(i)), &row };
    }
    return places;
}();

// Has to come before any use of section minus one as an index, because a section number outside
// the twelve would read past the tables.
bool inRange(ModelSection section)
{
    return section >= SECTION_FLIGHT_CONDITIONS && section <= SECTION_YAW_MOMENT;
}

// Values 2 and 3 are the two propeller engines; every other value, listed
// or not, counts as a jet.
bool hasPropellerEngine(const CAircraftModel& model)
{
    const int type = model.engineType.GetValue();
    return type == 2 || type == 3;
}

// Whether a row is listed for this engine and mode. BuildSectionRows and FindMemberSection both
// ask here, so a member is found exactly where its row would be built.
bool isShown(Shown shown, bool propeller, bool advanceMode)
{
    switch (shown) {
    case Shown::Always:
        return true;
    case Shown::Propeller:
        return propeller;
    case Shown::Jet:
        // The exact opposite of the propeller case, so one of the two groups is listed for
        // whatever engine type the model holds.
        return !propeller;
    case Shown::AdvanceOnly:
        return advanceMode;
    }
    // Reached only by a value outside the enumeration; such a row stays hidden.
    return false;
}

} // namespace

// An empty text, never null, for a number that is no section.
const char* GetSectionName(ModelSection section)
{
    return inRange(section) ? kSectionNames[section - 1] : "";
}

// Eight sections in normal mode, all twelve in section order in advance mode. FindMemberSection
// uses this list too, so what can be found follows what is shown.
std::vector<ModelSection> GetShownSections(bool advanceMode)
{
    if (!advanceMode)
        return { std::begin(kNormalSections), std::end(kNormalSections) };
    std::vector<ModelSection> sections;
    // Counts in int because a plain enumeration has no increment; each number is cast back to a
    // section.
    for (int section = SECTION_FLIGHT_CONDITIONS; section <= SECTION_YAW_MOMENT; ++section)
        sections.push_back(static_cast<ModelSection>(section));
    return sections;
}

bool IsSectionEditable(ModelSection section, bool advanceMode)
{
    // Normal mode shows the flight conditions for reading only.
    if (section == SECTION_FLIGHT_CONDITIONS)
        return advanceMode;
    // Tests the number only, not whether the mode lists the section: lift counts as editable in
    // normal mode too. Which sections to offer is up to GetShownSections.
    return inRange(section);
}

// Each row points at the member inside the model, so the rows must not outlive it. They are also a
// picture of the moment: when the engine type moves between propeller and jet or the mode changes,
// they have to be built again. An unknown section gives no rows.
std::vector<SectionRow> BuildSectionRows(ModelSection section, CAircraftModel& model, bool advanceMode)
{
    std::vector<SectionRow> rows;
    if (!inRange(section))
        return rows;
    // Read once for the whole list, so that all its rows go by the same engine. The engine section
    // then has 6 common and 12 propeller rows, or 6 common and 6 jet rows.
    const bool propeller = hasPropellerEngine(model);
    for (const RowDef& def : kSectionRows[section - 1]) {
        if (isShown(def.shown, propeller, advanceMode))
            rows.push_back(
                { def.label, &model.GetMember(def.member), def.member, GetMemberExplanation(def.member) });
    }
    return rows;
}

// Every member of the section, whatever the engine or mode: 24 for the engine section, though at
// most 18 of them are listed at a time. Use it where hidden values count as well.
std::vector<MemberId> GetSectionMembers(ModelSection section)
{
    std::vector<MemberId> members;
    if (!inRange(section))
        return members;
    for (const RowDef& def : kSectionRows[section - 1])
        members.push_back(def.member);
    return members;
}

// The member's fixed place, whether or not it is shown at present. FindMemberSection is the one
// that takes engine and mode into account.
MemberRow GetMemberRow(MemberId member)
{
    // An id outside the model would index past kPlaces. The empty label spares the callers a null
    // test.
    if (!IsModelMember(member))
        return { SECTION_NONE, "" };
    const MemberPlace& place = kPlaces[static_cast<std::size_t>(member)];
    return { place.section, place.row->label };
}

// The section in which the user can see the member now, or SECTION_NONE while it is hidden.
ModelSection FindMemberSection(MemberId member, const CAircraftModel& model, bool advanceMode)
{
    if (!IsModelMember(member))
        return SECTION_NONE;
    const MemberPlace& place = kPlaces[static_cast<std::size_t>(member)];
    const std::vector<ModelSection> shown = GetShownSections(advanceMode);
    // Both tests are needed. In normal mode clq fails the first, as the lift section is not
    // listed; cmq passes it, as the pitch moment section is, but its own row is AdvanceOnly and
    // fails the second.
    if (std::find(shown.begin(), shown.end(), place.section) == shown.end()
        || !isShown(place.row->shown, hasPropellerEngine(model), advanceMode))
        return SECTION_NONE;
    return place.section;
}

// Writes a table in nested braces, row by row, each cell through the given function, so that the
// caller decides on unit and digits. Two columns and three rows give "{{a,b},{c,d},{e,f}}".
std::string FormatTableText(const CTableParam& table, const std::function<std::string(float)>& cellText)
{
    // Dimension 0 counts the columns and dimension 1 the rows, and GetCell takes the column first.
    // Swapping them would transpose the text.
    auto rowText = [&](int row) {
        std::string text = "{";
        for (int column = 0; column < table.GetDimension(0); ++column) {
            if (column > 0)
                text += ',';
            text += cellText(table.GetCell(column, row));
        }
        return text + '}';
    };
    const int rows = table.GetDimension(1);
    // A single row has one pair of braces, "{a,b}", not "{{a,b}}".
    if (rows == 1)
        return rowText(0);
    std::string text = "{";
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += ',';
        text += rowText(row);
    }
    return text + '}';
}

// The value in its stored unit; text in another unit comes from UnitConversion. The kind decides
// the cast, so each class must report its own kind, or the static_cast would read the wrong type.
std::string FormatValueText(const CParamValue& value)
{
    switch (value.GetKind()) {
    case PARAM_FLOAT:
        return ShownFloatText(static_cast<const CFloatParam&>(value).GetValue());
    case PARAM_BOOL:
        // The flag is held as a number, and any value but 0 reads as true.
        return static_cast<const CBoolParam&>(value).GetValue() != 0 ? "true" : "false";
    case PARAM_INT:
        return std::to_string(static_cast<const CIntParam&>(value).GetValue());
    case PARAM_ENUM:
        return static_cast<const CEnumParam&>(value).GetText();
    case PARAM_TABLE:
        return FormatTableText(static_cast<const CTableParam&>(value), ShownFloatText);
    }
    // A kind not listed above gives an empty text.
    return {};
}
