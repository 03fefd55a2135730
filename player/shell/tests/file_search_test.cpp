/*
 * Builds a small folder tree for each test and checks which files SearchFiles reports, in what
 * order, and when it stops.
 */
#include "player/shell/file_search.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace pictorun {
namespace {

namespace fs = std::filesystem;

class FileSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"b.mp3", "A.OGG", "notes.txt", "sub/c.wma", "sub/deeper/d.mp1", "Z/e.asf"}) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "x";
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  // Paths are reported relative to the root. The callback returns false once stopAfter files are
  // in, which ends the walk.
  std::vector<std::string> Found(std::string_view types, size_t stopAfter = 100) {
    std::vector<std::string> found;
    SearchFiles(root_.string(), types, [&](const std::string& path) {
      found.push_back(fs::relative(path, root_).string());
      return found.size() < stopAfter;
    });
    return found;
  }

  fs::path root_ = fs::temp_directory_path() / ("pictorun-search-" + std::to_string(::getpid()));
};

TEST_F(FileSearch, FindsWantedTypesInNameOrderFoldersWhereTheyStand) {
  // Names sort without regard to case, folders among files: A.OGG, b.mp3, sub, Z. Types ignore
  // case too, so "ogg" finds A.OGG.
  EXPECT_EQ(Found("mpg,mp1,mp2,mp3,ogg,wma,asf"),
            (std::vector<std::string>{"A.OGG", "b.mp3", "sub/c.wma", "sub/deeper/d.mp1", "Z/e.asf"}));
  EXPECT_EQ(Found("txt"), (std::vector<std::string>{"notes.txt"}));
}

TEST_F(FileSearch, TheCallerCanEndTheWalk) { EXPECT_EQ(Found("mp3,ogg,wma", 2).size(), 2u); }

TEST_F(FileSearch, LinkLoopsAreNotFollowedAndMissingFoldersFindNothing) {
  // The link leads back to the root, so following it would report c.wma again under sub/loop.
  fs::create_directory_symlink(root_, root_ / "sub" / "loop");
  EXPECT_EQ(Found("wma"), (std::vector<std::string>{"sub/c.wma"}));
  std::vector<std::string> none;
  SearchFiles((root_ / "absent").string(), "mp3", [&](const std::string& p) {
    none.push_back(p);
    return true;
  });
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace pictorun
