#pragma once

#include "flightfigures.h"
#include "memberunits.h"

#include <QString>

#include <string>

// A derived figure's value or stated value in the shown units: a figure made
// of members' values is in their shown units (wing loading in kg/m² under
// SI: the weight is a mass), and named so; one in no unit of the model's,
// or while its members show as stored, reads as FigureValueText gives it.
std::string ShownFigureValueText(const DerivedFigure& figure, double value, UnitChoice choice);

// A figure's name, formula and value in the user's language: its words go
// through the translators under the context "Catalogue", the numbers and
// the unit symbols of the model's members do not.
QString FigureNameText(const DerivedFigure& figure);
QString FigureFormulaText(const DerivedFigure& figure);
QString ShownFigureText(const DerivedFigure& figure, double value, UnitChoice choice);
