/*
 * Keeps, parses, writes and applies the list of check findings accepted for one model. Reading
 * goes from the sidecar's bytes through ParseAcceptedFindings, which tests the header and looks up
 * each rule and member, into a CAcceptedFindings; writing turns the entries back into text in the
 * order they were added. An entry is a rule id and a member without a cell, so accepting a finding
 * for one cell of a table accepts that rule for the whole member. WithoutAccepted needs findings
 * whose rule pointer is set, as CheckModel leaves them.
 */
#include "acceptedfindings.h"

#include "aircraftmodel.h"
#include "modelfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::string_view kHeader = "skyloom-check 1";
constexpr std::string_view kAccept = "accept ";

bool isRule(std::string_view id)
{
    const std::span<const CheckRule> rules = CheckRules();
    return std::any_of(rules.begin(), rules.end(), [id](const CheckRule& rule) { return id == rule.id; });
}

std::invalid_argument lineError(int line, const std::string& what)
{
    return std::invalid_argument("line " + std::to_string(line) + " " + what);
}

} // namespace

bool CAcceptedFindings::Contains(std::string_view rule, MemberId member) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
        [&](const AcceptedFinding& entry) { return entry.member == member && entry.rule == rule; });
}

bool CAcceptedFindings::Contains(const CheckFinding& finding) const
{
    // A finding has a null rule until CheckModel fills it in; such a finding counts as not
    // accepted.
    return finding.rule && Contains(finding.rule->id, finding.member);
}

void CAcceptedFindings::Add(const AcceptedFinding& finding)
{
    // Keeps each pair of rule and member unique, so a repeated accept line in a sidecar is dropped
    // on reading.
    if (!Contains(finding.rule, finding.member))
        m_entries.push_back(finding);
}

void CAcceptedFindings::Remove(const AcceptedFinding& finding)
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), finding), m_entries.end());
}

std::string AcceptedFindingsPath(const std::string& modelPath)
{
    return modelPath + ".check";
}

CAcceptedFindings ParseAcceptedFindings(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > kAcceptedFindingsLimit)
        throw std::invalid_argument("it is longer than " + std::to_string(kAcceptedFindingsLimit) + " bytes");
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CAcceptedFindings accepted;
    bool bHeader = false;
    int line = 0;
    // Without a closing newline, end becomes the text's size and start goes one past it, which
    // ends the loop. The text "a\nb" gives lines at 0 and 2, then start is 4 with size 3. A
    // closing newline adds no empty last line.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        // Stands before the header test because FormatAcceptedFindings writes a '#' line above the
        // header. Skipped lines still count in the line numbers of errors.
        if (content.empty() || content.front() == '#')
            continue;
        if (!bHeader) {
            if (content != kHeader)
                throw lineError(line, "is not \"skyloom-check 1\"");
            bHeader = true;
            continue;
        }
        if (!content.starts_with(kAccept))
            throw lineError(line, "is not \"accept RULE MEMBER\"");
        content.remove_prefix(kAccept.size());
        // Splits at the first space; a further one stays in the name that FindMember gets.
        const std::size_t space = content.find(' ');
        if (space == std::string_view::npos)
            throw lineError(line, "is not \"accept RULE MEMBER\"");
        const std::string_view rule = content.substr(0, space);
        const std::string_view name = content.substr(space + 1);
        // The names are plain ASCII; whatever else a line holds is not echoed.
        if (!isRule(rule))
            throw lineError(line, "names no rule of the check");
        const std::optional<MemberId> member = FindMember(name);
        if (!member)
            throw lineError(line, "names no member of the model");
        accepted.Add({ std::string(rule), *member });
    }
    // A sidecar of zero bytes accepts nothing without complaint, while one of nothing but comments
    // and blank lines is refused.
    if (!bHeader && !text.empty())
        throw std::invalid_argument("it holds no \"skyloom-check 1\" line");
    return accepted;
}

std::string FormatAcceptedFindings(const CAcceptedFindings& accepted)
{
    std::string text = "# Findings of the Skyloom model check accepted for the model beside this file.\n";
    text += kHeader;
    text += '\n';
    for (const AcceptedFinding& entry : accepted.GetEntries())
        text += std::string(kAccept) + entry.rule + ' ' + MemberName(entry.member) + '\n';
    return text;
}

AcceptedFindingsRead ReadAcceptedFindings(const std::string& modelPath)
{
    AcceptedFindingsRead read;
    try {
        const FileBytes file
            = ReadFileAtMost(AcceptedFindingsPath(modelPath), kAcceptedFindingsLimit, FileKinds::RegularOnly);
        // A read cut off at the limit could still parse as a shorter list, so completeness is
        // tested first.
        if (!file.bComplete)
            throw std::invalid_argument(
                "it is longer than " + std::to_string(kAcceptedFindingsLimit) + " bytes");
        read.accepted = ParseAcceptedFindings(file.bytes);
    } catch (const CFileException& e) {
        if (e.m_cause != CFileException::fileNotFound)
            read.problem = e.what();
    } catch (const std::exception& e) {
        // The throw comes before read.accepted is assigned, so the list stays empty whenever
        // problem is set.
        read.problem = e.what();
    }
    return read;
}

void WriteAcceptedFindings(const std::string& modelPath, const CAcceptedFindings& accepted)
{
    const std::string path = AcceptedFindingsPath(modelPath);
    if (accepted.IsEmpty()) {
        // ENOENT means there was no sidecar to remove, which is the state wanted.
        if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
            // Saved first, because strerror may change errno while the exception is built.
            const int error = errno;
            throw CFileException(CFileException::genericException, std::strerror(error), error);
        }
        return;
    }
    const std::string text = FormatAcceptedFindings(accepted);
    WriteFileReplacing(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<CheckFinding> WithoutAccepted(
    std::vector<CheckFinding> findings, const CAcceptedFindings& accepted)
{
    std::erase_if(findings, [&accepted](const CheckFinding& finding) { return accepted.Contains(finding); });
    return findings;
}
