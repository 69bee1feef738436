/*
 * Turns numbers into text with std::to_chars and prepares typed text for parsing. The two Shown
 * functions share one template that picks the notation by magnitude, while ShortestFloatText
 * leaves that choice to to_chars. The trimming functions copy nothing: they return views into the
 * caller's characters, which must outlive the result.
 */
#include "numbertext.h"

#include <charconv>
#include <cmath>

namespace {

// Either notation gives the shortest digits that read back; only where the
// exponent goes differs.
template <class Number> std::string shownText(Number value)
{
    // Handled before to_chars, which would put a minus before a NaN whose sign bit is set.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64]; // a double's widest scientific text needs 24
    const Number magnitude = std::abs(value);
    // Zero is named apart because it lies below 1e-4; 9999999 stays plain, 1e7 becomes "1e+07".
    const bool plain = magnitude == 0 || (magnitude >= Number(1e-4) && magnitude < Number(1e7));
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
        plain ? std::chars_format::fixed : std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string ShortestFloatText(float value)
{
    char buffer[32]; // twice what the longest float text needs
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ShownFloatText(float value)
{
    return shownText(value);
}

std::string ShownDoubleText(double value)
{
    return shownText(value);
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto blank
        = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view SkipPlusSign(std::string_view text)
{
    // A lone "+" stays, and so does "+-2", which would otherwise read as -2.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}
