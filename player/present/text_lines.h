#pragma once
// The lines of a text object.

#include <string_view>
#include <vector>

namespace pictorun {

// A line ends at a line feed, whose preceding character (the carriage
// return) is dropped with it, or else at the two characters backslash and
// "n". The last line is whatever remains, so a text always has a line.
std::vector<std::string_view> SplitTextObjectLines(std::string_view text);

}  // namespace pictorun
