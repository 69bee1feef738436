#pragma once

#include "modelmembers.h"

// One line about a member for the engineer: what the value is, its unit
// where the label gives none or a vague one, and for a table what its rows
// and columns hold, as far as the model tells. Never empty.
const char* GetMemberExplanation(MemberId member);
