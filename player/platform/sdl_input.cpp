/*
 * Turns SDL's event queue into platform events and provides the clock. Wait takes one SDL event at
 * a time, Translate appends what it means to pending_, and Wait hands those out in order before
 * asking SDL again. An SDL event may yield nothing, one event or several. Uncovering or resizing
 * the window is answered here by a redraw and never reaches the caller.
 */
#include "player/platform/sdl_input.h"

#include <algorithm>
#include <climits>

#include "player/platform/sdl_backend.h"
#include "player/platform/virtual_keys.h"

namespace pictorun {
namespace {

// Reads SDL's current modifier state, not one stored with an event, so it reflects the moment of
// translation.
uint8_t HeldModifiers() {
  const SDL_Keymod mod = SDL_GetModState();
  return uint8_t(((mod & KMOD_SHIFT) ? kModShift : 0) | ((mod & KMOD_CTRL) ? kModControl : 0) |
                 ((mod & KMOD_ALT) ? kModAlt : 0));
}

// Extra buttons, such as the side buttons of a mouse, give nothing, and Translate then drops both
// their press and release.
std::optional<PointerButton> ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return PointerButton::kLeft;
    case SDL_BUTTON_RIGHT: return PointerButton::kRight;
    case SDL_BUTTON_MIDDLE: return PointerButton::kMiddle;
    default: return std::nullopt;
  }
}

// Code points of SDL's UTF-8 text; SDL only hands over valid text.
std::u32string CodePoints(const char* text) {
  std::u32string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    // The lead byte tells how many bytes follow, and the mask strips its length bits. For C3 A9,
    // extra is 1, C3 & 1F gives 3, and (3 << 6) | 29 gives E9. The continuation test below also
    // stops at the closing NUL, so a cut sequence cannot run past the end.
    const int extra = *p < 0x80 ? 0 : *p < 0xE0 ? 1 : *p < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? *p : *p & (0x3F >> extra);
    ++p;
    for (int k = 0; k < extra && (*p & 0xC0) == 0x80; ++k, ++p) c = (c << 6) | (*p & 0x3F);
    out += c;
  }
  return out;
}

}  // namespace

CSdlInput::CSdlInput(std::shared_ptr<CSdlSession> session) : s_(std::move(session)) {}

int64_t CSdlInput::Now() { return int64_t(SDL_GetTicks64() - s_->startTicks); }

CalendarTime CSdlInput::LocalTime() { return CurrentLocalTime(); }

PlatformEvent CSdlInput::Wait(int64_t deadline) {
  for (;;) {
    if (!pending_.empty()) {
      PlatformEvent event = std::move(pending_.front());
      pending_.pop_front();
      // Stamped on delivery, so an event that waited in pending_ carries the time it is handed
      // out.
      event.time = Now();
      return event;
    }
    const int64_t wait = deadline - Now();
    SDL_Event sdl;
    // A deadline already passed still polls, so queued input is delivered before the timeout is
    // reported. A wait beyond INT_MAX milliseconds is cut short, and the loop simply waits again.
    const int got = wait <= 0 ? SDL_PollEvent(&sdl) : SDL_WaitEventTimeout(&sdl, int(std::min<int64_t>(wait, INT_MAX)));
    if (got) {
      Translate(sdl);
    } else if (Now() >= deadline) {
      PlatformEvent none;
      none.time = Now();
      return none;
    }
  }
}

// The fill callback runs last, on an event that already has its kind and modifiers.
void CSdlInput::Push(EventKind kind, auto&& fill) {
  PlatformEvent event;
  event.kind = kind;
  event.modifiers = HeldModifiers();
  fill(event);
  pending_.push_back(std::move(event));
}

void CSdlInput::Translate(const SDL_Event& sdl) {
  switch (sdl.type) {
    case SDL_MOUSEMOTION:
      Push(EventKind::kMouseMove, [&](PlatformEvent& e) { e.point = s_->ToPage(sdl.motion.x, sdl.motion.y); });
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::optional<PointerButton> button = ButtonOf(sdl.button.button);
      if (!button) break;
      // Every second click of a series is a double click, as on Windows.
      const EventKind kind = sdl.type == SDL_MOUSEBUTTONUP ? EventKind::kMouseUp
                             : sdl.button.clicks % 2 == 0  ? EventKind::kMouseDoubleClick
                                                           : EventKind::kMouseDown;
      Push(kind, [&](PlatformEvent& e) {
        e.point = s_->ToPage(sdl.button.x, sdl.button.y);
        e.button = *button;
      });
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint8_t key = VirtualKeyFromSdl(sdl.key.keysym.sym, sdl.key.keysym.scancode);
      if (!key) break;
      const bool down = sdl.type == SDL_KEYDOWN;
      Push(down ? EventKind::kKeyDown : EventKind::kKeyUp, [&](PlatformEvent& e) { e.key = key; });
      // Text input brings the printable characters; control characters
      // (Enter, Backspace, Control+letter) come from the key, as Windows makes them.
      const std::optional<char32_t> c = CharacterForKeyStroke(KeyStroke{key, HeldModifiers()});
      // Printable characters are left out because SDL_TEXTINPUT delivers them too, and a typed
      // letter would arrive twice.
      if (down && c && (*c < 0x20 || *c == 0x7F)) Push(EventKind::kChar, [&](PlatformEvent& e) { e.character = *c; });
      break;
    }
    case SDL_TEXTINPUT:
      for (char32_t c : CodePoints(sdl.text.text)) Push(EventKind::kChar, [&](PlatformEvent& e) { e.character = c; });
      break;
    case SDL_QUIT:  // a signal such as Ctrl+C in the terminal: close as the title bar would
      Push(EventKind::kClose, [](PlatformEvent&) {});
      break;
    case SDL_WINDOWEVENT:
      switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Push(EventKind::kClose, [](PlatformEvent&) {}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Push(EventKind::kFocusLost, [](PlatformEvent&) {}); break;
        case SDL_WINDOWEVENT_MOVED: {
          int top = 0, left = 0;
          // SDL reports the client area's corner, while kMoved carries the frame's. With a left
          // border of 1 and a title bar of 30, client (101, 130) becomes (100, 100).
          SDL_GetWindowBordersSize(s_->window, &top, &left, nullptr, nullptr);
          Push(EventKind::kMoved, [&](PlatformEvent& e) { e.point = CPoint{sdl.window.data1 - left, sdl.window.data2 - top}; });
          break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: s_->Redraw(); break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace pictorun
