/*
 * Converts the aircraft model's numbers between the units they are stored in and the units an
 * engineer sees or types. Two constant tables carry it: one gives each unit's dimension and factor
 * to a base unit, the other each member's dimension and stored unit, and compile-time checks keep
 * both complete and in step with their enumerations. A display choice and a member give the shown
 * unit and label; that stored and shown pair then builds a UnitConversion. The conversion writes a
 * stored single as text and reads typed text back, and both directions use the same factor and the
 * same rounding, so that text left untouched restores the same bits. There is no mutable shared
 * state, so calls can come in any order.
 */
#include "memberunits.h"

#include "aircraftmodel.h"
#include "numbertext.h"
#include "sectioncatalogue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <system_error>

namespace {

// The exact definitions every factor is made of.
constexpr double kFoot = 0.3048; // m
constexpr double kPound = 0.45359237; // kg
constexpr double kPoundForce = 4.4482216152605; // N, the pound under standard gravity
// About 14.594 kg, from 4.44822 N divided by 0.3048 m/s^2.
constexpr double kSlug = kPoundForce / kFoot; // kg: the mass a pound-force speeds up by 1 ft/s^2
// About 745.7 W, so 100 hp is some 74570 W.
constexpr double kHorsepower = 550.0 * kFoot * kPoundForce; // W: 550 ft*lbf/s
constexpr double kKnot = 1852.0 / 3600.0; // m/s: a nautical mile an hour
constexpr double kDegree = std::numbers::pi / 180.0; // rad

using D = Dimension;
using U = Unit;

// One row per unit, in the order of the enumeration.
constexpr UnitDef kUnits[] = {
    { U::None, D::NotKnown, 1.0, "" },
    { U::Metre, D::Length, 1.0, "m" },
    { U::Foot, D::Length, kFoot, "ft" },
    { U::SquareMetre, D::Area, 1.0, "m\u00b2" },
    { U::SquareFoot, D::Area, kFoot* kFoot, "ft\u00b2" },
    { U::Kilogram, D::Mass, 1.0, "kg" },
    { U::Pound, D::Mass, kPound, "lb" },
    { U::Slug, D::Mass, kSlug, "slug" },
    { U::Newton, D::Force, 1.0, "N" },
    { U::PoundForce, D::Force, kPoundForce, "lbf" },
    { U::Watt, D::Power, 1.0, "W" },
    { U::Kilowatt, D::Power, 1000.0, "kW" },
    { U::Horsepower, D::Power, kHorsepower, "hp" },
    { U::MetrePerSecond, D::Speed, 1.0, "m/s" },
    { U::FootPerSecond, D::Speed, kFoot, "ft/s" },
    { U::Knot, D::Speed, kKnot, "knots" },
    { U::KilometrePerHour, D::Speed, 1000.0 / 3600.0, "km/h" },
    { U::Radian, D::Angle, 1.0, "rad" },
    { U::Degree, D::Angle, kDegree, "deg" },
    { U::RadianPerSecond, D::AngularRate, 1.0, "rad/s" },
    { U::DegreePerSecond, D::AngularRate, kDegree, "deg/s" },
    { U::Second, D::Time, 1.0, "s" },
    { U::KilogramSquareMetre, D::MomentOfInertia, 1.0, "kg\u00b7m\u00b2" },
    { U::SlugSquareFoot, D::MomentOfInertia, kSlug* kFoot* kFoot, "slug\u00b7ft\u00b2" },
    { U::NewtonMetre, D::Moment, 1.0, "N\u00b7m" },
    { U::PoundForceFoot, D::Moment, kPoundForce* kFoot, "lbf\u00b7ft" },
    { U::Rpm, D::RotationSpeed, 1.0, "RPM" },
    { U::G, D::LoadFactor, 1.0, "g" },
};

// GetUnitDef uses the unit's number as a row index, so a row out of place would silently give
// another unit's factor and symbol. Run at compile time by the assertion below.
constexpr bool unitsInOrder()
{
    for (std::size_t i = 0; i < std::size(kUnits); ++i) {
        if (static_cast<std::size_t>(kUnits[i].unit) != i)
            return false;
    }
    // Rows in the right order could still stop short. G is the last enumerator, so its number plus
    // one must equal the row count; a unit added to the enumeration goes before G, or this line
    // changes with it.
    return static_cast<std::size_t>(U::G) + 1 == std::size(kUnits);
}
static_assert(unitsInOrder(), "one unit row per unit, in the enumeration's order");

// The symbols a user may type after a number, beside each unit's own.
struct Spelling
{
    const char* text;
    Unit unit;
};
// Compared exactly, so case counts: "kW" is listed and "KW" is not. The first match wins, so one
// text must not stand here for two units. Each unit named here also needs its row in kUnits.
constexpr Spelling kSpellings[] = {
    { "m", U::Metre },
    { "ft", U::Foot },
    { "feet", U::Foot },
    { "m2", U::SquareMetre },
    { "m^2", U::SquareMetre },
    { "ft2", U::SquareFoot },
    { "ft^2", U::SquareFoot },
    { "kg", U::Kilogram },
    { "lb", U::Pound },
    { "lbs", U::Pound },
    { "slug", U::Slug },
    { "N", U::Newton },
    { "lbf", U::PoundForce },
    { "W", U::Watt },
    { "kW", U::Kilowatt },
    { "hp", U::Horsepower },
    { "m/s", U::MetrePerSecond },
    { "ft/s", U::FootPerSecond },
    { "kt", U::Knot },
    { "kts", U::Knot },
    { "knot", U::Knot },
    { "knots", U::Knot },
    { "km/h", U::KilometrePerHour },
    { "rad", U::Radian },
    { "deg", U::Degree },
    { "\u00b0", U::Degree },
    { "rad/s", U::RadianPerSecond },
    { "deg/s", U::DegreePerSecond },
    { "\u00b0/s", U::DegreePerSecond },
    { "s", U::Second },
    { "kg*m^2", U::KilogramSquareMetre },
    { "kg*m2", U::KilogramSquareMetre },
    { "slug*ft^2", U::SlugSquareFoot },
    { "slug*ft2", U::SlugSquareFoot },
    { "N*m", U::NewtonMetre },
    { "Nm", U::NewtonMetre },
    { "lbf*ft", U::PoundForceFoot },
    { "ft*lbf", U::PoundForceFoot },
    { "rpm", U::Rpm },
    { "RPM", U::Rpm },
    { "g", U::G },
};

// What a member measures and the unit its stored number is in. The unit is None exactly when the
// dimension is NotKnown or Dimensionless, which is checked at compile time.
struct MemberUnit
{
    MemberId member;
    Dimension dimension;
    Unit stored;
};

using M = MemberId;

// Every member once, its stored unit as its label or explanation gives it.
// A member whose unit the model does not state is NotKnown and stays as
// stored, even where its explanation guesses one.
constexpr MemberUnit kMemberUnits[] = {
    { M::wingSpan, D::Length, U::Foot },
    { M::wingMeanChord, D::Length, U::Foot },
    { M::wingArea, D::Area, U::SquareFoot },
    { M::aspectRatio, D::Dimensionless, U::None },
    { M::propellerRadius, D::Length, U::Foot },
    { M::maxG, D::LoadFactor, U::G },
    { M::minG, D::LoadFactor, U::G },
    { M::trimGFactor, D::LoadFactor, U::G },
    { M::xCG, D::Length, U::Metre },
    { M::xCGAtMach0, D::Length, U::Metre },
    { M::xCGAtMach2, D::Length, U::Metre },
    { M::maxRollRate, D::AngularRate, U::RadianPerSecond },
    { M::maxPitchRate, D::AngularRate, U::RadianPerSecond },
    { M::stallSpeed, D::Speed, U::Knot },
    { M::landingSpeed, D::Speed, U::Knot },
    { M::minimumTakeOffSpeed, D::Speed, U::Knot },
    { M::Ix, D::MomentOfInertia, U::SlugSquareFoot },
    { M::Iy, D::MomentOfInertia, U::SlugSquareFoot },
    { M::Iz, D::MomentOfInertia, U::SlugSquareFoot },
    { M::Ixz, D::MomentOfInertia, U::SlugSquareFoot },
    { M::weightEmpty, D::Mass, U::Pound },
    { M::engineType, D::Dimensionless, U::None },
    { M::numberOfEngines, D::Dimensionless, U::None },
    { M::fuelFlow, D::NotKnown, U::None },
    { M::engineAngularMoment, D::NotKnown, U::None },
    { M::engineInstallAngle, D::Angle, U::Radian },
    { M::thrustVectorAngleLimit, D::Angle, U::Radian },
    { M::engineFlameoutHeight, D::Length, U::Foot },
    { M::maxEnginePower, D::Power, U::Horsepower },
    { M::maxEngineRPM, D::RotationSpeed, U::Rpm },
    { M::vibrationPower, D::Power, U::Horsepower },
    { M::starterMoment, D::Moment, U::PoundForceFoot },
    { M::numberOfEnginePistons, D::Dimensionless, U::None },
    { M::propellerInertia, D::MomentOfInertia, U::SlugSquareFoot },
    { M::powerAtDesignPoint, D::Power, U::Horsepower },
    { M::airspeedAtDesignPoint, D::Speed, U::Knot },
    { M::rpmAtDesignPoint, D::RotationSpeed, U::Rpm },
    { M::densityAtDesignPoint, D::NotKnown, U::None },
    { M::minPropPitch, D::NotKnown, U::None },
    { M::maxPropPitch, D::NotKnown, U::None },
    { M::elevatorLimitHigh, D::Angle, U::Radian },
    { M::elevatorLimitLow, D::Angle, U::Radian },
    { M::aileronLimitHigh, D::Angle, U::Radian },
    { M::aileronLimitLow, D::Angle, U::Radian },
    { M::rudderLimit, D::Angle, U::Radian },
    { M::spoilerLimit, D::Angle, U::Radian },
    { M::flapsLimit, D::Angle, U::Radian },
    { M::gearsLimit, D::Angle, U::Radian },
    { M::gearsDoorsLimit, D::Angle, U::Radian },
    { M::fwdGearsLimit, D::Angle, U::Radian },
    { M::fwdGearsDoorLimit, D::Angle, U::Radian },
    { M::bayDoorsLimit, D::Angle, U::Radian },
    { M::airBrakesLimit, D::Angle, U::Radian },
    { M::flapsLiftFactor, D::Dimensionless, U::None },
    { M::flapsDragFactor, D::Dimensionless, U::None },
    { M::controlLag, D::Time, U::Second },
    { M::pitchCmdGain, D::Angle, U::Radian },
    { M::rollCmdGain, D::Angle, U::Radian },
    { M::yawCmdGain, D::Angle, U::Radian },
    { M::pitchRateGain, D::Time, U::Second },
    { M::rollRateGain, D::Time, U::Second },
    { M::yawRateGain, D::Time, U::Second },
    { M::pitchFwdGain, D::Dimensionless, U::None },
    { M::rollFwdGain, D::Dimensionless, U::None },
    { M::yawFwdGain, D::Dimensionless, U::None },
    { M::thrustVectorGain, D::Dimensionless, U::None },
    { M::constantSpeedPropellerGain, D::Dimensionless, U::None },
    { M::gearsDragFactor, D::Dimensionless, U::None },
    { M::wheelsRollingFriction, D::Dimensionless, U::None },
    { M::wheelsMaxBrake, D::NotKnown, U::None },
    { M::wheelsMaxSlidingFriction, D::Dimensionless, U::None },
    { M::wheelsSlidingFriction, D::Dimensionless, U::None },
    { M::wheelsVelBkOut, D::NotKnown, U::None },
    { M::wheelsVelSkid, D::NotKnown, U::None },
    { M::alphaZeroLift, D::NotKnown, U::None },
    { M::fwdWheelSteerLimit, D::NotKnown, U::None },
    { M::fixedGears, D::Dimensionless, U::None },
    { M::isThrustvector, D::Dimensionless, U::None },
    { M::isSingleRudder, D::Dimensionless, U::None },
    { M::hasSpoiler, D::Dimensionless, U::None },
    { M::isFlaperon, D::Dimensionless, U::None },
    { M::useElevatorsAsAilerons, D::Dimensionless, U::None },
    { M::useRuddersForSpeedBrakes, D::Dimensionless, U::None },
    { M::areForcesInBodyFrame, D::Dimensionless, U::None },
    { M::enginePositions, D::Length, U::Metre },
    { M::fwdWheelPos, D::Length, U::Metre },
    { M::rgtWheelPos, D::Length, U::Metre },
    { M::lftWheelPos, D::Length, U::Metre },
    { M::gearsSpringCoeff, D::NotKnown, U::None },
    { M::gearsDumperCoeff, D::NotKnown, U::None },
    // Labelled [lb], but an efficiency factor.
    { M::wingEfficiency, D::Dimensionless, U::None },
    { M::abThrustLookUpTable, D::Force, U::PoundForce },
    { M::milThrustLookUpTable, D::Force, U::PoundForce },
    { M::idlThrustLookUpTable, D::Force, U::PoundForce },
    { M::FlightHeightConditions, D::Length, U::Foot },
    { M::flightMachConditions, D::Dimensionless, U::None },
    { M::cl0, D::Dimensionless, U::None },
    { M::alphaStall, D::NotKnown, U::None },
    // Slopes "presumably per rad" or per a scaled rate: not known.
    { M::clAlpha, D::NotKnown, U::None },
    { M::clElevators, D::NotKnown, U::None },
    { M::clAlphaDot, D::NotKnown, U::None },
    { M::clq, D::NotKnown, U::None },
    { M::clBrakes, D::Dimensionless, U::None },
    { M::cd0, D::Dimensionless, U::None },
    { M::cdAlpha, D::NotKnown, U::None },
    { M::cdBrakes, D::Dimensionless, U::None },
    { M::cyBeta, D::NotKnown, U::None },
    { M::cyp, D::NotKnown, U::None },
    { M::cyr, D::NotKnown, U::None },
    { M::cyRudders, D::NotKnown, U::None },
    { M::cyAilerons, D::NotKnown, U::None },
    { M::cySpoiler, D::NotKnown, U::None },
    { M::cyElevators, D::NotKnown, U::None },
    { M::CLBeta, D::NotKnown, U::None },
    { M::cLp, D::NotKnown, U::None },
    { M::cLr, D::NotKnown, U::None },
    { M::cLRudders, D::NotKnown, U::None },
    { M::cLAilerons, D::NotKnown, U::None },
    { M::cLSpoiler, D::NotKnown, U::None },
    { M::cLElevators, D::NotKnown, U::None },
    { M::cm0, D::Dimensionless, U::None },
    { M::cmAlpha, D::NotKnown, U::None },
    { M::cmAlphaDot, D::NotKnown, U::None },
    { M::cmq, D::NotKnown, U::None },
    { M::cmElevators, D::NotKnown, U::None },
    { M::cmBrakes, D::Dimensionless, U::None },
    { M::cnBeta, D::NotKnown, U::None },
    { M::cnp, D::NotKnown, U::None },
    { M::cnr, D::NotKnown, U::None },
    { M::cnRudders, D::NotKnown, U::None },
    { M::cnAilerons, D::NotKnown, U::None },
    { M::cnSpoiler, D::NotKnown, U::None },
    { M::cnElevators, D::NotKnown, U::None },
    { M::betaSpin, D::NotKnown, U::None },
};

// The number of member ids; ids run from 0 to one below it and serve as array indices.
constexpr std::size_t kMembers = CAircraftModel::kMemberCount;

// Every member has exactly one row, and a unit of its own dimension where
// it has a unit.
constexpr bool givesEveryMemberOneUnit()
{
    // Rows counted per member id. An id past the end would index outside the array, which a
    // constant evaluation rejects, so that too stops the build.
    std::array<int, kMembers> count {};
    for (const MemberUnit& row : kMemberUnits) {
        const bool unitless = row.dimension == D::NotKnown || row.dimension == D::Dimensionless;
        // Both directions matter: a length with no unit could not be converted, and a
        // dimensionless member with a unit would get a unit label it has no claim to.
        if (unitless != (row.stored == U::None))
            return false;
        // Catches a mismatched pair such as Length with Pound, whose factor would turn a length
        // into a mass.
        if (!unitless && kUnits[static_cast<std::size_t>(row.stored)].dimension != row.dimension)
            return false;
        ++count[static_cast<std::size_t>(row.member)];
    }
    // Zero means a member was left out of the table, two or more that it was listed twice.
    for (int n : count) {
        if (n != 1)
            return false;
    }
    return true;
}
static_assert(
    givesEveryMemberOneUnit(), "every model member must have exactly one unit row of its dimension");

// The same rows put in order of member id, so that a lookup is one index and kMemberUnits can stay
// in any order. It relies on the assertion above: a member without a row would keep a zeroed entry
// here and pass for member 0.
constexpr std::array<MemberUnit, kMembers> kByMember = [] {
    std::array<MemberUnit, kMembers> rows {};
    for (const MemberUnit& row : kMemberUnits)
        rows[static_cast<std::size_t>(row.member)] = row;
    return rows;
}();

// The member's row, or null for an id outside the model. The callers turn null into NotKnown or
// None instead of failing.
const MemberUnit* findMemberUnit(MemberId member)
{
    const auto index = static_cast<std::size_t>(member);
    return index < kMembers ? &kByMember[index] : nullptr;
}

// The unit a dimension has in the SI or the imperial system, and None where the choice of system
// makes no difference. GetShownUnit handles AsStored before it calls this, so whatever is not SI
// counts as imperial here.
Unit systemUnit(Dimension dimension, UnitSystem system)
{
    const bool si = system == UnitSystem::SI;
    switch (dimension) {
    case D::Length:
        return si ? U::Metre : U::Foot;
    case D::Area:
        return si ? U::SquareMetre : U::SquareFoot;
    // Imperial mass is the slug, not the pound the empty weight is stored in, so 1000 lb shows as
    // about 31.08 slug under Imperial and as 1000 lb under AsStored.
    case D::Mass:
        return si ? U::Kilogram : U::Slug;
    case D::Force:
        return si ? U::Newton : U::PoundForce;
    case D::Power:
        return si ? U::Watt : U::Horsepower;
    case D::Speed:
        return si ? U::MetrePerSecond : U::Knot;
    // Radians in both systems; degrees are a separate choice that GetShownUnit applies first.
    case D::Angle:
        return U::Radian;
    case D::AngularRate:
        return U::RadianPerSecond;
    case D::MomentOfInertia:
        return si ? U::KilogramSquareMetre : U::SlugSquareFoot;
    case D::Moment:
        return si ? U::NewtonMetre : U::PoundForceFoot;
    // Time, rotation speed and load factor end here along with the unitless dimensions. The caller
    // then keeps the stored unit.
    default:
        return U::None;
    }
}

// The nearest single to a value already in the stored unit; none where it
// lies beyond a single's range or is too small to keep apart from zero.
std::optional<float> nearestSingle(double value)
{
    // FLT_MAX and half a step beyond it still round to FLT_MAX.
    constexpr double kOverflow = 0x1.ffffffp127;
    // The bound itself is refused because a tie there rounds to even, which is infinity. Testing
    // before the cast also matters because casting a double beyond a single's range is undefined.
    // An infinite product from the caller's multiplication stops here too.
    if (std::abs(value) >= kOverflow)
        return std::nullopt;
    const auto single = static_cast<float>(value);
    // A value like 1e-50 would become 0 and lose what was typed. A real zero passes, and a
    // negative zero keeps its sign.
    if (single == 0.0f && value != 0.0)
        return std::nullopt;
    return single;
}

} // namespace

