#pragma once

#include "modelmembers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What each member's number measures, the unit the model stores it in, and
// the units an engineer may want it shown in. No Qt.

enum class Dimension : std::uint8_t {
    NotKnown, // the model does not say
    Dimensionless,
    Length,
    Area,
    Mass,
    Force,
    Power,
    Speed,
    Angle,
    AngularRate,
    Time,
    MomentOfInertia,
    Moment,
    RotationSpeed,
    LoadFactor,
};

enum class Unit : std::uint8_t {
    None, // a number of no unit, or of a unit the model does not say
    Metre,
    Foot,
    SquareMetre,
    SquareFoot,
    Kilogram,
    Pound,
    Slug,
    Newton,
    PoundForce,
    Watt,
    Kilowatt,
    Horsepower,
    MetrePerSecond,
    FootPerSecond,
    Knot,
    KilometrePerHour,
    Radian,
    Degree,
    RadianPerSecond,
    DegreePerSecond,
    Second,
    KilogramSquareMetre,
    SlugSquareFoot,
    NewtonMetre,
    PoundForceFoot,
    Rpm,
    G,
};

// A unit as a multiple of the SI unit of its dimension, from the exact
// definitions, and the symbol it shows as.
struct UnitDef
{
    Unit unit;
    Dimension dimension;
    double toSi;
    const char* symbol;
};
const UnitDef& GetUnitDef(Unit unit);

// The unit a typed symbol names ("ft", "kt", "deg", "lbf*ft", "m^2", ...),
// none for a text that names no unit.
std::optional<Unit> FindUnit(std::string_view symbol);

enum class UnitSystem : std::uint8_t {
    AsStored,
    SI,
    Imperial,
};

// How values are shown: the unit system, and angles in degrees whatever it is.
struct UnitChoice
{
    UnitSystem system = UnitSystem::AsStored;
    bool bDegrees = false;
    bool operator==(const UnitChoice&) const = default;
};

Dimension GetMemberDimension(MemberId member);
Unit GetStoredUnit(MemberId member);
// The unit the member shows in; its stored unit where its dimension is the
// same in every system or its unit is not known.
Unit GetShownUnit(MemberId member, UnitChoice choice);
// The row's label with its bracketed unit replaced by the shown one; the
// label as it is while the member shows in its stored unit.
std::string GetShownLabel(MemberId member, UnitChoice choice);
// As above for a label of the member's row given here.
std::string GetShownLabel(std::string_view label, MemberId member, UnitChoice choice);

// Why a typed value is refused.
enum class UnitTextRefusal : std::uint8_t {
    None,
    NotANumber,
    OutOfRange,
    DecimalComma,
    NotFinite,
    // A unit of another dimension than the value's.
    WrongDimension,
};

// A typed value split where its number ends: the number, a leading plus
// dropped, and the unit written after it ("" for none), blanks around each
// aside. number is empty when the text starts with no number.
struct NumberAndUnit
{
    std::string_view number;
    std::string_view unit;
};
NumberAndUnit SplitNumberAndUnit(std::string_view text);

// A stored single shown in another unit and read back. Text gives the
// shortest decimal in the shown unit that reads back to exactly the stored
// bits, so a value left as shown is never changed by its conversion.
class UnitConversion
{
public:
    UnitConversion() = default;
    UnitConversion(Unit stored, Unit shown);

    Unit GetStoredUnit() const { return m_stored; }
    Unit GetShownUnit() const { return m_shown; }
    bool IsIdentity() const { return m_stored == m_shown; }

    // The value in the shown unit, for drawing; not for storing.
    double ToShown(float stored) const { return double(stored) * m_toShown; }
    std::string Text(float stored) const;

    // A typed text: a number, with a unit after it or not; without one it
    // is in the shown unit. Converted once, straight to the stored unit.
    // typed is set to the unit the text named (also on WrongDimension).
    UnitTextRefusal Read(std::string_view text, float& stored, Unit* typed = nullptr) const;

private:
    Unit m_stored = Unit::None;
    Unit m_shown = Unit::None;
    double m_toShown = 1.0;
    double m_toStored = 1.0;
};
