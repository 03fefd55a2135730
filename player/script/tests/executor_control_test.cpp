// Statements, If/Else/End and For/Next, run from script text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/script/tests/executor_test_support.h"

namespace pictorun::testing {
namespace {

// Reported when an If would open a 51st level.
const std::string kIfLevels = "If .. Then reached 50 levels.";

// One script with what must hold after it has run: variables, messages shown and the return value
// of the run.
struct RunCase {
  const char* name;
  const char* script;
  const char* variables;  // name=value;... with "-" for a variable never set
  // Expected in the order shown. A message that asks a question is listed with a leading "?".
  std::vector<std::string> messages;
  // False when the run was ended early, by Return or by a loop with an empty body; a script that
  // reaches its end gives true, even if it showed messages.
  bool result;
};

// Some cases need tracing. Loop direction follows the bounds, so 5 To 1 counts down and o becomes
// 54321. The number of passes is fixed at the start: setting i to 10 in the body still gives three
// passes. With Return at j=2, n has been raised twice. A stray Else at depth 0 starts skipping
// that no later Else or End undoes.
const RunCase kRunCases[] = {
    {"statements", "x=1\ny=x+2\ns$='ab'+'c'", "x=1;y=3;s$=abc", {}, true},
    {"if true runs the then part", "If (1=1) Then\na=1\nElse\na=2\nEnd\nb=1", "a=1;b=1", {}, true},
    {"if false runs the else part", "If (1=2) Then\na=1\nElse\na=2\nEnd\nb=1", "a=2;b=1", {}, true},
    {"if without then", "x=2\nIf (x=2)\na=1\nEnd", "a=1", {}, true},
    {"an if inside a skipped block never runs its else",
     "If (0) Then\nIf (1) Then\na=1\nElse\na=2\nEnd\nb=1\nElse\nc=1\nEnd\nd=1", "a=-;b=-;c=1;d=1", {}, true},
    {"nested levels restore the enclosing flag",
     "If (1)\nIf (0)\na=1\nEnd\nb=1\nIf (1)\nc=1\nElse\nc=2\nEnd\nEnd\nd=1", "a=-;b=1;c=1;d=1", {}, true},
    {"end at depth 0 does nothing", "End\na=1", "a=1", {}, true},
    {"a stray else at depth 0 skips the rest of the run", "a=1\nElse\nb=1\nElse\nc=1\nIf (1)\nd=1\nEnd\ne=1",
     "a=1;b=-;c=-;d=-;e=-", {}, true},
    {"counted loop upwards", "For i=1 To 5\ns=s+i\nNext i", "s=15;i=5", {}, true},
    {"counted loop downwards", "For i=5 To 1\no=o*10+i\nNext i", "o=54321;i=1", {}, true},
    {"single pass", "For i=3 To 3\nn=n+1\nNext i", "n=1;i=3", {}, true},
    {"expressions as bounds", "m=3\nFor i = m-1 To m*2\nn=n+1\nNext i", "n=5;i=6", {}, true},
    {"the body cannot change the number of passes", "For i=1 To 3\nn=n+1\ni=10\nNext i", "n=3;i=10", {}, true},
    {"nested loops", "For i=1 To 3\nFor j=1 To 2\nn=n+1\nNext j\nNext i\nafter=1", "n=6;i=3;j=2;after=1", {},
     true},
    {"ifs inside a body are the body's own",
     "For i=1 To 4\nIf (i=2) Then\nn=n+10\nElse\nn=n+1\nEnd\nNext i", "n=13", {}, true},
    {"an empty body assigns the start and ends the run", "For i=7 To 9\nNext i\nx=1", "i=7;x=-", {}, false},
    {"return inside nested loops ends the whole run",
     "For i=1 To 3\nFor j=1 To 3\nn=n+1\nIf (j=2)\nReturn()\nEnd\nNext j\nNext i\nafter=1", "n=2;after=-", {},
     false},
    {"return ends the run", "a=1\nReturn()\nb=1", "a=1;b=-", {}, false},
    {"next without for", "Next k\nx=1", "x=1", {"Script Error: Unused next\nnext k"}, true},
    {"next without a name says nothing", "Next\nx=1", "x=1", {}, true},
    {"for without its next, continued", "For i=1 To 3\nx=1", "i=1;x=-",
     {"?Script Error: Cannot find 'next' for identifier 'i'\nDo you want to continue?"}, true},
    {"next of another variable belongs to the body", "For i=1 To 2\nNext j\nn=n+1\nNext i", "n=2",
     {"Script Error: Unused next\nnext j", "Script Error: Unused next\nnext j"}, true},
    {"inert and unclaimed commands do nothing", "WavePlay(\"a.wav\",\"1\")\nHide(\"Logo\")\nx=1", "x=1", {},
     true},
    {"comments do nothing", "* x=5\nx=1", "x=1", {}, true},
};

class ExecutorRunTest : public ::testing::TestWithParam<RunCase> {};

// The same text names the variables to read and gives their expected values, so a mismatch prints
// both sides in the same form.
TEST_P(ExecutorRunTest, RunsTheScript) {
  const RunCase& c = GetParam();
  CExecutorFixture f;
  f.AddPage("Menu");
  EXPECT_EQ(f.RunText(c.script), c.result);
  EXPECT_EQ(f.Variables(c.variables), c.variables);
  EXPECT_EQ(f.host.messages, c.messages);
  EXPECT_EQ(f.failedLines, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExecutorRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(ExecutorRun, AnswerNoToAMissingNextClosesThePlayer) {
  CExecutorFixture f;
  f.host.answerYes = false;
  // Answering no asks the player to close, yet the run itself still returns true. The body is not
  // executed in either case.
  EXPECT_TRUE(f.RunText("For k=1 To 3\nx=1"));
  EXPECT_EQ(f.host.log, std::vector<std::string>{"close"});
  EXPECT_EQ(f.Variables("x=-"), "x=-");
}

TEST(ExecutorRun, EvaluationErrorsAreShownAndTheRunGoesOn) {
  CExecutorFixture f;
  // A separate evaluator produces the expected messages, so the test follows the evaluator's
  // wording and needs no copy of it.
  CEvaluator scratch(FixedRandom());
  scratch.EvaluateStatement("x=(1");
  // Must be read before the next evaluation, which replaces the error.
  std::string statementError = scratch.ErrorText() + "\n" + scratch.ErrorLocation();
  scratch.EvaluateCondition("(1");
  std::string conditionError = scratch.ErrorText() + "\n" + scratch.ErrorLocation();
  ASSERT_TRUE(scratch.ErrorReported());

  // The lines are built directly from opcodes, so the faulty expressions reach the executor
  // without passing through script text.
  CScript script;
  script.lines.resize(5);
  script.lines[0].opcode = kOpStatement;
  script.lines[0].argumentText = "x=(1";
  script.lines[1].opcode = kOpIf;
  script.lines[1].argumentText = "(1";
  script.lines[2].opcode = kOpStatement;
  script.lines[2].argumentText = "a=1";
  script.lines[3].opcode = kOpEnd;
  script.lines[4].opcode = kOpStatement;
  script.lines[4].argumentText = "b=1";
  EXPECT_TRUE(f.executor.ExecuteScript(script));
  EXPECT_EQ(f.host.messages, (std::vector<std::string>{statementError, conditionError}));
  // b is set after the End and must run in any case. Whether the block under the faulty condition
  // ran is not checked.
  EXPECT_EQ(f.Variables("b=1"), "b=1");
}

TEST(ExecutorRun, StoredOpcodesOutsideTheTableRunAsNothing) {
  CExecutorFixture f;
  CScript script;
  // Includes a negative opcode and ones beyond the index. Each must be passed over without ending
  // the run, which the statement after them shows.
  for (int32_t opcode : {105, 239, 1000, -7, 37}) script.lines.emplace_back().opcode = opcode;
  CScriptLine& last = script.lines.emplace_back();
  last.opcode = kOpStatement;
  last.argumentText = "x=1";
  EXPECT_TRUE(f.executor.ExecuteScript(script));
  EXPECT_EQ(f.Variables("x=1"), "x=1");
}

TEST(ExecutorRun, NothingRunsWithoutLinesOrWindow) {
  CExecutorFixture f;
  // A script without lines gives false, the same result as a run that was ended early.
  EXPECT_FALSE(f.executor.ExecuteScript(CScript{}));
  // Without a window no line is executed at all, so x stays unset.
  f.host.windowExists = false;
  EXPECT_FALSE(f.RunText("x=1"));
  EXPECT_EQ(f.Variables("x=-"), "x=-");
}

// Builds nested blocks with one End for each If. The conditions 0<100, 1<100 and so on are all
// true for up to 100 levels, so the inner statement is reached.
std::string NestedIfs(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "If (" + std::to_string(i) + "<100)\n";
  text += "inner=1\n";
  for (int i = 0; i < levels; ++i) text += "End\n";
  return text + "after=1";
}

TEST(ExecutorRun, FiftyOpenIfLevelsAreTheLimit) {
  CExecutorFixture f;
  // Exactly 50 levels must pass without a message; the limit is hit by the next one.
  EXPECT_TRUE(f.RunText(NestedIfs(50)));
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_EQ(f.Variables("inner=1;after=1"), "inner=1;after=1");

  // The 51st If is ignored with a message; its End then closes the 50th.
  CExecutorFixture g;
  // The inner statement still runs, since the ignored If neither opens a level nor skips anything.
  // With 51 Ends for 50 levels, the last one finds depth 0 and does nothing.
  EXPECT_TRUE(g.RunText(NestedIfs(51)));
  EXPECT_EQ(g.host.messages, std::vector<std::string>{kIfLevels});
  EXPECT_EQ(g.Variables("inner=1;after=1"), "inner=1;after=1");
}

TEST(ExecutorRun, SkippedIfsAtTheLimitAreReportedToo) {
  CExecutorFixture f;
  // The outer If takes one level, so the 50 inside it reach 51. The innermost is reported although
  // its condition lies in a skipped block. The final End then meets depth 0, and z is set.
  std::string text = "If (0)\n" + NestedIfs(50) + "\nEnd\nz=1";
  EXPECT_TRUE(f.RunText(text));
  EXPECT_EQ(f.host.messages, std::vector<std::string>{kIfLevels});
  EXPECT_EQ(f.Variables("inner=-;z=1"), "inner=-;z=1");
}

TEST(ExecutorRun, DeeplyNestedLoopsNeedNoStack) {
  CExecutorFixture f;
  // A recursive executor would need one call level per loop here, so open loops have to be tracked
  // in memory of their own.
  constexpr int kLevels = 20000;
  CScript script;
  for (int i = 0; i < kLevels; ++i) {
    // The reference is valid only until the next emplace_back, which may move the lines; each pass
    // takes a new one.
    CScriptLine& line = script.lines.emplace_back();
    line.opcode = kOpFor;
    line.argumentText = "v" + std::to_string(i) + "=1";
    // The bound after To is kept apart from the assignment. Both bounds are 1, so each loop makes
    // a single pass and n ends at 1.
    line.limitText = "1";
  }
  script.lines.emplace_back().opcode = kOpStatement;
  script.lines.back().argumentText = "n=n+1";
  // The Nexts are added in reverse order, so that the innermost loop is closed first and each one
  // names its own For.
  for (int i = kLevels - 1; i >= 0; --i) {
    CScriptLine& line = script.lines.emplace_back();
    line.opcode = kOpNext;
    line.argumentText = "v" + std::to_string(i);
  }
  EXPECT_TRUE(f.executor.ExecuteScript(script));
  EXPECT_EQ(f.Variables("n=1"), "n=1");
}

}  // namespace
}  // namespace pictorun::testing
