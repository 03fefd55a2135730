// Programs and documents in headless runs: every request is traced and
// nothing is started; which programs this machine has still decides what the
// show is told.

#include <sys/stat.h>

#include <cstdlib>

#include "player/shell/tests/headless_fixture.h"

namespace pictorun {
namespace {

// Runs each show with a PATH that holds only the test's own bin folder, so the test decides
// whether Wine is found.
class RunCommand : public HeadlessRun {
 protected:
  void SetUp() override {
    HeadlessRun::SetUp();
    fs::create_directories(Path("bin"));
    // getenv gives null when PATH is unset, and a string must not be built from null. The copy is
    // taken before setenv, which may invalidate the pointer.
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // The player finds no Wine unless a test puts one here.
    ::setenv("PATH", Path("bin").c_str(), 1);
  }
  // The environment belongs to the whole process, so without this later tests in the same binary
  // would keep this test's PATH.
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    HeadlessRun::TearDown();
  }

  // A program that leaves a mark when it runs.
  void Program(const std::string& name) {
    // The script names touch by its full path because PATH no longer leads to it; otherwise a
    // started program would leave no mark and AnythingStarted would wrongly say no. The temporary
    // stream closes at the end of the statement, before the mode is changed.
    std::ofstream(Path(name)) << "#!/bin/sh\n/usr/bin/touch " << Path("started") << "\n";
    ::chmod(Path(name).c_str(), 0755);
  }
  bool AnythingStarted() const { return fs::exists(Path("started")); }

  // Builds a show of one page, "Start", whose enter script is the given lines.
  void BuildShow(Json enter, Json objects = Json::array()) {
    Build({{"page_manager", {{"pages", {Page("Start", std::move(enter), std::move(objects))}}}}}, "show.vld");
  }

  std::string oldPath_;
};

// The message names the program by the show's own D: path, not by its place on the host.
const char kNoWine[] =
    "The program \"D:\\setup.exe\" could not be started: it is a Windows program, and Wine, which runs Windows "
    "programs on this system, is not installed.";

TEST_F(RunCommand, RunIsTracedAndReturnsZeroWithoutStartingAnything) {
  Program("tool");
  // CBK_ReturnVal starts at 5, so a 0 afterwards proves that Run wrote it. WAIT is taken off the
  // arguments while the inner quotes stay: WAIT a "b c" is traced as a "b c".
  BuildShow({"CBK_ReturnVal=5", "Run(\"<SrcDir>\\tool\",\"WAIT a \"b c\"\")", "after=CBK_ReturnVal",
             "Run(\"<SrcDir>\\tool\",\"\")"},
            {{{"kind", 1}, {"name", "CBK_ReturnVal"}, {"text", "?"}, {"rect", {0, 0, 40, 20}}}});
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  // Without arguments the line ends with the program.
  EXPECT_EQ(run.trace,
            "0 page-enter Start\n0 script-run Start enter\n0 run D:\\tool a \"b c\"\n0 run D:\\tool\n0 stop\n");
  EXPECT_EQ(run.vars["CBK_ReturnVal"], 0);
  EXPECT_EQ(run.vars["after"], 0);
  EXPECT_FALSE(AnythingStarted());
}

TEST_F(RunCommand, AWindowsProgramNeedsWine) {
  Program("bin/wine");
  BuildShow({"Run(\"<SrcDir>\\setup.exe\",\"/S\")"});
  PlayerRun withWine = Play(Path("show.vld"));
  EXPECT_EQ(withWine.trace, "0 page-enter Start\n0 script-run Start enter\n0 run D:\\setup.exe /S\n0 stop\n");
  EXPECT_FALSE(AnythingStarted());

  // The same show without Wine still traces the request and exits with 0; the message is the only
  // addition.
  fs::remove(Path("bin/wine"));
  PlayerRun withoutWine = Play(Path("show.vld"));
  EXPECT_EQ(withoutWine.status, 0) << withoutWine.output;
  EXPECT_EQ(withoutWine.trace, std::string("0 page-enter Start\n0 script-run Start enter\n0 run D:\\setup.exe /S\n") +
                                   "0 message " + kNoWine + "\n0 stop\n");
  EXPECT_NE(withoutWine.output.find(std::string("message: ") + kNoWine), std::string::npos) << withoutWine.output;
}

TEST_F(RunCommand, TopAndTopmostAreNoticedOnce) {
  // Both words in "TOPMOST(5000),WAIT x" are removed, which leaves x. The second line uses TOP
  // instead, yet the notice is not repeated.
  BuildShow({"Run(\"notes.exe\",\"TOPMOST(5000),WAIT x\")", "Run(\"notes.exe\",\"TOP y\")"});
  // Without Wine these .exe requests would add messages to the trace.
  Program("bin/wine");
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_EQ(run.trace,
            "0 page-enter Start\n0 script-run Start enter\n0 run notes.exe x\n"
            "0 notice: programs started with TOP or TOPMOST are not raised or kept above other windows on this "
            "platform, and the player does not wait for them to become idle\n"
            "0 run notes.exe y\n0 stop\n");
}

TEST_F(RunCommand, AnEmptyProgramDoesNothing) {
  // The 5 survives because an empty program returns no value at all, not even 0.
  BuildShow({"CBK_ReturnVal=5", "Run(\"\",\"WAIT\")"});
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_EQ(run.trace, "0 page-enter Start\n0 script-run Start enter\n0 stop\n");
  EXPECT_EQ(run.vars["CBK_ReturnVal"], 5);
}

TEST_F(RunCommand, ObjectActionsOpenDocumentsAndStartNewPlayers) {
  // Makes a clickable square 50 wide and 50 high. The clicks at x = 10, 70 and 130 fall into the
  // squares that start at 0, 60 and 120.
  auto spot = [](const char* name, int32_t left, int32_t kind, const char* text1, const char* text2) {
    return Json{{"kind", 4},
                {"name", name},
                {"rect", {left, 0, left + 50, 50}},
                {"clickable", 1},
                {"action_kind", kind},
                {"action_text_1", text1},
                {"action_text_2", text2}};
  };
  BuildShow(Json::array(), {spot("Doc", 0, 3, "<SrcDir>\\readme.txt", ""),
                            spot("Setup", 60, 1, "<SrcDir>\\setup.exe", "WAIT /S"),
                            spot("Other", 120, 5, "<SrcDir>\\other.vld$#Two", "NEW_WINDOW")});
  Program("bin/wine");
  // Action 1 with a prefix starts the program directly; 5 with "NEW_WINDOW" starts another player.
  PlayerRun run = Play(Path("show.vld"), "click 10 10\nclick 70 10\nclick 130 10\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // There is no second page-enter line: the new player gets the other show, and this one stays on
  // its page.
  EXPECT_EQ(run.trace,
            "0 page-enter Start\n0 script-run Start enter\n0 run D:\\readme.txt\n0 run D:\\setup.exe /S\n"
            "0 run pictorun D:\\other.vld$#Two\n0 stop\n");
  EXPECT_FALSE(AnythingStarted());
}

}  // namespace
}  // namespace pictorun
