#include "modelfile.h"

#include "aircraftmodel.h"
#include "archive.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::string systemError(int error)
{
    return std::strerror(error);
}

[[noreturn]] void fail(const std::string& message, int error = 0)
{
    throw CFileException(
        CFileException::genericException, error != 0 ? message + ": " + systemError(error) : message, error);
}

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

[[noreturn]] void refuseKind(mode_t mode)
{
    throw CFileException(CFileException::invalidFile,
        std::string("it is ") + fileKind(mode) + ", not a regular file", 0, unsigned(mode & S_IFMT));
}

[[noreturn]] void refuseLength()
{
    throw CFileException(CFileException::tooLong,
        "the file goes on past " + std::to_string(LargestModelSize())
            + " bytes, the most a model file holds");
}

class FdCloser
{
public:
    explicit FdCloser(int fd)
        : m_nFd(fd)
    {
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    ~FdCloser()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    int Release() { return std::exchange(m_nFd, -1); }

private:
    int m_nFd;
};

// Where an interrupted write leaves its temporary file; read by the signal
// handler, so a plain buffer.
char g_tempPath[8192];

extern "C" void removeTempAndExit(int signal)
{
    if (g_tempPath[0] != '\0')
        ::unlink(g_tempPath);
    ::_exit(128 + signal);
}

constexpr int kSignals[] = { SIGINT, SIGTERM, SIGHUP };

// The signals that would end the process, blocked while a temporary file is
// being made and named, so that none comes between the two.
class SignalsHeld
{
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kSignals)
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_previous {};
};

// A temporary file beside the target, removed unless kept. The handlers come
// first: a signal after the file exists finds its name already recorded.
class TempFile
{
public:
    explicit TempFile(std::string pattern)
        : m_strPath(std::move(pattern))
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            m_previous[i] = std::signal(kSignals[i], removeTempAndExit);
        if (m_strPath.size() >= sizeof g_tempPath)
            return; // m_nFd stays -1: the caller reports it
        const SignalsHeld held;
        m_nFd = ::mkstemp(m_strPath.data());
        if (m_nFd >= 0)
            std::memcpy(g_tempPath, m_strPath.c_str(), m_strPath.size() + 1);
        else
            m_nError = errno;
    }
    ~TempFile()
    {
        {
            const SignalsHeld held;
            if (m_nFd >= 0 && !m_bKept)
                ::unlink(m_strPath.c_str());
            g_tempPath[0] = '\0';
        }
        if (m_nFd >= 0 && !m_bClosed)
            ::close(m_nFd);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            std::signal(kSignals[i], m_previous[i]);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int m_nFd = -1;
    int m_nError = ENAMETOOLONG;
    bool m_bClosed = false;
    bool m_bKept = false;
    std::string m_strPath;

private:
    void (*m_previous[std::size(kSignals)])(int) = {};
};

FileBytes readOpen(int fd, std::size_t limit)
{
    FileBytes read;
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        read.nRegularSize = status.st_size;
    const std::size_t wanted = limit + 1;
    // A regular file's size is only a hint (it may grow meanwhile); a stream
    // grows its buffer as it goes, so memory follows what actually came.
    read.bytes.resize(read.nRegularSize >= 0 ? std::min(wanted, std::size_t(read.nRegularSize) + 1)
                                             : std::min(wanted, std::size_t(65536)));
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
            fail("cannot read", errno);
        if (count == 0) {
            read.bComplete = true;
            break;
        }
        filled += std::size_t(count);
    }
    read.bytes.resize(std::min(filled, limit));
    read.bComplete = read.bComplete && filled <= limit;
    return read;
}

[[noreturn]] void failOpen(int error)
{
    // A path through something that is no folder names no file either.
    const bool bMissing = error == ENOENT || error == ENOTDIR;
    throw CFileException(bMissing ? CFileException::fileNotFound : CFileException::genericException,
        "cannot open: " + systemError(error), error);
}

