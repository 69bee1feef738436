/*
 * Implements a style whose marked state, tool tip and value each carry a flag telling whether the
 * style sets them. Setters raise the flag and return the style, so calls can be chained;
 * ChangeStyle lays one style over another by copying just the flagged attributes.
 */
#include "gridstyle.h"

#include "numbertext.h"

#include <algorithm>

CGXStyle& CGXStyle::Free()
{
    *this = CGXStyle();
    return *this;
}

CGXStyle& CGXStyle::SetValue(const QString& text)
{
    m_strValue = text;
    // Text and number exclude each other: setting one resets the other, and the type tells
    // GetValue which to read.
    m_fValue = 0.0f;
    m_nValueType = GX_VT_STRING;
    m_bIncludeValue = true;
    return *this;
}

CGXStyle& CGXStyle::SetValue(float value)
{
    m_strValue.clear();
    m_fValue = value;
    m_nValueType = GX_VT_NUMERIC;
    m_bIncludeValue = true;
    return *this;
}

QString CGXStyle::GetValue() const
{
    if (m_nValueType == GX_VT_NUMERIC)
        return QString::fromStdString(ShownFloatText(m_fValue));
    return m_strValue;
}

CGXStyle& CGXStyle::SetMarked(bool bMarked)
{
    m_bMarked = bMarked;
    m_bIncludeMarked = true;
    return *this;
}

CGXStyle& CGXStyle::SetToolTip(const QString& text)
{
    m_strToolTip = text;
    m_bIncludeToolTip = true;
    return *this;
}

void CGXStyle::ChangeStyle(const CGXStyle& source)
{
    if (source.m_bIncludeMarked) {
        m_bMarked = source.m_bMarked;
        m_bIncludeMarked = true;
    }
    if (source.m_bIncludeToolTip) {
        m_strToolTip = source.m_strToolTip;
        m_bIncludeToolTip = true;
    }
    // Text, number and type are copied together, since GetValue would otherwise read the wrong
    // one.
    if (source.m_bIncludeValue) {
        m_strValue = source.m_strValue;
        m_fValue = source.m_fValue;
        m_nValueType = source.m_nValueType;
        m_bIncludeValue = true;
    }
}

CGXStyle CGXStyle::WithoutValue() const
{
    CGXStyle style = *this;
    style.m_strValue.clear();
    style.m_fValue = 0.0f;
    style.m_nValueType = GX_VT_STRING;
    style.m_bIncludeValue = false;
    return style;
}

// Corners may come in either order: rows 5 and 2 give top 2 and bottom 5.
CGXRange::CGXRange(int nTop, int nLeft, int nBottom, int nRight)
    : top(std::min(nTop, nBottom))
    , left(std::min(nLeft, nRight))
    , bottom(std::max(nTop, nBottom))
    , right(std::max(nLeft, nRight))
{
}
