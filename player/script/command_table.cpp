/*
 * Builds the command table at compile time from the command and family lists, and stops the build
 * when rows break its rules. Lookups by name walk the rows, while lookups by opcode go through an
 * index array. Both return pointers to the same constant rows, which callers may keep.
 */
#include "player/script/command_table.h"

#include <array>

#include "player/platform/text_compare.h"
#include "player/project/script_line.h"

namespace pictorun {
namespace {

// Same list and order as CommandFamily, so a family value is its own index here.
constexpr CommandFamilyRow kFamilies[] = {
#define PICTORUN_FAMILY_ROW(name, handlers, facility, about) {#name, handlers, Facility::facility, about},
    PICTORUN_COMMAND_FAMILIES(PICTORUN_FAMILY_ROW)
#undef PICTORUN_FAMILY_ROW
};

constexpr CommandRow Row(int32_t opcode, std::string_view name, int32_t args, CommandFamily family) {
  // The last two fields follow from the family, so a command list entry never states them.
  return {opcode, name, args, family, family == CommandFamily::kInert, kFamilies[size_t(family)].hasHandlers};
}

constexpr CommandRow kRows[] = {
#define PICTORUN_COMMAND(name, opcode, args, handler) Row(opcode, #name, args, CommandFamily::k##handler),
#include "player/script/command_list.inc"
#undef PICTORUN_COMMAND
};

constexpr bool IsControlOpcode(int32_t opcode) {
  return (opcode >= kOpStatement && opcode <= kOpElse) || opcode == kOpComment;
}

constexpr bool RowsAreSound() {
  for (const CommandRow& row : kRows) {
    // The range check also keeps BuildOpcodeIndex inside its array.
    if (row.opcode < 0 || row.opcode >= kOpcodeIndexSize || IsControlOpcode(row.opcode)) return false;
    if (row.argumentCount < 0 || row.argumentCount > 2) return false;
    // The compiler cuts the name at the first "(" and then looks for quotes, so
    // a name may hold nothing but letters and digits.
    if (row.name.empty()) return false;
    for (char c : row.name)
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

constexpr bool RowsAreUnique() {
  for (size_t i = 0; i < std::size(kRows); ++i)
    for (size_t j = i + 1; j < std::size(kRows); ++j)
      if (kRows[i].opcode == kRows[j].opcode || EqualsNoCase(kRows[i].name, kRows[j].name)) return false;
  return true;
}

// Adding or removing a command means changing this count too.
static_assert(std::size(kRows) == 137, "the command table has 137 rows");
static_assert(RowsAreSound(), "a command row has a bad opcode, argument count or name");
static_assert(RowsAreUnique(), "two command rows share an opcode or a name");

// Opcode -> row number, -1 where no command claims the opcode.
constexpr std::array<int16_t, kOpcodeIndexSize> BuildOpcodeIndex() {
  std::array<int16_t, kOpcodeIndexSize> index{};
  // Row 0 is a real row, so zeroed entries would make unclaimed opcodes point to it.
  index.fill(-1);
  for (size_t i = 0; i < std::size(kRows); ++i) index[kRows[i].opcode] = static_cast<int16_t>(i);
  return index;
}

constexpr std::array<int16_t, kOpcodeIndexSize> kOpcodeIndex = BuildOpcodeIndex();

}  // namespace

const CommandFamilyRow& FamilyInfo(CommandFamily family) { return kFamilies[size_t(family)]; }

std::span<const CommandRow> AllCommands() { return kRows; }

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kRows)
    if (EqualsNoCase(row.name, name)) return &row;
  return nullptr;
}

const CommandRow* CommandByOpcode(int32_t opcode) {
  if (opcode < 0 || opcode >= kOpcodeIndexSize) return nullptr;
  int16_t row = kOpcodeIndex[opcode];
  return row < 0 ? nullptr : &kRows[row];
}

}  // namespace pictorun
