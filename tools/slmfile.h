#pragma once

#include "aircraftmodel.h"
#include "modelfile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Model files as slmtool reads and writes them, through the model's file
// reader and writer; the standard streams and the warnings are the tool's
// own. Failures throw slm::Error with a message that does not name the file;
// the caller does.
namespace slm {

// The name that stands for the standard input or output.
inline constexpr const char* kStandardStream = "-";

// Reads a whole file, or the standard input for "-"; refuses one longer than limit bytes, having read no
// more than that.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t limit);

using ::LargestModelSize;
using ::StoreModelBytes;

// Loads a model file, or the standard input for "-", into a new model. Reports, without failing, what the
// editor would read silently: an enumeration value that is no choice, and
// bytes after the last member (counted where the file's size is known).
// Where a file that ends early stopped: the member it was reading, and why.
struct Truncation
{
    std::string member;
    std::string message;
};

// With truncation, a file that ends early loads what it holds and says where
// it ended there; without, that throws Error too. With bytes, they get what
// was read of the file.
void LoadModelFile(const std::filesystem::path& path, CAircraftModel& model,
    const std::function<void(const std::string&)>& warn, Truncation* truncation = nullptr,
    std::vector<std::uint8_t>* bytesRead = nullptr);

// ::WriteFileReplacing, failing with Error; with force, a read-only file is
// replaced too.
void WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool force);

using ::DescriptorBehind;

// Writes every byte to an open descriptor, at its offset or its end as it was
// opened; fails with Error.
void WriteDescriptor(int fd, std::span<const std::uint8_t> bytes);

} // namespace slm
