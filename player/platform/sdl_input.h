#pragma once
// The SDL backend's input and clock: SDL's event queue, waited on with a
// timeout so that the event loop's timers fire on this thread.

#include <deque>
#include <memory>

#include "player/platform/event_loop.h"
#include "player/platform/sdl_session.h"

namespace pictorun {

class CSdlInput final : public IInputSource {
 public:
  explicit CSdlInput(std::shared_ptr<CSdlSession> session);

  int64_t Now() override;
  PlatformEvent Wait(int64_t deadline) override;
  CalendarTime LocalTime() override;

 private:
  void Translate(const SDL_Event& sdl);
  void Push(EventKind kind, auto&& fill);

  std::shared_ptr<CSdlSession> s_;
  std::deque<PlatformEvent> pending_;  // one SDL event can give several (a key and its character)
};

}  // namespace pictorun