// Returns a reference into the constant table, valid for the whole run. A number outside the
// enumeration gets the None row: factor 1 and an empty symbol.
const UnitDef& GetUnitDef(Unit unit)
{
    const auto index = static_cast<std::size_t>(unit);
    return index < std::size(kUnits) ? kUnits[index] : kUnits[0];
}

std::optional<Unit> FindUnit(std::string_view symbol)
{
    symbol = TrimBlanks(symbol);
    // A blank text must name no unit; the None row has an empty symbol and would otherwise be the
    // one to match.
    if (symbol.empty())
        return std::nullopt;
    for (const Spelling& spelling : kSpellings) {
        if (symbol == spelling.text)
            return spelling.unit;
    }
    for (const UnitDef& def : kUnits) {
        if (def.unit != U::None && symbol == def.symbol)
            return def.unit;
    }
    return std::nullopt;
}

// NotKnown for an id outside the model, just as for a member whose unit is not stated.
Dimension GetMemberDimension(MemberId member)
{
    const MemberUnit* row = findMemberUnit(member);
    return row ? row->dimension : D::NotKnown;
}

Unit GetStoredUnit(MemberId member)
{
    const MemberUnit* row = findMemberUnit(member);
    return row ? row->stored : U::None;
}

// Degrees are decided before the system, so they apply even under AsStored: with bDegrees set, a
// limit stored in radians shows in degrees whatever the system.
Unit GetShownUnit(MemberId member, UnitChoice choice)
{
    const MemberUnit* row = findMemberUnit(member);
    if (!row)
        return U::None;
    if (choice.bDegrees && row->dimension == D::Angle)
        return U::Degree;
    if (choice.bDegrees && row->dimension == D::AngularRate)
        return U::DegreePerSecond;
    if (choice.system == UnitSystem::AsStored)
        return row->stored;
    const Unit unit = systemUnit(row->dimension, choice.system);
    // None from systemUnit means the system has no say, not that the value has no unit: the
    // control lag stays in seconds under SI and Imperial alike. Members of unknown unit have None
    // stored and so keep it.
    return unit == U::None ? row->stored : unit;
}

