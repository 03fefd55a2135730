// Standalone players: a program with the project and trailer appended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/project/tests/project_fixtures.h"
#include "tools/vldtool/json_values.h"

namespace pictorun::testing {
namespace {

const std::string kGuid = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";

// Gives each test a scratch directory, created in SetUp and deleted with its contents in TearDown,
// which runs after a failed assertion too. The process id in its name keeps parallel runs apart.
class Standalone : public ::testing::Test {
 protected:
  // Each call overwrites the same show.exe, so a file has to be loaded before the next one is
  // written.
  std::string Write(const std::vector<uint8_t>& bytes) {
    std::string path = (dir_ / "show.exe").string();
    WriteWholeFile(path, bytes);
    return path;
  }
  LoadResult Load(const std::string& path, bool asStandalone) {
    LoadResult result;
    CProjectLoader loader([&](const std::string& m) { result.messages.push_back(m); });
    result.project = asStandalone ? loader.LoadStandalone(path) : loader.LoadFile(path);
    return result;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("pictorun-standalone-" + std::to_string(::getpid()));
  std::vector<uint8_t> program_ = std::vector<uint8_t>{'M', 'Z', 0x90, 0, 3, 0, 0, 0};
  void SetUp() override { std::filesystem::create_directories(dir_); }
};

TEST_F(Standalone, OpensAsStandaloneAndAsFileNamedOnTheCommandLine) {
  std::vector<uint8_t> container = ProjectBytes(SampleProjectJson(), 26, true);
  std::string path = Write(WriteStandalone(program_, container, true, kGuid));
  for (bool asStandalone : {true, false}) {
    LoadResult r = Load(path, asStandalone);
    ASSERT_TRUE(r.project) << (r.messages.empty() ? "" : r.messages[0]);
    EXPECT_TRUE(r.project->standalone.oneInstance);
    EXPECT_EQ(r.project->standalone.instanceName, kGuid);
    EXPECT_EQ(r.project->pageManager.pages.size(), 3u);
  }
  std::string several = Write(WriteStandalone(program_, container, false, kGuid));
  EXPECT_FALSE(Load(several, true).project->standalone.oneInstance);
}

TEST_F(Standalone, DamagedTrailers) {
  std::vector<uint8_t> good = WriteStandalone(program_, ProjectBytes(SampleProjectJson(), 26), false, kGuid);
  std::vector<uint8_t> noTag = good;
  noTag[noTag.size() - 10] = 'x';
  std::vector<uint8_t> badLength = good;
  // Flips the lowest bit of the fourth byte from the end; read as a little-endian number, the last
  // four bytes are then off by one. Even that small an error must be noticed.
  badLength[badLength.size() - 4] ^= 0x01;
  std::vector<uint8_t> hugeLength = good;
  // With 0x7F on top the same number is at least 0x7F000000, about 2.1 billion, far more than the
  // file holds; it must be refused with the same message.
  hugeLength[hugeLength.size() - 1] = 0x7F;
  // The last row is a two-byte file, too short for a trailer, and expects the same message as a
  // missing tag.
  struct Row {
    std::vector<uint8_t> bytes;
    const char* message;
  } rows[] = {{noTag, "Corrupted Stand Alone file (1)"},
              {badLength, "Corrupted Stand Alone file (2)"},
              {hugeLength, "Corrupted Stand Alone file (2)"},
              {{'S', 'T'}, "Corrupted Stand Alone file (1)"}};
  for (const auto& row : rows) {
    LoadResult r = Load(Write(row.bytes), true);
    EXPECT_FALSE(r.project);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], row.message);
  }
  LoadResult missing = Load((dir_ / "none.exe").string(), true);
  ASSERT_EQ(missing.messages.size(), 1u);
  // rfind with position 0 is a prefix test, so whatever follows the line break is left open.
  EXPECT_EQ(missing.messages[0].rfind("Cannot Open " + (dir_ / "none.exe").string() + "\n", 0), 0u);
}

}  // namespace
}  // namespace pictorun::testing
