#pragma once
// The fixed table of script commands: name, opcode and argument count of each,
// looked up by name when text is compiled and by opcode when a line runs.

#include <cstdint>
#include <span>
#include <string_view>

namespace pictorun {

// Command opcodes by name, so that dispatch can switch on them:
// switch (line.opcode) { case Op::Hide: ... }
namespace Op {
enum Code : int32_t {
#define PICTORUN_COMMAND(name, opcode, args, inert) name = opcode,
#include "player/script/command_list.inc"
#undef PICTORUN_COMMAND
};
}  // namespace Op

struct CommandRow {
  int32_t opcode;
  std::string_view name;  // as written in script text; matched without regard to case
  int32_t argumentCount;  // quoted arguments the command takes: 0, 1 or 2
  bool inert;             // accepted and stored, but runs as no operation
};

// The dispatch index covers opcodes 0 to 238.
inline constexpr int32_t kOpcodeIndexSize = 239;

// Every row, in table order.
std::span<const CommandRow> AllCommands();

// The row whose name equals `name` without regard to case, or nullptr.
const CommandRow* FindCommand(std::string_view name);

// The row of `opcode`, or nullptr for control opcodes, unclaimed opcodes and
// anything outside 0 to 238.
const CommandRow* CommandByOpcode(int32_t opcode);

}  // namespace pictorun
