#pragma once
// The launcher of a packaged show: puts a copy of the player into every chapter
// folder, starts the show's main program and waits until it ends.

#include <functional>
#include <string>
#include <vector>

#include "player/platform/message_sink.h"

namespace pictorun {

struct LauncherEnvironment {
  std::string folder = ".";  // the show's folder (the launcher's current folder)
  MessageSink showMessage;   // an OK message box with the launcher's caption
  // Starts the show program and waits for it; false when it could not start.
  std::function<bool(const std::string& showPath)> runShowAndWait;
};

inline constexpr const char* kLauncherCaption = "Orbisfold Demo";
inline constexpr const char* kPlayerSource = "Intro\\Pictorun.exe";
inline constexpr const char* kShowProgram = "show.xyz";
extern const std::vector<std::string> kChapterFolders;

// Runs the launcher's steps; the program always ends with exit code 0.
void RunLauncher(const LauncherEnvironment& environment);

}  // namespace pictorun
