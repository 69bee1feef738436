#include "numbertext.h"

#include <charconv>

std::string ShortestFloatText(float value)
{
    char buffer[32]; // twice what the longest float text needs
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
