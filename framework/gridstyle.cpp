#include "gridstyle.h"

#include <algorithm>
#include <charconv>

QString CGXStyle::FormatNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

CGXStyle& CGXStyle::Free()
{
    *this = CGXStyle();
    return *this;
}

CGXStyle& CGXStyle::SetValue(const QString& text)
{
    m_strValue = text;
    m_nValueType = GX_VT_STRING;
    m_bIncludeValue = true;
    m_strExactText.clear();
    m_bIncludeExactText = false;
    return *this;
}

CGXStyle& CGXStyle::SetValue(double value)
{
    m_strValue = FormatNumber(value);
    m_nValueType = GX_VT_NUMERIC;
    m_bIncludeValue = true;
    m_strExactText.clear();
    m_bIncludeExactText = false;
    return *this;
}

CGXStyle& CGXStyle::SetExactText(const QString& text)
{
    m_strExactText = text;
    m_bIncludeExactText = true;
    return *this;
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
    if (source.m_bIncludeValue) {
        m_strValue = source.m_strValue;
        m_nValueType = source.m_nValueType;
        m_bIncludeValue = true;
        // The old exact text belonged to the old value.
        m_strExactText = source.m_strExactText;
        m_bIncludeExactText = source.m_bIncludeExactText;
    } else if (source.m_bIncludeExactText) {
        m_strExactText = source.m_strExactText;
        m_bIncludeExactText = true;
    }
}

CGXRange::CGXRange(int nTop, int nLeft, int nBottom, int nRight)
    : top(std::min(nTop, nBottom))
    , left(std::min(nLeft, nRight))
    , bottom(std::max(nTop, nBottom))
    , right(std::max(nLeft, nRight))
{
}
