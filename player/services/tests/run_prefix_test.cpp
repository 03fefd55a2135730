/*
 * Checks ParseRunPrefix with two tables: texts that carry a prefix, where each field of the result
 * is compared, and texts that must give no result.
 */
#include "player/services/run_prefix.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

// For "TOPMOST(  250)x" the parser removes "TOPMOST(", skips two blanks, reads 250, drops the ")"
// and puts a blank before the remaining "x".
TEST(RunPrefix, ReadsThePrefixTheLimitAndTheWaitAndKeepsOneBlankBeforeTheArguments) {
  struct Case {
    const char* parameters;
    WindowRaise raise;
    // No limit and a limit of 0 are different results: "TOPMOST" gives nullopt, "TOPMOST()" gives
    // 0.
    std::optional<uint32_t> limit;
    bool wait;
    const char* commandLine;
  } cases[] = {
      {"TOPMOST(5000),WAIT args", WindowRaise::kTopmost, 5000, true, " args"},
      {"TOPMOST(  250)x", WindowRaise::kTopmost, 250, false, " x"},
      {"TOPMOST()", WindowRaise::kTopmost, 0, false, " "},
      {"TOPMOST args", WindowRaise::kTopmost, std::nullopt, false, " args"},
      {"TOP(10) a b", WindowRaise::kTop, 10, false, " a b"},
      {"TOP", WindowRaise::kTop, std::nullopt, false, " "},
      {"TOP,WAIT", WindowRaise::kTop, std::nullopt, true, " "},
      {"TOPSECRET.TXT", WindowRaise::kTop, std::nullopt, false, " SECRET.TXT"},  // first match wins
      {"WAIT notepad.txt", WindowRaise::kNone, std::nullopt, true, " notepad.txt"},
      {"WAIT,WAIT  two", WindowRaise::kNone, std::nullopt, true, "  two"},
      {"WAIT\"a b\"", WindowRaise::kNone, std::nullopt, true, " \"a b\""},
      // No closing parenthesis: the text goes on after the number.
      {"TOP(300 file", WindowRaise::kTop, 300, false, " file"},
      {"TOP(99999999999)x", WindowRaise::kTop, 4294967295u, false, " x"},
  };
  for (const Case& c : cases) {
    std::optional<RunPrefix> prefix = ParseRunPrefix(c.parameters);
    // Must be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(prefix) << c.parameters;
    EXPECT_EQ(prefix->raise, c.raise) << c.parameters;
    EXPECT_EQ(prefix->idleLimitMs, c.limit) << c.parameters;
    EXPECT_EQ(prefix->wait, c.wait) << c.parameters;
    EXPECT_EQ(prefix->commandLine, c.commandLine) << c.parameters;
  }
}

// Near misses: a leading blank, the wrong case, a comma first or a text cut short is enough to
// make it ordinary parameters.
TEST(RunPrefix, OtherTextsHaveNoPrefix) {
  for (const char* parameters : {"", "notepad.txt", " WAIT x", "wait x", "Top", ",WAIT x", "TO"})
    EXPECT_FALSE(ParseRunPrefix(parameters)) << parameters;
}

}  // namespace
}  // namespace pictorun
