#include "player/script/run_commands.h"

#include "player/script/evaluator.h"
#include "player/script/evaluator_text.h"
#include "player/script/script_executor.h"

namespace pictorun {

namespace {

CommandOutcome Return(CommandContext& context) {
  const CRect& dirty = context.dirty;
  if (dirty.Width() > 0 && dirty.Height() > 0) context.executor.Host().Invalidate(dirty);
  return CommandOutcome::kEndRun;
}

CommandOutcome Pause(CommandContext& context) {
  if (context.line.objectText.empty()) return CommandOutcome::kContinue;
  // A negative time waits no longer than 0; read as unsigned it would wait
  // for weeks.
  int32_t ms = TruncateToInt32(context.evaluator.EvaluateStatement(context.line.objectText));
  uint32_t wait = ms > 0 ? uint32_t(ms) : 0;
  CScriptExecutor& executor = context.executor;
  IScriptHost& host = executor.Host();
  uint32_t start = host.TickCount();
  do {
    if (executor.State().stop || !executor.PumpMessages()) return CommandOutcome::kEndRun;
    host.YieldTimeSlice();
  } while (uint32_t(host.TickCount() - start) <= wait);
  return CommandOutcome::kContinue;
}

CommandOutcome Refresh(CommandContext& context) {
  // The run's changes so far are shown now; the area stays dirty for the end
  // of the run.
  if (context.dirty.Width() > 0 && context.dirty.Height() > 0)
    context.executor.Host().Invalidate(context.dirty.Inflated(1));
  return context.executor.PumpMessages() ? CommandOutcome::kContinue : CommandOutcome::kEndRun;
}

CommandOutcome RunScript(CommandContext& context) {
  // The result of the nested run is ignored: its Return ends only that run.
  if (context.object) context.executor.RunObjectScript(*context.object);
  return CommandOutcome::kContinue;
}

}  // namespace

void BindRunCommands(CCommandDispatch& commands) {
#define PICTORUN_BIND_Run(name) commands.Bind<name>(Op::name);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
