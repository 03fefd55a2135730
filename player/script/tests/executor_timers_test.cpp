// ScriptTimer, PageTimer and ExitTimer, and the script timer tick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/script/tests/executor_test_support.h"

namespace pictorun::testing {
namespace {

// Runs the timer commands as script text and compares the host's log and the names and mode left
// in CScriptRunState, then calls RunTimerScript as a timer tick would. The two meet in that state:
// a command stores the script name under its timer, and the tick looks it up by timer id. A tick
// stops its timer before running the script, so a clock repeats by issuing ScriptTimer again from
// its own script.
struct TimerCase {
  const char* script;
  const char* log;    // the host's log, entries joined by ";"
  const char* names;  // timer 4, A, B, C names joined by ";"
};

// The prefixes timera=, timerb= and timerc=, in upper or lower case, choose timers 101 to 103,
// which start without a stop first. Other names go to timer 4: the unknown timerd= is dropped from
// the name, while a bare "=" stays in it. A negative period becomes 0, "10abc" counts as 10, and
// an empty argument leaves timer and name alone.
const TimerCase kScriptTimerCases[] = {
    {"ScriptTimer(\"Clock\",\"1000\")", "stop 4;start 4 1000", "Clock;;;"},
    {"ScriptTimer(\"timerb=Clock\",\"1000\")", "start 102 1000", ";;Clock;"},
    {"ScriptTimer(\"TimerA=Tick\",\"t*2\")", "start 101 50", ";Tick;;"},
    {"ScriptTimer(\"timerc=X\",\"-5\")", "start 103 0", ";;;X"},
    {"ScriptTimer(\"timerd=Clock\",\"10\")", "stop 4;start 4 10", "Clock;;;"},
    {"ScriptTimer(\"=Clock\",\"10\")", "stop 4;start 4 10", "=Clock;;;"},
    {"ScriptTimer(\"who$\",\"10abc\")", "stop 4;start 4 10", "Clock;;;"},
    {"ScriptTimer(\"Clock\",\"\")", "", ";;;"},
    {"ScriptTimer(\"\",\"10\")", "", ";;;"},
};

// A period of zero or less stops timer 0 without starting it, so -t, which is -25, cancels.
// Cancelling leaves the earlier mode and target in place, as the last case shows with "3;Menu".
const TimerCase kPageTimerCases[] = {
    {"PageTimer(\"0\",\"Menu\")", "stop 0", "0;"},
    {"PageTimer(\"500\",\"Menu\")", "stop 0;start 0 500", "3;Menu"},
    {"PageTimer(\"t*12\",\"where$\")", "stop 0;start 0 300", "3;Help"},
    {"PageTimer(\"-t\",\"Menu\")", "stop 0", "0;"},
    {"PageTimer(\"\",\"Menu\")", "", "0;"},
    {"ExitTimer(\"250\")", "stop 0;start 0 250", "2;"},
    {"ExitTimer(\"t\")", "stop 0;start 0 25", "2;"},
    {"PageTimer(\"500\",\"Menu\")\nPageTimer(\"0\",\"\")", "stop 0;start 0 500;stop 0", "3;Menu"},
};

class ExecutorTimers : public ::testing::TestWithParam<TimerCase>, public CExecutorFixture {
 protected:
  ExecutorTimers() {
    // With t at 25, the cases get 50 from t*2 and 300 from t*12.
    host.evaluator.SetNumber("t", 25);
    host.evaluator.SetText("who$", "Clock");
    host.evaluator.SetText("where$", "Help");
  }
};

class ScriptTimerCommand : public ExecutorTimers {};
class PageTimerCommand : public ExecutorTimers {};

TEST_P(ScriptTimerCommand, StartsTheTimerForTheNamedScript) {
  const TimerCase& c = GetParam();
  EXPECT_TRUE(RunText(c.script));
  // A line that failed to compile would leave the log empty and so match the cases that expect no
  // timer calls.
  ASSERT_EQ(failedLines, 0);
  EXPECT_EQ(Joined(host.log), c.log);
  const CScriptRunState& s = host.state;
  EXPECT_EQ(Joined({s.scriptTimerName, s.timerNames[0], s.timerNames[1], s.timerNames[2]}), c.names);
}

TEST_P(PageTimerCommand, StartsOrCancelsTimerZero) {
  const TimerCase& c = GetParam();
  EXPECT_TRUE(RunText(c.script));
  ASSERT_EQ(failedLines, 0);
  EXPECT_EQ(Joined(host.log), c.log);
  EXPECT_EQ(Joined({std::to_string(int(host.state.pageTimerMode)), host.state.pageTimerTarget}), c.names);
}

// Cases are named by index because script text holds characters that a test name can't.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptTimerCommand, ::testing::ValuesIn(kScriptTimerCases),
                         [](const auto& info) { return std::to_string(info.index); });
INSTANTIATE_TEST_SUITE_P(Cases, PageTimerCommand, ::testing::ValuesIn(kPageTimerCases),
                         [](const auto& info) { return std::to_string(info.index); });

class TimerTick : public ::testing::Test, public CExecutorFixture {
 protected:
  TimerTick() : menu(AddPage("Menu")) {}
  CPage& menu;
};

TEST_F(TimerTick, RunsTheNamedScriptOnceOnItsOwnTimer) {
  AddObject(menu, "Clock", "n=n+1");
  ASSERT_TRUE(RunText("ScriptTimer(\"timerb=Clock\",\"1000\")"));
  // Drops the start logged by the command, leaving what the tick itself does.
  host.log.clear();
  EXPECT_TRUE(executor.RunTimerScript(kTimerBId));
  EXPECT_EQ(Joined(host.log), "stop 102");
  EXPECT_EQ(Variables("n=1"), "n=1");
}

TEST_F(TimerTick, ARepeatingClockRestartsItsOwnTimer) {
  AddObject(menu, "Clock", "n=n+1\nScriptTimer(\"Clock\",\"500\")");
  host.state.scriptTimerName = "Clock";
  for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(executor.RunTimerScript(kScriptTimerId));
  // In each tick the first "stop 4" comes from the tick and the second from ScriptTimer in the
  // script. A stop after the script would end the timer it had just restarted.
  EXPECT_EQ(Joined(host.log), "stop 4;stop 4;start 4 500;stop 4;stop 4;start 4 500;stop 4;stop 4;start 4 500");
  EXPECT_EQ(Variables("n=3"), "n=3");
}

// A known script timer is stopped and the tick counts as handled even if its name is empty or
// matches no object. The page timer and the unknown id 5 return false and stop nothing.
TEST_F(TimerTick, NothingRunsWithoutAName) {
  AddObject(menu, "Clock", "n=n+1");
  EXPECT_TRUE(executor.RunTimerScript(kTimerAId));
  host.state.timerNames[2] = "Missing";
  EXPECT_TRUE(executor.RunTimerScript(kTimerCId));
  EXPECT_FALSE(executor.RunTimerScript(kPageTimerId));
  EXPECT_FALSE(executor.RunTimerScript(5));
  EXPECT_EQ(Joined(host.log), "stop 101;stop 103");
  EXPECT_EQ(Variables("n=-"), "n=-");
}

TEST_F(TimerTick, CountsInTheRunScriptDepth) {
  AddObject(menu, "Clock", "n=n+1");
  host.state.timerNames[0] = "Clock";
  // At depth 49 the tick would be level 50, so it is refused with the message and the depth stays
  // at 49. From 48 it still runs, and n=1 shows that the refused tick didn't run the script.
  host.state.runScripts = {49, false};
  EXPECT_TRUE(executor.RunTimerScript(kTimerAId));
  EXPECT_EQ(host.messages, std::vector<std::string>{"Recursion in Script reached 50 levels."});
  EXPECT_EQ(host.state.runScripts.depth, 49);
  host.state.runScripts = {48, false};
  EXPECT_TRUE(executor.RunTimerScript(kTimerAId));
  EXPECT_EQ(Variables("n=1"), "n=1");
}

}  // namespace
}  // namespace pictorun::testing
