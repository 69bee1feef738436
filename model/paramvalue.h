#pragma once

#include "cobject.h"

#include <cstdint>
#include <memory>

// Kind tag of a parameter value; the list formats by it and the edit
// dispatcher picks its dialog by it.
enum ParamKind : std::int32_t {
    PARAM_FLOAT = 0,
    PARAM_BOOL = 1,
    PARAM_TABLE = 2,
    PARAM_INT = 3,
    PARAM_ENUM = 4,
};

// Base of the five value kinds a model parameter can have.
class CParamValue : public CObject
{
public:
    ParamKind GetKind() const { return static_cast<ParamKind>(m_nKind); }

protected:
    explicit CParamValue(ParamKind kind)
        : m_nKind(kind)
    {
    }

    std::int32_t m_nKind;
};

class CFloatParam : public CParamValue
{
public:
    CFloatParam()
        : CParamValue(PARAM_FLOAT)
    {
    }
    ~CFloatParam() override = default;

    float GetValue() const { return m_fValue; }
    void SetValue(float value) { m_fValue = value; }
    void Serialize(CArchive& ar) override;

private:
    float m_fValue = 0.0f;
};

// One byte: 0 is false, any other byte is true and is kept as read.
class CBoolParam : public CParamValue
{
public:
    CBoolParam()
        : CParamValue(PARAM_BOOL)
    {
    }
    ~CBoolParam() override = default;

    std::uint8_t GetValue() const { return m_bValue; }
    void SetValue(std::uint8_t value) { m_bValue = value; }
    void Serialize(CArchive& ar) override;

private:
    std::uint8_t m_bValue = 0;
};

// A columns x rows table of singles, stored row after row
// (cell index = column + row * columns). Stores no shape of its own:
// whoever loads it must size it first.
class CTableParam : public CParamValue
{
public:
    CTableParam()
        : CParamValue(PARAM_TABLE)
    {
    }
    ~CTableParam() override = default;

    // 0: columns, 1: rows, anything else: 0.
    int GetDimension(int which) const;
    // New zero-filled storage; old cells are never carried over.
    void Resize(int columns, int rows);
    // Whether the table has this cell; a cell outside reads as 0.
    bool Contains(int column, int row) const;
    float GetCell(int column, int row) const;
    void SetCell(int column, int row, float value);
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<float[]> m_pCells;
    std::int32_t m_nColumns = 0;
    std::int32_t m_nRows = 0;
};

class CIntParam : public CParamValue
{
public:
    CIntParam()
        : CParamValue(PARAM_INT)
    {
    }
    ~CIntParam() override = default;

    int GetValue() const { return m_nValue; }
    virtual void SetValue(int value) { m_nValue = value; }
    void Serialize(CArchive& ar) override;

protected:
    explicit CIntParam(ParamKind kind)
        : CParamValue(kind)
    {
    }

    std::int32_t m_nValue = 0;
};

// An integer restricted to a borrowed list of named values. The held value
// always equals the value of the selected choice.
class CEnumParam : public CIntParam
{
public:
    CEnumParam()
        : CIntParam(PARAM_ENUM)
    {
    }

    // The arrays are borrowed and must outlive this object.
    void BindChoices(const char* const* names, const int* values, int count);
    // Selects the first choice with this value; no such choice: no change.
    void SetValue(int value) override;
    void Serialize(CArchive& ar) override;

    int GetSelectedIndex() const { return m_nSelected; }
    int GetChoiceCount() const { return m_nChoiceCount; }
    const char* GetChoiceName(int index) const;
    int GetChoiceValue(int index) const;
    // Name of the selected choice; empty when no list is bound.
    const char* GetText() const;

private:
    std::int32_t m_nChoiceCount = 0;
    std::int32_t m_nSelected = 0;
    const char* const* m_pChoiceNames = nullptr;
    const int* m_pChoiceValues = nullptr;
};
