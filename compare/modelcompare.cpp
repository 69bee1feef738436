/*
 * Finds where two aircraft models differ in their stored bits, for whole members and for single
 * table cells. The constructor walks both member lists in step and records each differing member,
 * with its differing cells if it is a table. The lookups of CModelDifferences then search only
 * that record and never go back to the models.
 */
#include "modelcompare.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Over both shapes: a cell only one table has differs.
std::vector<CellDifference> differingCells(const CTableParam& a, const CTableParam& b)
{
    std::vector<CellDifference> cells;
    // With 2 engine rows against 4, rows 2 and 3 are visited too and come out as different.
    const int rows = std::max(a.GetDimension(1), b.GetDimension(1));
    const int columns = std::max(a.GetDimension(0), b.GetDimension(0));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (CellDiffers(a, b, column, row))
                cells.push_back({ column, row });
        }
    }
    return cells;
}

} // namespace

bool CellDiffers(const CTableParam& a, const CTableParam& b, int column, int row)
{
    const bool inA = a.Contains(column, row);
    const bool inB = b.Contains(column, row);
    // GetCell runs only when both tables have the cell. A cell that neither has is no difference.
    return inA != inB || (inA && bits(a.GetCell(column, row)) != bits(b.GetCell(column, row)));
}

bool SameStoredValue(const CParamValue& a, const CParamValue& b)
{
    // The casts below rely on both values being of this one kind.
    if (a.GetKind() != b.GetKind())
        return false;
    switch (a.GetKind()) {
    case PARAM_FLOAT:
        return bits(static_cast<const CFloatParam&>(a).GetValue())
            == bits(static_cast<const CFloatParam&>(b).GetValue());
    case PARAM_BOOL:
        return static_cast<const CBoolParam&>(a).GetValue() == static_cast<const CBoolParam&>(b).GetValue();
    case PARAM_INT:
    case PARAM_ENUM:
        return static_cast<const CIntParam&>(a).GetValue() == static_cast<const CIntParam&>(b).GetValue();
    case PARAM_TABLE:
        return differingCells(static_cast<const CTableParam&>(a), static_cast<const CTableParam&>(b)).empty();
    }
    return true;
}

CModelDifferences::CModelDifferences(const CAircraftModel& a, const CAircraftModel& b)
{
    const CAircraftModel::ConstMemberList membersA = a.Members();
    const CAircraftModel::ConstMemberList membersB = b.Members();
    for (std::size_t i = 0; i < membersA.size(); ++i) {
        // Members are paired by index, so both lists must have the same order and kinds; the table
        // cast of valueB rests on valueA's kind alone.
        const CParamValue& valueA = *membersA[i].value;
        const CParamValue& valueB = *membersB[i].value;
        const MemberId member = membersA[i].id;
        if (valueA.GetKind() == PARAM_TABLE) {
            std::vector<CellDifference> cells = differingCells(
                static_cast<const CTableParam&>(valueA), static_cast<const CTableParam&>(valueB));
            if (!cells.empty())
                m_members.push_back({ member, std::move(cells) });
        } else if (!SameStoredValue(valueA, valueB)) {
            m_members.push_back({ member, {} });
        }
    }
}

const MemberDifference* CModelDifferences::Find(MemberId member) const
{
    // The binary search needs m_members ascending by id, the order in which Members() has to list
    // them.
    const auto it = std::lower_bound(m_members.begin(), m_members.end(), member,
        [](const MemberDifference& difference, MemberId id) { return difference.member < id; });
    return it != m_members.end() && it->member == member ? &*it : nullptr;
}

bool CModelDifferences::CellDiffers(MemberId member, int column, int row) const
{
    const MemberDifference* pDifference = Find(member);
    // False as well for a differing member that is no table, since its cell list is empty.
    return pDifference
        && std::find(pDifference->cells.begin(), pDifference->cells.end(), CellDifference { column, row })
        != pDifference->cells.end();
}
