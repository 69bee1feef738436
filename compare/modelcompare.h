#pragma once

#include "aircraftmodel.h"

#include <vector>

// What two models store differently, member by member and cell by cell. The
// editor's compare mode and slmtool diff both read it, so they agree on what
// differs: the stored bits, so -0 and 0 differ and two NaNs differ only when
// their bits do.

// A table cell that holds other bits in the two tables, or that only one of
// them has (an engine's row when the engine counts differ).
struct CellDifference
{
    int column;
    int row;

    friend bool operator==(const CellDifference&, const CellDifference&) = default;
};

struct MemberDifference
{
    MemberId member;
    // Tables only: the differing cells, row by row.
    std::vector<CellDifference> cells;
};

// Whether the two values are stored alike, bit for bit and shape for shape.
bool SameStoredValue(const CParamValue& a, const CParamValue& b);
// Whether a's cell differs from b's, or only one of them has it.
bool CellDiffers(const CTableParam& a, const CTableParam& b, int column, int row);

class CModelDifferences
{
public:
    CModelDifferences() = default;
    // Compares a with b; both are only read.
    CModelDifferences(const CAircraftModel& a, const CAircraftModel& b);

    // In member order; empty for equal models.
    const std::vector<MemberDifference>& GetMembers() const { return m_members; }
    bool IsEmpty() const { return m_members.empty(); }
    // nullptr when the member is stored alike.
    const MemberDifference* Find(MemberId member) const;
    bool CellDiffers(MemberId member, int column, int row) const;

private:
    std::vector<MemberDifference> m_members;
};
