#include "archive.h"

#include <bit>

namespace {

std::string describe(std::size_t offset, const std::string& member)
{
    std::string text = "the file ends after " + std::to_string(offset) + " bytes";
    if (!member.empty())
        text += " while reading " + member;
    return text;
}

} // namespace

CArchiveException::CArchiveException(Cause cause, std::size_t offset, std::string member)
    : std::runtime_error(describe(offset, member))
    , m_cause(cause)
    , m_offset(offset)
    , m_member(std::move(member))
{
}

CArchive::CArchive(std::vector<std::uint8_t>& storeInto)
    : m_pOut(&storeInto)
{
}

CArchive::CArchive(std::span<const std::uint8_t> loadFrom)
    : m_in(loadFrom)
{
}

CArchive& CArchive::operator<<(float value)
{
    return *this << static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value));
}

CArchive& CArchive::operator<<(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_pOut->push_back(static_cast<std::uint8_t>(bits >> shift));
    m_nPosition += 4;
    return *this;
}

CArchive& CArchive::operator<<(std::uint8_t value)
{
    m_pOut->push_back(value);
    m_nPosition += 1;
    return *this;
}

CArchive& CArchive::operator>>(float& value)
{
    std::int32_t bits = 0;
    *this >> bits;
    value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value)
{
    const std::uint8_t* bytes = Take(4);
    value = static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8
                                      | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& value)
{
    value = *Take(1);
    return *this;
}

const std::uint8_t* CArchive::Take(std::size_t count)
{
    if (m_in.size() - m_nPosition < count)
        throw CArchiveException(CArchiveException::endOfFile, m_nPosition,
                                m_pszMember ? m_pszMember : "");
    const std::uint8_t* bytes = m_in.data() + m_nPosition;
    m_nPosition += count;
    return bytes;
}
