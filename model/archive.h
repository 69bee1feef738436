#pragma once

#include <bit>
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
    const std::uint8_t* Take(std::size_t count)
    {
        if (m_in.size() - m_nPosition < count)
            ThrowEndOfFile();
        const std::uint8_t* bytes = m_in.data() + m_nPosition;
        m_nPosition += count;
        return bytes;
    }
    [[noreturn]] void ThrowEndOfFile() const;

    std::vector<std::uint8_t>* m_pOut = nullptr;
    std::span<const std::uint8_t> m_in;
    std::size_t m_nPosition = 0;
    const char* m_pszMember = nullptr;
};

// The plain values are read and written inline: a model is some 500 of them.

inline CArchive& CArchive::operator<<(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4]
        = { std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), std::uint8_t(bits >> 24) };
    m_pOut->insert(m_pOut->end(), bytes, bytes + 4);
    m_nPosition += 4;
    return *this;
}

inline CArchive& CArchive::operator<<(float value)
{
    return *this << static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value));
}

inline CArchive& CArchive::operator<<(std::uint8_t value)
{
    m_pOut->push_back(value);
    m_nPosition += 1;
    return *this;
}

inline CArchive& CArchive::operator>>(std::int32_t& value)
{
    const std::uint8_t* bytes = Take(4);
    value = static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8
        | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    return *this;
}

inline CArchive& CArchive::operator>>(float& value)
{
    std::int32_t bits = 0;
    *this >> bits;
    value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    return *this;
}

inline CArchive& CArchive::operator>>(std::uint8_t& value)
{
    value = *Take(1);
    return *this;
}
