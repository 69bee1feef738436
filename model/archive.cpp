/*
 * Sets an archive's direction at construction, by the output pointer being set or left null, and
 * words the end-of-file error.
 */
#include "archive.h"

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

// Take calls this before advancing: in a 10-byte file of floats, the third read fails and reports
// 8 bytes.
void CArchive::ThrowEndOfFile() const
{
    throw CArchiveException(CArchiveException::endOfFile, m_nPosition, m_pszMember ? m_pszMember : "");
}
