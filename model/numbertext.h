#pragma once

#include <string>
#include <string_view>

// The shortest text that reads back to the same single, with the C locale's
// point whatever locale the process runs in. Infinities are "inf" and
// "-inf"; a NaN is "nan", or "-nan" when its sign bit is set. What slmtool
// writes, where fewest characters win.
std::string ShortestFloatText(float value);

// The text of a single wherever the editor shows or edits one: the same
// shortest digits, in plain notation from 1e-4 up to below 1e7 and with an
// exponent outside ("1.5e-07", "3e+20"), so a small coefficient never reads
// as zero nor a large value as a row of digits. "-0" keeps its sign; every
// NaN is "nan", the infinities "inf" and "-inf".
std::string ShownFloatText(float value);

// As ShownFloatText for a double: the shortest text that reads back to the
// same double, in the same notation.
std::string ShownDoubleText(double value);

// What every reader of a typed number takes away before from_chars, which
// takes neither: the blanks around the text, and a plus sign before the
// digits ("+2"; "+-2" and "++2" keep theirs and do not read).
std::string_view TrimBlanks(std::string_view text);
std::string_view SkipPlusSign(std::string_view text);
