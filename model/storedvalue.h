#pragma once

#include <cstdint>
#include <vector>

class CParamValue;

// A value exactly as the model file stores it, held apart from the model:
// its bytes and, for a table, its shape. Two stored values are equal when
// every bit is, so NaN payloads and -0 count as the values they are.
struct StoredValue
{
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

StoredValue TakeStoredValue(CParamValue& value);
// Gives the value back its stored bits; a table also takes the stored shape.
void RestoreStoredValue(CParamValue& value, const StoredValue& stored);
