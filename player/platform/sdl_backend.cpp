/*
 * Starts SDL and assembles the interactive backend from a window, an input source, dialogs and a
 * clipboard. They all share one CSdlSession, whose window stays null until CSdlWindow::Create
 * runs. Each part holds the session by shared pointer, and the session's destructor shuts SDL
 * down, so SDL outlives every part whatever order they are destroyed in.
 */
#include "player/platform/sdl_backend.h"

#include "player/platform/desktop_dialogs.h"
#include "player/platform/sdl_input.h"
#include "player/platform/sdl_window.h"

namespace pictorun {
namespace {

class CSdlDialogs final : public IDialogDriver {
 public:
  // Sharing the session lets message boxes take its window as their parent, looked up at each call
  // because it may not exist yet.
  explicit CSdlDialogs(std::shared_ptr<CSdlSession> session) : s_(std::move(session)) {}

  std::optional<MessageBoxResult> ShowMessageBox(std::string_view text, std::string_view caption,
                                                 MessageBoxButtons buttons) override {
    // One button carries both default flags, so Enter and Escape each press OK.
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
    const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                              {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
    const bool isOk = buttons == MessageBoxButtons::kOk;
    // The views need not end in a NUL, and these copies must live until SDL_ShowMessageBox
    // returns.
    const std::string message(text), title(caption);
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  s_->window,
                                  title.c_str(),
                                  message.c_str(),
                                  isOk ? 1 : 2,
                                  isOk ? ok : yesNo,
                                  nullptr};
    int pressed = -1;
    // An empty result means that SDL could not show the box, which is different from an answer of
    // No.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return std::nullopt;
    if (isOk) return MessageBoxResult::kOk;
    return pressed == 1 ? MessageBoxResult::kYes : MessageBoxResult::kNo;  // closing the box says no
  }

  // SDL2 has no file or colour chooser, so both requests go to the desktop helpers and their
  // results are passed back unchanged.
  std::optional<std::optional<std::string>> ChooseFile(const FileDialogRequest& request) override {
    return ChooseFileWithDesktop(request);
  }
  std::optional<std::optional<ColorRef>> ChooseColour(ColorRef initial) override {
    return ChooseColourWithDesktop(initial);
  }

 private:
  std::shared_ptr<CSdlSession> s_;
};

class CSdlClipboard final : public IClipboard {
 public:
  // Holding the session keeps SDL running while the clipboard is in use.
  explicit CSdlClipboard(std::shared_ptr<CSdlSession> session) : s_(std::move(session)) {}

  std::optional<std::string> GetText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out(text);
    // SDL allocated the text, so it is copied out first and released with SDL's own function.
    SDL_free(text);
    return out;
  }
  bool SetText(std::string_view text) override { return SDL_SetClipboardText(std::string(text).c_str()) == 0; }

 private:
  std::shared_ptr<CSdlSession> s_;
};

}  // namespace

std::optional<CPlatform::Backend> MakeSdlBackend(std::string* error) {
  // Windows behaviour: the click that activates the window also acts, the
  // window stays on screen when it loses the focus, and closing the window is
  // a close request for the player to decide on.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Otherwise SDL would follow the last window's close event with SDL_QUIT, and CSdlInput would
  // report kClose twice.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return std::nullopt;
  }
  // Made only after SDL_Init has succeeded, because its destructor calls SDL_Quit.
  auto session = std::make_shared<CSdlSession>();
  // The zero point of CSdlInput::Now, so times count milliseconds from here.
  session->startTicks = SDL_GetTicks64();

  CPlatform::Backend backend;
  backend.window = std::make_unique<CSdlWindow>(session);
  backend.input = std::make_unique<CSdlInput>(session);
  backend.dialogs = std::make_unique<CSdlDialogs>(session);
  backend.clipboard = std::make_unique<CSdlClipboard>(session);
  backend.display = [session] { return session->Display(); };
  backend.keepAlive = session;
  return backend;
}

}  // namespace pictorun
