#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Raised when a load needs more bytes than the archive holds.
class CArchiveException : public std::runtime_error
{
public:
    enum Cause { none = 0, endOfFile = 3 };

    CArchiveException(Cause cause, std::size_t offset, std::string member);

    Cause m_cause;
    // Bytes that were fully read before the value that could not be completed.
    std::size_t m_offset;
    // Name of the member being read, when the reader said which one.
    std::string m_member;
};

// A byte stream of plain little-endian values, written or read in order.
// Storing appends to a caller's buffer; loading reads a caller's bytes.
// The byte order is the same on every host.
class CArchive
{
public:
    explicit CArchive(std::vector<std::uint8_t>& storeInto);
    explicit CArchive(std::span<const std::uint8_t> loadFrom);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_pOut != nullptr; }
    bool IsLoading() const { return m_pOut == nullptr; }

    CArchive& operator<<(float value);
    CArchive& operator<<(std::int32_t value);
    CArchive& operator<<(std::uint8_t value);

    // A load that would run past the end throws CArchiveException and
    // leaves the target untouched.
    CArchive& operator>>(float& value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator>>(std::uint8_t& value);

    // Bytes written or read so far.
    std::size_t GetPosition() const { return m_nPosition; }

    // The member about to be read or written; only used to word errors.
    void SetCurrentMember(const char* name) { m_pszMember = name; }

private:
    const std::uint8_t* Take(std::size_t count);

    std::vector<std::uint8_t>* m_pOut = nullptr;
    std::span<const std::uint8_t> m_in;
    std::size_t m_nPosition = 0;
    const char* m_pszMember = nullptr;
};
