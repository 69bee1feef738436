#pragma once

#include <QString>

// The attributes of a grid cell: its value, and a mark with a tip that set
// it apart. An attribute that is absent leaves the cell's own untouched when
// applied. Header cells hold text, data cells a number.
class CGXStyle
{
public:
    enum ValueType { GX_VT_STRING = 0, GX_VT_NUMERIC = 1 };

    // Removes every attribute, the value included.
    CGXStyle& Free();

    CGXStyle& SetValue(const QString& text);
    CGXStyle& SetValue(const char* pszText) { return SetValue(QString::fromUtf8(pszText)); }
    // Kept bit for bit; shown as the shortest text that reads back to it.
    CGXStyle& SetValue(float value);
    // A marked cell is drawn in bold and tells a screen reader its tip.
    CGXStyle& SetMarked(bool bMarked);
    CGXStyle& SetToolTip(const QString& text);

    bool GetIncludeValue() const { return m_bIncludeValue; }
    // The text the value shows as; a number's reads back to the same bits.
    QString GetValue() const;
    // A number's value; 0 for a text.
    float GetNumber() const { return m_fValue; }
    ValueType GetValueType() const { return m_nValueType; }
    bool GetMarked() const { return m_bMarked; }
    const QString& GetToolTip() const { return m_strToolTip; }

    // Attributes present in source replace those here; the others stay.
    void ChangeStyle(const CGXStyle& source);
    // The same attributes with the value left out.
    CGXStyle WithoutValue() const;

private:
    QString m_strValue;
    QString m_strToolTip;
    float m_fValue = 0.0f;
    ValueType m_nValueType = GX_VT_STRING;
    bool m_bIncludeValue = false;
    bool m_bMarked = false;
    bool m_bIncludeMarked = false;
    bool m_bIncludeToolTip = false;
};

// A rectangle of grid cells, corners in order. Row 0 and column 0 are the headers.
struct CGXRange
{
    CGXRange() = default;
    CGXRange(int row, int col)
        : top(row)
        , left(col)
        , bottom(row)
        , right(col)
    {
    }
    CGXRange(int nTop, int nLeft, int nBottom, int nRight);

    bool IsCellInRange(int row, int col) const
    {
        return row >= top && row <= bottom && col >= left && col <= right;
    }

    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;
};
