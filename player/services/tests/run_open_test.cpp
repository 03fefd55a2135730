/*
 * Drives CRunOpen with a launcher that records instead of starting and a host whose drive D: is a
 * temporary folder. The files are real because the run code itself asks the file system whether a
 * path exists, is readable and is a program. One table covers the modes and their routes; the
 * other tests cover waiting, notices, failure messages, player options and an unreadable file.
 * Recordings add up within a test unless they are cleared.
 */
#include "player/services/run_open.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/ordinary_user.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// Records what would have been started and opened.
class CFakeLauncher final : public IProcessLauncher {
 public:
  bool hasWine = false;
  int startError = 0;
  // Not 0, so a returned exit code can be told from the 0 of a run that did not wait.
  uint32_t exitCode = 7;
  DesktopOpenResult openResult = DesktopOpenResult::kOpened;

  std::vector<std::vector<std::string>> started;
  std::vector<std::string> opened;
  int waited = 0;
  int released = 0;

  std::optional<std::string> FindProgram(std::string_view name) override {
    if (name == "wine" && hasWine) return std::string("/opt/wine/bin/wine");
    return std::nullopt;
  }
  StartResult Start(const std::vector<std::string>& argv) override {
    // A refused start leaves no entry in started, which therefore counts only programs that need a
    // wait or a release.
    if (startError) return {std::nullopt, startError};
    started.push_back(argv);
    // The size is taken after push_back, so the first process is number 1.
    return {ChildProcess{int64_t(started.size())}, 0};
  }
  uint32_t WaitForExit(ChildProcess, const WaitTick& tick) override {
    ++waited;
    // One tick per wait is enough to show that the callback reaches the host's WhileWaiting.
    tick();
    return exitCode;
  }
  void Release(ChildProcess) override { ++released; }
  DesktopOpenResult OpenWithDesktop(const std::string& target, const WaitTick&) override {
    // Recorded before the result is given, so a target appears here even when the open is set to
    // fail.
    opened.push_back(target);
    return openResult;
  }
};

// Drive D: is a temporary folder; "<SrcDir>" is "D:".
class CFakeHost final : public IRunOpenHost {
 public:
  explicit CFakeHost(std::string root) : root_(std::move(root)) {}

  std::vector<std::string> traced;
  std::vector<std::string> errors;
  int waitTicks = 0;

  std::string ExpandPathMacros(std::string_view text) override {
    std::string s(text);
    // Replaces the eight characters of "<SrcDir>" only at the start of the text:
    // "<SrcDir>\readme.txt" becomes "D:\readme.txt".
    if (s.rfind("<SrcDir>", 0) == 0) s.replace(0, 8, "D:");
    return s;
  }
  std::optional<std::string> HostPath(std::string_view path) override {
    // Other drives and bare names such as "notepad.exe" have no path here, while "D:\docs" becomes
    // the root followed by "/docs". Existence is not checked, so a missing file still gets a path.
    if (path.substr(0, 3) != "D:\\") return std::nullopt;
    std::string host = root_ + "/" + std::string(path.substr(3));
    for (char& c : host)
      if (c == '\\') c = '/';
    return host;
  }
  std::string HostText(std::string_view text) override { return std::string(text); }
  void TraceRun(std::string_view program, std::string_view arguments) override {
    traced.push_back(std::string(program) + "|" + std::string(arguments));
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void WhileWaiting() override { ++waitTicks; }

 private:
  std::string root_;
};

class RunOpen : public ::testing::Test {
 protected:
  // Makes one file for each route: readme.txt is a plain document, setup.exe is a Windows program
  // by its name alone, and tool needs both its "#!" line and mode 0755 to count as a host program.
  void SetUp() override {
    fs::create_directories(root_ / "docs");
    std::ofstream(root_ / "readme.txt") << "hello";
    std::ofstream(root_ / "setup.exe") << "MZ";
    std::ofstream(root_ / "tool") << "#!/bin/sh\n";
    ::chmod((root_ / "tool").c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(root_); }

  // "@" in expected texts stands for drive D:'s folder.
  std::string At(std::string text) const {
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root_.string());
    return text;
  }
  std::vector<std::string> At(std::vector<std::string> texts) const {
    for (auto& t : texts) t = At(t);
    return texts;
  }

