#pragma once
// Command lines run through a handler table indexed by opcode. Each command
// family binds its handlers over the narrow host it needs; opcodes nobody
// claims do nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <list>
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
  // The line's number in its script, from 1.
  size_t lineNumber;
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

// Bindings replace any earlier one for the opcode. They are refused (false)
// for opcodes without a command row and for the inert commands, which always
// do nothing.
class CCommandDispatch {
 public:
  CCommandDispatch() = default;
  // Register's bindings point into the dispatch itself.
  CCommandDispatch(const CCommandDispatch&) = delete;
  CCommandDispatch& operator=(const CCommandDispatch&) = delete;

  // Binds a handler of a command family to the family's host; the table's
  // rows bind them (command_binding.inc): Bind<Hide>(Op::Hide, host).
  template <auto Handler, class Host>
  bool Bind(int32_t opcode, Host& host) {
    return Set(opcode, [](CommandContext& c, void* h) { return Handler(c, *static_cast<Host*>(h)); }, &host);
  }
  // A handler that needs nothing beyond its context.
  template <auto Handler>
  bool Bind(int32_t opcode) {
    return Set(opcode, [](CommandContext& c, void*) { return Handler(c); }, nullptr);
  }
  // Any callable, for tests and fuzzers that stand in for a family.
  bool Register(int32_t opcode, CommandHandler handler);

  bool Bound(int32_t opcode) const {
    return opcode >= 0 && opcode < kOpcodeIndexSize && bindings_[size_t(opcode)].function;
  }

  // Runs the handler of the line's opcode; an unclaimed opcode continues.
  CommandOutcome Dispatch(CommandContext& context) const {
    int32_t opcode = context.line.opcode;
    if (opcode < 0 || opcode >= kOpcodeIndexSize) return CommandOutcome::kContinue;
    const Binding& binding = bindings_[size_t(opcode)];
    return binding.function ? binding.function(context, binding.host) : CommandOutcome::kContinue;
  }

 private:
  using Function = CommandOutcome (*)(CommandContext& context, void* host);
  struct Binding {
    Function function = nullptr;
    void* host = nullptr;
  };
  static bool Claimable(int32_t opcode);
  bool Set(int32_t opcode, Function function, void* host);

  std::array<Binding, kOpcodeIndexSize> bindings_{};
  std::list<CommandHandler> registered_;  // what Register's bindings call
};

}  // namespace pictorun
