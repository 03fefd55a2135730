/*
 * Gives the commands that are neither handled nor inert one shared handler, which sends the host a
 * notice at an opcode's first use and otherwise lets the script continue.
 */
#include "player/script/unsupported_commands.h"

#include "player/script/script_executor.h"
#include "player/script/script_format.h"

namespace pictorun {
namespace {

CommandOutcome Unsupported(CommandContext& c, CUnsupportedCommands& commands) {
  const size_t opcode = size_t(c.line.opcode);
  if (commands.reported.test(opcode)) return CommandOutcome::kContinue;
  commands.reported.set(opcode);
  // The lookup result is used without a null check; that holds because Bind takes opcodes only
  // from the command table.
  const std::string name(CommandByOpcode(c.line.opcode)->name);
  const std::string text = "the command " + name + " is not supported yet (first used in script line " +
                           std::to_string(c.lineNumber) + ": " + FormatScriptLine(c.line) + ")";
  c.executor.Host().Notice("command " + name, text);
  return CommandOutcome::kContinue;
}

}  // namespace

void CUnsupportedCommands::Bind(CCommandDispatch& commands) {
  for (const CommandRow& row : AllCommands())
    if (!row.handled && !row.inert) commands.Bind<Unsupported>(row.opcode, *this);
}

}  // namespace pictorun
