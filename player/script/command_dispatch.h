#pragma once
// Command lines run through a handler table indexed by opcode. Each subsystem
// registers the handlers of its commands; opcodes nobody claims do nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "player/platform/geometry.h"
#include "player/project/page.h"
#include "player/project/page_object.h"
#include "player/project/script_line.h"
#include "player/script/command_table.h"

namespace pictorun {

class CEvaluator;
class CScriptExecutor;

// Windows UnionRect: an empty rectangle (no width or no height) adds nothing.
void GrowDirtyRect(CRect& dirty, const CRect& changed);

// What a handler gets for one command line.
struct CommandContext {
  // Host, shared run state, PumpMessages and nested runs.
  CScriptExecutor& executor;
  CEvaluator& evaluator;
  const CScriptLine& line;
  // The object text after ExpandArgument.
  const std::string& reference;
  // The object the reference names (FindObject), or nullptr.
  CPageObject* object;
  // The page named before "::" in the reference, or nullptr.
  CPage* page;
  // Screen area this run changed; repainted when the run ends.
  CRect& dirty;

  void AddDirty(const CRect& changed) { GrowDirtyRect(dirty, changed); }
};

enum class CommandOutcome : uint8_t {
  kContinue,
  kEndRun,  // the run returns 0 at once, as after Return
};

using CommandHandler = std::function<CommandOutcome(CommandContext&)>;

class CCommandDispatch {
 public:
  // Claims a command's opcode, replacing any earlier handler. Refused (false)
  // for opcodes without a command row and for the inert commands, which
  // always do nothing.
  bool Register(int32_t opcode, CommandHandler handler);

  // Runs the handler of the line's opcode; an unclaimed opcode continues.
  CommandOutcome Dispatch(CommandContext& context) const;

 private:
  std::array<CommandHandler, kOpcodeIndexSize> handlers_;
};

}  // namespace pictorun
