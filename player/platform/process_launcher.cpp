#include "player/platform/process_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

extern char** environ;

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

uint32_t ExitCodeOf(int status) {
  if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
  return 0;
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
      result = ExitCodeOf(status);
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
    if (argv.empty() || argv[0].empty()) return {std::nullopt, ENOENT};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // What the player ignores or blocks (SIGPIPE, say) must not carry over.
    sigset_t all, none;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = argv[0].find('/') != std::string::npos
                 ? ::posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ)
                 : ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return {std::nullopt, rc};
    return {ChildProcess{pid}, 0};
  }

  uint32_t WaitForExit(ChildProcess process, const WaitTick& tick) override {
    return WaitFor(static_cast<pid_t>(process.id), std::nullopt, tick).value_or(0);
  }

  void Release(ChildProcess process) override {
    const pid_t pid = static_cast<pid_t>(process.id);
    try {
      std::thread([pid] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
      }).detach();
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
