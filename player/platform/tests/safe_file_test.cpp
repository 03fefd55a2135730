/*
 * Checks that replacing a file either succeeds whole or leaves the old one as it was. Each test
 * writes into a fresh folder, then reads the contents back and counts the folder's entries, since
 * a leftover temporary file would show in the count. Failures are provoked with a file size limit,
 * impossible targets and a full device, and a writer is also dropped without a commit.
 */
#include "player/platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "player/platform/tests/file_size_limit.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("safe-file-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A default-constructed directory_iterator is the end, so the distance is the number of entries.
  size_t EntriesInFolder() const { return size_t(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
};

TEST_F(SafeFileTest, ReplacesTheFileKeepingItsPermissionsAndItsLink) {
  const fs::path file = dir_ / "out.txt";
  ASSERT_TRUE(WriteFileSafely(file, "first"));
  EXPECT_EQ(Text(file), "first");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileSafely(file, "second, longer"));
  EXPECT_EQ(Text(file), "second, longer");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // The link's target is relative to its own folder. Replacing the link's path directly would
  // leave a regular file there and out.txt unchanged.
  fs::create_symlink("out.txt", dir_ / "link.txt");
  ASSERT_TRUE(WriteFileSafely(dir_ / "link.txt", "through the link"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(Text(file), "through the link");
  EXPECT_EQ(EntriesInFolder(), 2u);  // no temporary file left
}

TEST_F(SafeFileTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
  const fs::path file = dir_ / "out.bin";
  ASSERT_TRUE(WriteFileSafely(file, "old contents"));
  std::string error;
  {
    testing::ScopedFileSizeLimit limit(4096);
    // 100000 bytes pass the 4096 limit, so the failure comes after writing has begun.
    EXPECT_FALSE(WriteFileSafely(file, std::string(100000, 'n'), &error));
  }
  EXPECT_EQ(error, std::strerror(EFBIG));
  EXPECT_EQ(Text(file), "old contents");
  // The one entry is out.bin, so the partly written data left no file behind.
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SafeFileTest, FailuresSayWhy) {
  struct Case {
    fs::path path;
    int error;
  };
  fs::create_directory(dir_ / "folder");
  const Case cases[] = {
      {dir_ / "missing" / "out.txt", ENOENT},  // no folder to put it in
      {dir_ / "folder", EISDIR},               // a folder is never replaced by a file
      {"/dev/full", ENOSPC},                   // a device is written in place, and this one is full
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileSafely(c.path, "bytes", &error)) << c.path;
    EXPECT_EQ(error, std::strerror(c.error)) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(WriteFileSafely("/dev/null", "bytes"));
  // Writing by replacement would have put a regular file where the device was.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(SafeFileTest, UncommittedWritesLeaveNothing) {
  const fs::path file = dir_ / "out.txt";
  {
    // The writer goes out of scope without a commit, and its destructor has to clear away what was
    // written.
    CSafeFileWriter writer(file);
    ASSERT_TRUE(writer.Ok());
    EXPECT_TRUE(writer.Write("abandoned"));
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(EntriesInFolder(), 0u);
}

}  // namespace
}  // namespace pictorun
