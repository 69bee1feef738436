#pragma once

#include <string>

// The shortest text that reads back to the same single, with the C locale's
// point whatever locale the process runs in. Infinities are "inf" and
// "-inf"; a NaN is "nan", or "-nan" when its sign bit is set.
std::string ShortestFloatText(float value);
