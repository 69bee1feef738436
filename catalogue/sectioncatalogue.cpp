#include "sectioncatalogue.h"

#include <charconv>
#include <iterator>
#include <span>

namespace {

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

const int kNormalSections[8] = {
    SECTION_FLIGHT_CONDITIONS,
    SECTION_GEOMETRIC,
    SECTION_PERFORMANCE,
    SECTION_ENGINE,
    SECTION_CONTROL_SURFACES,
    SECTION_GEARS,
    SECTION_DRAG,
    SECTION_PITCH_MOMENT,
};

enum class Shown { Always, Propeller, Jet, AdvanceOnly };

using Accessor = CParamValue& (*)(CAircraftModel&);

template <auto Member> CParamValue& bind(CAircraftModel& model)
{
    return model.*Member;
}

struct RowDef
{
    const char* label;
    Accessor member;
    Shown shown;
};

using M = CAircraftModel;

constexpr RowDef kFlightConditionRows[] = {
    { "FlightHeightConditions [ft]", bind<&M::FlightHeightConditions>, Shown::Always },
    { "flightMachConditions", bind<&M::flightMachConditions>, Shown::Always },
};

constexpr RowDef kGeometricRows[] = {
    { "wingSpan [ft]", bind<&M::wingSpan>, Shown::Always },
    { "wingMeanChord [ft]", bind<&M::wingMeanChord>, Shown::Always },
    { "wingArea [ft^2]", bind<&M::wingArea>, Shown::Always },
    { "aspectRatio [N/A]", bind<&M::aspectRatio>, Shown::Always },
    { "Propeller Radius [ft]", bind<&M::propellerRadius>, Shown::Propeller },
};

constexpr RowDef kPerformanceRows[] = {
    { "maxG [g]", bind<&M::maxG>, Shown::Always },
    { "minG [g]", bind<&M::minG>, Shown::Always },
    { "Trim G Factor [n/a]", bind<&M::trimGFactor>, Shown::Always },
    { "xCG [m]", bind<&M::xCG>, Shown::Always },
    { "xCG at Mach 0 [m]", bind<&M::xCGAtMach0>, Shown::Always },
    { "xCG at Mach 2 [m]", bind<&M::xCGAtMach2>, Shown::Always },
    { "Max Roll rate [rad/s]", bind<&M::maxRollRate>, Shown::Always },
    { "Max Pitch rate [rad/s]", bind<&M::maxPitchRate>, Shown::Always },
    { "Ix [slug*ft^2]", bind<&M::Ix>, Shown::Always },
    { "Iy [slug*ft^2]", bind<&M::Iy>, Shown::Always },
    { "Iz [slug*ft^2]", bind<&M::Iz>, Shown::Always },
    { "Ixz [slug*ft^2]", bind<&M::Ixz>, Shown::Always },
    { "weightEmpty [lb]", bind<&M::weightEmpty>, Shown::Always },
    { "wingEfficiency [lb]", bind<&M::wingEfficiency>, Shown::Always },
    { "Stall Speed [knots]", bind<&M::stallSpeed>, Shown::Always },
    { "Landing Speed [knots]", bind<&M::landingSpeed>, Shown::Always },
    { "Minimum TakeOff Speed [knots]", bind<&M::minimumTakeOffSpeed>, Shown::Always },
    { "Are Forces In Body Frame ?", bind<&M::areForcesInBodyFrame>, Shown::Always },
};

// The propeller rows and the jet rows take the same places after the six
// common rows; only one group is listed.
constexpr RowDef kEngineRows[] = {
    { "Engine Type", bind<&M::engineType>, Shown::Always },
    { "Number of Engines", bind<&M::numberOfEngines>, Shown::Always },
    { "Engine Positions [m]", bind<&M::enginePositions>, Shown::Always },
    { "Fuel Flow", bind<&M::fuelFlow>, Shown::Always },
    { "Engine Install Angle [rad]", bind<&M::engineInstallAngle>, Shown::Always },
    { "Engine Flameout Height [ft]", bind<&M::engineFlameoutHeight>, Shown::Always },
    { "Max Engine Power [hp]", bind<&M::maxEnginePower>, Shown::Propeller },
    { "Max Engine RPM [RPM]", bind<&M::maxEngineRPM>, Shown::Propeller },
    { "Vibration Power [hp]", bind<&M::vibrationPower>, Shown::Propeller },
    { "Starter Moment [lbf * ft]", bind<&M::starterMoment>, Shown::Propeller },
    { "Number Of Engine Pistons [N/A]", bind<&M::numberOfEnginePistons>, Shown::Propeller },
    { "Propeller Inertia [slug*ft^2]", bind<&M::propellerInertia>, Shown::Propeller },
    { "Power at Design Point [hp]", bind<&M::powerAtDesignPoint>, Shown::Propeller },
    { "Airspeed at Design Point [knot]", bind<&M::airspeedAtDesignPoint>, Shown::Propeller },
    { "RPM at Design Point [RPM]", bind<&M::rpmAtDesignPoint>, Shown::Propeller },
    { "Density at Design Point []", bind<&M::densityAtDesignPoint>, Shown::Propeller },
    { "Min Prop Pitch []", bind<&M::minPropPitch>, Shown::Propeller },
    { "Max Prop Pitch []", bind<&M::maxPropPitch>, Shown::Propeller },
    { "Engine Angular Moment", bind<&M::engineAngularMoment>, Shown::Jet },
    { "isThrustvector", bind<&M::isThrustvector>, Shown::Jet },
    { "Thrust Vector Angle Limit [rad]", bind<&M::thrustVectorAngleLimit>, Shown::Jet },
    { "AB Thrust LookUp Table [lbf]", bind<&M::abThrustLookUpTable>, Shown::Jet },
    { "MIL Thrust LookUp Table [lbf]", bind<&M::milThrustLookUpTable>, Shown::Jet },
    { "IDL Thrust LookUp Table [lbf]", bind<&M::idlThrustLookUpTable>, Shown::Jet },
};

constexpr RowDef kControlSurfaceRows[] = {
    { "Elevator Limit High [rad]", bind<&M::elevatorLimitHigh>, Shown::Always },
    { "Elevator Limit Low [rad]", bind<&M::elevatorLimitLow>, Shown::Always },
    { "Aileron Limit High [rad]", bind<&M::aileronLimitHigh>, Shown::Always },
    { "Aileron Limit Low [rad]", bind<&M::aileronLimitLow>, Shown::Always },
    { "Rudder Limit [rad]", bind<&M::rudderLimit>, Shown::Always },
    { "Spoiler Limit [rad]", bind<&M::spoilerLimit>, Shown::Always },
    { "Flaps Limit [rad]", bind<&M::flapsLimit>, Shown::Always },
    { "Bay Doors Limit [rad]", bind<&M::bayDoorsLimit>, Shown::Always },
    { "Air Brakes Limit [rad]", bind<&M::airBrakesLimit>, Shown::Always },
    { "Flaps Lift Factor", bind<&M::flapsLiftFactor>, Shown::Always },
    { "Flaps Drag Factor", bind<&M::flapsDragFactor>, Shown::Always },
    { "Control Lag [s]", bind<&M::controlLag>, Shown::Always },
    { "Pitch Cmd Gain [rad]", bind<&M::pitchCmdGain>, Shown::Always },
    { "Roll Cmd Gain [rad]", bind<&M::rollCmdGain>, Shown::Always },
    { "Yaw Cmd Gain [rad]", bind<&M::yawCmdGain>, Shown::Always },
    { "Pitch Rate Gain [s]", bind<&M::pitchRateGain>, Shown::Always },
    { "Roll Rate Gain [s]", bind<&M::rollRateGain>, Shown::Always },
    { "Yaw Rate Gain [s]", bind<&M::yawRateGain>, Shown::Always },
    { "Pitch Fwd Gain [N/A]", bind<&M::pitchFwdGain>, Shown::Always },
    { "Roll Fwd Gain [N/A]", bind<&M::rollFwdGain>, Shown::Always },
    { "Yaw Fwd Gain [N/A]", bind<&M::yawFwdGain>, Shown::Always },
    { "Constant Speed Propeller Gain [N/A]", bind<&M::constantSpeedPropellerGain>, Shown::Propeller },
    { "Thrust vector Gain [N/A]", bind<&M::thrustVectorGain>, Shown::Jet },
    { "Has Spoiler ?", bind<&M::hasSpoiler>, Shown::Always },
    { "Is Single Rudder ?", bind<&M::isSingleRudder>, Shown::Always },
    { "Is Flaperon ?", bind<&M::isFlaperon>, Shown::Always },
    { "Use Elevators as Ailerons ?", bind<&M::useElevatorsAsAilerons>, Shown::Always },
    { "Use Rudders for Speed Brakes ?", bind<&M::useRuddersForSpeedBrakes>, Shown::Always },
};

constexpr RowDef kGearRows[] = {
    { "Fwd Wheel Pos [m]", bind<&M::fwdWheelPos>, Shown::Always },
    { "Rgt Wheel Pos [m]", bind<&M::rgtWheelPos>, Shown::Always },
    { "Lft Wheel Pos [m]", bind<&M::lftWheelPos>, Shown::Always },
    { "Gears Drag Factor", bind<&M::gearsDragFactor>, Shown::Always },
    { "Wheels Rolling Friction", bind<&M::wheelsRollingFriction>, Shown::Always },
    { "Wheels Max Brake", bind<&M::wheelsMaxBrake>, Shown::Always },
    { "Wheels Max Sliding Friction", bind<&M::wheelsMaxSlidingFriction>, Shown::Always },
    { "Wheels Sliding Friction", bind<&M::wheelsSlidingFriction>, Shown::Always },
    { "Wheels Vel BkOut", bind<&M::wheelsVelBkOut>, Shown::Always },
    { "Wheels Vel Skid", bind<&M::wheelsVelSkid>, Shown::Always },
    { "Gears Spring Coeff", bind<&M::gearsSpringCoeff>, Shown::Always },
    { "Gears Dumper Coeff", bind<&M::gearsDumperCoeff>, Shown::Always },
    { "Fwd Wheel Steer Limit", bind<&M::fwdWheelSteerLimit>, Shown::Always },
    { "Gears Limit [rad]", bind<&M::gearsLimit>, Shown::Always },
    { "Fwd Gears Limit [rad]", bind<&M::fwdGearsLimit>, Shown::Always },
    { "Gears Doors Limit [rad]", bind<&M::gearsDoorsLimit>, Shown::Always },
    { "Fwd Gears Door Limit [rad]", bind<&M::fwdGearsDoorLimit>, Shown::Always },
    { "Fixed Gears ?", bind<&M::fixedGears>, Shown::Always },
};

constexpr RowDef kLiftRows[] = {
    { "alphaZeroLift", bind<&M::alphaZeroLift>, Shown::Always },
    { "cl0", bind<&M::cl0>, Shown::Always },
    { "alphaStall", bind<&M::alphaStall>, Shown::Always },
    { "clAlpha", bind<&M::clAlpha>, Shown::Always },
    { "clElevators", bind<&M::clElevators>, Shown::Always },
    { "clAlphaDot", bind<&M::clAlphaDot>, Shown::Always },
    { "clq", bind<&M::clq>, Shown::Always },
    { "clBrakes", bind<&M::clBrakes>, Shown::Always },
};

constexpr RowDef kDragRows[] = {
    { "cd0", bind<&M::cd0>, Shown::Always },
    { "cdAlpha", bind<&M::cdAlpha>, Shown::Always },
    { "cdBrakes", bind<&M::cdBrakes>, Shown::Always },
};

constexpr RowDef kSideForceRows[] = {
    { "cyBeta", bind<&M::cyBeta>, Shown::Always },
    { "cyp", bind<&M::cyp>, Shown::Always },
    { "cyr", bind<&M::cyr>, Shown::Always },
    { "cyRudders", bind<&M::cyRudders>, Shown::Always },
    { "cyAilerons", bind<&M::cyAilerons>, Shown::Always },
    { "cySpoiler", bind<&M::cySpoiler>, Shown::Always },
    { "cyElevators", bind<&M::cyElevators>, Shown::Always },
    { "betaSpin", bind<&M::betaSpin>, Shown::Always },
};

constexpr RowDef kRollMomentRows[] = {
    { "CLBeta", bind<&M::CLBeta>, Shown::Always },
    { "cLp", bind<&M::cLp>, Shown::Always },
    { "cLr", bind<&M::cLr>, Shown::Always },
    { "cLRudders", bind<&M::cLRudders>, Shown::Always },
    { "cLAilerons", bind<&M::cLAilerons>, Shown::Always },
    { "cLSpoiler", bind<&M::cLSpoiler>, Shown::Always },
    { "cLElevators", bind<&M::cLElevators>, Shown::Always },
};

// Normal mode keeps only cm0 and cmElevators.
constexpr RowDef kPitchMomentRows[] = {
    { "cm0", bind<&M::cm0>, Shown::Always },
    { "cmAlpha", bind<&M::cmAlpha>, Shown::AdvanceOnly },
    { "cmAlphaDot", bind<&M::cmAlphaDot>, Shown::AdvanceOnly },
    { "cmq", bind<&M::cmq>, Shown::AdvanceOnly },
    { "cmElevators", bind<&M::cmElevators>, Shown::Always },
    { "cmBrakes", bind<&M::cmBrakes>, Shown::AdvanceOnly },
};

constexpr RowDef kYawMomentRows[] = {
    { "cnBeta", bind<&M::cnBeta>, Shown::Always },
    { "cnp", bind<&M::cnp>, Shown::Always },
    { "cnr", bind<&M::cnr>, Shown::Always },
    { "cnRudders", bind<&M::cnRudders>, Shown::Always },
    { "cnAilerons", bind<&M::cnAilerons>, Shown::Always },
    { "cnSpoiler", bind<&M::cnSpoiler>, Shown::Always },
    { "cnElevators", bind<&M::cnElevators>, Shown::Always },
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

bool inRange(int section)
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

bool isShown(Shown shown, bool propeller, bool advanceMode)
{
    switch (shown) {
    case Shown::Always:
        return true;
    case Shown::Propeller:
        return propeller;
    case Shown::Jet:
        return !propeller;
    case Shown::AdvanceOnly:
        return advanceMode;
    }
    return false;
}

// "%f" as the C locale prints it, whatever locale the process runs in.
std::string fixedText(float value)
{
    char buffer[64]; // the widest float in fixed notation needs 47
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

} // namespace

const char* GetSectionName(int section)
{
    return inRange(section) ? kSectionNames[section - 1] : "";
}

std::vector<int> GetShownSections(bool advanceMode)
{
    if (!advanceMode)
        return { std::begin(kNormalSections), std::end(kNormalSections) };
    std::vector<int> sections;
    for (int section = SECTION_FLIGHT_CONDITIONS; section <= SECTION_YAW_MOMENT; ++section)
        sections.push_back(section);
    return sections;
}

std::vector<SectionRow> BuildSectionRows(int section, CAircraftModel& model, bool advanceMode)
{
    std::vector<SectionRow> rows;
    if (!inRange(section))
        return rows;
    const bool propeller = hasPropellerEngine(model);
    for (const RowDef& def : kSectionRows[section - 1]) {
        if (isShown(def.shown, propeller, advanceMode))
            rows.push_back({ def.label, &def.member(model) });
    }
    return rows;
}

std::string FormatTableText(const CTableParam& table, const std::function<std::string(float)>& cellText)
{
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

std::string FormatValueText(const CParamValue& value)
{
    switch (value.GetKind()) {
    case PARAM_FLOAT:
        return fixedText(static_cast<const CFloatParam&>(value).GetValue());
    case PARAM_BOOL:
        return static_cast<const CBoolParam&>(value).GetValue() != 0 ? "true" : "false";
    case PARAM_INT:
        return std::to_string(static_cast<const CIntParam&>(value).GetValue());
    case PARAM_ENUM:
        return static_cast<const CEnumParam&>(value).GetText();
    case PARAM_TABLE:
        return FormatTableText(static_cast<const CTableParam&>(value), fixedText);
    }
    return {};
}
