/*
 * Carries out the script command that starts a program or opens a document, then publishes the
 * result and has the window redrawn.
 */
#include "player/shell/program_commands.h"

#include "player/script/evaluator.h"
#include "player/script/script_executor.h"
#include "player/services/run_open.h"

namespace pictorun {
namespace {

CommandOutcome Run(CommandContext& c, IProgramCommandHost& host) {
  // Without a file nothing is published, so the previous return value stays.
  if (c.line.objectText.empty()) return CommandOutcome::kContinue;
  uint32_t result = host.RunAndOpen(c.evaluator.ExpandArgument(c.line.objectText),
                                    c.evaluator.ExpandArgument(c.line.argumentText), int32_t(RunMode::kRun));
  PublishNumber(c.evaluator.Variables(), &host.Values(), BuiltinValue::kReturnVal, result);
  c.executor.Host().InvalidateAll();
  return CommandOutcome::kContinue;
}

}  // namespace

// The macro uses one name for handler and Op, so Run must match Op::Run.
void BindProgramCommands(CCommandDispatch& commands, IProgramCommandHost& host) {
#define PICTORUN_BIND_Program(name) commands.Bind<name>(Op::name, host);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
