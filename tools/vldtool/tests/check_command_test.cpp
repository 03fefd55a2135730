// vldtool check: the compiler's messages, numbered by line.

#include "tools/vldtool/check_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pictorun {
namespace {

struct CheckCase {
  const char* text;
  const char* output;
  int status;
};

TEST(CheckCommand, NumbersEachMessageByItsLine) {
  const CheckCase cases[] = {
      {"", "", 0},
      {"x=1\r\nIf (x=1) Then\r\nHide(\"Logo\")\r\nEnd\r\n", "", 0},
      {"x=1\n\n  bogus(\"a\")\nHide(Logo)\n",
       "3: Unknown function bogus\nbogus(\"a\")\n"
       "4: Missing ' \" ' before first argument: Command(\"Object\"...\nHide(Logo)\n",
       1},
      {"If (1)\nx=1\n\n", "2: Expected 'End' \nYou have more 'If' than 'End' commands.\n", 1},
      {"For i=1\nNext i\n",
       "1: Expecting 'To'\nFormat is (example): For i=1 To 5\n", 1},
      {"x=1\nNext i", "2: Expected 'For' \nYou have more 'Next' than 'For' commands.\n", 1},
  };
  for (const CheckCase& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(CheckScriptText(c.text, out), c.status) << c.text;
    EXPECT_EQ(out.str(), c.output) << c.text;
  }
}

TEST(CheckCommand, ChecksExpressionsWithTheEvaluator) {
  std::ostringstream out;
  EXPECT_EQ(CheckScriptText("ok=1\ns$=\"abc\"", out), 1);
  EXPECT_EQ(out.str().rfind("2: ", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("s$=\"abc\" ?????"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace pictorun
