#include "shownfigures.h"

std::string ShownFigureValueText(const DerivedFigure& figure, double value, UnitChoice choice)
{
    if (!figure.unitOf)
        return FigureValueText(figure, value);
    const Unit stored = GetStoredUnit(*figure.unitOf);
    const Unit shown = GetShownUnit(*figure.unitOf, choice);
    const Unit perStored = figure.perUnitOf ? GetStoredUnit(*figure.perUnitOf) : Unit::None;
    const Unit perShown = figure.perUnitOf ? GetShownUnit(*figure.perUnitOf, choice) : Unit::None;
    if (stored == shown && perStored == perShown)
        return FigureValueText(figure, value);
    double factor = GetUnitDef(stored).toSi / GetUnitDef(shown).toSi;
    std::string unit = GetUnitDef(shown).symbol;
    if (figure.perUnitOf) {
        factor *= GetUnitDef(perShown).toSi / GetUnitDef(perStored).toSi;
        (unit += '/') += GetUnitDef(perShown).symbol;
    }
    return FigureValueText(value * factor, unit);
}
