/*
 * Writes numbers as text, choosing the integer form where the value allows it.
 */
#include "player/script/value_format.h"

#include <cstdio>

#include "player/script/evaluator_text.h"

namespace pictorun {

std::string FormatNumber(double value) {
  int32_t whole = TruncateToInt32(value);
  // 5.0 prints as 5; 3.14159 differs from its truncated 3 and prints as 3.142, while 1e10 cannot
  // equal a 32-bit number and prints as 1E+10.
  if (double(whole) == value) return std::to_string(whole);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4lG", value);
  return buffer;
}

std::string FormatTruncated(double value) { return std::to_string(TruncateToInt32(value)); }

std::string FormatPlatformVersion(int32_t major, int32_t minor, uint32_t build) {
  if (major == 4) build &= 0xFFFF;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%1d.%02d.%04d", major, minor, int32_t(build));
  return buffer;
}

}  // namespace pictorun
