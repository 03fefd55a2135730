#pragma once
// The control prefix a show may put in front of a program's parameters:
// "TOPMOST(n)", "TOPMOST", "TOP(n)", "TOP" or "WAIT", matched with case at the
// start of the text, first match in that order; ",WAIT" right after it also
// asks to wait until the program ends.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pictorun {

enum class WindowRaise : uint8_t { kNone, kTop, kTopmost };

struct RunPrefix {
  WindowRaise raise = WindowRaise::kNone;
  // From "TOPMOST(n)" and "TOP(n)": how long to wait for the program to become idle.
  std::optional<uint32_t> idleLimitMs;
  bool wait = false;  // wait until the program ends
  // What follows the prefix, always starting with a blank, so that the
  // program's own name (empty) stands in front of its arguments.
  std::string commandLine;
};

// Nothing when the text starts with none of the prefixes.
std::optional<RunPrefix> ParseRunPrefix(std::string_view parameters);

}  // namespace pictorun
