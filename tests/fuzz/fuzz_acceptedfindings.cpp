#include "acceptedfindings.h"

#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>

// Reads arbitrary bytes as a model's sidecar of accepted findings: a refusal
// is one short line, and what is read is written and read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CAcceptedFindings accepted;
    try {
        accepted = ParseAcceptedFindings(std::span(data, size));
    } catch (const std::invalid_argument& e) {
        const std::string_view message = e.what();
        if (message.empty() || message.size() > 200 || message.find('\n') != std::string_view::npos)
            std::abort();
        return 0;
    }
    const std::string text = FormatAcceptedFindings(accepted);
    const CAcceptedFindings again
        = ParseAcceptedFindings(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (again.GetEntries() != accepted.GetEntries())
        std::abort();
    return 0;
}
