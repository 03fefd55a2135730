#pragma once
// The platform layer in one object: the chosen backend's window, event loop,
// dialogs, clipboard and screen, with the settings file and notices. Created
// once by start-up from the command-line options; the rest of the player gets
// it by reference and never learns which backend runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "player/platform/calendar_time.h"
#include "player/platform/clipboard.h"
#include "player/platform/display_info.h"
#include "player/platform/event_loop.h"
#include "player/platform/event_script.h"
#include "player/platform/notices.h"
#include "player/platform/process_launcher.h"
#include "player/platform/profile_settings.h"
#include "player/platform/user_dialogs.h"
#include "player/platform/window.h"

namespace pictorun {

struct PlatformOptions {
  bool headless = false;
  // Headless only:
  int32_t screenWidth = 1920;
  int32_t screenHeight = 1080;
  MessageBoxResult answer = MessageBoxResult::kYes;  // --answer
  EventScript events;                                // --events, already parsed
  std::optional<int64_t> runFor;                     // --run-for
  std::optional<CalendarTime> startTime;             // --now; else the real time at start
  // Both:
  std::filesystem::path configDir;  // --config-dir; empty: the user's configuration folder
  OutputLines out;                  // standard error and trace lines
};

class CPlatform {
 public:
  // Nothing, with the reason in `error`, when the interactive backend cannot
  // start (no display).
  static std::unique_ptr<CPlatform> Create(PlatformOptions options, std::string* error);
  ~CPlatform();

  CWindow& Window() { return *window_; }
  CEventLoop& Events() { return *events_; }
  CUserDialogs& Dialogs() { return *dialogs_; }
  IClipboard& Clipboard() { return *clipboard_; }
  CProfileSettings& Settings() { return *settings_; }
  CNotices& Notices() { return *notices_; }
  // Other programs and the desktop's opener; headless runs start nothing.
  IProcessLauncher& Processes() { return *processes_; }
  DisplayInfo Display() { return display_(); }

  CPlatform(const CPlatform&) = delete;
  CPlatform& operator=(const CPlatform&) = delete;

  // What a backend hands over; the parts above are built from it.
  struct Backend {
    std::unique_ptr<IWindowDriver> window;
    std::unique_ptr<IInputSource> input;
    std::unique_ptr<IDialogDriver> dialogs;
    std::unique_ptr<IClipboard> clipboard;  // null: a clipboard of this run only
    std::function<DisplayInfo()> display;
    std::shared_ptr<void> keepAlive;        // backend state shared by the parts
  };

 private:
  CPlatform() = default;

  std::unique_ptr<CNotices> notices_;
  std::unique_ptr<CProfileSettings> settings_;
  std::function<DisplayInfo()> display_;
  std::shared_ptr<void> keepAlive_;
  std::unique_ptr<CWindow> window_;
  std::unique_ptr<CEventLoop> events_;
  std::unique_ptr<CUserDialogs> dialogs_;
  std::unique_ptr<IClipboard> clipboard_;
  std::unique_ptr<IProcessLauncher> processes_;
};

}  // namespace pictorun