// Opens a regular file without ever waiting: what is no regular file is
// refused before it is opened, and O_NONBLOCK covers a FIFO put in its place
// in between.
int openRegular(const std::string& strPath)
{
    struct stat status;
    if (::stat(strPath.c_str(), &status) != 0)
        failOpen(errno);
    if (!S_ISREG(status.st_mode))
        refuseKind(status.st_mode);
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failOpen(errno);
    FdCloser closer(fd);
    if (::fstat(fd, &status) != 0)
        fail("cannot examine", errno);
    if (!S_ISREG(status.st_mode))
        refuseKind(status.st_mode);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail("cannot read", errno);
    return closer.Release();
}

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The descriptor of this process that a path names through /proc, as
// /dev/stdout, /dev/fd/N and /proc/self/fd/N do, or -1. The folder is
// resolved, so that any way to reach /proc/PID/fd counts.
int descriptorNamed(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })
        || name.size() > 9)
        return -1;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(
        path.has_parent_path() ? path.parent_path() : std::filesystem::path("."), error);
    if (error)
        return -1;
    const std::filesystem::path own = std::filesystem::path("/proc") / std::to_string(::getpid());
    const std::filesystem::path relative = folder.lexically_relative(own);
    auto parts = std::vector<std::string>(relative.begin(), relative.end());
    const bool bProcess = parts.size() == 1 && parts[0] == "fd";
    const bool bThread = parts.size() == 3 && parts[0] == "task" && parts[2] == "fd" && !parts[1].empty()
        && std::all_of(parts[1].begin(), parts[1].end(), [](char c) { return c >= '0' && c <= '9'; });
    return bProcess || bThread ? std::stoi(name) : -1;
}

// Where a write to path lands: the path itself, or the end of its chain of
// symbolic links, so that the link stays and its target gets the new model.
// Refuses anything that exists and is not a regular file.
std::filesystem::path finalTarget(const std::filesystem::path& requested)
{
    std::filesystem::path path = requested;
    for (int hop = 0;; ++hop) {
        // Renaming over what stands behind a descriptor would take it from
        // whoever opened it: the shell's redirection, a log being appended to.
        const int fd = descriptorNamed(path);
        if (fd >= 0)
            throw CFileException(CFileException::invalidFile,
                (path == requested ? "it names" : "the link points to " + path.string() + ", which names")
                    + std::string(" the open descriptor ") + std::to_string(fd) + ", not a file");
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT)
                fail("cannot examine " + path.string(), errno);
            // A new file, or the missing target of a dangling link.
            const std::filesystem::path folder
                = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
            struct stat folderStatus;
            if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
                fail(path == requested
                        ? "the folder " + folder.string() + " does not exist"
                        : "the link points to " + path.string() + ", whose folder does not exist");
            return path;
        }
        if (S_ISREG(status.st_mode))
            return path;
        if (!S_ISLNK(status.st_mode)) {
            const std::string what
                = path == requested ? "" : "the link points to " + path.string() + ", which ";
            throw CFileException(CFileException::invalidFile,
                what + "is " + fileKind(status.st_mode) + ", not a regular file", 0,
                unsigned(status.st_mode & S_IFMT));
        }
        if (hop == 40)
            fail("too many levels of symbolic links");
        std::string target(std::size_t(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            fail("cannot read the link " + path.string(), errno);
        if (std::size_t(length) >= target.size())
            fail("the link " + path.string() + " changed while being read");
        target.resize(std::size_t(length));
        const std::filesystem::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

// The user's own extended attributes (a tag, a note, where it came from)
// go with the file; the system's (ACLs, security labels) are the system's.
void copyUserAttributes(const std::filesystem::path& from, int toFd)
{
    const ssize_t listSize = ::listxattr(from.c_str(), nullptr, 0);
    if (listSize <= 0)
        return; // none, or a filesystem without them
    std::vector<char> names(static_cast<std::size_t>(listSize));
    const ssize_t listed = ::listxattr(from.c_str(), names.data(), names.size());
    if (listed < 0)
        fail("cannot list the extended attributes of " + from.string(), errno);
    for (std::size_t at = 0; at < std::size_t(listed);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        if (name.rfind("user.", 0) != 0)
            continue;
        const ssize_t size = ::getxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            fail("cannot read the extended attribute " + name, errno);
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t got = ::getxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0)
            fail("cannot read the extended attribute " + name, errno);
        if (::fsetxattr(toFd, name.c_str(), value.data(), std::size_t(got), 0) != 0)
            fail("cannot keep the extended attribute " + name, errno);
    }
}

// A hidden name after the target's, for the file that is renamed over it;
// cut short where the folder allows no longer name, so that a target of the
// longest name can still be written.
std::string temporaryName(const std::filesystem::path& folder, const std::string& strName)
{
    const std::string strSuffix = ".XXXXXX";
    const long nNameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t nRoom = std::size_t(nNameMax > 0 ? nNameMax : 255) - 1 - strSuffix.size();
    std::size_t nKept = std::min(strName.size(), nRoom);
    // Never in the middle of a character.
    while (nKept > 0 && nKept < strName.size() && (std::uint8_t(strName[nKept]) & 0xC0) == 0x80)
        --nKept;
    return "." + strName.substr(0, nKept) + strSuffix;
}

} // namespace

