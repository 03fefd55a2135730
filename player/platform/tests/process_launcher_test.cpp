/*
 * Checks how programs are started, waited for, released and found, using real child processes, and
 * that the headless launcher runs none. Where a test depends on which programs exist, a temporary
 * folder of small shell scripts replaces PATH until the end of the scope. Children report back
 * through their exit status or through a file they write, so most checks compare a status. PATH
 * belongs to the whole process, so these tests must not share it with other threads that look up
 * programs.
 */
#include "player/platform/process_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// A folder of stand-in programs that is the whole PATH while a test runs.
class ProgramFolder {
 public:
  ProgramFolder() {
    fs::create_directories(dir_);
    const char* path = std::getenv("PATH");
    // The text is copied because getenv points into the environment, which the setenv below
    // changes.
    oldPath_ = path ? path : "";
    ::setenv("PATH", dir_.c_str(), 1);
  }
  ~ProgramFolder() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  void Link(const std::string& name, const std::string& target) { fs::create_symlink(target, dir_ / name); }
  // Without the executable bit the script is a plain file that a PATH search has to pass over.
  void Script(const std::string& name, const std::string& body, bool executable = true) {
    std::ofstream(dir_ / name) << "#!/bin/sh\n" << body << "\n";
    ::chmod((dir_ / name).c_str(), executable ? 0755 : 0644);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  // The name holds the process id but nothing per object, so two folders alive at once would share
  // one directory, and the first to go would delete it for both.
  fs::path dir_ = fs::temp_directory_path() / ("pictorun-programs-" + std::to_string(::getpid()));
  std::string oldPath_;
};

// Yields 999 when the start fails, a value no exit status has, so the caller's comparison fails as
// well. EXPECT is used because ASSERT cannot return from a function with a result.
uint32_t RunAndWait(IProcessLauncher& launcher, const std::vector<std::string>& argv) {
  StartResult started = launcher.Start(argv);
  EXPECT_TRUE(started.process) << argv[0] << ": " << started.error;
  return started.process ? launcher.WaitForExit(*started.process, nullptr) : 999;
}

TEST(ProcessLauncher, StartsProgramsWithTheirOwnArgumentsAndReturnsTheExitStatus) {
  std::unique_ptr<IProcessLauncher> launcher = MakeProcessLauncher();
  // The test program exits with 0 when both strings are equal. Splitting "a b" at the blank or
  // expanding $HOME would change its arguments and so the status.
  struct Case {
    std::vector<std::string> argv;
    uint32_t exitCode;
  } cases[] = {
      {{"/bin/true"}, 0},
      {{"/bin/false"}, 1},
      {{"ls", "/no/such/file/at/all"}, 2},  // looked up on PATH
      // One argument each, never joined and split again by a shell.
      {{"test", "a b", "=", "a b"}, 0},
      {{"test", "$HOME", "=", std::string("$") + "HOME"}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RunAndWait(*launcher, c.argv), c.exitCode) << c.argv.back();
}

TEST(ProcessLauncher, StandardInputIsEmptyAndThePlayersDescriptorsStayBehind) {
  int fd = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  // Below 3 the number would name a standard stream, which a child has anyway.
  ASSERT_GE(fd, 3);
  std::unique_ptr<IProcessLauncher> launcher = MakeProcessLauncher();
  // /proc/self is the child's own entry here: status 0 means that the descriptor does not exist
  // there.
  EXPECT_EQ(RunAndWait(*launcher, {"test", "!", "-e", "/proc/self/fd/" + std::to_string(fd)}), 0u);
  // -s asks for a size above zero, so status 1 means that standard input has nothing in it.
  EXPECT_EQ(RunAndWait(*launcher, {"test", "-s", "/proc/self/fd/0"}), 1u);
  ::close(fd);
}

TEST(ProcessLauncher, AProgramThatIsNotThereDoesNotStart) {
  std::unique_ptr<IProcessLauncher> launcher = MakeProcessLauncher();
  for (const char* name : {"/no/such/program", "no-such-program-of-pictorun", ""}) {
    StartResult started = launcher->Start({name});
    EXPECT_FALSE(started.process) << name;
    EXPECT_EQ(started.error, ENOENT) << name;
  }
}

TEST(ProcessLauncher, TheWaitTicksUntilTheProgramEnds) {
  std::unique_ptr<IProcessLauncher> launcher = MakeProcessLauncher();
  StartResult started = launcher->Start({"sleep", "0.3"});
  ASSERT_TRUE(started.process);
  int ticks = 0;
  // The callback runs on the waiting side while the child sleeps, so 0.3 seconds must be long
  // enough for at least one tick.
  EXPECT_EQ(launcher->WaitForExit(*started.process, [&] { ++ticks; }), 0u);
  EXPECT_GE(ticks, 1);
}

TEST(ProcessLauncher, AReleasedProgramIsReapedWhenItEnds) {
  std::unique_ptr<IProcessLauncher> launcher = MakeProcessLauncher();
  StartResult started = launcher->Start({"/bin/true"});
  ASSERT_TRUE(started.process);
  // The id is copied before Release, which ends this test's use of the process handle.
  const pid_t pid = static_cast<pid_t>(started.process->id);
  launcher->Release(*started.process);
  // Once reaped the process is no child of ours any more.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status;
  // With WNOHANG, waitpid returns 0 while the child is still running, so the loop polls every 10
  // ms for at most ten seconds.
  while (::waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessLauncher, FindsOnlyExecutableFilesOnPath) {
  ProgramFolder folder;
  folder.Script("wine", "exit 0");
  folder.Script("notes", "exit 0", false);
  // A folder normally carries execute bits too, so testing those bits alone would accept it as a
  // program.
  fs::create_directories(folder.Path("folder"));
  EXPECT_EQ(FindProgramOnPath("wine"), folder.Path("wine"));
  EXPECT_EQ(FindProgramOnPath(folder.Path("wine")), folder.Path("wine"));
  EXPECT_FALSE(FindProgramOnPath("notes"));
  EXPECT_FALSE(FindProgramOnPath("folder"));
  // The folder is the whole PATH, so even a common system program is not found.
  EXPECT_FALSE(FindProgramOnPath("ls"));
  EXPECT_FALSE(FindProgramOnPath(""));
}

TEST(ProcessLauncher, TheDesktopOpenerSaysWhetherAHandlerTookTheFile) {
  // The meaning of a status depends on the opener: 2 is kNotFound from xdg-open but kNoHandler
  // from gio.
  struct Case {
    const char* opener;    // the stand-in for xdg-open, or for gio when it starts with "gio:"
    const char* exitCode;  // the stand-in's status
    DesktopOpenResult result;
  } cases[] = {
      {"", "", DesktopOpenResult::kNoHandler},  // no opener on this desktop
      {"xdg-open", "0", DesktopOpenResult::kOpened},
      {"xdg-open", "2", DesktopOpenResult::kNotFound},
      {"xdg-open", "3", DesktopOpenResult::kNoHandler},
      {"xdg-open", "4", DesktopOpenResult::kNoHandler},
      {"xdg-open", "1", DesktopOpenResult::kFailed},
      {"gio", "0", DesktopOpenResult::kOpened},
      {"gio", "2", DesktopOpenResult::kNoHandler},
  };
  std::unique_ptr<IProcessLauncher> launcher = MakeProcessLauncher();
  for (const Case& c : cases) {
    // A new folder for each row keeps the opener and log of the row before from being found.
    ProgramFolder folder;
    std::string log = folder.Path("log");
    if (*c.opener)
      folder.Script(c.opener, std::string("echo \"$@\" > ") + log + "\nexit " + c.exitCode);
    EXPECT_EQ(launcher->OpenWithDesktop("/tmp/some file.txt", nullptr), c.result) << c.opener << " " << c.exitCode;
    if (*c.opener) {
      std::string said;
      std::getline(std::ifstream(log), said);
      // echo joins its arguments with blanks, so the log shows that gio got the extra word "open"
      // before the path.
      EXPECT_EQ(said, std::string(c.opener) == "gio" ? "open /tmp/some file.txt" : "/tmp/some file.txt");
    }
  }
}

TEST(HeadlessProcessLauncher, StartsNothingAndAnswersAsIfAllWentWell) {
  ProgramFolder folder;
  folder.Script("wine", "exit 0");
  std::unique_ptr<IProcessLauncher> launcher = MakeHeadlessProcessLauncher();
  std::string marker = folder.Path("started");
  // Had the launcher really run touch, the marker file would exist afterwards.
  StartResult started = launcher->Start({"/usr/bin/touch", marker});
  ASSERT_TRUE(started.process);
  EXPECT_EQ(launcher->WaitForExit(*started.process, nullptr), 0u);
  EXPECT_TRUE(launcher->Start({"/no/such/program"}).process);
  EXPECT_EQ(launcher->OpenWithDesktop("/no/such/file", nullptr), DesktopOpenResult::kOpened);
  EXPECT_FALSE(fs::exists(marker));
  // Which programs the machine has is still known.
  EXPECT_EQ(launcher->FindProgram("wine"), folder.Path("wine"));
}

}  // namespace
}  // namespace pictorun
