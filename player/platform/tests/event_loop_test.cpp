/*
 * Drives the event loop on its virtual clock and compares what it delivers, in order and with
 * times, against one line of text. StartHeadless takes an events script and, optionally, the time
 * at which the run ends; PumpAll then calls Next until the stop event, and a test can set timers
 * or post messages from its callback while an event is being handled. Together the tests fix the
 * order at equal times: posted messages, then input, then timers by rising id, then the stop.
 */
#include "player/platform/event_loop.h"

#include <gtest/gtest.h>

#include "player/platform/tests/headless_fixture.h"
#include "player/platform/virtual_keys.h"

namespace pictorun {
namespace {

using testing::StartHeadless;

// Timers and posted messages also show their number, so timer 7 at 100 ms reads "t7@100" and
// message 1 at 0 reads "post1@0".
std::string Describe(const PlatformEvent& e) {
  const std::string at = "@" + std::to_string(e.time);
  switch (e.kind) {
    case EventKind::kNone: return "none" + at;
    case EventKind::kStop: return "stop" + at;
    case EventKind::kTimer: return "t" + std::to_string(e.timerId) + at;
    case EventKind::kMouseMove: return "move" + at;
    case EventKind::kMouseDown: return "down" + at;
    case EventKind::kMouseUp: return "up" + at;
    case EventKind::kPosted: return "post" + std::to_string(e.message) + at;
    case EventKind::kClose: return "close" + at;
    default: return "other" + at;
  }
}

// Pumps until the run stops, letting `react` answer each event, and returns
// everything delivered.
std::string PumpAll(CEventLoop& loop, const std::function<void(const PlatformEvent&)>& react = {}) {
  std::string out;
  // The limit turns a run that never stops into a failed comparison, through the "(no stop)"
  // ending, instead of a hang.
  for (int guard = 0; guard < 1000; ++guard) {
    const PlatformEvent e = loop.Next();
    out += (out.empty() ? "" : " ") + Describe(e);
    if (e.kind == EventKind::kStop) return out;
    // The event is noted before the callback runs, so what the callback posts or restarts can only
    // show up after it.
    if (react) react(e);
  }
  return out + " (no stop)";
}

TEST(VirtualClock, TimersTickAtTheirPeriodsUntilTheRunEnds) {
  auto run = StartHeadless("", 300);
  CEventLoop& loop = run->platform->Events();
  loop.SetTimer(7, 100);
  loop.SetTimer(3, 150);
  // At 300 both timers are due and the lower id goes first, though timer 7 was set earlier. Ticks
  // due exactly at the end still come before the stop.
  EXPECT_EQ(PumpAll(loop), "t7@100 t3@150 t7@200 t3@300 t7@300 stop@300");
}

TEST(VirtualClock, InputComesBeforeTimersOfTheSameTimeAndPostedMessagesBeforeBoth) {
  auto run = StartHeadless("at 100\nmove 1 1\nclose", 100);
  CEventLoop& loop = run->platform->Events();
  // Set in falling order on purpose of the check: the ticks must come out as t1, t2.
  loop.SetTimer(2, 100);
  loop.SetTimer(1, 100);
  bool posted = false;
  EXPECT_EQ(PumpAll(loop,
                    [&](const PlatformEvent& e) {
                      if (e.kind == EventKind::kMouseMove && !posted) {
                        posted = true;
                        // Posted while the move is handled, the message overtakes the close that
                        // was already due at the same time.
                        loop.PostMessage(2249);
                      }
                    }),
            "move@100 post2249@100 close@100 t1@100 t2@100 stop@100");
}

TEST(VirtualClock, RestartingATimerReplacesItsPeriodAndKillingItStopsIt) {
  auto run = StartHeadless("", 260);
  CEventLoop& loop = run->platform->Events();
  loop.SetTimer(4, 100);
  loop.SetTimer(5, 40);
  int fives = 0;
  EXPECT_EQ(PumpAll(loop,
                    [&](const PlatformEvent& e) {
                      // Restarted in its own tick at 100, timer 4 counts 30 ms from there: 130,
                      // 160 and so on to 250. The next would be 280, after the end at 260.
                      if (e.timerId == 4) loop.SetTimer(4, 30);  // counted from this tick
                      // Killed in its second tick, timer 5 stops after 80 and has no tick at 120.
                      if (e.timerId == 5 && ++fives == 2) loop.KillTimer(5);
                    }),
            "t5@40 t5@80 t4@100 t4@130 t4@160 t4@190 t4@220 t4@250 stop@260");
}

TEST(VirtualClock, ShortPeriodsRunAtThePeriodAskedAndZeroAtOneMillisecond) {
  auto run = StartHeadless("", 6);
  CEventLoop& loop = run->platform->Events();
  loop.SetTimer(2, 3);
  loop.SetTimer(1, 0);
  // A period of 0 runs as 1 ms, and the period of 3 ticks at 3 and 6 without being rounded up.
  EXPECT_EQ(PumpAll(loop), "t1@1 t1@2 t1@3 t2@3 t1@4 t1@5 t1@6 t2@6 stop@6");
}

TEST(VirtualClock, WithoutRunForTheRunEndsAtTheLastLineAfterEverythingDueThen) {
  auto run = StartHeadless("at 50\nclick 1 1\nwait 100");
  CEventLoop& loop = run->platform->Events();
  loop.SetTimer(9, 75);
  // With no end time given, the run ends where the script does, at 50 + 100 = 150, and the second
  // tick at 75 + 75 still belongs to it.
  EXPECT_EQ(PumpAll(loop), "move@50 down@50 up@50 t9@75 t9@150 stop@150");
  // Stopping is final.
  EXPECT_EQ(Describe(loop.Next()), "stop@150");
  EXPECT_EQ(Describe(loop.Poll()), "stop@150");
}

TEST(VirtualClock, AnEmptyEventsFileRunsOnlyWhatIsDueAtZero) {
  auto run = StartHeadless("");
  CEventLoop& loop = run->platform->Events();
  loop.PostMessage(1);
  loop.SetTimer(1, 10);
  // An empty script ends at 0. The posted message is due at once and is delivered, while the
  // timer's first tick at 10 is never reached.
  EXPECT_EQ(PumpAll(loop), "post1@0 stop@0");
}

TEST(VirtualClock, EventsAfterRunForAreNotDelivered) {
  auto run = StartHeadless("at 100\nmove 1 1\nat 101\nmove 2 2", 100);
  EXPECT_EQ(PumpAll(run->platform->Events()), "move@100 stop@100");
}

TEST(VirtualClock, AWaitingScriptAdvancesTheClockAndSeesTicksOnTheWay) {
  auto run = StartHeadless("at 1000\nclose");
  CEventLoop& loop = run->platform->Events();
  loop.SetTimer(600, 500);
  // A Pause of 700 ms: pump until its deadline.
  std::string seen;
  // Next with a deadline returns kNone once the clock gets there with nothing left to deliver,
  // which ends the pause; ticks on the way are handed out as usual.
  for (PlatformEvent e = loop.Next(700); e.kind != EventKind::kNone; e = loop.Next(700)) seen += Describe(e) + " ";
  EXPECT_EQ(seen, "t600@500 ");
  // Nothing was due at 700, yet the clock stands there, so waiting itself moves the time.
  EXPECT_EQ(loop.Now(), 700);
  // A deadline beyond the end of the run ends it there.
  EXPECT_EQ(Describe(loop.Next(5000)), "close@1000");
  EXPECT_EQ(Describe(loop.Next(5000)), "t600@1000");
  EXPECT_EQ(Describe(loop.Next(5000)), "stop@1000");
}

TEST(VirtualClock, LocalTimeStartsAtNowAndAdvancesWithTheClock) {
  PlatformOptions options;
  options.startTime = ParseCalendarTime("2024-12-31 23:59:59");
  auto run = StartHeadless("", 1500, options);
  CEventLoop& loop = run->platform->Events();
  loop.Next(1500);
  // 23:59:59 plus 1500 ms passes midnight by half a second, into the next year.
  EXPECT_EQ(loop.LocalTime(), AddMilliseconds(*ParseCalendarTime("2025-01-01 00:00:00"), 500));
}

TEST(KeyState, TheKeyAndItsModifiersReadAsHeldWhileTheKeyDownIsHandled) {
  auto run = StartHeadless("key ctrl+shift+F1\nclick 1 1");
  CEventLoop& loop = run->platform->Events();
  std::string log;
  PumpAll(loop, [&](const PlatformEvent& e) {
    if (e.kind == EventKind::kKeyDown && e.key == vk::kF1)
      log += std::string("F1 down: F1=") + (loop.IsKeyDown(vk::kF1) ? "1" : "0") +
             " shift=" + (loop.IsKeyDown(vk::kShift) ? "1" : "0") +
             " ctrl=" + (loop.IsKeyDown(vk::kLControl) ? "1" : "0") +
             " alt=" + (loop.IsKeyDown(vk::kMenu) ? "1" : "0") + "; ";
    if (e.kind == EventKind::kMouseDown)
      log += std::string("click: F1=") + (loop.IsKeyDown(vk::kF1) ? "1" : "0") +
             " shift=" + (loop.IsKeyDown(vk::kShift) ? "1" : "0") +
             " button=" + (loop.IsKeyDown(vk::kLButton) ? "1" : "0");
  });
  // By the time of the click, F1 and the modifiers have been released again, and only the mouse
  // button reads as held.
  EXPECT_EQ(log, "F1 down: F1=1 shift=1 ctrl=1 alt=0; click: F1=0 shift=0 button=1");
  EXPECT_FALSE(loop.IsButtonDown(PointerButton::kLeft));
  EXPECT_EQ(loop.CursorPosition(), (CPoint{1, 1}));
}

}  // namespace
}  // namespace pictorun
