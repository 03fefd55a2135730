/*
 * Runs a program with fork and exec, gathers both its output streams through one pipe, then
 * collects how it ended.
 */
#include "tests/case_driver/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pictorun::testing {

ChildResult RunChild(const std::vector<std::string>& argv, const std::string& workDir) {
  ChildResult result;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    result.output = std::string("pipe: ") + std::strerror(errno);
    return result;
  }
  std::vector<char*> args;
  // The pointers borrow from argv, and execv needs the closing null.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    // _exit leaves the parent's copied stdio buffers unflushed. Status 126 means the folder could
    // not be entered, 127 that the program could not be run.
    if (::chdir(workDir.c_str()) != 0) ::_exit(126);
    ::execv(args[0], args.data());
    std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  if (child < 0) {
    ::close(pipeEnds[0]);
    result.output = std::string("fork: ") + std::strerror(errno);
    return result;
  }
  char buffer[4096];
  // read returns 0 once no write end is open, hence the parent's own close above. Draining before
  // waitpid keeps a child from blocking on a full pipe.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) result.output.append(buffer, size_t(n));
    else if (errno != EINTR) break;
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace pictorun::testing
