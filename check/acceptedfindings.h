#pragma once

#include "modelcheck.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Findings accepted as deliberate for one model, kept beside it in the
// model's sidecar file (plane.slm.check), since the model file has no room
// for them. The editor and slmtool read and write it here alone.
//
// The file is text: the line "skyloom-check 1", then one line
// "accept RULE MEMBER" for each accepted finding; blank lines and lines
// starting with '#' are ignored.

struct AcceptedFinding
{
    std::string rule;
    MemberId member;
    bool operator==(const AcceptedFinding&) const = default;
};

class CAcceptedFindings
{
public:
    bool Contains(std::string_view rule, MemberId member) const;
    bool Contains(const CheckFinding& finding) const;
    // Adding one already accepted, or removing one not accepted, changes nothing.
    void Add(const AcceptedFinding& finding);
    void Remove(const AcceptedFinding& finding);
    bool IsEmpty() const { return m_entries.empty(); }
    const std::vector<AcceptedFinding>& GetEntries() const { return m_entries; }

private:
    std::vector<AcceptedFinding> m_entries;
};

// Far beyond one line for every rule and member.
constexpr std::size_t kAcceptedFindingsLimit = std::size_t(64) * 1024;

// "plane.slm.check" for "plane.slm".
std::string AcceptedFindingsPath(const std::string& modelPath);

// Throws std::invalid_argument naming the line for text that is not in the
// format, names a rule or member there is not, or is longer than the limit.
CAcceptedFindings ParseAcceptedFindings(std::span<const std::uint8_t> text);
std::string FormatAcceptedFindings(const CAcceptedFindings& accepted);

// What reading a model's sidecar found. A missing sidecar accepts nothing
// and is no problem.
struct AcceptedFindingsRead
{
    CAcceptedFindings accepted;
    // Why the sidecar could not be used, "" when it could; nothing is then
    // accepted, and the sidecar must not be written over.
    std::string problem;
};
AcceptedFindingsRead ReadAcceptedFindings(const std::string& modelPath);

// Replaces the sidecar as a whole (WriteFileReplacing); with nothing
// accepted the sidecar is removed. Throws CFileException on failure, leaving
// the old sidecar as it was.
void WriteAcceptedFindings(const std::string& modelPath, const CAcceptedFindings& accepted);

// The findings that are not accepted, in their order.
std::vector<CheckFinding> WithoutAccepted(
    std::vector<CheckFinding> findings, const CAcceptedFindings& accepted);
