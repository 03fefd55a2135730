#pragma once
// The one way this player starts another program: directly from an argument
// vector, never through a shell, with nothing of the player's own state
// leaking into it.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pictorun {

struct SpawnedProgram {
  pid_t pid = -1;   // -1 when the program did not start
  int error = 0;    // errno then
  int output = -1;  // with captured output: the reading end of its standard output
};

// Starts argv[0] (a path, or a name looked up on PATH) with the player's
// environment and working folder. Standard input reads /dev/null; standard
// output and error are the player's, unless captureOutput sends standard output
// through a pipe (ReadAndClose reads it). Every signal has its default action
// and none is blocked, whatever the player ignores or blocks; descriptors above
// standard error are closed.
SpawnedProgram SpawnProgram(const std::vector<std::string>& argv, bool captureOutput = false);

// The exit status of a program that ended; one ended by a signal gives 128 +
// the signal number.
uint32_t ExitStatusOf(int waitStatus);

// Blocks until the program ends; its exit status.
uint32_t WaitForProgram(pid_t pid);

// Everything until the writer closes its end; the descriptor is closed.
std::string ReadAndClose(int fd);

}  // namespace pictorun