  // The process id keeps test processes running at the same time out of each other's folder.
  // Members are built in the order declared, so root_ must stand before host_, and the launcher,
  // host and notices before runOpen_, which is built from them.
  fs::path root_ = fs::temp_directory_path() / ("pictorun-runopen-" + std::to_string(::getpid()));
  CFakeLauncher launcher_;
  CFakeHost host_{root_.string()};
  CNotices notices_{OutputLines{[this](std::string_view line) { noticeLines_.emplace_back(line); }, nullptr}};
  std::vector<std::string> noticeLines_;
  CRunOpen runOpen_{host_, launcher_, notices_, "/usr/lib/pictorun/pictorun"};
};

const std::string kNoWine =
    "The program \"D:\\setup.exe\" could not be started: it is a Windows program, and Wine, which runs Windows "
    "programs on this system, is not installed.";
const std::string kNoAssociation = "There is no application associated with the given filename extension.";

TEST_F(RunOpen, EachModeStartsOpensOrSaysWhyNot) {
  struct Case {
    int mode;
    const char* file;
    const char* parameters;
    bool wine;
    std::vector<std::string> traced;
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> opened;
    std::vector<std::string> errors;
    // Rows that leave this out expect 0; only the two runs that start a program and wait for it
    // expect 7.
    uint32_t result = 0;
  } cases[] = {
      // A control prefix starts the program directly, with its arguments split.
      {1, "D:\\tool", "WAIT a \"b c\"", false, {"D:\\tool|a \"b c\""}, {{"@/tool", "a", "b c"}}, {}, {}, 7},
      {1, "D:\\tool", "TOP x", false, {"D:\\tool|x"}, {{"@/tool", "x"}}, {}, {}},
      {1, "D:\\setup.exe", "TOPMOST(5000),WAIT /S", true, {"D:\\setup.exe|/S"},
       {{"/opt/wine/bin/wine", "@/setup.exe", "/S"}}, {}, {}, 7},
      {1, "D:\\setup.exe", "WAIT", false, {"D:\\setup.exe|"}, {}, {}, {kNoWine}},
      {1, "D:\\missing", "WAIT x", false, {"D:\\missing|x"}, {}, {}, {}},  // not reported
      // Without a prefix, and in modes 3 and 4: the file is opened.
      {1, "D:\\readme.txt", "", false, {"D:\\readme.txt|"}, {}, {"@/readme.txt"}, {}},
      {3, "<SrcDir>\\readme.txt", "ignored", false, {"D:\\readme.txt|ignored"}, {}, {"@/readme.txt"}, {}},
      {4, "D:\\readme.txt", "", false, {"D:\\readme.txt|"}, {}, {"@/readme.txt"}, {}},
      {3, "http://example.com/a b", "", false, {"http://example.com/a b|"}, {}, {"http://example.com/a b"}, {}},
      {3, "D:\\tool", "a \"b c\"", false, {"D:\\tool|a \"b c\""}, {{"@/tool", "a", "b c"}}, {}, {}},
      {3, "D:\\setup.exe", "/S \"a b\"", true, {"D:\\setup.exe|/S \"a b\""},
       {{"/opt/wine/bin/wine", "@/setup.exe", "/S", "a b"}}, {}, {}},
      {3, "notepad.exe", "x.txt", true, {"notepad.exe|x.txt"}, {{"/opt/wine/bin/wine", "notepad.exe", "x.txt"}}, {},
       {}},
      {3, "D:\\setup.exe", "", false, {"D:\\setup.exe|"}, {}, {}, {kNoWine}},
      // A missing file (or drive) shows nothing.
      {3, "D:\\missing.txt", "", false, {"D:\\missing.txt|"}, {}, {}, {}},
      {4, "Q:\\x.txt", "", false, {"Q:\\x.txt|"}, {}, {}, {}},
      // Mode 2 hands folders, and even programs, to the file manager.
      {2, "D:\\docs", "", false, {"D:\\docs|"}, {}, {"@/docs"}, {}},
      {2, "D:\\tool", "", false, {"D:\\tool|"}, {}, {"@/tool"}, {}},
      // Mode 5: this player again, on a path of this machine, with the start page kept.
      {5, "D:\\other.vld$#Page 2", "NEW_WINDOW", false, {"pictorun|D:\\other.vld$#Page 2"},
       {{"/usr/lib/pictorun/pictorun", "@/other.vld$#Page 2"}}, {}, {}},
      // Unknown modes and an empty file do nothing at all.
      {0, "D:\\readme.txt", "", false, {}, {}, {}, {}},
      {6, "D:\\readme.txt", "", false, {}, {}, {}, {}},
      {1, "", "WAIT", false, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.file + " " + c.parameters);
    // Assigning a fresh launcher clears its records and restores its defaults, while runOpen_
    // keeps referring to the same object. The host is cleared by hand below, since it must keep
    // its root.
    launcher_ = CFakeLauncher();
    launcher_.hasWine = c.wine;
    host_.traced.clear();
    host_.errors.clear();
    EXPECT_EQ(runOpen_.Run(c.file, c.parameters, c.mode), c.result);
    EXPECT_EQ(host_.traced, c.traced);
    std::vector<std::vector<std::string>> started;
    for (const auto& argv : c.started) started.push_back(At(argv));
    EXPECT_EQ(launcher_.started, started);
    EXPECT_EQ(launcher_.opened, At(c.opened));
    EXPECT_EQ(host_.errors, c.errors);
    // Every program is waited for or let go.
    EXPECT_EQ(launcher_.waited + launcher_.released, int(launcher_.started.size()));
  }
}

// The first run waits, ticks once and returns 7. The second has an idle limit but no ",WAIT", so
// it is released and returns 0, and the waited count stays at 1 from the first run.
TEST_F(RunOpen, WaitingRepaintsAndOnlyWaitingReturnsTheExitCode) {
  EXPECT_EQ(runOpen_.Run("D:\\tool", "WAIT", 1), 7u);
  EXPECT_EQ(host_.waitTicks, 1);
  EXPECT_EQ(runOpen_.Run("D:\\tool", "TOPMOST(5000)", 1), 0u);
  EXPECT_EQ(launcher_.waited, 1);
  EXPECT_EQ(launcher_.released, 1);
}

TEST_F(RunOpen, RaisingAWindowIsNotPossibleHereAndIsSaidOnce) {
  runOpen_.Run("D:\\tool", "WAIT", 1);
  // WAIT alone asks for no raise, so nothing may be said yet.
  EXPECT_TRUE(noticeLines_.empty());
  runOpen_.Run("D:\\tool", "TOPMOST x", 1);
  runOpen_.Run("D:\\tool", "TOP(100) x", 1);
  // Two raising runs, one TOPMOST and one TOP, share the notice key "run-raise" and together give
  // a single line.
  ASSERT_EQ(noticeLines_.size(), 1u);
  // A search from position 0 that must match at 0 tests only how the line begins.
  EXPECT_EQ(noticeLines_[0].rfind("notice: programs started with TOP or TOPMOST", 0), 0u) << noticeLines_[0];
}

// Seven failing runs give three messages. Of the desktop results only kNoHandler is reported, and
// of the start errors ENOENT becomes a missing file, whose text is empty.
TEST_F(RunOpen, FailuresOfTheDesktopAndOfStartsShowTheirMessages) {
  launcher_.openResult = DesktopOpenResult::kNoHandler;
  runOpen_.Run("D:\\readme.txt", "", 3);
  launcher_.openResult = DesktopOpenResult::kNotFound;
  runOpen_.Run("D:\\readme.txt", "", 3);
  launcher_.openResult = DesktopOpenResult::kFailed;
  runOpen_.Run("D:\\readme.txt", "", 3);
  // Stays set for later runs until it is replaced, so each change below decides the error of the
  // runs that follow it.
  launcher_.startError = ENOMEM;
  runOpen_.Run("D:\\tool", "", 3);
  launcher_.startError = EACCES;
  runOpen_.Run("D:\\tool", "", 3);
  launcher_.startError = ENOENT;
  runOpen_.Run("D:\\tool", "", 3);
  runOpen_.Run("D:\\tool", "WAIT", 1);  // a program started directly is never reported
  EXPECT_EQ(host_.errors, (std::vector<std::string>{
                              kNoAssociation,
                              "There was not enough memory to complete the operation.",
                              "The operating system denied access to the specified file.\nD:\\tool",
                          }));
}

// A new player keeps this run's settings folder.
TEST_F(RunOpen, ANewPlayerGetsThePlayerOptions) {
  // Uses the fixture's launcher and host, so its start is recorded in launcher_. The options must
  // come between the program and the project.
  CRunOpen withOptions{host_, launcher_, notices_, "/usr/lib/pictorun/pictorun", {"--config-dir", "/tmp/cfg"}};
  // The file other.vld is never created: mode 5 maps the path without checking that it exists, and
  // leaves that to the new player.
  withOptions.Run("D:\\other.vld", "NEW_WINDOW", 5);
  EXPECT_EQ(launcher_.started, (std::vector<std::vector<std::string>>{
                                   {"/usr/lib/pictorun/pictorun", "--config-dir", "/tmp/cfg", At("@/other.vld")}}));
}

// Mode 0 takes away the right to read but leaves the file in place, so Run passes the existence
// check and stops at access().
TEST_F(RunOpen, AnUnreadableFileIsDeniedBeforeAnyHandlerSeesIt) {
  ::chmod((root_ / "readme.txt").c_str(), 0);
  {
    testing::CActAsOrdinaryUser user;  // root reads every file
    // Stops the test if the user could not be changed, because access() grants root the read and
    // the denial would not occur.
    ASSERT_TRUE(user.ok());
    runOpen_.Run("D:\\readme.txt", "", 3);
  }
  EXPECT_TRUE(launcher_.opened.empty());
  EXPECT_EQ(host_.errors,
            std::vector<std::string>{"The operating system denied access to the specified file.\nD:\\readme.txt"});
}

}  // namespace
}  // namespace pictorun
