#pragma once
// The run state every script run shares: owned by the player window, read and
// written by the executor, its commands and the window's timer handlers.

#include <array>
#include <cstdint>
#include <string>

#include "player/script/script_host.h"

namespace pictorun {

// How deep runs of one kind are nested. Once a run is refused at the limit,
// the whole chain unwinds: until the outermost run ends, nested runs are
// refused without a word. Were every level to carry on, a script that starts
// itself twice would take 2^50 runs.
struct CNesting {
  int32_t depth = 0;
  bool refused = false;
};

enum class PageTimerMode : int32_t {
  kNone = 0,
  kExit = 2,      // ExitTimer: close when timer 0 fires
  kShowPage = 3,  // PageTimer: show the target page when timer 0 fires
};

struct CScriptRunState {
  // Set when the player window closes; every run stops before its next line.
  bool stop = false;
  // Counts page changes, closing and project loads: the changes that abort
  // scripts. PumpMessages reports whether it moved during the pump, so that
  // waiting runs end. A count rather than a flag cleared by each pump: the
  // runs that the pump starts (the new page's enter script) pump too, and
  // must not hide the change from the run that waits.
  uint64_t navigations = 0;
  void Navigated() { ++navigations; }
  // Nested runs started by RunScript, script timers, keyboard objects and
  // "script:" links that are still active.
  CNesting runScripts;

  PageTimerMode pageTimerMode = PageTimerMode::kNone;
  std::string pageTimerTarget;

  // Names of the objects whose click scripts the script timers run: timer 4,
  // then timers A, B and C (101 to 103).
  std::string scriptTimerName;
  std::array<std::string, 3> timerNames;

  // The name slot of a script timer, or nullptr for any other timer.
  std::string* TimerScriptName(int32_t timerId) {
    if (timerId == kScriptTimerId) return &scriptTimerName;
    if (timerId >= kTimerAId && timerId <= kTimerCId) return &timerNames[size_t(timerId - kTimerAId)];
    return nullptr;
  }
};

}  // namespace pictorun
