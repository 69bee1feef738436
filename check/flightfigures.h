#pragma once

#include "modelmembers.h"

#include <optional>
#include <string>
#include <vector>

class CAircraftModel;

// The figures a model implies by flight mechanics (wing loading, CLmax,
// the stall speed it gives, the static margin), worked out in the model's
// stored units. The check, the Derived Figures pane, the report and
// slmtool derive all read them from here.

// One value per cell of a 3x3 table, counted from 0.
struct CellFigure
{
    int column;
    int row;
    double value;
};

constexpr double kLowestStallLift = 0.5;
constexpr double kHighestStallLift = 3.5;
// How far a figure may differ from the one the model states.
constexpr double kStallSpeedTolerance = 0.25;
constexpr double kAspectRatioTolerance = 0.02;

// cl0 + clAlpha × alphaStall, for each cell the three tables share.
std::vector<CellFigure> StallLiftCoefficients(const CAircraftModel& model);
// √(2W / (ρ S CLmax)) in knots at sea-level density for each cell with a
// positive CLmax; none without a positive weight and wing area.
std::vector<CellFigure> ImpliedStallSpeeds(const CAircraftModel& model);

// A computed number to three significant digits, never fewer than its
// whole digits (4000, not 4e+03), as its shortest text.
std::string RoundedText(double value);
// The single RoundedText writes.
float RoundedValue(double value);

struct DerivedFigure
{
    std::string name; // "Wing loading W/S"
    std::string formula; // how it is worked out, from which members
    std::string unit; // of the stored values; "" for a pure number
    double value; // NaN where the model gives too little to work it out
    // What the model states for the same figure, NaN for none.
    double stated;
    // The figure contradicts the stated one, or the physics.
    bool bDisagrees;
    // The members whose stored units make the figure's: its unit is the
    // first's over the second's, or the first's alone. None for a number
    // in no unit of the model's, as chords or a pure number.
    std::optional<MemberId> unitOf = std::nullopt;
    std::optional<MemberId> perUnitOf = std::nullopt;
    // The name without its cell, "Static margin", and the cell a figure of
    // a table is for, counted from 0; -1 for a figure of no cell. A display
    // in another language puts these together itself.
    std::string title = {};
    int row = -1;
    int column = -1;
};

// Every figure, in a fixed order; the cell figures name their cell.
std::vector<DerivedFigure> DeriveFigures(const CAircraftModel& model);

// A figure's value or stated value as shown: rounded, with its unit; "-"
// for one not worked out. Every display of the figures goes through here;
// one in other units than stored passes the converted value and the name
// of its unit.
std::string FigureValueText(const DerivedFigure& figure, double value);
// As above for a value in the unit named; "" for a pure number.
std::string FigureValueText(double value, const std::string& unit);
