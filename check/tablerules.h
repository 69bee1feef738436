#pragma once

#include "modelcheck.h"

#include <span>

// The rules of flight mechanics over the coefficient tables and the stall:
// signs of damping, stability and control power, cell by cell, and the
// lift and speed at the stall. CheckRules() lists them after the others.
std::span<const CheckRule> TableRules();
