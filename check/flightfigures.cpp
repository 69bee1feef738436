/*
 * Works out flight figures from a model's stored values and turns them into display text.
 * StallLiftCoefficients feeds ImpliedStallSpeeds, and DeriveFigures puts both beside the loadings,
 * the aspect ratio and the static margin in one list. A figure that cannot be worked out is
 * carried as NaN instead of being an error, and FigureValueText shows it as "-". Nothing here
 * changes the model or keeps state between calls.
 */
#include "flightfigures.h"

#include "aircraftmodel.h"
#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// Stands for "not worked out" and for "nothing stated". Ordered comparisons with NaN are false, so
// it does not set bDisagrees by itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Sea-level density of the standard atmosphere [slug/ft³].
constexpr double kSeaLevelDensity = 0.0023769;
// Feet per second in one knot; the slug, foot and pound formula gives ft/s, and the stall speeds
// are compared in knots.
constexpr double kFeetPerSecondPerKnot = 1.6878099;

// The figure for one cell, named after it: "Static margin (row 1, column 2)".
DerivedFigure cellFigure(DerivedFigure figure, const CellFigure& cell)
{
    // The title has to be copied before the cell is appended to the name. Cells count from 0 but
    // are shown from 1.
    figure.title = figure.name;
    figure.name
        += " (row " + std::to_string(cell.row + 1) + ", column " + std::to_string(cell.column + 1) + ")";
    figure.row = cell.row;
    figure.column = cell.column;
    return figure;
}

double ratio(double numerator, double denominator)
{
    // A zero or negative denominator gives NaN, so an unset area or weight shows as "-". The
    // numerator may be zero or negative.
    if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator <= 0.0)
        return kNaN;
    return numerator / denominator;
}

bool isPropeller(const CAircraftModel& model)
{
    const int type = model.engineType.GetValue();
    return type == 2 || type == 3;
}

} // namespace

std::vector<CellFigure> StallLiftCoefficients(const CAircraftModel& model)
{
    const CTableParam* tables[] = { &model.alphaStall, &model.cl0, &model.clAlpha };
    // Dimension 0 is the columns and dimension 1 the rows. Taking the smallest of each keeps
    // GetCell inside all three tables when their sizes differ.
    int columns = tables[0]->GetDimension(0);
    int rows = tables[0]->GetDimension(1);
    for (const CTableParam* table : tables) {
        columns = std::min(columns, table->GetDimension(0));
        rows = std::min(rows, table->GetDimension(1));
    }
    std::vector<CellFigure> cells;
    cells.reserve(std::size_t(rows) * std::size_t(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The lift line taken up to the stall angle: cl0 0.2, clAlpha 0.1 and alphaStall 12
            // give 0.2 + 1.2 = 1.4. The cells are widened first so that the product is formed in
            // double.
            const double lift = double(model.cl0.GetCell(column, row))
                + double(model.clAlpha.GetCell(column, row)) * double(model.alphaStall.GetCell(column, row));
            cells.push_back({ column, row, lift });
        }
    }
    return cells;
}

std::vector<CellFigure> ImpliedStallSpeeds(const CAircraftModel& model)
{
    const double weight = model.weightEmpty.GetValue();
    const double area = model.wingArea.GetValue();
    std::vector<CellFigure> speeds;
    // Written as !(x > 0) so that NaN is refused along with zero and negative values.
    if (!(weight > 0.0) || !(area > 0.0) || !std::isfinite(weight) || !std::isfinite(area))
        return speeds;
    const std::vector<CellFigure> lifts = StallLiftCoefficients(model);
    speeds.reserve(lifts.size());
    for (const CellFigure& cell : lifts) {
        // Skipped cells make the result shorter than the table, so callers must use each entry's
        // own column and row, not its index.
        if (!(cell.value > 0.0) || !std::isfinite(cell.value))
            continue;
        // Lift equal to weight, solved for speed. Weight 2000, area 170 and CLmax 1.5 give √(4000
        // / 0.6061) = 81.2 ft/s, or about 48.1 knots.
        const double feetPerSecond = std::sqrt(2.0 * weight / (kSeaLevelDensity * area * cell.value));
        speeds.push_back({ cell.column, cell.row, feetPerSecond / kFeetPerSecondPerKnot });
    }
    return speeds;
}

float RoundedValue(double value)
{
    // Zero has no logarithm, so it leaves before log10.
    if (!std::isfinite(value) || value == 0.0)
        return float(value);
    const int magnitude = int(std::floor(std::log10(std::abs(value))));
    // For 48.13 the magnitude is 1, digits 3 and scale 0.1, giving 48.1. For 4567 the magnitude is
    // 3, digits 4 and scale 1, so all whole digits stay.
    const int digits = std::max(3, magnitude + 1);
    const double scale = std::pow(10.0, magnitude + 1 - digits);
    return float(std::round(value / scale) * scale);
}

std::string RoundedText(double value)
{
    // Going through a float drops the tail that multiplying by the scale can leave in a double,
    // which the shortest text would otherwise spell out.
    return ShortestFloatText(RoundedValue(value));
}

