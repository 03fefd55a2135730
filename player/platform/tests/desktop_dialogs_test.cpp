/*
 * Runs the desktop dialog functions against a fake zenity, a shell script placed first on the PATH
 * that notes its arguments and prints a prepared answer. The tests check how that output and exit
 * status become a result, which has two levels: the outer optional is empty when no dialog program
 * could be used, the inner one when the user cancelled.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "player/platform/desktop_dialogs.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// A stand-in zenity on the PATH that records its arguments and answers.
class DesktopDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The fake folder comes first so that it wins over an installed zenity; the system folders
    // stay because the signal script calls grep.
    setenv("PATH", (dir_.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // The answer is put between single quotes in the script, so it must not contain one itself. A
  // later call replaces the script.
  void FakeZenity(const std::string& answer, int status) {
    std::ofstream script(dir_ / "zenity");
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << (dir_ / "args.txt").string() << "\n"
           << "printf '%s\\n' '" << answer << "'\nexit " << status << "\n";
    // Linux refuses to execute a file that is still open for writing, so the script must be closed
    // before a dialog starts it.
    script.close();
    fs::permissions(dir_ / "zenity", fs::perms::owner_all);
  }
  std::string Args() {
    std::ifstream in(dir_ / "args.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The process id keeps test runs that go on at the same time out of each other's folder.
  fs::path dir_ = fs::temp_directory_path() / ("pictorun-dialogs-" + std::to_string(::getpid()));
  std::string oldPath_;
};

TEST_F(DesktopDialogs, FileChooserAnswersAndCancels) {
  FakeZenity("/home/ann/My Show/menu.vld", 0);
  FileDialogRequest request;
  request.title = "Open a show; rm -rf /";
  request.filter = "Shows|*.vld;*.exe|All files|*.*";
  auto chosen = ChooseFileWithDesktop(request);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, "/home/ann/My Show/menu.vld");
  // Every argument reaches the program as it is: no shell in between.
  EXPECT_EQ(Args(), "--file-selection\n--title=Open a show; rm -rf /\n--file-filter=Shows | *.vld *.exe\n"
                    "--file-filter=All files | *.*\n");
  FakeZenity("", 1);
  chosen = ChooseFileWithDesktop(request);
  ASSERT_TRUE(chosen);
  // Exit status 1 means cancelled: the outer optional is set, the inner one empty.
  EXPECT_FALSE(*chosen);
}

TEST_F(DesktopDialogs, ColourChooser) {
  FakeZenity("rgb(255,128,0)", 0);
  auto colour = ChooseColourWithDesktop(Rgb(1, 2, 3));
  ASSERT_TRUE(colour && *colour);
  EXPECT_EQ(**colour, Rgb(255, 128, 0));
}

TEST_F(DesktopDialogs, TheDialogProgramDoesNotInheritIgnoredSignals) {
  std::ofstream script(dir_ / "zenity");
  script << "#!/bin/sh\ngrep SigIgn /proc/$$/status > " << (dir_ / "signals.txt").string()
         << "\nprintf 'rgb(1,2,3)\\n'\n";
  script.close();
  fs::permissions(dir_ / "zenity", fs::perms::owner_all);
  struct sigaction ignore {}, old{};
  // An ignored signal stays ignored across fork and exec, so the child would inherit this one
  // unless the launcher resets it.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  auto colour = ChooseColourWithDesktop(0);
  ::sigaction(SIGPIPE, &old, nullptr);
  ASSERT_TRUE(colour && *colour);
  std::string line;
  std::getline(std::ifstream(dir_ / "signals.txt"), line);
  ASSERT_EQ(line.rfind("SigIgn:\t", 0), 0u) << line;
  // Signals 1 to 31; the C library keeps its own two real-time signals to itself.
  EXPECT_EQ(std::stoull(line.substr(8), nullptr, 16) & 0x7FFFFFFF, 0u) << line;
}

TEST_F(DesktopDialogs, NoDialogProgram) {
  // Leaves only the test's own folder, in which no script was written, so an installed zenity
  // can't be found either.
  setenv("PATH", dir_.string().c_str(), 1);
  EXPECT_FALSE(ChooseFileWithDesktop({}));
}

}  // namespace
}  // namespace pictorun
