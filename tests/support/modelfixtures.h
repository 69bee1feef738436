#pragma once

#include "aircraftmodel.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fixtures {

std::vector<std::uint8_t> StoreModel(CAircraftModel& model);
void LoadModel(CAircraftModel& model, std::span<const std::uint8_t> bytes);

enum class Bits {
    Any, // any float bit pattern (NaN payloads, infinities), any boolean byte
    Textual, // numbers and infinities only, booleans 0 or 1: what text can carry
};

// Fills every member from a seeded generator. Enumerations take listed
// values; the engine positions get one row per engine.
void FillArbitrary(CAircraftModel& model, unsigned seed, int engines, Bits bits = Bits::Any);

// The file of a new model whose wing span is fWingSpan: a content that
// tests tell apart by one number.
std::vector<std::uint8_t> ModelWithWingSpan(float fWingSpan);

// Every cell of the table set to value.
void FillTable(CTableParam& table, float value);
// Row nRow of a position table (engines, wheels): x, y and z in its columns.
void SetPosition(CTableParam& table, int nRow, float x, float y, float z);

// Writes the model's file; false when the file cannot be written.
bool WriteModelFile(const std::string& path, CAircraftModel& model);
// A twin-engine model of numbers text can carry, written as above.
bool WriteArbitraryModelFile(const std::string& path, unsigned seed = 42);

} // namespace fixtures
