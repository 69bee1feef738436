/*
 * Reads input into memory up to a byte limit, loads a CAircraftModel from such a buffer, and
 * writes bytes to a file or an open descriptor. Loading runs the model's own Serialize, then
 * compares the raw bytes with the loaded choices and the end position with the file's length, so
 * that the warn callback hears what was replaced or ignored. File exceptions become slm::Error
 * here; a model that ends early throws too, unless the caller passes a Truncation to fill.
 */
#include "slmfile.h"

#include "archive.h"
#include "slmformat.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace slm {

namespace {

// Offset of a member in a file, counted on a new model; only members before
// the engine positions are asked for, so the engine count does not matter.
std::size_t fileOffsetOf(MemberId id)
{
    CAircraftModel model;
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    // Storing the members ahead of id into an empty buffer leaves the position at id's first byte,
    // so the loop must stop before id itself is stored.
    for (const auto& member : model.MembersInFileOrder()) {
        if (member.id == id)
            break;
        member.value->Serialize(ar);
    }
    return ar.GetPosition();
}

std::int32_t storedInt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::int32_t value = 0;
    CArchive ar(bytes.subspan(offset, 4));
    ar >> value;
    return value;
}

void checkChoice(std::span<const std::uint8_t> bytes, const CEnumParam& loaded, MemberId id,
    const std::string& consequence, const std::function<void(const std::string&)>& warn)
{
    const std::size_t offset = fileOffsetOf(id);
    // A file cut before or inside the member has nothing to compare: at offset 8, 11 bytes are too
    // few and 12 are enough. storedInt relies on this, as subspan does not check its range.
    if (bytes.size() < offset + 4)
        return;
    const std::int32_t stored = storedInt(bytes, offset);
    if (stored != loaded.GetValue())
        warn(std::string("the stored ") + MemberName(id) + " " + std::to_string(stored)
            + " is no choice; it reads as " + loaded.GetText() + " (" + std::to_string(loaded.GetValue())
            + ")" + consequence);
}

// The reads take pipes and devices as well as files, as far as the limit.
FileBytes readAtMost(const std::filesystem::path& path, std::size_t limit)
{
    try {
        // Only the bare name matches, so a file called "-" can still be read as "./-".
        if (path == kStandardStream)
            return ReadDescriptorAtMost(STDIN_FILENO, limit);
        return ReadFileAtMost(path.string(), limit, FileKinds::Streams);
    } catch (const CFileException& e) {
        throw Error(e.what());
    }
}

std::string sizeText(std::size_t bytes)
{
    if (bytes % (1U << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// By the file's length and the member it cuts, so that two files cut at
// different places never read the same.
std::string truncationText(std::size_t length, const std::string& member)
{
    std::string text = "the file is " + std::to_string(length) + (length == 1 ? " byte" : " bytes") + " long";
    if (member.empty())
        return text + " and ends before the model does";
    return text + ", and " + member + " is the first member it does not hold in full";
}

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t limit)
{
    FileBytes read = readAtMost(path, limit);
    if (!read.bComplete)
        throw Error("larger than " + sizeText(limit) + ", the limit for this input");
    // A plain return would copy the buffer, since a member of a local is not moved by itself.
    return std::move(read.bytes);
}

void LoadModelFile(const std::filesystem::path& path, CAircraftModel& model,
    const std::function<void(const std::string&)>& warn, Truncation* truncation,
    std::vector<std::uint8_t>* bytesRead)
{
    // No model is longer, so whatever follows is only counted, never held.
    const FileBytes read = readAtMost(path, LargestModelSize());
    const std::vector<std::uint8_t>& bytes = read.bytes;
    // Handed over before parsing, so the caller has the bytes even when the load throws.
    if (bytesRead != nullptr)
        *bytesRead = bytes;
    CArchive ar { std::span<const std::uint8_t>(bytes) };
    try {
        model.Serialize(ar);
    } catch (const CArchiveException& e) {
        const std::string message = truncationText(bytes.size(), e.m_member);
        if (truncation == nullptr)
            throw Error(message);
        truncation->member = e.m_member;
        truncation->message = message;
    }
    checkChoice(bytes, model.engineType, MemberId::engineType, "", warn);
    checkChoice(bytes, model.numberOfEngines, MemberId::numberOfEngines,
        ", so the engine positions and every value after them may be read from the wrong bytes", warn);
    // A message marks a cut file, which has no bytes after the last member. The caller must pass a
    // Truncation whose message is empty, or the check below is skipped for a whole file too.
    if (truncation != nullptr && !truncation->message.empty())
        return;
    const std::uint64_t used = ar.GetPosition();
    if (read.bComplete || read.nRegularSize >= 0) {
        // An incomplete read holds only the first part, so the regular file's own size counts
        // instead: 1000 bytes used of 1010 warns of 10.
        const std::uint64_t size = read.bComplete ? bytes.size() : std::uint64_t(read.nRegularSize);
        if (used < size)
            warn(std::to_string(size - used) + " bytes after the last member are ignored");
    } else {
        warn("more bytes follow the last member; they are ignored");
    }
}

void WriteFileReplacing(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool force)
{
    // The leading :: is needed to reach the global writer, as this function hides that name inside
    // slm.
    try {
        ::WriteFileReplacing(path.string(), bytes, force ? ReadOnlyFiles::Replace : ReadOnlyFiles::Refuse);
    } catch (const CFileException& e) {
        if (e.m_cause == CFileException::notWritable)
            throw Error(std::string(e.what()) + "; --force replaces it all the same");
        throw Error(e.what());
    }
}

void WriteDescriptor(int fd, std::span<const std::uint8_t> bytes)
{
    if (!WriteAllBytes(fd, bytes))
        throw Error("cannot write to descriptor " + std::to_string(fd) + ": " + std::strerror(errno));
}

} // namespace slm
