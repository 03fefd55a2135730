// Object kinds as a played show meets them, headless: what a kind does when
// its object is shown, hidden, and its page entered and left.

#include <gtest/gtest.h>

#include "player/shell/tests/headless_fixture.h"

namespace pictorun {
namespace {

// A timer object running window timer `id` every `period` ms while shown.
Json TimerObject(const std::string& name, int32_t id, int32_t period, int32_t hidden = 1) {
  return Json{{"kind", 28},          {"name", name},           {"rect", {0, 0, 10, 10}}, {"width_mode", id},
              {"option_value", period}, {"hidden_at_start", hidden}};
}

// Timer 105 runs the page's enter script again: it shows how often a timer
// object's timer ticked.
TEST_F(HeadlessRun, ATimerObjectRunsItsTimerWhileShown) {
  struct Case {
    const char* name;
    Json enter;
    int32_t hiddenAtStart;
    int runs;
    const char* trace;
  } cases[] = {
      {"shown by the script, again on each run", {"n=n+1", "If (n<3)", "Show(\"Tick\")", "End"}, 1, 3,
       "0 page-enter P\n0 script-run P enter\n7 script-run P enter\n14 script-run P enter\n50 stop\n"},
      {"hidden again before it ticks", {"n=n+1", "Show(\"Tick\")", "Hide(\"Tick\")"}, 1, 1,
       "0 page-enter P\n0 script-run P enter\n50 stop\n"},
      // Page entry does not start it: only showing does.
      {"shown at page entry without a Show", {"n=n+1"}, 0, 1, "0 page-enter P\n0 script-run P enter\n50 stop\n"},
  };
  for (const Case& c : cases) {
    Build(Shows({Page("P", c.enter, {TimerObject("Tick", 105, 7, c.hiddenAtStart)})}), "show.vld");
    PlayerRun run = Play("--run-for 50 " + Path("show.vld"));
    EXPECT_EQ(run.vars["n"], c.runs) << c.name << "\n" << run.output;
    EXPECT_EQ(run.trace, c.trace) << c.name;
  }
}

}  // namespace
}  // namespace pictorun
