// Starting a program: what it gets from the player and what it does not.
#include "player/platform/process_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pictorun {
namespace {

// Runs argv to its end and returns its standard output.
std::string Output(const std::vector<std::string>& argv, uint32_t* status = nullptr) {
  const SpawnedProgram spawned = SpawnProgram(argv, true);
  EXPECT_GE(spawned.pid, 0) << argv[0] << ": " << spawned.error;
  if (spawned.pid < 0) return {};
  std::string out = ReadAndClose(spawned.output);
  const uint32_t code = WaitForProgram(spawned.pid);
  if (status) *status = code;
  return out;
}

// The value of a "Name:\tvalue" line of /proc/PID/status.
std::string StatusField(const std::string& status, const std::string& name) {
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(name + ":\t", 0) == 0) return line.substr(name.size() + 2);
  return "missing";
}

// Signals 1 to 31 of a /proc signal mask.
uint32_t StandardSignals(const std::string& mask) { return uint32_t(std::stoull(mask, nullptr, 16) & 0x7FFFFFFF); }

TEST(ProcessSpawn, SignalsStartAtTheirDefaultsWhateverThePlayerSet) {
  struct sigaction ignore {}, oldPipe{}, oldHangUp{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &oldPipe);
  ::sigaction(SIGHUP, &ignore, &oldHangUp);
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigaddset(&blocked, SIGCHLD);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);
  const std::string status = Output({"cat", "/proc/self/status"});
  ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGPIPE, &oldPipe, nullptr);
  ::sigaction(SIGHUP, &oldHangUp, nullptr);
  // The C library keeps its own two real-time signals (32 and 33) to itself.
  EXPECT_EQ(StandardSignals(StatusField(status, "SigIgn")), 0u) << status;
  EXPECT_EQ(StandardSignals(StatusField(status, "SigBlk")), 0u) << status;
}

TEST(ProcessSpawn, InputIsEmptyOutputIsCapturedAndOtherDescriptorsStayBehind) {
  const int fd = ::open("/dev/zero", O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(fd, 3);
  uint32_t code = 99;
  EXPECT_EQ(Output({"cat"}, &code), "");  // reads /dev/null, never the player's input
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Output({"printf", "%s|", "a b", "$HOME"}), "a b|$HOME|");  // each argument as it is
  Output({"test", "-e", "/proc/self/fd/" + std::to_string(fd)}, &code);
  EXPECT_EQ(code, 1u);
  ::close(fd);
}

TEST(ProcessSpawn, StatusesOfEndingsAndProgramsThatAreNotThere) {
  uint32_t code = 0;
  Output({"/bin/sh", "-c", "exit 7"}, &code);
  EXPECT_EQ(code, 7u);
  Output({"/bin/sh", "-c", "kill -TERM $$"}, &code);
  EXPECT_EQ(code, 128u + SIGTERM);
  for (const char* name : {"/no/such/program", "no-such-program-of-pictorun", ""}) {
    const SpawnedProgram spawned = SpawnProgram({name}, true);
    EXPECT_EQ(spawned.pid, -1) << name;
    EXPECT_EQ(spawned.error, ENOENT) << name;
    EXPECT_EQ(spawned.output, -1) << name;
  }
}

}  // namespace
}  // namespace pictorun
