#pragma once

#include "modelmembers.h"

class CAircraftModel;
class CParamValue;

// One line about a member for the engineer: what the value is, its unit
// where the label gives none or a vague one, and for a table what its rows
// and columns hold, as far as the model tells. Never empty.
const char* GetMemberExplanation(MemberId member);

// The explanation of the member of this model that pValue is; "" for a
// value that is none of its members.
const char* GetValueExplanation(const CAircraftModel& model, const CParamValue* pValue);
