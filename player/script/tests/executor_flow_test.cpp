// What ends a run: endless loops and waits that pump messages, the stop and
// navigation flags, nested runs and their depth limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/script/tests/executor_test_support.h"

namespace pictorun::testing {
namespace {

const std::string kRecursion = "Recursion in Script reached 50 levels.";

class ExecutorFlow : public ::testing::Test, public CExecutorFixture {
 protected:
  ExecutorFlow() : menu(AddPage("Menu")) {
    // A command that closes the player from inside a run, as Exit does.
    executor.Commands().Register(Op::Exit, [](CommandContext& context) {
      context.executor.Host().CloseAsOk();
      return CommandOutcome::kContinue;
    });
  }
  CPage& menu;
};

TEST_F(ExecutorFlow, EndlessLoopRepaintsAndPumpsEachPassUntilReturn) {
  EXPECT_FALSE(RunText("For i=1 To Infinity\nn=n+1\nIf (n=3)\nReturn()\nEnd\nNext i\nafter=1"));
  EXPECT_EQ(Variables("n=3;i=1;after=-"), "n=3;i=1;after=-");
  EXPECT_EQ(host.dispatches, 2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"invalidate all", "invalidate all"}));
}

struct EndCase {
  const char* name;
  int quitAt;          // dispatch that brings a quit message
  int navigateAt;      // dispatch during which the page changes
  int closeAt;         // dispatch during which the player closes
};

class EndlessLoopEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndlessLoopEnds, AtTheDispatchThatEndsIt) {
  const EndCase& c = GetParam();
  CExecutorFixture f;
  f.host.quitAtDispatch = c.quitAt;
  f.host.onDispatch = [&] {
    if (f.host.dispatches == c.navigateAt) f.host.state.Navigated();
    if (f.host.dispatches == c.closeAt) f.host.CloseAsOk();
  };
  EXPECT_FALSE(f.RunText("For k=1 To INFINITY\nn=n+1\nNext k\nafter=1"));
  EXPECT_EQ(f.Variables("n=4;after=-"), "n=4;after=-");
  EXPECT_EQ(f.host.dispatches, 4);
}

