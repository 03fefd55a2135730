#include "player/platform/process_launcher.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "player/platform/process_spawn.h"

namespace pictorun {
namespace {

constexpr std::chrono::milliseconds kTickPeriod{100};
// How long an opener may take to say whether a handler took the file. Some
// desktops' openers run the handler in the foreground; those are let go.
constexpr std::chrono::milliseconds kOpenerPatience{3000};

// xdg-open's exit statuses.
constexpr uint32_t kXdgFileNotFound = 2;
constexpr uint32_t kXdgToolNotFound = 3;
constexpr uint32_t kXdgActionFailed = 4;

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Sleeps until the process ends or `period` passes. A pidfd wakes the wait the
// moment the process ends; without one (an old kernel) the whole period passes.
void Pause(int pidfd, std::chrono::milliseconds period) {
  if (pidfd >= 0) {
    pollfd ready{pidfd, POLLIN, 0};
    ::poll(&ready, 1, static_cast<int>(period.count()));
  } else {
    std::this_thread::sleep_for(period);
  }
}

// The exit code once the process ends, or nothing when `limit` passes first.
std::optional<uint32_t> WaitFor(pid_t pid, std::optional<std::chrono::milliseconds> limit, const WaitTick& tick) {
  const auto start = std::chrono::steady_clock::now();
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  std::optional<uint32_t> result;
  for (;;) {
    int status = 0;
    pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      result = ExitStatusOf(status);
      break;
    }
    if (ended < 0 && errno != EINTR) {
      result = 0u;  // no longer our child: nothing left to wait for
      break;
    }
    if (limit && std::chrono::steady_clock::now() - start >= *limit) break;
    if (tick) tick();
    Pause(pidfd, kTickPeriod);
  }
  if (pidfd >= 0) ::close(pidfd);
  return result;
}

class CProcessLauncher final : public IProcessLauncher {
 public:
  std::optional<std::string> FindProgram(std::string_view name) override { return FindProgramOnPath(name); }

  StartResult Start(const std::vector<std::string>& argv) override {
    const SpawnedProgram spawned = SpawnProgram(argv);
    if (spawned.pid < 0) return {std::nullopt, spawned.error};
    return {ChildProcess{spawned.pid}, 0};
  }

  uint32_t WaitForExit(ChildProcess process, const WaitTick& tick) override {
    return WaitFor(static_cast<pid_t>(process.id), std::nullopt, tick).value_or(0);
  }

  void Release(ChildProcess process) override {
    const pid_t pid = static_cast<pid_t>(process.id);
    try {
      std::thread([pid] { WaitForProgram(pid); }).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the ended program stays a zombie until the player ends.
    }
  }

  DesktopOpenResult OpenWithDesktop(const std::string& target, const WaitTick& tick) override {
    std::vector<std::string> argv;
    bool xdg = false;
    if (auto opener = FindProgram("xdg-open")) {
      argv = {*opener, target};
      xdg = true;
    } else if (auto gio = FindProgram("gio")) {
      argv = {*gio, "open", target};
    } else {
      return DesktopOpenResult::kNoHandler;
    }
    StartResult started = Start(argv);
    if (!started.process) return DesktopOpenResult::kNoHandler;
    std::optional<uint32_t> code = WaitFor(static_cast<pid_t>(started.process->id), kOpenerPatience, tick);
    if (!code) {
      Release(*started.process);
      return DesktopOpenResult::kOpened;
    }
    if (*code == 0) return DesktopOpenResult::kOpened;
    if (!xdg) return DesktopOpenResult::kNoHandler;
    if (*code == kXdgFileNotFound) return DesktopOpenResult::kNotFound;
    if (*code == kXdgToolNotFound || *code == kXdgActionFailed) return DesktopOpenResult::kNoHandler;
    return DesktopOpenResult::kFailed;
  }
};

}  // namespace

std::optional<std::string> FindProgramOnPath(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string program(name);
  if (program.find('/') != std::string::npos) {
    if (IsExecutableFile(program)) return program;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/bin:/usr/bin";
  for (;;) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

std::unique_ptr<IProcessLauncher> MakeProcessLauncher() { return std::make_unique<CProcessLauncher>(); }

}  // namespace pictorun
