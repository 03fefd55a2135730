/*
 * Checks the script command table through its two lookups, by name and by opcode, and through a
 * walk over its rows. The lookups must agree: a row found by opcode has to be the very same row
 * that its name finds. Fixed totals for rows, handled commands and inert commands make a changed
 * table fail here until the numbers are updated with it. The remaining tests tie each row's flags
 * to its command family.
 */
#include "player/script/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/platform/text_compare.h"
#include "player/project/script_line.h"

namespace pictorun {
namespace {

struct LookupCase {
  const char* name;
  int32_t opcode;  // -1: no such command
};

TEST(CommandTable, FindsNamesWithoutRegardToCase) {
  const LookupCase cases[] = {
      {"Hide", 0},          {"HIDE", 0},           {"hide", 0},       {"hIdE", 0},
      {"RunVLD", 5},        {"runvld", 5},         {"FlashGetProp", 211},
      {"colorpicker", 238}, {"WavePlay", 13},      {"AudioVisualizationColor", 202},
      {"", -1},             {"Hide ", -1},         {" Hide", -1},     {"Hid", -1},
      {"If", -1},           {"For", -1},           {"NextPag", -1},
  };
  // The names that must fail include near misses: a space before or after, a cut-off name, and If
  // and For, which have no row in this table.
  for (const LookupCase& c : cases) {
    const CommandRow* row = FindCommand(c.name);
    if (c.opcode < 0) {
      EXPECT_EQ(row, nullptr) << c.name;
    } else {
      // Has to be an ASSERT, since the next line dereferences the row.
      ASSERT_NE(row, nullptr) << c.name;
      EXPECT_EQ(row->opcode, c.opcode) << c.name;
    }
  }
  // The view is five characters long and includes the zero byte. It must not match "Hide", so the
  // lookup has to compare lengths and not stop at the terminator.
  EXPECT_EQ(FindCommand(std::string_view("Hide\0", 5)), nullptr);
}

// A row's position says nothing about its opcode: row 15 holds opcode 5, and the last row holds 78
// although opcodes go up to 238. Code must not index the rows by opcode.
TEST(CommandTable, TableOrderDiffersFromOpcodeOrder) {
  std::span<const CommandRow> rows = AllCommands();
  ASSERT_EQ(rows.size(), 137u);
  EXPECT_EQ(rows[15].name, "RunVLD");
  EXPECT_EQ(rows[15].opcode, 5);
  EXPECT_EQ(rows[15].argumentCount, 2);
  EXPECT_EQ(rows.front().name, "Hide");
  EXPECT_EQ(rows.back().name, "PluginRun");
  EXPECT_EQ(rows.back().opcode, 78);
}

TEST(CommandTable, NamesAndOpcodesAreUniqueAndAvoidControlOpcodes) {
  std::set<int32_t> opcodes;
  std::set<std::string> names;
  for (const CommandRow& row : AllCommands()) {
    // insert() returns false in second when the value is already there, which exposes a duplicate
    // opcode.
    EXPECT_TRUE(opcodes.insert(row.opcode).second) << row.name;
    // Names are lowered first because lookup ignores case; two rows differing only in case would
    // hide one another.
    EXPECT_TRUE(names.insert(ToLowerAscii(row.name)).second) << row.name;
    EXPECT_GE(row.opcode, 0);
    EXPECT_LE(row.opcode, 238);
  }
  // These opcodes must stay free of command rows, or a control line would be taken for a command.
  for (int32_t control : {99, 100, 101, 102, 103, 104, 200}) EXPECT_EQ(opcodes.count(control), 0u);
}

TEST(CommandTable, OpcodeIndexFindsEveryRowAndNothingElse) {
  int claimed = 0;
  for (int32_t opcode = 0; opcode < kOpcodeIndexSize; ++opcode) {
    const CommandRow* row = CommandByOpcode(opcode);
    // Gaps in the opcode range are normal and give null; the total after the loop makes sure that
    // no row is lost among them.
    if (!row) continue;
    ++claimed;
    EXPECT_EQ(row->opcode, opcode);
    EXPECT_EQ(FindCommand(row->name), row);
  }
  EXPECT_EQ(claimed, 137);
  // Covers gaps inside the index as well as values below and above it, so the lookup has to check
  // its range before indexing.
  for (int32_t opcode : {-1, 99, 104, 105, 200, 239, INT32_MIN, INT32_MAX})
    EXPECT_EQ(CommandByOpcode(opcode), nullptr) << opcode;
}

TEST(CommandTable, OpcodeNamesMatchTheRows) {
  EXPECT_EQ(Op::Hide, 0);
  EXPECT_EQ(Op::RunVLD, 5);
  EXPECT_EQ(Op::ColorPicker, 238);
  EXPECT_EQ(CommandByOpcode(Op::FlashGetProp)->name, "FlashGetProp");
}

TEST(CommandTable, AudioPlaybackCommandsAreInert) {
  const struct {
    const char* name;
    bool inert;
  } cases[] = {
      {"WavePlay", true},     {"VolumeUp", true},      {"CDTrack", true},     {"SongListPlay", true},
      {"SongListTime", true}, {"BackgroundStop", true}, {"SongListAdd", false}, {"SongListSave", false},
      {"MCICommand", false},  {"Hide", false},
  };
  // Inert is decided per command, not per name prefix: SongListPlay is inert while SongListAdd is
  // not.
  for (const auto& c : cases) EXPECT_EQ(FindCommand(c.name)->inert, c.inert) << c.name;
}

TEST(CommandTable, EachRowNamesTheFamilyThatHandlesIt) {
  const struct {
    const char* name;
    CommandFamily family;
    bool handled;
  } cases[] = {
      {"Hide", CommandFamily::kObject, true},       {"Pause", CommandFamily::kRun, true},
      {"ScriptTimer", CommandFamily::kTimer, true}, {"RunVLD", CommandFamily::kPage, true},
      {"VideoPlay", CommandFamily::kVideo, false},  {"PluginRun", CommandFamily::kPlugin, false},
      {"WavePlay", CommandFamily::kInert, false},   {"SongListAdd", CommandFamily::kSongList, false},
  };
  for (const auto& c : cases) {
    const CommandRow* row = FindCommand(c.name);
    EXPECT_EQ(row->family, c.family) << c.name;
    EXPECT_EQ(row->handled, c.handled) << c.name;
    // The handled flag on a row repeats what its family states, so the two must change together.
    EXPECT_EQ(row->handled, FamilyInfo(row->family).hasHandlers) << c.name;
  }
  int handled = 0, inert = 0;
  for (const CommandRow& row : AllCommands()) {
    // The bool flags add as 0 or 1, which turns the sums into counts.
    handled += row.handled;
    inert += row.inert;
    EXPECT_EQ(row.inert, row.family == CommandFamily::kInert) << row.name;
  }
  EXPECT_EQ(handled, 38);
  EXPECT_EQ(inert, 37);
  EXPECT_EQ(FamilyInfo(CommandFamily::kVideo).facility, Facility::kVideo);
  EXPECT_EQ(FamilyInfo(CommandFamily::kInert).facility, Facility::kSound);
}

}  // namespace
}  // namespace pictorun
