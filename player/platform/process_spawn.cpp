/*
 * Starts a program through posix_spawn with a controlled set of descriptors and signals, then
 * offers the calls to collect its output and exit status. With captured output the caller owns the
 * reading end and should drain it before waiting, since a child blocked on a full pipe does not
 * end.
 */
#include "player/platform/process_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace pictorun {
namespace {

// Frees the spawn descriptions whichever way SpawnProgram returns.
struct SpawnSettings {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
};

}  // namespace

SpawnedProgram SpawnProgram(const std::vector<std::string>& argv, bool captureOutput) {
  if (argv.empty() || argv[0].empty()) return {-1, ENOENT};
  int pipeFds[2] = {-1, -1};
  if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) return {-1, errno};
  SpawnSettings settings;
  posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The duplicate on standard output loses the close-on-exec mark that the pipe's own descriptors
  // carry.
  if (captureOutput) posix_spawn_file_actions_adddup2(&settings.actions, pipeFds[1], STDOUT_FILENO);
  // Actions run in the order added, so this must follow the duplication, or the pipe would already
  // be closed.
  posix_spawn_file_actions_addclosefrom_np(&settings.actions, STDERR_FILENO + 1);
  // What the player ignores or blocks (SIGPIPE, say) must not carry over.
  sigset_t all, none;
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&settings.attributes, &all);
  posix_spawnattr_setsigmask(&settings.attributes, &none);
  posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // The result is an error number, not -1 with errno.
  const int rc = argv[0].find('/') != std::string::npos
                     ? ::posix_spawn(&pid, args[0], &settings.actions, &settings.attributes, args.data(), environ)
                     : ::posix_spawnp(&pid, args[0], &settings.actions, &settings.attributes, args.data(), environ);
  // While the player held a writing end, ReadAndClose would never see the end of the output.
  if (captureOutput) ::close(pipeFds[1]);
  if (rc != 0) {
    if (captureOutput) ::close(pipeFds[0]);
    return {-1, rc};
  }
  return {pid, 0, captureOutput ? pipeFds[0] : -1};
}

uint32_t ExitStatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return static_cast<uint32_t>(WEXITSTATUS(waitStatus));
  // A program killed by SIGKILL (9) gives 137.
  if (WIFSIGNALED(waitStatus)) return 128u + static_cast<uint32_t>(WTERMSIG(waitStatus));
  return 0;
}

uint32_t WaitForProgram(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;  // no longer our child: nothing to wait for
  }
  return ExitStatusOf(status);
}

std::string ReadAndClose(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      // A read error also ends the loop, and what was gathered so far is returned.
      break;
    }
  }
  ::close(fd);
  return out;
}

}  // namespace pictorun