// Takes the label from the section catalogue, where each member has one row.
std::string GetShownLabel(MemberId member, UnitChoice choice)
{
    return GetShownLabel(GetMemberRow(member).label, member, choice);
}

std::string GetShownLabel(std::string_view rowLabel, MemberId member, UnitChoice choice)
{
    std::string label(rowLabel);
    const Unit shown = GetShownUnit(member, choice);
    // Leaves the row's own spelling alone when nothing is converted, for instance "[lbf * ft]",
    // which would otherwise turn into the symbol from the unit table.
    if (shown == GetStoredUnit(member))
        return label;
    const std::string bracket = std::string(" [") + GetUnitDef(shown).symbol + ']';
    // The last bracket is the one holding the unit, and it counts only when the label ends in ']'.
    // For "wingSpan [ft]" it is at index 9; the loop steps back over the blank to 8, which leaves
    // "wingSpan" and gives "wingSpan [m]".
    const std::size_t open = label.rfind('[');
    if (!label.empty() && label.back() == ']' && open != std::string::npos) {
        std::size_t cut = open;
        while (cut > 0 && label[cut - 1] == ' ')
            --cut;
        return label.substr(0, cut) + bracket;
    }
    // A label that does not end in a bracket gets the unit added, since its number is no longer in
    // the unit the reader would assume.
    return label + bracket;
}

