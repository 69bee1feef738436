#include "aircraftmodel.h"
#include "archive.h"
#include "modelcheck.h"
#include "modelfile.h"

#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CAircraftModel model;
    bool complete = true;
    // The bytes take the editor's way from a file to a model.
    try {
        LoadModelBytes(
            std::span<const std::uint8_t>(data, size), [&model](CArchive& in) { model.Serialize(in); });
    } catch (const CArchiveException&) {
        complete = false; // a short file is a clean refusal
    } catch (const CFileException&) {
        complete = false; // and so is one longer than any model
    }
    // The check reads the file's bytes as well as the model; a short file included.
    static_cast<void>(CheckModel(model, std::span<const std::uint8_t>(data, size)));
    if (!complete)
        return 0;

    std::vector<std::uint8_t> stored;
    CArchive out(stored);
    model.Serialize(out);

    // Whatever loaded must store in the size its engine count gives,
    // and load again into the same bytes.
    const std::size_t expected = 1968 + 12 * std::size_t(model.numberOfEngines.GetValue() - 1);
    if (stored.size() != expected)
        std::abort();
    CAircraftModel again;
    CArchive reread { std::span<const std::uint8_t>(stored) };
    again.Serialize(reread);
    std::vector<std::uint8_t> restored;
    CArchive out2(restored);
    again.Serialize(out2);
    if (restored != stored)
        std::abort();
    return 0;
}
