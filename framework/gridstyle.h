#pragma once

#include <QString>

// The attributes of a grid cell: its value, and a mark with a tip that set
// it apart. An attribute that is absent leaves the cell's own untouched when
// applied.
class CGXStyle
{
public:
    enum ValueType { GX_VT_STRING = 0, GX_VT_NUMERIC = 1 };

    // A number shown with seven significant digits, as "%.7g" does in the C locale.
    static QString FormatNumber(double value);

    // Removes every attribute, the value included.
    CGXStyle& Free();

    CGXStyle& SetValue(const QString& text);
    CGXStyle& SetValue(const char* pszText) { return SetValue(QString::fromUtf8(pszText)); }
    CGXStyle& SetValue(double value);
    // The text that carries the value in full where the shown one is rounded;
    // Copy puts it on the clipboard. A new value drops it, so set it after.
    CGXStyle& SetExactText(const QString& text);
    // A marked cell is drawn in bold and tells a screen reader its tip.
    CGXStyle& SetMarked(bool bMarked);
    CGXStyle& SetToolTip(const QString& text);

    bool GetIncludeValue() const { return m_bIncludeValue; }
    const QString& GetValue() const { return m_strValue; }
    ValueType GetValueType() const { return m_nValueType; }
    bool GetIncludeExactText() const { return m_bIncludeExactText; }
    const QString& GetExactText() const { return m_strExactText; }
    bool GetMarked() const { return m_bMarked; }
    const QString& GetToolTip() const { return m_strToolTip; }

    // Attributes present in source replace those here; the others stay.
    void ChangeStyle(const CGXStyle& source);

private:
    QString m_strValue;
    QString m_strExactText;
    QString m_strToolTip;
    ValueType m_nValueType = GX_VT_STRING;
    bool m_bIncludeValue = false;
    bool m_bIncludeExactText = false;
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