std::vector<DerivedFigure> DeriveFigures(const CAircraftModel& model)
{
    const double weight = model.weightEmpty.GetValue();
    const double area = model.wingArea.GetValue();
    const double span = model.wingSpan.GetValue();
    std::vector<DerivedFigure> figures;

    figures.push_back({ "Wing loading W/S", "weightEmpty / wingArea", "lb/ft²", ratio(weight, area), kNaN,
        false, MemberId::weightEmpty, MemberId::wingArea });

    const double aspect = ratio(span * span, area);
    const double statedAspect = model.aspectRatio.GetValue();
    // The tolerance is a share of the computed ratio: span 30 and area 150 give 6, so a stated 6.2
    // is off by more than 0.12 and disagrees, while 6.1 does not.
    figures.push_back(
        { "Aspect ratio b²/S", "wingSpan² / wingArea, beside aspectRatio", "", aspect, statedAspect,
            std::isfinite(aspect) && std::abs(statedAspect - aspect) > kAspectRatioTolerance * aspect });

    // As in the check, tables that are all zero (a new model) say nothing yet.
    bool bLiftSet = false;
    // One nonzero cell in any of the three tables is enough. Until then the CLmax figures are
    // still listed, but none is marked as disagreeing.
    for (const CTableParam* table : { &model.cl0, &model.clAlpha, &model.alphaStall }) {
        for (int row = 0; row < table->GetDimension(1); ++row) {
            for (int column = 0; column < table->GetDimension(0); ++column)
                bLiftSet = bLiftSet || table->GetCell(column, row) != 0.0f;
        }
    }
    for (const CellFigure& cell : StallLiftCoefficients(model)) {
        figures.push_back(cellFigure(
            { "CLmax at alphaStall", "cl0 + clAlpha × alphaStall, cell by cell", "", cell.value, kNaN,
                bLiftSet && std::isfinite(cell.value)
                    && (cell.value < kLowestStallLift || cell.value > kHighestStallLift) },
            cell));
    }

    const double statedStall = model.stallSpeed.GetValue();
    for (const CellFigure& cell : ImpliedStallSpeeds(model)) {
        // Here the tolerance is a share of the stated speed: with 50 knots stated, 48.1 agrees and
        // 65 does not, being more than 12.5 away. A stated speed of zero counts as not given.
        figures.push_back(cellFigure(
            { "Stall speed from CLmax",
                "√(2 weightEmpty / (ρ wingArea CLmax)), ρ = 0.0023769 slug/ft³ (sea "
                "level), beside stallSpeed",
                "knots", cell.value, statedStall,
                statedStall > 0.0 && std::abs(cell.value - statedStall) > kStallSpeedTolerance * statedStall,
                MemberId::stallSpeed },
            cell));
    }

    for (int row = 0; row < std::min(model.cmAlpha.GetDimension(1), model.clAlpha.GetDimension(1)); ++row) {
        for (int column = 0; column < std::min(model.cmAlpha.GetDimension(0), model.clAlpha.GetDimension(0));
             ++column) {
            const CellFigure cell { column, row, 0.0 };
            const double lift = model.clAlpha.GetCell(column, row);
            // cmAlpha -0.01 over clAlpha 0.08 gives 0.125 chords. A lift slope that is zero,
            // negative or NaN gives no margin.
            const double margin = lift > 0.0 ? -double(model.cmAlpha.GetCell(column, row)) / lift : kNaN;
            // A negative margin puts the neutral point ahead of the centre of gravity.
            figures.push_back(cellFigure({ "Static margin", "−cmAlpha / clAlpha, in mean chords", "chords",
                                             margin, kNaN, std::isfinite(margin) && margin < 0.0 },
                cell));
        }
    }

    const double engines = model.numberOfEngines.GetValue();
    // Engine type 0 takes neither branch, so the list then has no power or thrust loading.
    if (isPropeller(model)) {
        figures.push_back({ "Power loading W/P",
            "weightEmpty / (maxEnginePower × engines), the power presumably per engine", "lb/hp",
            ratio(weight, double(model.maxEnginePower.GetValue()) * engines), kNaN, false,
            MemberId::weightEmpty, MemberId::maxEnginePower });
    } else if (model.engineType.GetValue() != 0) {
        const CTableParam& thrust = model.milThrustLookUpTable;
        double largest = kNaN;
        for (int row = 0; row < thrust.GetDimension(1); ++row) {
            for (int column = 0; column < thrust.GetDimension(0); ++column) {
                const double cell = thrust.GetCell(column, row);
                // The negated test is also true while largest is still NaN, so the first finite
                // cell is taken. With no finite cell it stays NaN and the ratio does too.
                if (std::isfinite(cell) && !(cell <= largest))
                    largest = cell;
            }
        }
        figures.push_back({ "Thrust loading T/W",
            "largest cell of milThrustLookUpTable × engines / weightEmpty, the thrust presumably per engine",
            "", ratio(largest * engines, weight), kNaN, false });
    }

    figures.push_back({ "Span loading W/b", "weightEmpty / wingSpan", "lb/ft", ratio(weight, span), kNaN,
        false, MemberId::weightEmpty, MemberId::wingSpan });
    // Cell figures got their title in cellFigure; for the others the title is the whole name.
    for (DerivedFigure& figure : figures) {
        if (figure.title.empty())
            figure.title = figure.name;
    }
    return figures;
}

std::string FigureValueText(const DerivedFigure& figure, double value)
{
    return FigureValueText(value, figure.unit);
}

std::string FigureValueText(double value, const std::string& unit)
{
    if (!std::isfinite(value))
        return "-";
    return RoundedText(value) + (unit.empty() ? "" : " " + unit);
}
