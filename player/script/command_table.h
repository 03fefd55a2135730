#pragma once
// The fixed table of script commands: name, opcode, argument count and
// handling family of each, looked up by name when text is compiled and by
// opcode when a line runs.

#include <cstdint>
#include <span>
#include <string_view>

#include "player/project/facility.h"

namespace pictorun {

// Command opcodes by name, so that dispatch can switch on them:
// switch (line.opcode) { case Op::Hide: ... }
namespace Op {
enum Code : int32_t {
#define PICTORUN_COMMAND(name, opcode, args, handler) name = opcode,
#include "player/script/command_list.inc"
#undef PICTORUN_COMMAND
};
}  // namespace Op

// The command families: where the handlers of a row live, or that the player
// has none for it yet, and what a show using the family's commands needs.
// Binding a family's handlers (command_binding.inc) lists the families again;
// a family missing there or here does not compile.
//   X(name, has handlers, facility, what its commands are about)
#define PICTORUN_COMMAND_FAMILIES(X)                                        \
  X(Run, true, kNone, "the running script")                                 \
  X(Timer, true, kNone, "timers")                                           \
  X(Page, true, kNone, "pages and the player")                              \
  X(Program, true, kNone, "programs and documents")                         \
  X(Object, true, kNone, "objects")                                         \
  X(Window, true, kNone, "the window and copying files")                    \
  X(File, true, kNone, "files and dialogs")                                 \
  X(Settings, true, kNone, "saved variables, the clipboard and fonts")      \
  X(SongList, false, kNone, "song lists")                                   \
  X(Sound, false, kSound, "MCI sound and media")                            \
  X(Gif, false, kNone, "animated GIFs")                                     \
  X(Video, false, kVideo, "video")                                          \
  X(Flash, false, kFlash, "Flash movies")                                   \
  X(Web, false, kWeb, "web pages")                                          \
  X(ProgramWindow, false, kNone, "other programs' windows")                 \
  X(ListBox, false, kNone, "list boxes")                                    \
  X(Plugin, false, kPlugins, "plug-ins")                                    \
  X(Speech, false, kSpeech, "speech")                                       \
  X(Print, false, kPrinting, "printing")                                    \
  X(Image, false, kNone, "image views")                                     \
  X(Inert, false, kSound, "audio this player never plays")

enum class CommandFamily : uint8_t {
#define PICTORUN_FAMILY_ID(name, ...) k##name,
  PICTORUN_COMMAND_FAMILIES(PICTORUN_FAMILY_ID)
#undef PICTORUN_FAMILY_ID
};

struct CommandFamilyRow {
  std::string_view name;
  bool hasHandlers;
  Facility facility;
  std::string_view about;
};
const CommandFamilyRow& FamilyInfo(CommandFamily family);

struct CommandRow {
  int32_t opcode;
  std::string_view name;  // as written in script text; matched without regard to case
  int32_t argumentCount;  // quoted arguments the command takes: 0, 1 or 2
  CommandFamily family;   // whose handler runs it
  bool inert;             // accepted and stored, but runs as no operation
  bool handled;           // the player has a handler for it; without one it is not supported yet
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