CFileException::CFileException(Cause cause, const std::string& message, int nOsError, unsigned nFileType)
    : std::runtime_error(message)
    , m_cause(cause)
    , m_nOsError(nOsError)
    , m_nFileType(nFileType)
{
}

FileBytes ReadFileAtMost(const std::string& strPath, std::size_t limit, FileKinds kinds)
{
    // A stream is opened as it is, so a FIFO waits for its writer.
    const int fd = kinds == FileKinds::RegularOnly ? openRegular(strPath)
                                                   : ::open(strPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failOpen(errno);
    const FdCloser closer(fd);
    return readOpen(fd, limit);
}

FileBytes ReadDescriptorAtMost(int fd, std::size_t limit)
{
    return readOpen(fd, limit);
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

std::vector<std::uint8_t> ReadModelFileBytes(const std::string& strPath)
{
    FileBytes read = ReadFileAtMost(strPath, LargestModelSize(), FileKinds::RegularOnly);
    if (!read.bComplete)
        refuseLength();
    return std::move(read.bytes);
}

void LoadModelBytes(std::span<const std::uint8_t> bytes, const std::function<void(CArchive&)>& read)
{
    if (bytes.size() > LargestModelSize())
        refuseLength();
    CArchive ar(bytes);
    read(ar);
}

std::vector<std::uint8_t> StoreModelBytes(CAircraftModel& model)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes);
    model.Serialize(ar);
    return bytes;
}

int DescriptorBehind(const std::string& strPath)
{
    std::filesystem::path path = strPath;
    for (int hop = 0; hop <= 40; ++hop) {
        const int fd = descriptorNamed(path);
        if (fd >= 0)
            return fd;
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return -1;
        std::string target(std::size_t(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size())
            return -1;
        target.resize(std::size_t(length));
        const std::filesystem::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return -1;
}

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        written += std::size_t(count);
    }
    return true;
}

void WriteFileReplacing(const std::string& strPath, std::span<const std::uint8_t> bytes,
    ReadOnlyFiles readOnly, std::optional<unsigned> nNewFileMode)
{
    const std::filesystem::path path = finalTarget(strPath);
    if (!path.has_filename())
        fail("not a file name");
    struct stat old;
    const bool bExists = ::stat(path.c_str(), &old) == 0;
    // A rename would leave the other names with the old bytes, and writing
    // into the file itself could leave it half old, half new if the write
    // failed; so such a file is left alone.
    if (bExists && old.st_nlink > 1)
        fail("it has " + std::to_string(old.st_nlink)
            + " hard links, and a new file in its place would part it from the others");
    // Root may write anything, so the permission bits say what the owner meant.
    if (bExists && readOnly == ReadOnlyFiles::Refuse
        && ((old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
        throw CFileException(CFileException::notWritable, "it is not writable");
    const std::filesystem::path folder
        = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / temporaryName(folder, path.filename().string())).string();

    TempFile temp(std::move(pattern));
    if (temp.m_nFd < 0)
        fail("cannot create a temporary file in " + folder.string(), temp.m_nError);
    const int fd = temp.m_nFd;

    if (bExists) {
        // Only root may give a file away, and only to a group of the writer's
        // own; short of that the new file is the writer's.
        [[maybe_unused]] const bool bOwned
            = ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
        copyUserAttributes(path, fd);
    }
    // After the owner, whose change clears the set-id bits.
    const mode_t mode = bExists ? old.st_mode & 07777
        : nNewFileMode          ? mode_t(*nNewFileMode)
                                : modeForNewFile();
    if (::fchmod(fd, mode) != 0)
        fail("cannot set the permissions of " + temp.m_strPath, errno);
    if (!WriteAllBytes(fd, bytes))
        fail("cannot write", errno);
    if (::fsync(fd) != 0)
        fail("cannot write", errno);
    temp.m_bClosed = true;
    if (::close(fd) != 0)
        fail("cannot write", errno);
    if (::rename(temp.m_strPath.c_str(), path.c_str()) != 0)
        fail("cannot replace the file", errno);
    temp.m_bKept = true;

    // Makes the rename itself durable; the file is complete either way.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}
