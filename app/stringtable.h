#pragma once

// The program's string table: window titles, status texts, and for each
// command its status-bar prompt and its tooltip, kept as "prompt\ntip".
// Returns nullptr for an id that has no entry.
const char* LoadResourceString(int id);
