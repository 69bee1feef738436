#pragma once

#include <QString>

// The program's strings that belong to no command: the application's name,
// the document strings, the status bar's texts and the document window's
// prompts. The commands' own texts are in the main frame's command table.
// Returns nullptr for an id that has no entry.
const char* LoadResourceString(int id);

// The entry in the user's language; empty for an id that has none.
QString LoadString(int id);
