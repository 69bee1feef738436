#include "slmfile.h"

#include "archive.h"
#include "slmformat.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace slm {

namespace {

std::string systemError(int error)
{
    return std::strerror(error);
}

// Offset of a member in a file, counted on a new model; only members before
// the engine positions are asked for, so the engine count does not matter.
std::size_t fileOffsetOf(const char* name)
{
    CAircraftModel model;
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    for (const auto& member : model.MembersInFileOrder()) {
        if (std::strcmp(member.name, name) == 0)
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

void checkChoice(std::span<const std::uint8_t> bytes, const CEnumParam& loaded, const char* name,
    const std::string& consequence, const std::function<void(const std::string&)>& warn)
{
    const std::size_t offset = fileOffsetOf(name);
    if (bytes.size() < offset + 4)
        return;
    const std::int32_t stored = storedInt(bytes, offset);
    if (stored != loaded.GetValue())
        warn(std::string("the stored ") + name + " " + std::to_string(stored) + " is no choice; it reads as "
            + loaded.GetText() + " (" + std::to_string(loaded.GetValue()) + ")" + consequence);
}

// Where an interrupted write leaves its temporary file; read by the signal
// handler, so a plain buffer.
char g_tempPath[4096];

extern "C" void removeTempAndDie(int signal)
{
    if (g_tempPath[0] != '\0')
        ::unlink(g_tempPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class TempFile
{
public:
    explicit TempFile(std::string path)
        : m_strPath(std::move(path))
    {
        if (m_strPath.size() < sizeof g_tempPath)
            std::memcpy(g_tempPath, m_strPath.c_str(), m_strPath.size() + 1);
        for (int signal : kSignals)
            m_previous[index(signal)] = std::signal(signal, removeTempAndDie);
    }
    ~TempFile()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
        if (!m_bKept)
            ::unlink(m_strPath.c_str());
        for (int signal : kSignals)
            std::signal(signal, m_previous[index(signal)]);
        g_tempPath[0] = '\0';
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int m_nFd = -1;
    bool m_bKept = false;
    std::string m_strPath;

private:
    static constexpr int kSignals[] = { SIGINT, SIGTERM, SIGHUP };
    static int index(int signal) { return signal == SIGINT ? 0 : signal == SIGTERM ? 1 : 2; }
    void (*m_previous[3])(int) = {};
};

const char* fileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

mode_t modeForNewFile(const std::filesystem::path& path)
{
    struct stat existing;
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct FdCloser
{
    explicit FdCloser(int open)
        : fd(open)
    {
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};

struct FileRead
{
    std::vector<std::uint8_t> bytes;
    bool complete = false; // the end of the file was reached
    off_t regularSize = -1; // a regular file's size, as fstat gives it
};

std::string sizeText(std::size_t bytes)
{
    if (bytes % (1U << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Reads up to limit bytes and one more, to tell whether the file goes on; a
// FIFO or a device without end costs no more than that.
FileRead readAtMost(const std::filesystem::path& path, std::size_t limit)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Error("cannot open: " + systemError(errno));
    const FdCloser closer(standardInput ? -1 : fd);
    FileRead read;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        read.regularSize = status.st_size;
    const std::size_t wanted = limit + 1;
    read.bytes.resize(read.regularSize >= 0 ? std::min(wanted, std::size_t(read.regularSize) + 1) : 65536);
    std::size_t filled = 0;
    for (;;) {
        if (filled == read.bytes.size()) {
            if (filled >= wanted)
                break;
            read.bytes.resize(std::min(wanted, filled * 2));
        }
        const ssize_t count = ::read(fd, read.bytes.data() + filled, read.bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw Error("cannot read: " + systemError(errno));
        if (count == 0) {
            read.complete = true;
            break;
        }
        filled += std::size_t(count);
    }
    read.bytes.resize(std::min(filled, limit));
    read.complete = read.complete && filled <= limit;
    return read;
}

// Where a write to path lands: the path itself, or the end of its chain of
// symbolic links, so that the link stays and its target gets the new model.
// Refuses anything that exists and is not a regular file.
std::filesystem::path finalTarget(const std::filesystem::path& requested)
{
    std::filesystem::path path = requested;
    for (int hop = 0;; ++hop) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT)
                throw Error("cannot examine " + path.string() + ": " + systemError(errno));
            // A new file, or the missing target of a dangling link.
            const std::filesystem::path folder
                = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
            struct stat folderStatus;
            if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
                throw Error(path == requested
                        ? "the folder " + folder.string() + " does not exist"
                        : "the link points to " + path.string() + ", whose folder does not exist");
            return path;
        }
        if (S_ISREG(status.st_mode))
            return path;
        if (!S_ISLNK(status.st_mode)) {
            const std::string what
                = path == requested ? "" : "the link points to " + path.string() + ", which ";
            throw Error(what + "is " + fileKind(status.st_mode) + ", not a regular file");
        }
        if (hop == 40)
            throw Error("too many levels of symbolic links");
        std::string target(std::size_t(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            throw Error("cannot read the link " + path.string() + ": " + systemError(errno));
        if (std::size_t(length) >= target.size())
            throw Error("the link " + path.string() + " changed while being read");
        target.resize(std::size_t(length));
        const std::filesystem::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t limit)
{
    const FileRead read = readAtMost(path, limit);
    if (!read.complete)
        throw Error("larger than " + sizeText(limit) + ", the limit for this input");
    return read.bytes;
}

std::size_t LargestModelSize()
{
    static const std::size_t largest = [] {
        std::size_t size = 0;
        CAircraftModel model;
        for (int i = 0; i < model.numberOfEngines.GetChoiceCount(); ++i) {
            model.numberOfEngines.SetValue(model.numberOfEngines.GetChoiceValue(i));
            model.ShapeEnginePositions();
            size = std::max(size, StoreModelBytes(model).size());
        }
        return size;
    }();
    return largest;
}

void LoadModelFile(const std::filesystem::path& path, CAircraftModel& model,
    const std::function<void(const std::string&)>& warn, Truncation* truncation,
    std::vector<std::uint8_t>* bytesRead)
{
    // No model is longer, so whatever follows is only counted, never held.
    const FileRead read = readAtMost(path, LargestModelSize());
    const std::vector<std::uint8_t>& bytes = read.bytes;
    if (bytesRead != nullptr)
        *bytesRead = bytes;
    CArchive ar { std::span<const std::uint8_t>(bytes) };
    try {
        model.Serialize(ar);
    } catch (const CArchiveException& e) {
        if (truncation == nullptr)
            throw Error(e.what());
        truncation->member = e.m_member;
        truncation->message = e.what();
    }
    checkChoice(bytes, model.engineType, "engineType", "", warn);
    checkChoice(bytes, model.numberOfEngines, "numberOfEngines",
        ", so the engine positions and every value after them may be read from the wrong bytes", warn);
    if (truncation != nullptr && !truncation->message.empty())
        return;
    const std::uint64_t used = ar.GetPosition();
    if (read.complete || read.regularSize >= 0) {
        const std::uint64_t size = read.complete ? bytes.size() : std::uint64_t(read.regularSize);
        if (used < size)
            warn(std::to_string(size - used) + " bytes after the last member are ignored");
    } else {
        warn("more bytes follow the last member; they are ignored");
    }
}

std::vector<std::uint8_t> StoreModelBytes(CAircraftModel& model)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    model.Serialize(ar);
    return bytes;
}

void WriteFileReplacing(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path path = finalTarget(requested);
    if (!path.has_filename())
        throw Error("not a file name");
    const std::filesystem::path folder
        = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();

    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw Error("cannot create a temporary file in " + folder.string() + ": " + systemError(errno));
    TempFile temp(pattern);
    temp.m_nFd = fd;

    if (::fchmod(fd, modeForNewFile(path)) != 0)
        throw Error("cannot set the permissions of " + pattern + ": " + systemError(errno));
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw Error("cannot write: " + systemError(errno));
        written += std::size_t(count);
    }
    if (::fsync(fd) != 0)
        throw Error("cannot write: " + systemError(errno));
    temp.m_nFd = -1;
    if (::close(fd) != 0)
        throw Error("cannot write: " + systemError(errno));
    if (::rename(pattern.c_str(), path.c_str()) != 0)
        throw Error("cannot replace the file: " + systemError(errno));
    temp.m_bKept = true;

    // Makes the rename itself durable; the file is complete either way.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

} // namespace slm