INSTANTIATE_TEST_SUITE_P(Flags, EndlessLoopEnds,
                         ::testing::Values(EndCase{"quit", 4, 0, 0}, EndCase{"navigation", 0, 4, 0},
                                           EndCase{"close", 0, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExecutorFlow, NavigationBeforeAPumpDoesNotEndTheRun) {
  // Only a change during a pump counts.
  host.state.Navigated();
  EXPECT_TRUE(RunText("Pause(\"0\")\nx=1"));
  EXPECT_EQ(Variables("x=1"), "x=1");
}

TEST_F(ExecutorFlow, APageChangeIsSeenThroughTheRunsItStarts) {
  // The change runs the new page's enter script, whose own pause pumps
  // inside the pump of the waiting run.
  bool changed = false;
  host.onDispatch = [&] {
    if (changed) return;
    changed = true;
    host.state.Navigated();
    EXPECT_TRUE(RunText("Pause(\"20\")\ninner=1"));
  };
  EXPECT_FALSE(RunText("Pause(\"1000\")\nx=1"));
  EXPECT_EQ(Variables("inner=1;x=-"), "inner=1;x=-");
}

TEST_F(ExecutorFlow, StopFlagEndsEveryEnclosingRun) {
  AddObject(menu, "Closer", "Exit()\ninner=1");
  EXPECT_FALSE(RunText("For i=1 To 3\nRunScript(\"Closer\")\nn=n+1\nNext i\nafter=1"));
  EXPECT_EQ(Variables("inner=-;n=-;after=-"), "inner=-;n=-;after=-");
  EXPECT_FALSE(RunText("x=1"));
}

TEST_F(ExecutorFlow, LineLimitStopsACountedLoopThatNeverPumps) {
  executor.SetLineLimit(1000);
  EXPECT_FALSE(RunText("For i=1 To 2000000000\nn=n+1\nNext i"));
  EXPECT_TRUE(host.state.stop);
  EXPECT_EQ(Variables("n=999"), "n=999");
}

TEST_F(ExecutorFlow, PauseWaitsUntilTheTimeHasPassed) {
  host.evaluator.SetNumber("t", 50);
  const std::pair<const char*, int> cases[] = {
      {"Pause(\"100\")", 11}, {"Pause(\"t*2\")", 11}, {"Pause(\"0\")", 1}, {"Pause(\"-5\")", 1}, {"Pause(\"\")", 0}};
  for (const auto& [script, dispatches] : cases) {
    host.dispatches = 0;
    EXPECT_TRUE(RunText(std::string(script) + "\nx=1")) << script;
    EXPECT_EQ(host.dispatches, dispatches) << script;
  }
}

TEST_F(ExecutorFlow, PageChangeDuringPauseEndsTheRun) {
  host.onDispatch = [&] {
    if (host.dispatches == 3) host.state.Navigated();
  };
  EXPECT_FALSE(RunText("Pause(\"1000\")\nx=1"));
  EXPECT_EQ(host.dispatches, 3);
  EXPECT_EQ(Variables("x=-"), "x=-");
}

TEST_F(ExecutorFlow, PauseWorksAcrossTheClockWrap) {
  host.now = 0xFFFFFFF0u;
  EXPECT_TRUE(RunText("Pause(\"30\")"));
  EXPECT_EQ(host.dispatches, 4);
}

TEST_F(ExecutorFlow, RunScriptNestsFortyNineRunsWithOneMessage) {
  AddObject(menu, "Self", "n=n+1\nRunScript(\"Self\")");
  EXPECT_TRUE(executor.ExecuteScript(menu.objects[0]->script[1]));
  EXPECT_EQ(Variables("n=50"), "n=50");
  EXPECT_EQ(host.messages, std::vector<std::string>{kRecursion});
  EXPECT_EQ(host.state.runScripts.depth, 0);
}

TEST_F(ExecutorFlow, ARefusedRunScriptUnwindsTheChainAndTheNextRunNestsAgain) {
  // Each level starts itself twice: without the unwinding this takes 2^49 runs.
  AddObject(menu, "Self", "n=n+1\nRunScript(\"Self\")\nRunScript(\"Self\")\nback=back+1");
  EXPECT_TRUE(RunText("RunScript(\"Self\")"));
  EXPECT_EQ(Variables("n=49;back=49"), "n=49;back=49");
  EXPECT_EQ(host.messages, std::vector<std::string>{kRecursion});
  EXPECT_FALSE(host.state.runScripts.refused);
  EXPECT_TRUE(RunText("RunScript(\"Self\")"));
  EXPECT_EQ(Variables("n=98"), "n=98");
  EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(ExecutorFlow, ReturnInARunScriptEndsOnlyThatScript) {
  AddObject(menu, "Inner", "a=1\nReturn()\nb=1");
  EXPECT_TRUE(RunText("RunScript(\"Inner\")\nRunScript(\"Missing\")\nafter=1"));
  EXPECT_EQ(Variables("a=1;b=-;after=1"), "a=1;b=-;after=1");
}

TEST_F(ExecutorFlow, ARunKeepsItsLinesWhenTheProjectGoesAway) {
  // A command that replaces the project, as loading another one does.
  executor.Commands().Register(Op::RunVLD, [this](CommandContext&) {
    host.pages.Reset();
    return CommandOutcome::kContinue;
  });
  AddObject(menu, "Loader", "RunVLD(\"other.vld\",\"\")\nafter=1");
  executor.RunObjectScript(*menu.objects[0]);
  EXPECT_EQ(Variables("after=1"), "after=1");
}

TEST_F(ExecutorFlow, RunScriptTextShowsCompilerMessagesAndRunsTheRest) {
  EXPECT_TRUE(executor.RunScriptText("x=1\r\nbogus(\"a\")\r\ny=2"));
  EXPECT_EQ(host.messages, std::vector<std::string>{"Unknown function bogus\nbogus(\"a\")"});
  EXPECT_EQ(Variables("x=1;y=2"), "x=1;y=2");
}

// Each run compiles the lines it copied: a script whose text changed between
// runs runs its new text, and a change during a run waits for the next one.
TEST_F(ExecutorFlow, ChangedScriptTextRunsItsNewText) {
  CPageObject& counter = AddObject(menu, "Counter", "n=n+1\nIf (n>0)\nm=m+1\nEnd");
  executor.RunObjectScript(counter);
  counter.script[1].lines[0].argumentText = "n=n+10";
  counter.script[1].lines[1].argumentText = "(n<0)";
  executor.RunObjectScript(counter);
  EXPECT_EQ(Variables("n=11;m=1"), "n=11;m=1");

  CPageObject& changer = AddObject(menu, "Changer", "k=k+1\nExit()\nk=k+1");
  executor.Commands().Register(Op::Exit, [&changer](CommandContext&) {
    changer.script[1].lines[2].argumentText = "k=k+100";
    return CommandOutcome::kContinue;
  });
  executor.RunObjectScript(changer);
  EXPECT_EQ(Variables("k=2"), "k=2");
  executor.RunObjectScript(changer);
  EXPECT_EQ(Variables("k=103"), "k=103");
}

}  // namespace
}  // namespace pictorun::testing
