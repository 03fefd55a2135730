#pragma once
// Comparing texts without regard to case. Two rules, both here:
// - Project texts (names of pages, objects, commands, built-ins, keys, file
//   extensions) fold the ASCII letters only, as the original lower-cases its
//   ANSI strings in the C locale.
// - Names on this machine (UTF-8 file names, the command line) also fold the
//   accented Latin letters U+00C0 to U+00DE: the command line is lowered with
//   its locale, and a file it names must still be found in any case.

#include <string>
#include <string_view>

namespace pictorun {

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

inline std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

inline std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

constexpr bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// A UTF-8 text with ASCII and the accented Latin capitals (not the
// multiplication sign) in lower case; other bytes unchanged.
std::string ToLowerHostText(std::string_view text);

bool HostNamesEqualNoCase(std::string_view a, std::string_view b);

}  // namespace pictorun
