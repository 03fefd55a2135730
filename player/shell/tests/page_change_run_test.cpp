// Timers and page changes on the virtual clock, run headless: timers at the
// period asked, a waiting script stopped by every page change, and the script
// timers of a page left behind.

#include <gtest/gtest.h>

#include "player/shell/tests/headless_fixture.h"

namespace pictorun {
namespace {

Json Box(const std::string& name) { return Json{{"kind", 2}, {"name", name}, {"rect", {0, 0, 10, 10}}}; }

TEST_F(HeadlessRun, TimersRunAtThePeriodAsked) {
  // A script timer of 3 ms that restarts itself, timer A at 1 ms, and the
  // deferred enter script of the next page 1 ms after the page timer.
  Build(Shows({Page("P", {"ScriptTimer(\"Tick\",\"3\")", "ScriptTimer(\"timera=Once\",\"1\")", "PageTimer(\"20\",\"Q\")"},
                    {ObjectWithScript("Tick", {"n=n+1", "If (n<3)", "ScriptTimer(\"Tick\",\"3\")", "End"}),
                     ObjectWithScript("Once", {"once=1"})}),
               Page("Q", {"Refresh()", "q=1"})}),
        "show.vld");
  PlayerRun run = Play("--run-for 100 " + Path("show.vld"));
  EXPECT_EQ(run.trace,
            "0 page-enter P\n0 script-run P enter\n"
            "1 script-run P::Once 2\n3 script-run P::Tick 2\n6 script-run P::Tick 2\n9 script-run P::Tick 2\n"
            "20 page-leave P\n20 page-enter Q\n21 script-run Q enter\n100 stop\n")
      << run.output;
  EXPECT_EQ(run.vars["n"], 3);
  EXPECT_EQ(run.vars["q"], 1);
}

TEST_F(HeadlessRun, EveryPageChangeStopsTheScriptWaitingOnTheOldPage) {
  // Page P arms its page timer once and waits; the timer fires while it waits.
  struct Case {
    const char* target;
    const char* wait;
    int period;
    bool nextPauses;  // page Q's enter script, which runs inside the wait, pumps too
  } cases[] = {
      {"Q", "Pause(\"1000\")", 101, false},
      {"Q", "MoveTo(\"Box\",\"1000,0\")", 101, false},
      {"", "Pause(\"1000\")", 100, false},  // due while Pause gives up its time slice
      {"IF_IDLE", "Pause(\"1000\")", 100, false},
      {"", "MoveTo(\"Box\",\"1000,0\")", 100, false},
      {"", "Pause(\"1000\")", 101, true},
      {"Q", "MoveTo(\"Box\",\"1000,0\")", 100, true},
  };
  for (const Case& c : cases) {
    const std::string timer = "PageTimer(\"" + std::to_string(c.period) + "\",\"" + c.target + "\")";
    Json next = c.nextPauses ? Json{"Pause(\"20\")", "q=1"} : Json{"q=1"};
    Build(Shows({Page("P", {"n=n+1", "If (n=1)", timer, "End", c.wait, "after=after+1"}, {Box("Box")}),
                 Page("Q", next)}),
          "show.vld");
    PlayerRun run = Play("--run-for 3000 " + Path("show.vld"));
    const std::string what = timer + " " + c.wait + (c.nextPauses ? " then a pause on Q" : "");
    EXPECT_FALSE(run.vars.contains("after")) << what << "\n" << run.trace;
    EXPECT_EQ(run.vars["q"], 1) << what << "\n" << run.trace;
    EXPECT_EQ(run.vars["n"], 1) << what;
  }
}

TEST_F(HeadlessRun, ThisPageAndThisScriptRunTheEnterScriptAgainBesideTheWaitingRun) {
  // Neither changes the page: the waiting run goes on once the nested run ends.
  for (const char* target : {"THIS_PAGE", "THIS_SCRIPT"}) {
    Build(Shows({Page("P", {"n=n+1", "If (n=1)", std::string("PageTimer(\"100\",\"") + target + "\")", "End",
                            "Pause(\"300\")", "after=after+1"}),
                 Page("Q", {"q=1"})}),
          "show.vld");
    PlayerRun run = Play("--run-for 3000 " + Path("show.vld"));
    EXPECT_EQ(run.vars["n"], 2) << target << "\n" << run.trace;
    EXPECT_EQ(run.vars["after"], 2) << target << "\n" << run.trace;
    EXPECT_FALSE(run.vars.contains("q")) << target;
    // Entering the page again is traced as an entry; running only the script is not.
    const bool entered = run.trace.find("100 page-enter P\n100 script-run P enter\n") != std::string::npos;
    EXPECT_EQ(entered, std::string(target) == "THIS_PAGE") << target << "\n" << run.trace;
  }
}

TEST_F(HeadlessRun, EnteringAPageStopsTheScriptTimersStartedBefore) {
  // Timers A, B and C of page P would fire at 100 on page Q; Q's own timer B
  // (restarted by its enter script) fires once.
  // The page changes by the page timer, or by a command after a pause.
  const Json changes[] = {Json{"PageTimer(\"50\",\"Q\")"}, Json{"Pause(\"50\")", "NextPage()"}};
  for (const Json& change : changes) {
    Json enter = {"ScriptTimer(\"timera=Tick\",\"100\")", "ScriptTimer(\"timerb=Tick\",\"100\")",
                  "ScriptTimer(\"timerc=Tick\",\"100\")"};
    enter.insert(enter.end(), change.begin(), change.end());
    const Json tick = ObjectWithScript("Tick", {"ticks=ticks+1"});
    Build(Shows({Page("P", enter, {tick}), Page("Q", {"ScriptTimer(\"timerb=Tick\",\"100\")"}, {tick})}),
          "show.vld");
    PlayerRun run = Play("--run-for 500 " + Path("show.vld"));
    EXPECT_EQ(run.vars["ticks"], 1) << change.dump() << "\n" << run.trace;
  }
}

}  // namespace
}  // namespace pictorun
