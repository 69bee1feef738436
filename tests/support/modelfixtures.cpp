/*
 * Builds aircraft models with known or seeded contents for tests and turns them into bytes or
 * files. Bytes go through the model's own Serialize in both directions, so a stored fixture has
 * the layout the model itself reads. The file writers end in StoreModel, and the arbitrary fill
 * draws its floats from one helper that puts edge values first and random bit patterns after them.
 */
#include "modelfixtures.h"

#include "archive.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>

namespace fixtures {

std::vector<std::uint8_t> StoreModel(CAircraftModel& model)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    model.Serialize(ar);
    return bytes;
}

void LoadModel(CAircraftModel& model, std::span<const std::uint8_t> bytes)
{
    CArchive ar(bytes);
    model.Serialize(ar);
}

namespace {

// The index counts floats across the whole fill, not within one member. With Bits::Any, 0 to 4
// give the special values, 5 to 7 the NaN patterns and 8 onwards random draws; with Bits::Textual
// the draws begin at 5.
float arbitraryFloat(std::mt19937& rng, Bits bits, int index)
{
    // The first few values are the awkward ones, so every fill has them.
    static const float special[] = {
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
    };
    static const std::uint32_t nanBits[] = { 0x7FC12345, 0x7F800001, 0xFFFFFFFF };
    if (index < int(std::size(special)))
        return special[index];
    index -= int(std::size(special));
    if (bits == Bits::Any && index < int(std::size(nanBits)))
        return std::bit_cast<float>(nanBits[index]);
    // Random bits can form a NaN, which Textual must not contain, so such a draw is thrown away
    // and repeated.
    for (;;) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (bits == Bits::Any || !std::isnan(value))
            return value;
    }
}

} // namespace

void FillArbitrary(CAircraftModel& model, unsigned seed, int engines, Bits bits)
{
    std::mt19937 rng(seed);
    int floatIndex = 0;
    model.numberOfEngines.SetValue(engines);
    // Must come before the loop, which fills only the cells the table has by then.
    model.enginePositions.Resize(3, engines);
    for (const auto& member : model.Members()) {
        switch (member.value->GetKind()) {
        case PARAM_FLOAT:
            static_cast<CFloatParam*>(member.value)->SetValue(arbitraryFloat(rng, bits, floatIndex++));
            break;
        case PARAM_BOOL: {
            // Any gives bytes 0 to 3, so also ones that are neither 0 nor 1.
            const int byte = bits == Bits::Any ? int(rng() % 4) : int(rng() % 2);
            static_cast<CBoolParam*>(member.value)->SetValue(static_cast<std::uint8_t>(byte));
            break;
        }
        case PARAM_TABLE: {
            auto* table = static_cast<CTableParam*>(member.value);
            for (int r = 0; r < table->GetDimension(1); ++r)
                for (int c = 0; c < table->GetDimension(0); ++c)
                    table->SetCell(c, r, arbitraryFloat(rng, bits, floatIndex++));
            break;
        }
        case PARAM_INT:
            static_cast<CIntParam*>(member.value)->SetValue(static_cast<int>(rng()));
            break;
        case PARAM_ENUM:
            // The engine count is skipped because a random choice would no longer match the rows
            // sized above.
            if (member.value != &model.numberOfEngines) {
                auto* choice = static_cast<CEnumParam*>(member.value);
                choice->SetValue(choice->GetChoiceValue(int(rng() % unsigned(choice->GetChoiceCount()))));
            }
            break;
        }
    }
}

std::vector<std::uint8_t> ModelWithWingSpan(float fWingSpan)
{
    CAircraftModel model;
    model.wingSpan.SetValue(fWingSpan);
    return StoreModel(model);
}

void FillTable(CTableParam& table, float value)
{
    for (int row = 0; row < table.GetDimension(1); ++row) {
        for (int column = 0; column < table.GetDimension(0); ++column)
            table.SetCell(column, row, value);
    }
}

void SetPosition(CTableParam& table, int nRow, float x, float y, float z)
{
    table.SetCell(0, nRow, x);
    table.SetCell(1, nRow, y);
    table.SetCell(2, nRow, z);
}

bool WriteArbitraryModelFile(const std::string& path, unsigned seed)
{
    CAircraftModel model;
    FillArbitrary(model, seed, 2, Bits::Textual);
    return WriteModelFile(path, model);
}

bool WriteModelFile(const std::string& path, CAircraftModel& model)
{
    const std::vector<std::uint8_t> bytes = StoreModel(model);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the state tested next; a failed
    // open shows there too.
    file.close();
    return static_cast<bool>(file);
}

} // namespace fixtures
