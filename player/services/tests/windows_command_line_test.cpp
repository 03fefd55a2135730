#include "player/services/windows_command_line.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

TEST(WindowsCommandLine, SplitsAsTheCRunTimeDoes) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  } cases[] = {
      {"", {}},
      {" \t ", {}},
      {" notepad.txt", {"notepad.txt"}},
      {"a  b\tc", {"a", "b", "c"}},
      {"\"C:\\Program Files\\x.txt\" /s", {"C:\\Program Files\\x.txt", "/s"}},
      {"/dir=\"a b\"c d", {"/dir=a bc", "d"}},
      {"\"\" x", {"", "x"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"C:\\dir\\ x", {"C:\\dir\\", "x"}},
      {"a\\\\\\\"b", {"a\\\"b"}},       // 3 backslashes and a quote: one backslash, a literal quote
      {"\"a\\\\\" b", {"a\\", "b"}},     // 2 backslashes and a quote: one backslash, the quote closes
      {"\"unclosed arg", {"unclosed arg"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.text), c.arguments) << c.text;
}

}  // namespace
}  // namespace pictorun
