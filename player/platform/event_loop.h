#pragma once
// The one pump of the player: input from the backend, window timers and
// posted messages, merged in time order on one thread. The main loop and every
// script that waits (Pause, clipboard retries) call Next() with a deadline.
//
// Order at equal times: posted messages first, then input (in the order it
// arrived, or file order headless), then timer ticks by ascending identifier.
// Key and button state follow the events as they are delivered, so a query
// made while a key-down is handled sees the key and its modifiers held.

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "player/platform/calendar_time.h"
#include "player/platform/platform_event.h"
#include "player/platform/timer_table.h"

namespace pictorun {

// A backend's input and clock hooks.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Milliseconds since start: real monotonic time, or the virtual clock.
  virtual int64_t Now() = 0;
  // The next input event, waiting at most until `deadline` (a Now() value).
  // kNone once the deadline is reached (the virtual clock moves to it);
  // kStop when a headless run ends first.
  virtual PlatformEvent Wait(int64_t deadline) = 0;
  // The local date and time at Now().
  virtual CalendarTime LocalTime() = 0;
};

class CEventLoop {
 public:
  static constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

  explicit CEventLoop(std::unique_ptr<IInputSource> source);

  // The next event, timer tick or posted message; kNone when the deadline
  // passes first, kStop when a headless run is over.
  PlatformEvent Next(int64_t deadline = kNoDeadline);
  // What is due now, without waiting (kNone when nothing).
  PlatformEvent Poll() { return Next(Now()); }

  int64_t Now() { return source_->Now(); }
  CalendarTime LocalTime() { return source_->LocalTime(); }

  // SetTimer/KillTimer of Windows: ticks arrive as kTimer events.
  void SetTimer(uint32_t id, uint32_t periodMs);
  void KillTimer(uint32_t id);
  bool IsTimerSet(uint32_t id) const { return timers_.IsSet(id); }

  // Queues a kPosted event, delivered before anything else due.
  void PostMessage(uint32_t message, std::string payload = {});

  // GetKeyState's "held" bit: keys, VK_SHIFT/CONTROL/MENU (and their left and
  // right codes) and the mouse buttons VK_LBUTTON, VK_RBUTTON, VK_MBUTTON.
  bool IsKeyDown(uint8_t key) const;
  uint8_t Modifiers() const { return modifiers_; }
  bool IsButtonDown(PointerButton button) const;
  // Last mouse position delivered, in page pixels.
  CPoint CursorPosition() const { return cursor_; }

 private:
  void Track(const PlatformEvent& event);

  std::unique_ptr<IInputSource> source_;
  CTimerTable timers_;
  std::deque<PlatformEvent> posted_;
  std::set<uint8_t> keysDown_;
  uint8_t modifiers_ = 0;
  uint8_t buttons_ = 0;
  CPoint cursor_;
  bool stopped_ = false;
};

}  // namespace pictorun
