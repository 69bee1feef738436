#include "slmassign.h"
#include "slmfile.h"
#include "slmformat.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Two engines, so that a new engine count both adds and removes rows.
void prepare(CAircraftModel& model)
{
    model.numberOfEngines.SetValue(2);
    model.ShapeEnginePositions();
}

// A refusal is one line, and however long the input, a short one: a quote
// holds at most 40 bytes of it, each escaped to at most the 8 characters of
// <U+0000>.
void checkRefusal(const slm::Error& e)
{
    const std::string_view message = e.what();
    if (message.empty() || message.size() > 1000 || message.find('\n') != std::string_view::npos)
        std::abort();
}

// A whole model's JSON as build reads it, through the streaming reader. What
// it takes, the plain DOM parser takes too and makes the same model of; and
// the model's own JSON reads back to the same bytes.
int readModelJson(std::string_view text)
{
    CAircraftModel model;
    try {
        slm::FromJson(slm::ParseJson(text), model);
    } catch (const slm::Error& e) {
        checkRefusal(e);
        return 0;
    }
    const std::vector<std::uint8_t> stored = slm::StoreModelBytes(model);
    CAircraftModel fromDom;
    slm::FromJson(slm::Json::parse(text.begin(), text.end()), fromDom);
    if (slm::StoreModelBytes(fromDom) != stored)
        std::abort();
    CAircraftModel again;
    slm::FromJson(slm::ParseJson(slm::JsonText(slm::ToJson(model))), again);
    if (slm::StoreModelBytes(again) != stored)
        std::abort();
    return 0;
}

} // namespace

// Text that starts as JSON does is a model's JSON; any other, assignments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && (text.front() == '{' || text.front() == '['))
        return readModelJson(text);
    CAircraftModel model;
    prepare(model);
    std::vector<slm::Assignment> assignments;
    try {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            assignments.push_back(slm::ParseAssignment(text.substr(0, end)));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        slm::ApplyAssignments(assignments, model);
    } catch (const slm::Error& e) {
        checkRefusal(e);
        return 0;
    }

    const std::vector<std::uint8_t> stored = slm::StoreModelBytes(model);
    if (stored.size() != 1968 + 12 * std::size_t(model.numberOfEngines.GetValue() - 1))
        std::abort();

    // What get prints for the targets sets the same model again.
    std::vector<slm::Assignment> echoed;
    for (const slm::Assignment& assignment : assignments)
        echoed.push_back(slm::ParseAssignment(slm::TargetValueText(model, assignment.target)));
    CAircraftModel again;
    prepare(again);
    slm::ApplyAssignments(echoed, again);
    if (slm::StoreModelBytes(again) != stored)
        std::abort();
    return 0;
}
