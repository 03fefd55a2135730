#pragma once
// One thing for the player window to handle, as the event loop delivers it.

#include <cstdint>
#include <string>

#include "player/platform/geometry.h"

namespace pictorun {

enum class EventKind : uint8_t {
  kNone,              // the deadline passed with nothing to deliver
  kStop,              // headless: the run is over; every later call returns it again
  kMouseMove,         // point
  kMouseDown,         // point, button
  kMouseUp,           // point, button
  kMouseDoubleClick,  // point, button: the second press of a double click
  kKeyDown,           // key, modifiers
  kKeyUp,             // key, modifiers
  kChar,              // character: one typed character (after its kKeyDown)
  kClose,             // the title bar's close button or the desktop's close command
  kTimer,             // timerId
  kPosted,            // message, payload: what PostMessage queued
  kFocusLost,
  kMoved,             // point: the window's new outer top-left corner on the screen
};

enum class PointerButton : uint8_t { kLeft, kRight, kMiddle };

struct PlatformEvent {
  EventKind kind = EventKind::kNone;
  int64_t time = 0;            // clock time (ms) at delivery
  CPoint point;                // page pixels for mouse events, even in full screen
  PointerButton button = PointerButton::kLeft;
  uint8_t key = 0;             // Windows virtual-key code
  uint8_t modifiers = 0;       // KeyModifier bits held during the event
  char32_t character = 0;
  uint32_t timerId = 0;
  uint32_t message = 0;
  std::string payload;

  bool operator==(const PlatformEvent&) const = default;
};

}  // namespace pictorun
