#pragma once
// The player's own command-line options (they come before the command-line
// text that the show receives).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pictorun {

struct PlayerOptions {
  bool headless = false;
  std::optional<int64_t> runFor;
  std::string eventsFile;  // "-" for standard input
  std::string screenshotFile;
  std::string dumpVarsFile;  // "-" for standard output
  std::string traceFile;     // "-" for standard error
  bool answerYes = true;
  std::string configDir;
  int32_t screenWidth = 1920, screenHeight = 1080;
  uint32_t seed = 0;
  std::optional<std::string> now;  // "YYYY-MM-DD HH:MM:SS"
  bool fullscreen = false;
  bool help = false, version = false;
  // The show's command line: the remaining words joined with one space.
  std::string commandLine;
  bool hasCommandLine = false;
};

struct OptionsParse {
  PlayerOptions options;
  std::string error;  // a usage error; empty when the options are fine
};

OptionsParse ParsePlayerOptions(const std::vector<std::string>& args);

extern const char* const kPlayerUsage;

}  // namespace pictorun
