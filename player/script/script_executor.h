#pragma once
// Runs scripts line by line: statements, If/Else/End, For/Next loops, and
// command lines through the handler table. Runs nest (For bodies, RunScript,
// scripts started while a run waits in PumpMessages) and share the run state.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "player/project/page_object.h"
#include "player/project/script.h"
#include "player/script/command_dispatch.h"
#include "player/script/script_host.h"
#include "player/script/script_run_state.h"
#include "player/script/unsupported_commands.h"

namespace pictorun {

class CScriptExecutor {
 public:
  // Open If levels one run may hold.
  static constexpr int32_t kMaxIfDepth = 50;
  // Nested runs counted in the run-script depth; the 50th is refused.
  static constexpr int32_t kMaxRunScriptDepth = 50;

  // The commands of the run machinery (Return, Pause, Refresh, RunScript,
  // ScriptTimer, PageTimer, ExitTimer) are bound here, and the commands no
  // family handles yet report themselves; the other families bind theirs
  // through Commands().
  CScriptExecutor(IScriptHost& host, CScriptRunState& state);

  // True when the last line was processed; false when the run stopped early
  // (Return, a stop or page change during a wait, the stop flag) or did not
  // start (no window, no lines). The lines are copied first, so a command that
  // frees the script (loading another project) cannot pull them away.
  bool ExecuteScript(const CScript& script);

  // Runs the object's click script (script 2) as a nested run counted in the
  // run-script depth; the 50th nested run is refused with a message. Used by
  // RunScript, the script timers, keyboard objects and "script:" links.
  void RunObjectScript(const CPageObject& object);

  // Runs `script` as a nested run counted in `nesting`; the 50th nested run is
  // refused with the recursion message and unwinds the chain. The run state
  // counts object scripts; the window counts page scripts, which nest through
  // page changes.
  void RunCounted(const CScript& script, CNesting& nesting);

  // A tick of a script timer (4, 101 to 103): stops it (they fire once) and
  // runs the click script of the object named for it. False for other timers.
  bool RunTimerScript(int32_t timerId);

  // Compiles script text (as sent by Flash movies) with the evaluator's
  // checker, showing its messages, and runs it even when lines failed.
  bool RunScriptText(std::string_view text);

  // Dispatches pending messages. False on a quit message or when a page
  // change, close or project load happened meanwhile.
  bool PumpMessages();

  // FindObject over the host's pages and evaluator.
  CPageObject* FindObject(std::string_view reference, bool useIndex);

  CCommandDispatch& Commands() { return commands_; }
  IScriptHost& Host() { return host_; }
  CScriptRunState& State() { return state_; }

  // Headless runs and the fuzzer bound the lines executed from now on; past
  // the bound the stop flag is set. The player runs without a bound.
  void SetLineLimit(uint64_t lines) {
    lineLimit_ = linesRun_ + std::min(lines, std::numeric_limits<uint64_t>::max() - linesRun_);
  }

 private:
  struct RunLines;
  struct Frame;
  struct LineTarget;
  enum class LineResult : uint8_t { kNext, kEndRun, kEnterBody };
  // After a body pass that processed its last line: what the loop does next.
  enum class LoopStep : uint8_t { kAgain, kDone, kEndRun };

  bool Run(RunLines& run);
  void SkipLine(Frame& frame, const CScriptLine& line);
  void CloseIf(Frame& frame);
  // Lines are named by their index in the run's lines.
  LineResult RunLine(Frame& frame, size_t index, std::vector<Frame>& frames);
  void RunStatement(RunLines& run, size_t index);
  void RunIf(Frame& frame, size_t index);
  LineResult RunFor(Frame& frame, const CScriptLine& line, std::vector<Frame>& frames);
  LineResult RunCommand(Frame& frame, const CScriptLine& line, size_t index);
  LineTarget ResolveTarget(const CScriptLine& line);
  LoopStep NextPass(Frame& body);
  void FinishPass(Frame& frame);
  void ShowEvaluatorError();

  IScriptHost& host_;
  CScriptRunState& state_;
  CCommandDispatch commands_;
  CUnsupportedCommands unsupported_;
  uint64_t lineLimit_ = std::numeric_limits<uint64_t>::max();
  uint64_t linesRun_ = 0;
};

}  // namespace pictorun
