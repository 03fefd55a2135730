#pragma once
// Starting other programs and opening documents, folders and addresses with
// the desktop. Programs start directly from an argument vector, never through
// a shell, in the player's environment and working folder, with standard input
// from /dev/null and none of the player's other descriptors.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictorun {

// A started program, until it is waited for or let go.
struct ChildProcess {
  int64_t id = 0;  // the process id
};

struct StartResult {
  std::optional<ChildProcess> process;
  int error = 0;  // errno when it did not start
};

enum class DesktopOpenResult : uint8_t {
  kOpened,     // a handler took it (or was still busy with it when the player stopped waiting)
  kNotFound,   // the opener says there is no such file
  kNoHandler,  // no application handles it, or the desktop has no opener
  kFailed,     // the opener failed otherwise
};

// Called about every 100 ms while the player waits for a program.
using WaitTick = std::function<void()>;

class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;

  // The path of an executable file `name` on PATH (or `name` itself when it
  // holds a slash and is executable).
  virtual std::optional<std::string> FindProgram(std::string_view name) = 0;
  // argv[0] is a path, or a name looked up on PATH.
  virtual StartResult Start(const std::vector<std::string>& argv) = 0;
  // Waits until the program ends, calling `tick` every 100 ms meanwhile. The
  // exit status; a program ended by a signal gives 128 + the signal number.
  virtual uint32_t WaitForExit(ChildProcess process, const WaitTick& tick) = 0;
  // Lets the program run on; it is reaped when it ends.
  virtual void Release(ChildProcess process) = 0;
  // Hands `target` (a host path or an address) to the desktop's default
  // handler (xdg-open, else gio open), waiting a few seconds for its answer
  // with `tick` called meanwhile.
  virtual DesktopOpenResult OpenWithDesktop(const std::string& target, const WaitTick& tick) = 0;
};

// The launcher of interactive runs.
std::unique_ptr<IProcessLauncher> MakeProcessLauncher();
// The launcher of headless runs: starts nothing. Every start succeeds, every
// program ends at once with 0 and every open succeeds; programs are still
// looked up on PATH, so a run sees which ones this machine has.
std::unique_ptr<IProcessLauncher> MakeHeadlessProcessLauncher();

// The PATH lookup of FindProgram.
std::optional<std::string> FindProgramOnPath(std::string_view name);

}  // namespace pictorun
