/*
 * Merges posted messages, backend input and timer ticks into one stream, handed out one event per
 * call of Next. A posted message is taken without asking the source to wait; otherwise the wait is
 * cut to the nearer of the caller's deadline and the next timer, and a timer fires only when that
 * wait brings no input. Input goes through Track before it is returned, which keeps the state that
 * the key, button and cursor queries read.
 */
#include "player/platform/event_loop.h"

#include <algorithm>

#include "player/platform/virtual_keys.h"

namespace pictorun {

CEventLoop::CEventLoop(std::unique_ptr<IInputSource> source) : source_(std::move(source)) {}

PlatformEvent CEventLoop::Next(int64_t deadline) {
  PlatformEvent event;
  // A stop is final: later calls return kStop at once, even with posted messages still queued.
  if (stopped_) {
    event.kind = EventKind::kStop;
    event.time = Now();
    return event;
  }
  if (!posted_.empty()) {
    event = std::move(posted_.front());
    posted_.pop_front();
    event.time = Now();
    return event;
  }
  for (;;) {
    const std::optional<CTimerTable::Due> due = timers_.Next();
    // With a deadline of 100 and a timer due at 40, the source waits until 40, returns kNone, and
    // the tick goes out below.
    event = source_->Wait(due ? std::min(deadline, due->time) : deadline);
    if (event.kind == EventKind::kStop) stopped_ = true;
    if (event.kind != EventKind::kNone) {
      Track(event);
      return event;
    }
    const int64_t now = Now();
    if (due && due->time <= now) {
      timers_.Fired(due->id, now);
      event.kind = EventKind::kTimer;
      event.timerId = due->id;
      event.time = now;
      return event;
    }
    if (now >= deadline) {
      event.time = now;
      return event;
    }
  }
}

void CEventLoop::SetTimer(uint32_t id, uint32_t periodMs) { timers_.Set(id, periodMs, Now()); }

void CEventLoop::KillTimer(uint32_t id) { timers_.Kill(id); }

void CEventLoop::PostMessage(uint32_t message, std::string payload) {
  PlatformEvent event;
  event.kind = EventKind::kPosted;
  event.message = message;
  event.payload = std::move(payload);
  posted_.push_back(std::move(event));
}

// Shift, Control and Alt are read from the modifier bits of the last event that carried them, not
// from keysDown_, so their left, right and general codes give the same answer.
bool CEventLoop::IsKeyDown(uint8_t key) const {
  switch (key) {
    case vk::kShift: case vk::kLShift: case vk::kRShift: return modifiers_ & kModShift;
    case vk::kControl: case vk::kLControl: case vk::kRControl: return modifiers_ & kModControl;
    case vk::kMenu: case vk::kLMenu: case vk::kRMenu: return modifiers_ & kModAlt;
    case vk::kLButton: return IsButtonDown(PointerButton::kLeft);
    case vk::kRButton: return IsButtonDown(PointerButton::kRight);
    case vk::kMButton: return IsButtonDown(PointerButton::kMiddle);
    default: return keysDown_.count(key) != 0;
  }
}

bool CEventLoop::IsButtonDown(PointerButton button) const { return buttons_ & (1u << unsigned(button)); }

void CEventLoop::Track(const PlatformEvent& event) {
  const uint8_t bit = uint8_t(1u << unsigned(event.button));
  switch (event.kind) {
    case EventKind::kKeyDown: keysDown_.insert(event.key); break;
    case EventKind::kKeyUp: keysDown_.erase(event.key); break;
    case EventKind::kMouseDown:
    case EventKind::kMouseDoubleClick: buttons_ |= bit; break;
    case EventKind::kMouseUp: buttons_ &= uint8_t(~bit); break;
    // A key or button let go while another window has the focus may send no event here, so what
    // was held is forgotten.
    case EventKind::kFocusLost: keysDown_.clear(); buttons_ = 0; break;
    default: break;
  }
  switch (event.kind) {
    case EventKind::kMouseMove:
    case EventKind::kMouseDown:
    case EventKind::kMouseDoubleClick:
    case EventKind::kMouseUp: cursor_ = event.point; [[fallthrough]];
    case EventKind::kKeyDown:
    case EventKind::kKeyUp:
    case EventKind::kChar: modifiers_ = event.modifiers; break;
    default: break;
  }
}

}  // namespace pictorun
