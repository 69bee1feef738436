#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class CAircraftModel;
class CArchive;

// Reading and writing model files, for the editor and slmtool alike: reads
// that hold no more than a model needs and never wait on a FIFO, and writes
// that replace a file only by a complete new one.

// A file that cannot be read or written. The message says what went wrong,
// not which file: the caller names it.
class CFileException : public std::runtime_error
{
public:
    enum Cause {
        genericException = 1,
        fileNotFound = 2,
        invalidFile = 3, // exists, but is no regular file
        tooLong = 4, // holds more than any model
        notWritable = 5, // has no write permission, or none for this user
    };

    CFileException(Cause cause, const std::string& message, int nOsError = 0, unsigned nFileType = 0);

    Cause m_cause;
    // The errno behind the failure, or 0.
    int m_nOsError;
    // For invalidFile: the S_IFMT bits of what was found.
    unsigned m_nFileType;
};

// What a bounded read found.
struct FileBytes
{
    std::vector<std::uint8_t> bytes; // no more than the limit
    bool bComplete = false; // the end came within the limit
    std::int64_t nRegularSize = -1; // a regular file's size as fstat gave it; -1 for a stream
};

enum class FileKinds {
    RegularOnly, // anything else is refused by what it is, before a byte is read
    Streams, // pipes and devices too, read as far as the limit
};

// Reads up to limit bytes and one more, to tell whether the file goes on; a
// FIFO or a device without end costs no more than that.
FileBytes ReadFileAtMost(const std::string& strPath, std::size_t limit, FileKinds kinds);
// The same from a descriptor the caller keeps open, such as the standard input.
FileBytes ReadDescriptorAtMost(int fd, std::size_t limit);

// The size of a model file with the most engines.
std::size_t LargestModelSize();

// Reads a model file: a regular file only, and no more than one byte beyond
// the largest model, so that a longer one is refused unread.
std::vector<std::uint8_t> ReadModelFileBytes(const std::string& strPath);

// Hands a model file's bytes to read as an archive, after refusing more
// bytes than any model holds. Bytes after the model within that are left
// for the reader to ignore. The archive's exceptions pass through.
void LoadModelBytes(std::span<const std::uint8_t> bytes, const std::function<void(CArchive&)>& read);

std::vector<std::uint8_t> StoreModelBytes(CAircraftModel& model);

// Writes every byte to the descriptor, again after an interrupted or short
// write; false, with errno telling why, when a write fails.
bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes);

// The descriptor of this process that a path or its chain of links names
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N), or -1: such an output is a
// stream to write to, never a file to replace.
int DescriptorBehind(const std::string& strPath);

enum class ReadOnlyFiles {
    Refuse, // a file without write permission stays as it is
    Replace, // the user said to replace it all the same
};

// Writes a temporary file beside the target, syncs it and renames it into
// place, so the target is either the old file or the complete new one; the
// temporary file goes on failure and on SIGINT, SIGTERM and SIGHUP. The
// replacement keeps the old file's mode, owner and group as far as the
// process may set them, and its user extended attributes. A symbolic link
// stays and the file at the end of it is replaced. Refused, leaving
// everything as it was: an existing path that is no regular file, a file
// with more than one hard link, a new file in a folder that does not exist,
// a path that names an open descriptor, and unless readOnly says otherwise a
// file the writer may not write or that has no write permission at all.
// A new file gets nNewFileMode where one is given (before the umask, which
// it is not subject to); otherwise what the umask leaves of 0666.
// Interrupted by one of those signals, the process exits with 128 and its
// number.
void WriteFileReplacing(const std::string& strPath, std::span<const std::uint8_t> bytes,
    ReadOnlyFiles readOnly = ReadOnlyFiles::Refuse, std::optional<unsigned> nNewFileMode = {});
