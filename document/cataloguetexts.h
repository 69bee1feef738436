#pragma once

#include "memberunits.h"
#include "modelmembers.h"
#include "sectioncatalogue.h"

#include <QString>

#include <vector>

class CParamValue;

// The catalogue's and the model's English texts as the user reads them:
// section names, explanations, choice names and the list's true and false,
// each through the translators under the context "Catalogue". The layers
// below keep their English; labels stay untranslated, as the parameters'
// names.

inline constexpr char kCatalogueContext[] = "Catalogue";

QString SectionNameText(ModelSection section);
QString ExplanationText(MemberId member);
// A row's explanation as the catalogue gave it.
QString ExplanationText(const char* pszExplanation);
// A choice name of an enumeration, or any other English text of the catalogue.
QString CatalogueText(const char* pszEnglish);

// The list's text for a value in the shown units: numbers as ShownValueText
// gives them, a choice and a boolean in the user's language.
QString ShownValueQText(const CParamValue& value, MemberId member, UnitChoice choice);

// Every English text the functions above translate, as lupdate reads them
// from this layer's source.
const std::vector<const char*>& CatalogueSourceTexts();