// Both units must be of one dimension, as a member's stored unit and the result of GetShownUnit
// are; the ratio of two factors means nothing otherwise.
UnitConversion::UnitConversion(Unit stored, Unit shown)
    : m_stored(stored)
    , m_shown(shown)
{
    // With equal units both factors stay exactly 1. From feet to metres they become 0.3048 and
    // about 3.28084.
    if (!IsIdentity()) {
        m_toShown = GetUnitDef(stored).toSi / GetUnitDef(shown).toSi;
        m_toStored = GetUnitDef(shown).toSi / GetUnitDef(stored).toSi;
    }
}

// Looks for the shortest text by trial: it rounds the shown value to one digit, then two and so
// on, and converts each back as Read would. For 10 ft shown in metres, 3 and 3.05 come back as
// about 9.84 and 10.007, and 3.048 comes back as 10, so the text is "3.048".
std::string UnitConversion::Text(float stored) const
{
    // Infinity and NaN have no digits to shorten, and an unconverted single needs no trial, so
    // both go straight to the plain float text.
    if (IsIdentity() || !std::isfinite(stored))
        return ShownFloatText(stored);
    const double shown = ToShown(stored);
    // Bits are compared instead of values so that -0 and 0 stay apart, which == would treat as
    // equal.
    const auto bits = std::bit_cast<std::uint32_t>(stored);
    // The fewest significant digits whose decimal converts back to the
    // stored bits; seventeen give the shown double itself, which does.
    for (int digits = 1; digits <= 17; ++digits) {
        // Seventeen digits with sign, point and exponent take at most 24 characters, so the buffer
        // cannot run out. to_chars writes no terminating zero; written.ptr marks the end.
        char buffer[40];
        const auto written
            = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::scientific, digits - 1);
        double decimal = 0.0;
        std::from_chars(buffer, written.ptr, decimal);
        // Must stay the same arithmetic as the end of Read, or text that passes here could read
        // back as a neighbouring single. There may be no single at all: near FLT_MAX a trial
        // rounded upwards can lie beyond the range.
        const std::optional<float> back = nearestSingle(decimal * m_toStored);
        if (back && std::bit_cast<std::uint32_t>(*back) == bits)
            return ShownDoubleText(decimal);
    }
    return ShownDoubleText(shown);
}

