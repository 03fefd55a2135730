#pragma once
// A Windows command-line text as the arguments a program receives, by the
// rules of the Microsoft C run-time library that the show's author relied on:
// blanks and tabs separate arguments; double quotes group, and "" inside a
// quoted part is one literal quote; 2n backslashes before a quote are n
// backslashes and the quote groups, 2n+1 are n backslashes and a literal
// quote; other backslashes are themselves.

#include <string>
#include <string_view>
#include <vector>

namespace pictorun {

std::vector<std::string> SplitWindowsCommandLine(std::string_view text);

}  // namespace pictorun
