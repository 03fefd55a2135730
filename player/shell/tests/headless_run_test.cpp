// The player from the command line, headless: projects built from JSON, run
// with events and virtual time, checked through the trace, the variables and
// the exit status.

#include <gtest/gtest.h>

#include "player/platform/single_instance.h"
#include "tests/scoped_env.h"
#include "player/shell/tests/headless_fixture.h"
#include "tools/vldtool/json_values.h"

namespace pictorun {
namespace {

// Builds small shows from JSON, starts the player on them as a child process, and compares its
// exit status, trace, dumped variables and printed messages with what the scripts should have
// caused. A test first writes its show with Build and then plays it, mostly through Play; tests
// that need their own command line, working folder or a project appended to the program use
// RunCommand and WritePlayerWith instead. A second Build under the same name replaces the first. A
// finished run stays valid after the next one, because its results are returned by value while the
// files behind them are deleted and written again.
TEST_F(HeadlessRun, RunForStopsTheClockAndStartPageIsFound) {
  Build({{"page_manager", {{"pages", {Page("One", {"a=1"}), Page("Main Menu", {"b=2", "PageTimer(\"5000\",\"One\")"})}}}}},
        "Show.vld");
  // The single quotes keep the shell from expanding $# into a number. The file was built as
  // Show.vld and the page as Main Menu, so both names must be found without regard to case. The
  // page timer of 5000 lies beyond the limit of 2000 and never fires.
  PlayerRun run = Play("--run-for 2000 '" + Path("show.VLD") + "$#main menu'");
  EXPECT_EQ(run.status, 0) << run.output;
  // Going to the start page leaves the first page, as the original does, without entering it.
  EXPECT_EQ(run.trace, "0 page-leave One\n0 page-enter Main Menu\n0 script-run Main Menu enter\n2000 stop\n");
  EXPECT_EQ(run.vars["b"], 2);
  // Page One appears in the trace as left, yet its enter script must not have run.
  EXPECT_FALSE(run.vars.contains("a"));
}

TEST_F(HeadlessRun, RememberedPositionSurvivesTheRun) {
  // The expected X comes from this width: (1920 - 300) / 2 = 810.
  Build({{"settings", {{"remember_position", 1}, {"settings_section", "Demo"}, {"client_width", 300},
                       {"client_height", 200}}},
         {"page_manager", {{"pages", {Page("P", {"ExitTimer(\"10\")"})}}}}},
        "a.vld");
  // The settings file is read only after a clean exit; a run that failed would make the checks
  // below meaningless.
  ASSERT_EQ(Play("--run-for 100 " + Path("a.vld")).status, 0);
  std::stringstream ini;
  ini << std::ifstream(dir_ / "config" / "Solvantix" / "Velmarine Player" / "settings.ini").rdbuf();
  EXPECT_NE(ini.str().find("[Demo]"), std::string::npos) << ini.str();
  EXPECT_NE(ini.str().find("X=810"), std::string::npos) << ini.str();  // centred on 1920x1080
}

TEST_F(HeadlessRun, RunVldReplacesTheProjectAndKeepsVariables) {
  Build({{"page_manager", {{"pages", {Page("Second", {"y=x+1"})}}}}}, "Sub/Other.vld");
  // The path differs from Sub/Other.vld in case and in its separators, so the load works only if
  // the player maps both. x is set before the load and z after it: the next project sees 41 and
  // computes 42, while z shows whether the old script went on.
  Build({{"page_manager", {{"pages", {Page("First", {"x=41", "RunVLD(\"<SrcDir>\\sub\\other.VLD\",\"\")", "z=1"})}}}}},
        "menu.vld");
  PlayerRun run = Play(Path("menu.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.vars["y"], 42);
  EXPECT_FALSE(run.vars.contains("z"));  // the run ended with the project it belonged to
  EXPECT_NE(run.trace.find("page-enter Second"), std::string::npos) << run.trace;
}

// Page scripts that change the page start the next page's scripts inside their
// own run; a show whose pages send each other back and forth stops nesting.
TEST_F(HeadlessRun, PagesThatChangeThePageFromTheirScriptsStopNesting) {
  Json leaving = Page("Leaving", {"Page(\"Away\")"});
  // Here the loop runs through the leave script: entering Leaving asks for Away, and leaving it
  // asks for Leaving again. Away changes no page itself, so the nesting cannot come from its enter
  // script.
  leaving["leave_script"] = {"left=left+1", "Page(\"Leaving\")"};
  struct Case {
    const char* name;
    Json pages;
  } cases[] = {
      {"two enter scripts", {Page("A", {"a=a+1", "Page(\"B\")"}), Page("B", {"b=b+1", "Page(\"A\")"})}},
      {"a leave script", {leaving, Page("Away", {"away=1"})}},
      {"the show loads itself", {Page("Self", {"n=n+1", "RunVLD(\"<SrcDir>self.vld\",\"\")"})}},
  };
  for (const Case& c : cases) {
    // The name must be self.vld in every case, because the third show loads itself by that name.
    Build({{"page_manager", {{"pages", c.pages}}}}, "self.vld");
    PlayerRun run = Play("--run-for 100 " + Path("self.vld"));
    EXPECT_EQ(run.status, 0) << c.name << run.output;
    // One message: once refused, the whole chain unwinds instead of starting the next round.
    const size_t message = run.output.find("message: Recursion in Script reached 50 levels.");
    EXPECT_NE(message, std::string::npos) << c.name << run.output;
    // If the first search found nothing, message + 1 wraps round to 0 and this search covers the
    // whole output, so it stays valid after a failed check above.
    EXPECT_EQ(run.output.find("message: Recursion", message + 1), std::string::npos) << c.name << run.output;
    // Refusing the recursion must not end the show: it goes on until the time limit stops it.
    EXPECT_NE(run.trace.find("100 stop"), std::string::npos) << c.name << run.trace;
  }
}

TEST_F(HeadlessRun, EndlessLoopStillEndsWithTheRun) {
  Build({{"page_manager", {{"pages", {Page("P", {"For i=1 To infinity", "x=x+1", "Next i"})}}}}}, "a.vld");
  // If the loop could not be interrupted, Play's own time limit would kill the player and the
  // status would no longer be 0.
  PlayerRun run = Play("--run-for 50 " + Path("a.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.trace.find("50 stop"), std::string::npos) << run.trace;
  // Only a sign that the loop ran and that its variables were still dumped; the number of rounds
  // is not fixed here.
  EXPECT_GT(run.vars["x"].get<int>(), 0);
}

// Status 1 stands for a run that had nothing it could play, status 2 for a command line or an
// events file that could not be understood.
TEST_F(HeadlessRun, StartupFailuresAndUsageErrors) {
  // The plain player has no appended project, so it has none to call damaged.
  PlayerRun none = Play("");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.output.find("pictorun: nothing to play: name a show file"), std::string::npos) << none.output;
  PlayerRun missing = Play(Path("nothing.vld"));
  EXPECT_EQ(missing.status, 1);
  // The \\n is a backslash followed by an n, not a line break: that is how the player prints a
  // break inside a message.
  EXPECT_NE(missing.output.find("message: Cannot find the file\\n" + Path("nothing.vld")), std::string::npos)
      << missing.output;
  for (const PlayerRun& run : {none, missing}) EXPECT_EQ(run.output.find("Corrupted"), std::string::npos) << run.output;
  EXPECT_EQ(Play("--bogus").status, 2);
  Build({{"page_manager", {{"pages", {Page("P", Json::array())}}}}}, "a.vld");
  // The click lacks its second coordinate. The show itself is valid, so status 2 can come only
  // from the events file, and the message must name the line.
  PlayerRun badEvents = Play(Path("a.vld"), "click 10\n");
  EXPECT_EQ(badEvents.status, 2);
  EXPECT_NE(badEvents.output.find("line 1:"), std::string::npos) << badEvents.output;
}

TEST_F(HeadlessRun, AOneInstanceShowWithoutALockPlaysAndSaysSo) {
  Build({{"page_manager", {{"pages", {Page("Alone", {"s=7"})}}}}}, "a.vld");
  // The process number keeps two test processes from sharing a lock. Adding it to 100000000000
  // keeps the last group at twelve digits: process 4321 gives 100000004321.
  const std::string guid = "{00000000-1111-2222-3333-" + std::to_string(100000000000 + ::getpid()) + "}";
  const std::string show = WritePlayerWith(WriteStandalone({}, ReadWholeFile(Path("a.vld")), true, guid), "show");
  // The variables go to standard output because RunCommand, unlike Play, reads no variables file
  // and leaves vars empty; the test looks for them in the output.
  const std::string command = show + " --headless --config-dir " + Path("config") + " --dump-vars -";
  std::ofstream(Path("not-a-folder")) << "a file";
  {
    // The child process inherits this value, and a plain file cannot hold a lock. The block
    // restores the variable before the second half sets it to a real folder.
    testing::ScopedEnv runtime("XDG_RUNTIME_DIR", Path("not-a-folder").c_str());
    PlayerRun run = RunCommand(command);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("notice: the single-instance lock cannot be made (" + Path("not-a-folder") +
                              " is no folder to keep a lock in: Not a directory); this copy plays without the "
                              "one-instance rule"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"s\": 7"), std::string::npos) << run.output;
  }
  // Another copy that holds the lock gets the request instead: this one opens no window.
  testing::ScopedEnv runtime("XDG_RUNTIME_DIR", dir_.c_str());
  // The test itself plays the part of the first copy, with the same guid and the same runtime
  // folder as the command. It must hold the lock until the second copy has ended.
  std::unique_ptr<CSingleInstance> first = CSingleInstance::Acquire(guid).instance;
  ASSERT_TRUE(first);
  PlayerRun second = RunCommand(command);
  EXPECT_EQ(second.status, 0);
  // Empty output also means that no variables were dumped, so the second copy did not play the
  // show.
  EXPECT_EQ(second.output, "");
  ASSERT_EQ(first->Poll().size(), 1u);
}

// A path that names no file of this machine is not read as it stands, which
// would find a file of that name wherever the player was started.
TEST_F(HeadlessRun, RunVLDOfAPathThatNamesNoFileHereLoadsNothing) {
  // On this system the whole string is one legal file name, so this writes a decoy into the test's
  // folder.
  Build({{"page_manager", {{"pages", {Page("Other", {"x=1"})}}}}}, "Q:\\other.vld");
  Build({{"page_manager", {{"pages", {Page("P", {"RunVLD(\"Q:\\other.vld\",\"\")", "y=1"})}}}}}, "a.vld");
  // The player is started inside the folder with the decoy, where a relative lookup of the
  // unchanged name would find it. Play offers no way to change the folder, hence RunCommand.
  PlayerRun run = RunCommand("cd " + dir_.string() + " && " + testing::BinaryDir().string() +
                             "/player/pictorun --headless --config-dir " + Path("config") + " --dump-vars - a.vld");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("message: Cannot find the file\\nQ:\\other.vld\n"), std::string::npos) << run.output;
  // A failed load does not end the script: the line after it still runs, and the decoy's x stays
  // unset.
  EXPECT_NE(run.output.find("\"y\": 1"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("\"x\""), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, AStandalonePlayerWithADamagedProjectSaysSo) {
  const std::string text = "no project here";
  struct Case {
    std::vector<uint8_t> appended;
    std::string message;
  };
  // The first case appends bare text with no standalone wrapping. The second wraps the same text
  // properly, so the wrapping is readable and only the project inside it is not. The number in the
  // message tells the two apart.
  const Case cases[] = {
      {std::vector<uint8_t>(text.begin(), text.end()), "message: Corrupted Stand Alone file (1)"},
      {WriteStandalone({}, std::vector<uint8_t>(text.begin(), text.end()), false, NewInstanceGuid()),
       "message: Corrupted Stand Alone file (2)"},
  };
  for (const Case& c : cases) {
    const std::string show = WritePlayerWith(c.appended, "show");
    // A project path that cannot be opened comes first; then the appended project is tried.
    PlayerRun run = RunCommand(show + " --headless --config-dir " + Path("config") + " " + Path("nothing.vld"));
    EXPECT_EQ(run.status, 1);
    // The \n before the second message is a real line break, so the two messages must follow each
    // other directly and in this order.
    EXPECT_NE(run.output.find("message: Cannot find the file\\n" + Path("nothing.vld") + "\n" + c.message),
              std::string::npos)
        << run.output;
  }
}

TEST_F(HeadlessRun, OutputsThatCannotBeWrittenEndWithStatusOne) {
  Build({{"page_manager", {{"pages", {Page("P", {"x=1"})}}}}}, "a.vld");
  fs::create_directory(Path("folder"));
  struct Case {
    std::string options, message;
  };
  // The three cases fail at different points: the parent folder is missing, the target is itself a
  // folder, and /dev/full opens normally but refuses the data, which shows only if the result of
  // writing is checked.
  const Case cases[] = {
      {"--screenshot " + Path("missing/shot.png"),
       "pictorun: cannot write the screenshot " + Path("missing/shot.png") + ": No such file or directory"},
      {"--dump-vars " + Path("folder"), "pictorun: cannot write the variables " + Path("folder") + ": Is a directory"},
      {"--screenshot /dev/full", "pictorun: cannot write the screenshot /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    // Play already passes its own --dump-vars, so the folder case relies on the later option on
    // the command line winning.
    PlayerRun run = Play(c.options + " " + Path("a.vld"));
    EXPECT_EQ(run.status, 1) << c.options;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_NE(run.trace.find("0 script-run P enter"), std::string::npos) << run.trace;  // the show did run
  }
  // The variables on a full standard output; standard error goes there too, so only the status tells.
  EXPECT_EQ(Play("--dump-vars - " + Path("a.vld") + " >/dev/full").status, 1);
  // The same option with a writable target succeeds, so the failures above come from the targets.
  EXPECT_EQ(Play("--screenshot " + Path("shot.png") + " " + Path("a.vld")).status, 0);
  EXPECT_TRUE(fs::exists(Path("shot.png")));
}

TEST_F(HeadlessRun, WindowsLargerThanThePlayerCanShowAreRefusedByName) {
  struct Case {
    int32_t width, height;
    bool plays;
  };
  // Side length and area are limited separately. 20000 x 10 is only 200,000 pixels but has too
  // long a side; 6000 x 6000 has shorter sides than the accepted 16384 but 36,000,000 pixels,
  // against 16,384,000 for 16384 x 1000. The product of two INT32_MAX sides does not fit in 32
  // bits.
  const Case cases[] = {
      {40000, 40000, false}, {INT32_MAX, INT32_MAX, false}, {20000, 10, false},  // a side too long
      {6000, 6000, false},                                                        // more pixels than a picture
      {16384, 1000, true},   {-5, 300, true},                                     // nothing to draw
  };
  for (const Case& c : cases) {
    Build({{"settings", {{"client_width", c.width}, {"client_height", c.height}}},
           {"page_manager", {{"pages", {Page("P", {"w=clientwidth()"})}}}}},
          "big.vld");
    PlayerRun run = Play(Path("big.vld"));
    EXPECT_EQ(run.status, c.plays ? 0 : 1) << c.width << " x " << c.height << ": " << run.output;
    const std::string refusal = "message: The file " + Path("big.vld") + " cannot be played: its window of " +
                                std::to_string(c.width) + " x " + std::to_string(c.height) +
                                " pixels is larger than this player can show.";
    // Checks both outcomes at once: the refusal must be printed for a refused size and absent for
    // one that plays.
    EXPECT_EQ(run.output.find(refusal) != std::string::npos, !c.plays) << run.output;
  }
  // A show that opens such a project goes on with its own.
  Build({{"settings", {{"client_width", 40000}, {"client_height", 40000}}}}, "big.vld");
  Build({{"page_manager", {{"pages", {Page("P", {"RunVLD(\"<SrcDir>big.vld\",\"\")", "x=1"})}}}}}, "a.vld");
  PlayerRun run = Play(Path("a.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  // The refused load returns to the script that asked for it, which then runs its next line.
  EXPECT_EQ(run.vars["x"], 1);
  EXPECT_NE(run.output.find("message: The file " + Path("big.vld") + " cannot be played"), std::string::npos);
}

TEST_F(HeadlessRun, ARememberedPositionBeyondAnyScreenIsHeldToOne) {
  Build({{"settings", {{"remember_position", 1}, {"settings_section", "Far"}}},
         {"page_manager", {{"pages", {Page("P", {"x=pubx()", "y=puby()"})}}}}},
        "a.vld");
  // No player has run with this folder yet, so the test creates it and writes the section that
  // settings_section names.
  fs::create_directories(dir_ / "config" / "Solvantix" / "Velmarine Player");
  std::ofstream(dir_ / "config" / "Solvantix" / "Velmarine Player" / "settings.ini")
      << "[Far]\nX=2147483647\nY=2147483647\n";
  PlayerRun run = Play(Path("a.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  // The stored value is clamped, not dropped: falling back to a centred window would give a much
  // smaller number.
  EXPECT_EQ(run.vars["x"], 32767);
  EXPECT_EQ(run.vars["y"], 32767);
}

TEST_F(HeadlessRun, ATemporaryFolderThatCannotBeMadeStopsTheRun) {
  // Embedded files go to the temporary folder: none may land anywhere else.
  const std::string name = "pictorun-embedded-" + std::to_string(::getpid()) + ".txt";
  Build({{"page_manager",
          {{"pages", {Page("P", Json::array())}}, {"embedded_files", {{{"name", name}, {"type", 12}, {"data", "AAEC"}}}}}}},
        "a.vld");
  std::ofstream(Path("not-a-folder")) << "a file";
  PlayerRun run;
  {
    // The fixture worked out its own folder before this change, so Path still points to the real
    // one. Only the player started inside this block sees the bad value.
    testing::ScopedEnv tmp("TMPDIR", Path("not-a-folder").c_str());
    run = Play(Path("a.vld"));
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("pictorun: cannot make the run's temporary folder in " + Path("not-a-folder") +
                            ": Not a directory"),
            std::string::npos)
      << run.output;
  // The run must stop before the first page is entered, not merely report the problem and play on.
  EXPECT_EQ(run.trace, "");
  const fs::path stray = fs::path("/VLMPlayer") / name;
  EXPECT_FALSE(fs::exists(stray));
  std::error_code ignored;
  // Cleans up after a failing run. The folder is touched only if the stray file was really deleted
  // and nothing else is left in it, and the error code keeps a refused deletion from throwing.
  if (fs::remove(stray, ignored) && fs::is_empty("/VLMPlayer", ignored)) fs::remove("/VLMPlayer", ignored);
}

TEST_F(HeadlessRun, StandalonePlayerPlaysItsOwnProject) {
  Build({{"page_manager", {{"pages", {Page("Alone", {"s=7"})}}}}}, "a.vld");
  const std::string show = WritePlayerWith(
      WriteStandalone({}, ReadWholeFile(Path("a.vld")), false, "{00000000-1111-2222-3333-444444444444}"), "show");
  // No project is named on the command line, so s can come only from the appended one; the plain
  // player started that way finds nothing to play.
  PlayerRun run = RunCommand(show + " --headless --config-dir " + Path("config") + " --dump-vars -");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\"s\": 7"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace pictorun
