/*
 * Moves parameter values through an archive and keeps the rules of the table and choice kinds.
 * Each Serialize serves both directions, chosen by IsStoring. Neither the kind nor a table's shape
 * is written, so a reader must already hold objects of the right kind, tables sized and choices
 * bound, before it loads.
 */
#include "paramvalue.h"

#include "archive.h"

#include <algorithm>

void CFloatParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_fValue;
    else
        ar >> m_fValue;
}

void CBoolParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_bValue;
    else
        ar >> m_bValue;
}

int CTableParam::GetDimension(int which) const
{
    switch (which) {
    case 0:
        return m_nColumns;
    case 1:
        return m_nRows;
    default:
        return 0;
    }
}

void CTableParam::Resize(int columns, int rows)
{
    m_pCells.reset();
    m_nColumns = std::max(columns, 0);
    m_nRows = std::max(rows, 0);
    // Both factors are widened first, so the product is not computed in 32 bits.
    const std::size_t count = std::size_t(m_nColumns) * std::size_t(m_nRows);
    m_pCells = std::make_unique<float[]>(count); // value-initialised: all 0.0
}

bool CTableParam::Contains(int column, int row) const
{
    return column >= 0 && column < m_nColumns && row >= 0 && row < m_nRows;
}

float CTableParam::GetCell(int column, int row) const
{
    return Contains(column, row) ? m_pCells[column + row * m_nColumns] : 0.0f;
}

void CTableParam::SetCell(int column, int row, float value)
{
    if (Contains(column, row))
        m_pCells[column + row * m_nColumns] = value;
}

void CTableParam::Serialize(CArchive& ar)
{
    const int count = m_nColumns * m_nRows;
    // Walks the cells in index order, row after row: with 3 columns, column 1 of row 1 is cell 4.
    for (int i = 0; i < count; ++i) {
        if (ar.IsStoring())
            ar << m_pCells[i];
        else
            ar >> m_pCells[i];
    }
}

void CIntParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

void CEnumParam::BindChoices(const char* const* names, const int* values, int count)
{
    // An empty list leaves the former binding and selection alone, as there is no values[0] to
    // select.
    if (count <= 0)
        return;
    m_nChoiceCount = count;
    m_pChoiceNames = names;
    m_pChoiceValues = values;
    m_nSelected = 0;
    m_nValue = values[0];
}

void CEnumParam::SetValue(int value)
{
    // With the values 1, 2 and 4, setting 2 selects index 1, and setting 3 changes nothing.
    for (int i = 0; i < m_nChoiceCount; ++i) {
        if (m_pChoiceValues[i] == value) {
            m_nValue = value;
            m_nSelected = i;
            return;
        }
    }
}

void CEnumParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nValue;
        return;
    }
    // Read into a local so that m_nValue never holds a number outside the choices.
    std::int32_t stored = 0;
    ar >> stored;
    SetValue(stored); // a value that is no choice is consumed and ignored
}

const char* CEnumParam::GetChoiceName(int index) const
{
    return index >= 0 && index < m_nChoiceCount ? m_pChoiceNames[index] : nullptr;
}

int CEnumParam::GetChoiceValue(int index) const
{
    // The 0 for a bad index may also be a real choice's value.
    return index >= 0 && index < m_nChoiceCount ? m_pChoiceValues[index] : 0;
}

const char* CEnumParam::GetText() const
{
    const char* name = GetChoiceName(m_nSelected);
    return name ? name : "";
}
