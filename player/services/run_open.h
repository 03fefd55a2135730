#pragma once
// The run operation behind the Run command and the run actions of objects:
// starts a program, or opens a document, a folder, an address or another
// project in a new player.
//
// Windows programs (".exe", ".com", ".bat") run through Wine when it is
// installed; otherwise the player says that it cannot start them. Programs
// start directly, never through a shell, with their parameters split by the
// Windows command-line rules the show's author wrote them for. Everything else
// goes to the desktop's default handler. Arguments are handed over as written:
// a Windows path among them is not turned into a path of this machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/platform/notices.h"
#include "player/platform/process_launcher.h"
#include "player/services/run_prefix.h"
#include "player/services/shell_open_errors.h"

namespace pictorun {

enum class RunMode : int32_t {
  kRun = 1,        // a program; with a control prefix in the parameters it starts directly, else as kOpen
  kExplore = 2,    // a folder in the file manager
  kOpen = 3,       // open the file with the parameters
  kOpenAlso = 4,   // the same as kOpen
  kNewPlayer = 5,  // a project in a new player
};

// What the run operation needs of the player.
class IRunOpenHost {
 public:
  virtual ~IRunOpenHost() = default;
  virtual std::string ExpandPathMacros(std::string_view projectText) = 0;
  // The file of this machine that a project path names; nothing when no folder stands for it.
  virtual std::optional<std::string> HostPath(std::string_view projectPath) = 0;
  // A project text as this machine's text (UTF-8).
  virtual std::string HostText(std::string_view projectText) = 0;
  // The project asked to start `program` with `arguments` (expanded project
  // texts); said before anything is started, and whether or not it starts.
  virtual void TraceRun(std::string_view program, std::string_view arguments) = 0;
  // A message box (a project text).
  virtual void ShowError(const std::string& text) = 0;
  // Every 100 ms while the player waits for a program: repaint, drop input.
  virtual void WhileWaiting() = 0;
};

class CRunOpen {
 public:
  // `playerProgram`: this player's own program file, which mode 5 starts,
  // with `playerOptions` before the show (this run's settings folder).
  CRunOpen(IRunOpenHost& host, IProcessLauncher& processes, CNotices& notices, std::string playerProgram,
           std::vector<std::string> playerOptions = {});

  // The program's exit code when the run waited for it to end, else 0.
  // Unknown modes and an empty file do nothing.
  uint32_t Run(std::string_view file, std::string_view parameters, int32_t mode);

 private:
  uint32_t RunDirectly(const std::string& file, const RunPrefix& prefix);
  void Open(const std::string& file, const std::string& parameters, bool explore);
  void OpenWithDesktop(const std::string& file, const std::string& target);
  void StartNewPlayer(const std::string& file);
  // Starts and lets go a program that the show asked to open; a failure shows its message.
  void StartOpened(const std::string& file, const std::vector<std::string>& argv);
  // Wine and its arguments for a Windows program, or nothing (and a message) without Wine.
  std::optional<std::vector<std::string>> WineCommand(const std::string& file, const std::string& commandLine);
  std::vector<std::string> HostArguments(std::string_view commandLine);
  void Report(ShellOpenCode code, const std::string& file);

  IRunOpenHost& host_;
  IProcessLauncher& processes_;
  CNotices& notices_;
  std::string playerProgram_;
  std::vector<std::string> playerOptions_;
};

}  // namespace pictorun
