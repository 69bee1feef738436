#pragma once

#include <QString>

// The program's string table: window titles, status texts, and for each
// command its status-bar prompt and its tooltip, kept as "prompt\ntip".
// Returns nullptr for an id that has no entry.
const char* LoadResourceString(int id);

// The entry in the user's language; empty for an id that has none.
QString LoadString(int id);
