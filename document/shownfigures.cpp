/*
 * Turns a derived figure's number and words into display text, converting the number when the
 * units of the members it is made of are shown differently from how they are stored.
 * ShownFigureText is the outer step: it translates the figure's own unit and hands the rest to
 * ShownFigureValueText.
 */
#include "shownfigures.h"

#include "cataloguetexts.h"

#include <QCoreApplication>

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
    // The numerator's ratio multiplies and the denominator's divides. From lb/ft² to kg/m², 0.4536
    // / 1 times 1 / 0.0929 gives about 4.88, so 10 becomes about 48.8.
    double factor = GetUnitDef(stored).toSi / GetUnitDef(shown).toSi;
    std::string unit = GetUnitDef(shown).symbol;
    if (figure.perUnitOf) {
        factor *= GetUnitDef(perShown).toSi / GetUnitDef(perStored).toSi;
        (unit += '/') += GetUnitDef(perShown).symbol;
    }
    return FigureValueText(value * factor, unit);
}

QString FigureNameText(const DerivedFigure& figure)
{
    QString strTitle = CatalogueText(figure.title.c_str());
    // A negative row marks a figure that belongs to no table cell.
    if (figure.row < 0)
        return strTitle;
    return QCoreApplication::translate("Catalogue", "%1 (row %2, column %3)")
        .arg(strTitle)
        .arg(figure.row + 1)
        .arg(figure.column + 1);
}

QString FigureFormulaText(const DerivedFigure& figure)
{
    return CatalogueText(figure.formula.c_str());
}

QString ShownFigureText(const DerivedFigure& figure, double value, UnitChoice choice)
{
    DerivedFigure shown = figure;
    shown.unit = CatalogueText(figure.unit.c_str()).toStdString();
    return QString::fromStdString(ShownFigureValueText(shown, value, choice));
}
