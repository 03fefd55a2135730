/*
 * Starts and cancels the window timers that scripts set. Both handlers work in the same order:
 * turn the time text into milliseconds, record in the shared run state what the tick will need,
 * then start the timer through the host. No script runs here; CScriptExecutor::RunTimerScript
 * later runs the object named for the timer. PageTimer and ExitTimer share timer 0, so starting
 * one replaces the other.
 */
#include "player/script/script_timer_commands.h"

#include "player/platform/text_compare.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_text.h"
#include "player/script/script_executor.h"

namespace pictorun {

namespace {

// A leading decimal number is taken as it is; otherwise the text is an
// expression.
int32_t Milliseconds(CEvaluator& evaluator, const std::string& text) {
  int32_t ms = TextToInt(text);
  // Zero and negative numbers fall through to the evaluator too: "250" returns at once, "n*2" is
  // computed.
  if (ms >= 1) return ms;
  return TruncateToInt32(evaluator.EvaluateStatement(text));
}

CommandOutcome ScriptTimer(CommandContext& context) {
  const CScriptLine& line = context.line;
  if (line.objectText.empty() || line.argumentText.empty()) return CommandOutcome::kContinue;
  int32_t ms = Milliseconds(context.evaluator, line.argumentText);
  uint32_t period = ms > 0 ? uint32_t(ms) : 0;
  CScriptRunState& state = context.executor.State();
  IScriptHost& host = context.executor.Host();

  const std::string& name = context.reference;
  size_t equals = name.find('=');
  int32_t timer = kScriptTimerId;
  std::string target = name;
  // "TimerA=Box" gives timer 101 and target Box. An unknown prefix is dropped and timer 4 is used;
  // with nothing before the equals sign, the whole text is the target.
  if (equals != std::string::npos && equals >= 1) {
    std::string prefix = ToLowerAscii(std::string_view(name).substr(0, equals));
    target = name.substr(equals + 1);
    if (prefix == "timera") timer = kTimerAId;
    else if (prefix == "timerb") timer = kTimerBId;
    else if (prefix == "timerc") timer = kTimerCId;
  }
  if (timer == kScriptTimerId) host.StopTimer(kScriptTimerId);
  *state.TimerScriptName(timer) = std::move(target);
  host.StartTimer(timer, period);
  return CommandOutcome::kContinue;
}

CommandOutcome StartPageTimer(CommandContext& context, PageTimerMode mode) {
  const CScriptLine& line = context.line;
  if (line.objectText.empty()) return CommandOutcome::kContinue;
  int32_t ms = Milliseconds(context.evaluator, line.objectText);
  IScriptHost& host = context.executor.Host();
  // Stopped before the time is checked, so that a cancel takes effect; the stored mode and target
  // then stay as they were.
  host.StopTimer(kPageTimerId);
  // A time below 1 is how a script cancels the timer.
  if (ms < 1) return CommandOutcome::kContinue;
  CScriptRunState& state = context.executor.State();
  state.pageTimerMode = mode;
  if (mode == PageTimerMode::kShowPage) state.pageTimerTarget = context.evaluator.ExpandArgument(line.argumentText);
  host.StartTimer(kPageTimerId, uint32_t(ms));
  return CommandOutcome::kContinue;
}

CommandOutcome PageTimer(CommandContext& context) { return StartPageTimer(context, PageTimerMode::kShowPage); }
CommandOutcome ExitTimer(CommandContext& context) { return StartPageTimer(context, PageTimerMode::kExit); }

}  // namespace

// Each bound name is both a handler above and an Op enumerator, so the two must be spelled alike.
void BindTimerCommands(CCommandDispatch& commands) {
#define PICTORUN_BIND_Timer(name) commands.Bind<name>(Op::name);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
