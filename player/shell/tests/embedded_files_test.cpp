/*
 * Gives a small store of embedded files to a CEmbeddedFileWriter and checks the folder, the store
 * and the messages while the writer lives, then the folder again after it is gone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "player/shell/embedded_files.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

TEST(EmbeddedFiles, WrittenForTheRunAndDeletedAtTheEnd) {
  fs::path dir = fs::temp_directory_path() / ("pictorun-embedded-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<std::string> messages;
  std::vector<CEmbeddedFile> store = {
      {10, "logo.bmp", {1, 2, 3}, true},
      {3, "click.wav", {4, 5}, true},
      {12, "..\\escape.txt", {6}, true},
      {11, "empty.txt", {}, true},
  };
  {
    // The block sets the writer's lifetime, as its destruction is what deletes logo.bmp.
    CEmbeddedFileWriter writer(dir.string(), "Z:\\tmp\\VLMPlayer", [&](const std::string& m) { messages.push_back(m); });
    writer.WriteAll(store);
    EXPECT_EQ(fs::file_size(dir / "logo.bmp"), 3u);
    EXPECT_TRUE(store[0].data.empty());                 // freed once written
    EXPECT_EQ(store[1].data.size(), 2u);                // sounds stay in memory
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir / "empty.txt"));
    ASSERT_EQ(messages.size(), 1u);
    // The message shows the folder under its project name, not the host path. The empty file is
    // skipped without a message, so there is just this one.
    EXPECT_EQ(messages[0], "The temporary space is full.\nCannot write file:\nZ:\\tmp\\VLMPlayer\\..\\escape.txt");
  }
  EXPECT_FALSE(fs::exists(dir / "logo.bmp"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pictorun
