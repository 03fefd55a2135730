/*
 * Turns a file, parameters and a mode number into a started process or a desktop open. Run expands
 * both texts once and picks the branch. RunDirectly serves control prefixes and shows a message
 * only when Wine is missing, while Open and StartNewPlayer start programs through StartOpened,
 * which can turn a start error into a message. The project's spelling of the file is carried along
 * for traces and messages. Every process that starts is either waited for or released.
 */
#include "player/services/run_open.h"

#include <unistd.h>

#include <filesystem>

#include "player/services/run_target.h"
#include "player/services/windows_command_line.h"

namespace pictorun {
namespace {

std::string NoWineMessage(const std::string& file) {
  return "The program \"" + file +
         "\" could not be started: it is a Windows program, and Wine, which runs Windows programs on this "
         "system, is not installed.";
}

bool Exists(const std::string& hostPath) {
  // The error code overload does not throw; a path whose lookup fails counts as absent.
  std::error_code ignored;
  return std::filesystem::exists(hostPath, ignored);
}

}  // namespace

CRunOpen::CRunOpen(IRunOpenHost& host, IProcessLauncher& processes, CNotices& notices, std::string playerProgram,
                   std::vector<std::string> playerOptions)
    : host_(host),
      processes_(processes),
      notices_(notices),
      playerProgram_(std::move(playerProgram)),
      playerOptions_(std::move(playerOptions)) {}

uint32_t CRunOpen::Run(std::string_view file, std::string_view parameters, int32_t mode) {
  // Checked before the cast, so the switch sees only the five named modes; 0 and 6 end here
  // without a trace.
  if (mode < static_cast<int32_t>(RunMode::kRun) || mode > static_cast<int32_t>(RunMode::kNewPlayer)) return 0;
  const std::string expandedFile = host_.ExpandPathMacros(file);
  const std::string expandedParameters = host_.ExpandPathMacros(parameters);
  // Tested after expansion, so a file text that expands to nothing is caught too.
  if (expandedFile.empty()) return 0;
  switch (static_cast<RunMode>(mode)) {
    case RunMode::kRun:
      // Only mode 1 looks for a control prefix, and only this branch can return something other
      // than 0: "WAIT a" runs directly, while "a" alone goes to Open.
      if (std::optional<RunPrefix> prefix = ParseRunPrefix(expandedParameters)) return RunDirectly(expandedFile, *prefix);
      Open(expandedFile, expandedParameters, false);
      break;
    case RunMode::kOpen:
    case RunMode::kOpenAlso:
      Open(expandedFile, expandedParameters, false);
      break;
    case RunMode::kExplore:
      Open(expandedFile, expandedParameters, true);
      break;
    case RunMode::kNewPlayer:
      StartNewPlayer(expandedFile);
      break;
  }
  return 0;
}

uint32_t CRunOpen::RunDirectly(const std::string& file, const RunPrefix& prefix) {
  // The command line keeps a blank where the program's own name would stand.
  host_.TraceRun(file, std::string_view(prefix.commandLine).substr(1));
  std::vector<std::string> argv;
  if (IsWindowsProgramName(file)) {
    std::optional<std::vector<std::string>> wine = WineCommand(file, prefix.commandLine);
    if (!wine) return 0;
    argv = std::move(*wine);
  } else {
    std::optional<std::string> program = host_.HostPath(file);
    if (!program || !Exists(*program)) return 0;  // a program that cannot start is not reported
    argv = HostArguments(prefix.commandLine);
    argv.insert(argv.begin(), *program);
  }
  StartResult started = processes_.Start(argv);
  if (!started.process) return 0;
  // Comes after the start check, so a program that did not start gives no notice, and before the
  // wait, which may last long.
  if (prefix.raise != WindowRaise::kNone)
    notices_.Notice("run-raise",
                    "programs started with TOP or TOPMOST are not raised or kept above other windows on this "
                    "platform, and the player does not wait for them to become idle");
  if (!prefix.wait) {
    processes_.Release(*started.process);
    return 0;
  }
  // Blocks until the program ends; the callback keeps the host's WhileWaiting running meanwhile.
  return processes_.WaitForExit(*started.process, [this] { host_.WhileWaiting(); });
}

void CRunOpen::Open(const std::string& file, const std::string& parameters, bool explore) {
  host_.TraceRun(file, parameters);
  if (IsAddress(file)) {
    OpenWithDesktop(file, host_.HostText(file));
    return;
  }
  if (!explore && IsWindowsProgramName(file)) {
    if (std::optional<std::vector<std::string>> wine = WineCommand(file, parameters)) StartOpened(file, *wine);
    return;
  }
  // A file that is not there, or on a drive no folder stands for, shows nothing.
  std::optional<std::string> hostPath = host_.HostPath(file);
  if (!hostPath || !Exists(*hostPath)) return;
  // Stands before the program check, so a file that may be executed but not read is denied as
  // well.
  if (::access(hostPath->c_str(), R_OK) != 0) {
    Report(ShellOpenCode::kAccessDenied, file);
    return;
  }
  if (!explore && IsHostProgram(*hostPath)) {
    std::vector<std::string> argv = HostArguments(parameters);
    argv.insert(argv.begin(), *hostPath);
    StartOpened(file, argv);
    return;
  }
  OpenWithDesktop(file, *hostPath);
}

void CRunOpen::OpenWithDesktop(const std::string& file, const std::string& target) {
  // Only a missing handler is reported; other desktop failures stay silent.
  if (processes_.OpenWithDesktop(target, [this] { host_.WhileWaiting(); }) == DesktopOpenResult::kNoHandler)
    Report(ShellOpenCode::kNoAssociation, file);
}

void CRunOpen::StartNewPlayer(const std::string& file) {
  const std::string player = std::filesystem::path(playerProgram_).filename().string();
  host_.TraceRun(player, file);
  // The new player takes a path of this machine, with the start page after "$#" as it was.
  const size_t page = file.find("$#");
  // Without "$#" page is npos and the whole text is the project. "D:\other.vld$#Page 2" splits
  // into "D:\other.vld", which is mapped to a host path, and "$#Page 2", which is only converted
  // as text.
  const std::string project = file.substr(0, page);
  std::string argument = host_.HostPath(project).value_or(host_.HostText(project));
  if (page != std::string::npos) argument += host_.HostText(std::string_view(file).substr(page));
  std::vector<std::string> argv{playerProgram_};
  argv.insert(argv.end(), playerOptions_.begin(), playerOptions_.end());
  argv.push_back(argument);
  // The project without its start page is what a failure message names.
  StartOpened(project, argv);
}

void CRunOpen::StartOpened(const std::string& file, const std::vector<std::string>& argv) {
  StartResult started = processes_.Start(argv);
  if (started.process) {
    processes_.Release(*started.process);
    return;
  }
  Report(ShellOpenCodeOfError(started.error), file);
}

std::optional<std::vector<std::string>> CRunOpen::WineCommand(const std::string& file,
                                                              const std::string& commandLine) {
  std::optional<std::string> wine = processes_.FindProgram("wine");
  if (!wine) {
    host_.ShowError(NoWineMessage(file));
    return std::nullopt;
  }
  // A program that is not a file here may still be one of Wine's own ("notepad.exe").
  std::optional<std::string> hostPath = host_.HostPath(file);
  std::vector<std::string> argv = HostArguments(commandLine);
  argv.insert(argv.begin(), {*wine, hostPath && Exists(*hostPath) ? *hostPath : host_.HostText(file)});
  return argv;
}

std::vector<std::string> CRunOpen::HostArguments(std::string_view commandLine) {
  std::vector<std::string> arguments = SplitWindowsCommandLine(commandLine);
  // Conversion follows the split, so quotes and blanks are judged in the project's own text.
  for (std::string& argument : arguments) argument = host_.HostText(argument);
  return arguments;
}

void CRunOpen::Report(ShellOpenCode code, const std::string& file) {
  std::string text = ShellOpenErrorText(code, file);
  // An empty text means the code is meant to stay silent, as for a file not found.
  if (!text.empty()) host_.ShowError(text);
}

}  // namespace pictorun
