/*
 * These tests run RunLauncher against a temporary folder that stands for the show's folder. The
 * fixture swaps the message box and the program start for lambdas that append to messages_ and
 * started_, so a test lays out files, calls Run once and then checks both lists. The faked start
 * reports success, so no real program is run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "launcher/show_launcher.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
  void Run() {
    LauncherEnvironment env;
    env.folder = dir_.string();
    env.showMessage = [&](const std::string& m) { messages_.push_back(m); };
    env.runShowAndWait = [&](const std::string& path) {
      started_.push_back(path);
      return true;
    };
    RunLauncher(env);
  }
  void MakeChapters() {
    for (const auto& chapter : kChapterFolders) fs::create_directories(dir_ / chapter);
  }
  // The process id keeps test programs running at the same time apart; tests within one process
  // share the path, so TearDown has to empty it.
  fs::path dir_ = fs::temp_directory_path() / ("pictorun-launcher-" + std::to_string(::getpid()));
  std::vector<std::string> messages_, started_;
};

// The chapter folders exist here, so the missing player is the only cause for the message.
TEST_F(Launcher, MissingPlayerStopsBeforeAnything) {
  MakeChapters();
  Run();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "File Intro\\Pictorun.exe not found. Impossible to start the show !\n"
            "Please reinstall the files from original archive.");
  EXPECT_TRUE(started_.empty());
}

TEST_F(Launcher, CopiesThePlayerIntoEveryChapterAndRunsTheShow) {
  MakeChapters();
  fs::create_directories(dir_ / "intro");  // any case, as on the original file system
  std::ofstream(dir_ / "intro" / "PICTORUN.EXE") << "player";
  std::ofstream(dir_ / "Text" / "Pictorun.exe") << "another";  // an existing file is kept
  std::ofstream(dir_ / "Show.XYZ") << "show";
  Run();
  EXPECT_TRUE(messages_.empty());
  for (const auto& chapter : kChapterFolders) EXPECT_TRUE(fs::exists(dir_ / chapter / "Pictorun.exe")) << chapter;
  std::ifstream kept(dir_ / "Text" / "Pictorun.exe");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "another");
  ASSERT_EQ(started_.size(), 1u);
  // The path carries the spelling found on disk, Show.XYZ, not that of kShowProgram.
  EXPECT_EQ(started_[0], (dir_ / "Show.XYZ").string());
}

// Only Intro exists, so the copy into ReadMe is the one reported.
TEST_F(Launcher, MissingChapterFolderStopsWithTheCopyMessage) {
  fs::create_directories(dir_ / "Intro");
  std::ofstream(dir_ / "Intro" / "Pictorun.exe") << "player";
  Run();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Cannot copy Intro\\Pictorun.exe in ReadMe\\Pictorun.exe. Impossible to start the show !\n"
            "Please reinstall all the files from original archive.");
  EXPECT_TRUE(started_.empty());
}

}  // namespace
}  // namespace pictorun
