#pragma once
// How the engine writes numbers as text (char, CBK_ values, DisplayValue, Message).

#include <cstdint>
#include <string>

namespace pictorun {

// "%d" when the value is a whole 32-bit number, otherwise "%.4lG" (3.142,
// 1.235E+04). Infinities and NaN print as the C library prints them (INF, NAN).
std::string FormatNumber(double value);

// "%d" of the value truncated toward zero.
std::string FormatTruncated(double value);

// "%1d.%02d.%04d"; a major version of 4 keeps only the low 16 bits of the build.
std::string FormatPlatformVersion(int32_t major, int32_t minor, uint32_t build);

}  // namespace pictorun