// Lets from_chars find where the number ends: "+3.5 m" gives "3.5" and "m". Both views point into
// the caller's text and live no longer than it does.
NumberAndUnit SplitNumberAndUnit(std::string_view text)
{
    // from_chars takes a leading minus but no plus, so the plus has to go first.
    const std::string_view number = SkipPlusSign(TrimBlanks(text));
    double ignored = 0.0;
    // Only the end position is used. It is also set past the digits when the number is too large
    // for a double, and it equals the start when there is no number, which leaves the number part
    // empty.
    const char* end = std::from_chars(number.data(), number.data() + number.size(), ignored).ptr;
    return { std::string_view(number.data(), std::size_t(end - number.data())),
        TrimBlanks(std::string_view(end, std::size_t(number.data() + number.size() - end))) };
}

// The checks run from the text's form to its size: number, unit, dimension, range. The first that
// fails decides the refusal, so "1e400 kg" for a length is reported as WrongDimension. stored is
// written only on success, so a refused text leaves the caller's value as it was.
UnitTextRefusal UnitConversion::Read(std::string_view text, float& stored, Unit* typed) const
{
    text = TrimBlanks(text);
    const auto [number, rest] = SplitNumberAndUnit(text);
    if (number.empty())
        return UnitTextRefusal::NotANumber;
    double value = 0.0;
    // The error is kept for later, so that a wrong unit is reported before a number out of range.
    const std::errc error = std::from_chars(number.data(), number.data() + number.size(), value).ec;
    Unit unit = m_shown;
    if (!rest.empty()) {
        const std::optional<Unit> named = FindUnit(rest);
        if (!named) {
            // "3,5" is a number where the comma is the decimal separator;
            // say so rather than just "not a number".
            if (text.find(',') != std::string_view::npos) {
                // "3,5 ft" splits into "3" and ",5 ft", which names no unit. With a point it reads
                // as 3.5 ft, so the comma was the trouble; "1,2,3" becomes "1.2.3" and remains
                // NotANumber. The copy holds no comma, so the call below cannot repeat itself more
                // than once.
                std::string pointed(text);
                std::replace(pointed.begin(), pointed.end(), ',', '.');
                float ignored = 0.0f;
                // Any result but NotANumber will do, even WrongDimension: the comma has to be put
                // right first either way. The trial value goes into a local, and typed is not
                // passed on.
                if (Read(pointed, ignored) != UnitTextRefusal::NotANumber)
                    return UnitTextRefusal::DecimalComma;
            }
            return UnitTextRefusal::NotANumber;
        }
        unit = *named;
        // Set before the dimension test so that the caller can name the unit it refuses.
        if (typed)
            *typed = unit;
        // A value with no stored unit takes bare numbers only, because there is nothing to convert
        // a typed unit into.
        if (GetUnitDef(unit).dimension != GetUnitDef(m_stored).dimension || m_stored == U::None)
            return UnitTextRefusal::WrongDimension;
    } else if (typed) {
        *typed = unit;
    }
    if (error == std::errc::result_out_of_range)
        return UnitTextRefusal::OutOfRange;
    // from_chars accepts "inf" and "nan" as numbers, so they get this far without an error.
    if (!std::isfinite(value))
        return UnitTextRefusal::NotFinite;
    // Goes by the unit the text is in, not by the unit shown: a length stored in feet and shown in
    // metres comes here for "12 ft", but not for "12".
    if (unit == m_stored) {
        // Read straight as a single: through a double first, a decimal
        // halfway between two singles could round twice.
        float single = 0.0f;
        // The range is tested anew for the single: 1e39 fits a double but lies beyond FLT_MAX,
        // about 3.4e38.
        const auto read = std::from_chars(number.data(), number.data() + number.size(), single);
        if (read.ec != std::errc())
            return UnitTextRefusal::OutOfRange;
        stored = single;
        return UnitTextRefusal::None;
    }
    // Straight from the typed unit to the stored one, without passing through the shown unit. For
    // a speed stored in knots, "100 km/h" has the ratio 0.539957 and is stored as about 53.9957.
    // For the shown unit it is the factor Text tried its digits with.
    const double ratio = unit == m_shown ? m_toStored : GetUnitDef(unit).toSi / GetUnitDef(m_stored).toSi;
    const std::optional<float> single = nearestSingle(value * ratio);
    if (!single)
        return UnitTextRefusal::OutOfRange;
    stored = *single;
    return UnitTextRefusal::None;
}
