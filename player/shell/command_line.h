#pragma once
// What the player's command line asks for: a project to open (with a start
// page after "$#"), or a sound or video file for a standalone player.

#include <string>
#include <string_view>

namespace pictorun {

struct StartupRequest {
  std::string projectPath;
  std::string startPage;  // keeps its case
  std::string soundPath;
  std::string videoPath;
};

// Splits off the start page, lower-cases the rest and classifies it by the
// first media extension found anywhere after its first character.
StartupRequest ClassifyCommandLine(std::string_view commandLine);

}  // namespace pictorun
