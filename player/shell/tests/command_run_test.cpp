// The script commands of objects, the window, files, settings and the
// clipboard, run headless: from the command line with events, trace and
// variables, and in this process where the objects themselves are looked at.

#include <gtest/gtest.h>

#include "player/platform/platform.h"
#include "player/platform/tests/file_size_limit.h"
#include "player/shell/embedded_files.h"
#include "player/shell/player_dlg.h"
#include "player/shell/tests/headless_fixture.h"

namespace pictorun {
namespace {

// The rect holds four edges, not a position and a size: {20, 20, 30, 30} is a box 10 wide and 10
// high.
Json Box(const std::string& name, CRect r, int32_t kind = 2) {
  return Json{{"kind", kind}, {"name", name}, {"rect", {r.left, r.top, r.right, r.bottom}}};
}

// The show has the single page "P", whose enter script is the given lines. Tests put their
// commands there and store results in script variables, which can be read after the run.
Json Show(Json enter, Json objects = Json::array(), Json settings = Json::object()) {
  return Json{{"settings", std::move(settings)},
              {"page_manager", {{"pages", {Page("P", std::move(enter), std::move(objects))}}}}};
}

// Tests either Build a show and Play it, then read variables, trace and output, or call PlayHere
// and look at the objects left in the window.
class CommandRun : public HeadlessRun {
 protected:
  // Folders in the name are made first, because an ofstream does not create them. Binary mode
  // keeps bytes such as "\r\n" exactly as given.
  void WriteFile(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  // Plays show.vld in this process for `runFor` virtual milliseconds and keeps
  // the window, so that objects can be looked at afterwards.
  CPlayerDlg& PlayHere(const Json& json, int64_t runFor = 100) {
    // The order below matters: the services are put together from the platform, path mapper,
    // macros and file writer, so these must exist before the dialog is built.
    Build(json, "show.vld");
    PlatformOptions options;
    options.headless = true;
    options.configDir = Path("config");
    options.runFor = runFor;
    // Messages of the player are gathered in output_, one per line, where the tests search for
    // them.
    options.out.error = [this](std::string_view line) { output_ += std::string(line) + "\n"; };
    std::string error;
    platform_ = CPlatform::Create(std::move(options), &error);
    // The test folder becomes "D:\" to the project, so small.txt in it is seen by scripts as
    // D:\small.txt.
    paths_ = std::make_unique<CPathMapper>(dir_.string(), Path("config/drive_c"));
    values_.modulePath = paths_->ToProjectPath(Path("show.vld"));
    values_.tempFolder = paths_->ToProjectPath(Path("temp"));
    macros_ = std::make_unique<CPathMacros>(values_);
    embedded_ = std::make_unique<CEmbeddedFileWriter>(Path("temp"), values_.tempFolder, [](const std::string&) {});
    CProjectLoader loader([this](const std::string& m) { output_ += "load: " + m + "\n"; });
    PlayerServices services{*platform_, trace_, *paths_, values_, *macros_, *embedded_};
    dialog_ = std::make_unique<CPlayerDlg>(services, loader.LoadFile(Path("show.vld")));
    // RunModal returns once the show has ended, but dialog_ stays alive, so its page and variables
    // can still be read.
    dialog_->RunModal("", "");
    return *dialog_;
  }

  // Needs an earlier PlayHere and the name of an object that exists on the page current at the
  // end, since the result of the lookup is used without a check.
  const CPageObject& Object(const std::string& name) {
    return *dialog_->PageManager().currentPage->FindObject(name, true);
  }

  // Declared before the platform, and so destroyed after it: the error callback given to the
  // platform appends to this string.
  std::string output_;

 private:
  std::unique_ptr<CPlatform> platform_;
  CRunTrace trace_;
  std::unique_ptr<CPathMapper> paths_;
  PathMacroValues values_;
  std::unique_ptr<CPathMacros> macros_;
  std::unique_ptr<CEmbeddedFileWriter> embedded_;
  std::unique_ptr<CPlayerDlg> dialog_;  // last: it goes first
};

// The comparison works both ways: a command that is not inert must be bound, and an inert one must
// not be, so a new table row without a handler fails here by name.
TEST_F(CommandRun, EveryCommandHasAHandlerOrSaysItIsNotSupportedYet) {
  CPlayerDlg& dialog = PlayHere(Show(Json::array()));
  for (const CommandRow& row : AllCommands())
    EXPECT_EQ(dialog.Executor().Commands().Bound(row.opcode), !row.inert) << row.name;
}

// Notices are given once per command, not once per use, which is why VideoPlay appears on both
// pages and PluginRun between them.
TEST_F(CommandRun, UnsupportedCommandsSayItOnceNamingTheFirstLineInertOnesStaySilent) {
  Json json = {{"page_manager",
                {{"pages",
                  {Page("P", {"WavePlay(\"a.wav\",\"1\")", "VideoPlay(\"Intro\")", "PluginRun(\"Clock\",\"Start\")",
                              "Page(\"Q\")"}),
                   Page("Q", {"x=1", "VideoPlay(\"Other\")", "done=1"})}}}}};
  Build(json, "show.vld");
  PlayerRun run = Play("--run-for 100 " + Path("show.vld"));  // VideoPlay defers the enter script
  EXPECT_EQ(run.vars["done"], 1);
  const std::string video = "notice: the command VideoPlay is not supported yet (first used in script line 2: "
                            "VideoPlay(\"Intro\"))";
  const std::string plugin = "notice: the command PluginRun is not supported yet (first used in script line 3: "
                             "PluginRun(\"Clock\",\"Start\"))";
  // In the trace each line starts with its time. The PluginRun notice stands at 10 because the
  // script went on only after VideoPlay had deferred it; the output has the same two lines without
  // times.
  EXPECT_NE(run.trace.find(" " + video + "\n10 " + plugin + "\n"), std::string::npos) << run.trace;
  EXPECT_NE(run.output.find(video + "\n" + plugin + "\n"), std::string::npos) << run.output;
  // Nothing more: not the second VideoPlay, not the inert WavePlay.
  EXPECT_EQ(run.trace.find("notice:", run.trace.find(plugin) + plugin.size()), std::string::npos) << run.trace;
}

// The limit lies between the two big files: 1048575 bytes are loaded, 1048576 bytes are refused
// with a message and leave box B without text.
TEST_F(CommandRun, LoadTextReadsFilesListItemsAndRefusesLargeFiles) {
  WriteFile("small.txt", "line one\r\nline two");
  WriteFile("big.txt", std::string(1048576, 'x'));
  WriteFile("almost.txt", std::string(1048575, 'y'));
  // The prefix picks the source: STRING: shows the expanded path itself, while FILE: reads the
  // file as a plain path does. "<List+>" adds a line to the text already there, "<List>" replaces
  // it. A target such as s$ is a variable instead of an object.
  CPlayerDlg& dialog = PlayHere(
      Show({"LoadText(\"A\",\"<SrcDir>small.txt\")", "LoadText(\"B\",\"<SrcDir>big.txt\")",
            "LoadText(\"C\",\"STRING:<SrcDir>small.txt\")", "LoadText(\"s$\",\"FILE:<SrcDir>almost.txt\")",
            "LoadText(\"D\",\"<List+>2\")", "LoadText(\"E\",\"<List>9\")"},
           {Box("A", {}, 1), Box("B", {}, 1), Box("C", {}, 1), Json{{"kind", 1}, {"name", "D"}, {"text", "top"}},
            Json{{"kind", 1}, {"name", "E"}, {"text", "gone"}}}));
  EXPECT_EQ(Object("A").text, "line one\r\nline two");
  EXPECT_EQ(Object("B").text, "");
  EXPECT_NE(output_.find("message: The file is too large to open."), std::string::npos) << output_;
  // The second search starts one character past the first hit, so it finds a match only if the
  // message was given twice.
  EXPECT_EQ(output_.find("too large", output_.find("too large") + 1), std::string::npos);  // once, for big.txt
  EXPECT_EQ(Object("C").text, "D:\\small.txt");
  // An unset variable becomes an empty text here and fails on its size, instead of ending the test
  // program.
  EXPECT_EQ(dialog.Evaluator().GetText("s$").value_or("").size(), 1048575u);
  EXPECT_EQ(Object("D").text, "top\r\n");  // the song list is empty: item 2 is empty
  EXPECT_EQ(Object("E").text, "");
}

// The item number may be an expression: "1+1" gives the second entry. c.txt is not a wanted type,
// so the entries are a.mp3 and then sub\b.OGG, whose capitals are kept.
TEST_F(CommandRun, SongListItemsComeFromTheSearch) {
  WriteFile("music/a.mp3", "");
  WriteFile("music/sub/b.OGG", "");
  WriteFile("music/c.txt", "");
  CPlayerDlg& dialog = PlayHere(Show(
      {"SearchForFiles(\"<SrcDir>music\",\"\")", "LoadText(\"D\",\"<List+>1+1\")", "LoadText(\"one$\",\"<List>1\")"},
      {Json{{"kind", 1}, {"name", "D"}, {"text", "top"}}}));
  EXPECT_EQ(Object("D").text, "top\r\nD:\\music\\sub\\b.OGG");
  EXPECT_EQ(dialog.Evaluator().GetText("one$"), "D:\\music\\a.mp3");
}

// An empty first argument searches the project folder and an empty second one uses the default
// types. Folders are searched at any depth, so sub\deep\b.wma is found and sub\c.txt is left out.
TEST_F(CommandRun, SearchForFilesListsTheProjectFolderWithTheDefaultTypes) {
  WriteFile("a.mp3", "");
  WriteFile("sub/deep/b.wma", "");
  WriteFile("sub/c.txt", "");
  Build(Show({"SearchForFiles(\"\",\"\")", "LoadText(\"first$\",\"<List>1\")", "LoadText(\"second$\",\"<List>2\")"},
             {Json{{"kind", 1}, {"name", "CBK_NumInList"}}}),
        "show.vld");
  PlayerRun run = Play("--run-for 100 " + Path("show.vld"));  // each file found lets a millisecond pass
  EXPECT_EQ(run.vars["CBK_NumInList"], 2) << run.vars.dump();
  EXPECT_EQ(run.vars["CBK_CurItemList"], 1);
  // A variable that was never set would read as null, which does not equal "", so this also checks
  // that the search sets the name.
  EXPECT_EQ(run.vars["CBK_TotalList"], "");
  EXPECT_EQ(run.vars["first$"], "D:\\a.mp3");
  EXPECT_EQ(run.vars["second$"], "D:\\sub\\deep\\b.wma");
}

// Hiding a group hides its members, and inverting B afterwards brings back B alone. "Q::C" reaches
// an object on a page that is not shown: it reads as hidden at once, but entering Q resets it.
TEST_F(CommandRun, VisibilityOnThePageThatHoldsTheObject) {
  Json group = Box("Both", {0, 0, 40, 40}, 10);
  group["string_list"] = {"A", "B"};
  Json json = {
      {"page_manager",
       {{"pages",
         {Page("P",
               {"Hide(\"Both\")", "a=isvisible('A')", "b=isvisible('B')", "Invert(\"B\")", "b2=isvisible('B')",
                "Show(\"Both\")", "a2=isvisible('A')", "Hide(\"Q::C\")", "c0=isvisible('Q::C')", "Page(\"Q\")"},
               {Box("A", {0, 0, 10, 10}), Box("B", {20, 20, 30, 30}), group}),
          Page("Q", {"c=isvisible('C')"}, {Box("C", {0, 0, 5, 5})})}}}}};
  Build(json, "show.vld");
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_EQ(run.vars["a"], 0);
  EXPECT_EQ(run.vars["b"], 0);
  EXPECT_EQ(run.vars["b2"], 1);
  EXPECT_EQ(run.vars["a2"], 1);
  EXPECT_EQ(run.vars["c0"], 0);
  EXPECT_EQ(run.vars["c"], 1);  // entering a page shows its objects as they start
}

TEST_F(CommandRun, GroupsNamingEachOtherShowAndHideEveryMemberOnce) {
  // Five groups that each name all five and a box of their own: walked by depth
  // instead of once per object, one Hide would take billions of steps.
  Json objects = Json::array();
  // Each group lists itself too, so a walk must remember which objects it has visited. Hide on G3
  // gets to Box1 only by way of G1.
  for (int g = 1; g <= 5; ++g) {
    Json group = Box("G" + std::to_string(g), {0, 0, 1, 1}, 10);
    group["string_list"] = {"Box" + std::to_string(g), "G1", "G2", "G3", "G4", "G5"};
    objects.push_back(group);
    objects.push_back(Box("Box" + std::to_string(g), {10 * g, 0, 10 * g + 5, 5}));
  }
  objects.push_back(Box("Outside", {0, 50, 5, 55}));
  // isvisible gives 0 or 1, so a sum of 0 means that all three objects are hidden and a sum of 3
  // that all three are shown. Outside belongs to no group and must stay visible.
  Build(Show({"Hide(\"G3\")", "hidden=isvisible('Box1')+isvisible('Box5')+isvisible('G1')", "out=isvisible('Outside')",
              "Show(\"G5\")", "shown=isvisible('Box1')+isvisible('Box3')+isvisible('G3')"},
             objects),
        "show.vld");
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.vars["hidden"], 0);
  EXPECT_EQ(run.vars["out"], 1);
  EXPECT_EQ(run.vars["shown"], 3);
}

// MoveObject takes x, y, width and height, so "30,40,100,50" makes the box 100 wide. MoveTo takes
// x, y and a number of steps, optionally with an easing name, and leaves the size alone.
TEST_F(CommandRun, MoveObjectAndMoveToReachTheirTargets) {
  Build(Show({"MoveObject(\"Box\",\"30,40,100,50\")", "w=objectwidth('Box')", "x0=objectx('Box')",
              "MoveObject(\"Box\",\"1,2,3\")", "x1=objectx('Box')", "MoveTo(\"Box\",\"100,50,1\")", "x2=objectx('Box')",
              "y2=objecty('Box')", "w2=objectwidth('Box')", "MoveTo(\"Box\",\"0,0,10,easyto\")", "x3=objectx('Box')",
              "y3=objecty('Box')", "done=1"},
             {Box("Box", {0, 0, 10, 10})}),
        "show.vld");
  // MoveTo holds the script back while it steps, so the run needs enough virtual time for both
  // moves before done=1 can be reached.
  PlayerRun run = Play("--run-for 1000 " + Path("show.vld"));
  EXPECT_EQ(run.vars["w"], 100);
  EXPECT_EQ(run.vars["x0"], 30);
  EXPECT_EQ(run.vars["x1"], 30);  // three pieces move nothing
  EXPECT_EQ(run.vars["x2"], 100);
  EXPECT_EQ(run.vars["y2"], 50);
  EXPECT_EQ(run.vars["w2"], 100);
  EXPECT_EQ(run.vars["x3"], 0);
  EXPECT_EQ(run.vars["y3"], 0);
  EXPECT_EQ(run.vars["done"], 1);
}

// The values are traced in order, since each move starts from the box the one before it left
// behind.
TEST_F(CommandRun, ObjectsAtTheCoordinateLimitsMoveShowAndDraw) {
  // Any 32-bit value may stand in a project or come from a script: the edges
  // stop at the limits, and drawing and repainting such objects goes on.
  constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  Json text = Box("Far", {kMax - 7, 0, kMax, 10}, 1);
  text["text"] = "Hello";
  text["style_value"] = 1;
  Json raised = Box("Big", {kMin, kMin, kMax, kMax});
  raised["style_value"] = 1;
  Json polygon = Box("Poly", {kMax - 3, kMin, kMin, kMax}, 13);
  polygon["points"] = {{0, 0}, {kMax, kMin}, {kMin, kMax}};
  // Moving the group moves its members, which is how Far gets to x = 2147483647 below.
  Json group = Box("G", {0, 0, 1, 1}, 10);
  group["string_list"] = {"Far", "Box"};
  // Box is 10 wide; at x = 2147483640 its right edge would be 2147483650, so it stops at
  // 2147483647 and the width becomes 7. Later a width of -2147483648 gives 0, and a height of
  // 2147483647 from y = 0 just fits.
  Build(Show({"MoveObject(\"Box\",\"2147483640,0\")", "x0=objectx('Box')", "w0=objectwidth('Box')",
              "MoveTo(\"Box\",\"-2147483648,-2147483648,2\")", "x1=objectx('Box')", "h1=objectheight('Box')",
              "MoveObject(\"G\",\"2147483647,2147483647\")", "x2=objectx('Far')",
              "MoveObject(\"Box\",\"-2147483648,0,-2147483648,2147483647\")", "w3=objectwidth('Box')",
              "h3=objectheight('Box')", "Hide(\"Big\")", "Invert(\"Big\")", "DisplayValue(\"Far\",\"12\")",
              "MoveTo(\"Big\",\"5,5,2\")", "done=1"},
             {Box("Box", {0, 0, 10, 10}), text, raised, polygon, group}),
        "show.vld");
  // The screenshot makes the player compose a frame with these objects in it, so a status of 0
  // covers drawing as well as moving.
  PlayerRun run = Play("--run-for 200 --screenshot " + Path("shot.png") + " " + Path("show.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.vars["x0"], kMax - 7);
  EXPECT_EQ(run.vars["w0"], 7);  // the right edge stopped at the limit
  EXPECT_EQ(run.vars["x1"], kMin);
  EXPECT_EQ(run.vars["h1"], 10);
  EXPECT_EQ(run.vars["x2"], kMax);
  EXPECT_EQ(run.vars["w3"], 0);
  EXPECT_EQ(run.vars["h3"], kMax);
  EXPECT_EQ(run.vars["done"], 1);
}

// The box has 1000 pixels to go in 100 steps, 10 pixels each. At 6 ms a step, 300 ms allow 50
// steps and x comes to about 500; slower steps give less, hence the wide range below.
TEST_F(CommandRun, MoveToStepsOnThePlayersClockAndStopsWithThePage) {
  // 100 steps of at least 6 ms: the page timer at 300 ms goes to the next page in the middle.
  Json json = {
      {"page_manager",
       {{"pages",
         {Page("P", {"PageTimer(\"300\",\"\")", "MoveTo(\"Box\",\"1000,0\")", "after=1"}, {Box("Box", {0, 0, 10, 10})}),
          Page("Q", {"x=objectx('P::Box')"})}}}}};
  Build(json, "show.vld");
  PlayerRun run = Play("--run-for 2000 " + Path("show.vld"));
  // The page change ends the waiting script for good: the line after MoveTo is never run.
  EXPECT_FALSE(run.vars.contains("after")) << run.vars.dump();
  int x = run.vars["x"].get<int>();
  EXPECT_GT(x, 200);
  EXPECT_LT(x, 700);
}

// Sizes given to ResizeWindow are those of the client area, and the command names are matched
// without regard to case. With the width alone, as in "700", the height stays at 480.
TEST_F(CommandRun, SysCommandSizesAndMovesTheWindowAndCopiesFiles) {
  WriteFile("a.txt", "copied");
  Build(Show({"SysCommand(\"ResizeWindow\",\"640,480\")", "w=clientwidth()", "h=clientheight()", "pw=pubwidth()",
              "SysCommand(\"resizewindow\",\"700\")", "w2=clientwidth()", "h2=clientheight()",
              "SysCommand(\"movewindow\",\"10,20\")", "x=pubx()", "y=puby()",
              "SysCommand(\"copyfile\",\"<SrcDir>a.txt,<SrcDir>new\\dir\\b.txt\")",
              "SysCommand(\"copyfile\",\"<SrcDir>missing.txt,<SrcDir>x.txt\")", "SysCommand(\"alwaysontop\",\"\")",
              "SysCommand(\"centerwindow\",\"\")", "cx=pubx()"},
             Json::array(), {{"client_width", 320}, {"client_height", 200}, {"title_bar", 1}}),
        "show.vld");
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_EQ(run.vars["w"], 640);
  EXPECT_EQ(run.vars["h"], 480);
  EXPECT_EQ(run.vars["pw"], 646);  // the frame stays around the client area
  EXPECT_EQ(run.vars["w2"], 700);
  EXPECT_EQ(run.vars["h2"], 480);
  EXPECT_EQ(run.vars["x"], 10);
  EXPECT_EQ(run.vars["y"], 20);
  // Centering uses the outer width: 700 for the client area plus 6 for the frame is 706, which on
  // a screen 1920 wide leaves 607 on the left.
  EXPECT_EQ(run.vars["cx"], (1920 - 706) / 2);
  // The copy lands in new/dir, which did not exist, so copyfile has to create the folders of its
  // destination.
  std::stringstream copy;
  copy << std::ifstream(Path("new/dir/b.txt")).rdbuf();
  EXPECT_EQ(copy.str(), "copied");
  // The message names the destination, although it is the source that is missing. The line break
  // inside it is printed as a backslash and an n, which keeps each message on one line of output.
  EXPECT_NE(run.output.find("message: Can't copy\\nD:\\x.txt"), std::string::npos) << run.output;
}

// The source has 100000 bytes and the limit is 16384, so the copy starts and then fails partway.
// The old destination can survive that only if it is not overwritten before the copy is complete.
TEST_F(CommandRun, CopyfileThatCannotWriteTheWholeCopyKeepsTheOldDestination) {
  WriteFile("big.bin", std::string(100000, 'b'));
  WriteFile("old.bin", "old");
  Build(Show({"SysCommand(\"copyfile\",\"<SrcDir>big.bin,<SrcDir>old.bin\")"}), "show.vld");
  PlayerRun run;
  {
    // The limit covers the run alone: the show and its files are written before it, and the block
    // ends it before the checks.
    testing::ScopedFileSizeLimit limit(16384);
    run = Play(Path("show.vld"));
  }
  EXPECT_NE(run.output.find("message: Can't copy\\nD:\\old.bin"), std::string::npos) << run.output;
  std::stringstream old;
  old << std::ifstream(Path("old.bin")).rdbuf();
  EXPECT_EQ(old.str(), "old");
  // A name that starts with a dot is taken for an unfinished copy that should have been removed.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
}

// The five dialog lines answer the five dialogs in script order: open, save, folder, color, open.
// FileString gives -1 while no file has been chosen, then 1 if the text occurs in the file
// whatever its case, and 0 if not.
TEST_F(CommandRun, FileDialogsAnswerInTheProjectsForm) {
  WriteFile("data/song.mp3", "");
  Build(Show({"FileString(\"song\",\"before\")", "OpenFile(\"Songs|*.mp3\",\"\")", "FileString(\"SONG\",\"after\")",
              "FileString(\"other\",\"other\")", "SaveFile(\"All|*.*\",\"x.txt\")", "path2$=OpenFile$",
              "BrowseForFolder(\"Pick\",\"<SrcDir>\")", "ColorPicker()", "OpenFile(\"\",\"\")"},
             {Json{{"kind", 1}, {"name", "CBK_OpenFile"}}}),
        "show.vld");
  PlayerRun run = Play(Path("show.vld"), "dialog " + Path("data/song.mp3") + "\ndialog C:\\data\\other.mp3\ndialog " +
                                             Path("data") + "\ndialog 255 128 0\ndialog cancel\n");
  EXPECT_EQ(run.vars["before"], -1);
  EXPECT_EQ(run.vars["after"], 1);
  EXPECT_EQ(run.vars["other"], 0);
  EXPECT_EQ(run.vars["path2$"], "C:\\data\\other.mp3");
  EXPECT_EQ(run.vars["OpenFile$"], "C:\\data\\other.mp3");  // the cancelled dialog keeps the texts
  EXPECT_EQ(run.vars["CBK_OpenFile"], "other.mp3");
  EXPECT_EQ(run.vars["CBK_OpenDir"], "D:\\data");  // the folder browser adds no backslash
  EXPECT_EQ(run.vars["CBK_SelColor"], "255,128,0");
}

// Unlike the folder browser, OpenFile leaves the backslash at the end of CBK_OpenDir, so folder
// and name can be joined as they are.
TEST_F(CommandRun, OpenFileSplitsTheChosenPath) {
  WriteFile("data/song.mp3", "");
  Build(Show({"OpenFile(\"Songs|*.mp3\",\"<SrcDir>data\\song.mp3\")"}), "show.vld");
  PlayerRun run = Play(Path("show.vld"), "dialog " + Path("data/song.mp3") + "\n");
  EXPECT_EQ(run.vars["OpenFile$"], "D:\\data\\song.mp3");
  EXPECT_EQ(run.vars["CBK_OpenFile"], "song.mp3");
  EXPECT_EQ(run.vars["CBK_OpenDir"], "D:\\data\\");
}

// The limit counts the whole project path: "D:\" and 247 characters make 250 and are found, one
// more is not.
TEST_F(CommandRun, FileExistStopsAt250Characters) {
  const std::string longName(248, 'n');  // "D:\" + 248 characters: 251
  // Both files really exist, so only the length of the path can make the first answer 0.
  WriteFile(longName, "");
  WriteFile(longName.substr(1), "");
  Build(Show({"FileExist(\"<SrcDir>" + longName + "\",\"long\")",
              "FileExist(\"<SrcDir>" + longName.substr(1) + "\",\"fits\")",
              "FileExist(\"<SrcDir>absent.txt\",\"absent\")", "FileExist(\"<SrcDir>\",\"folder\")"}),
        "show.vld");
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_EQ(run.vars["long"], 0);
  EXPECT_EQ(run.vars["fits"], 1);
  EXPECT_EQ(run.vars["absent"], 0);
  EXPECT_EQ(run.vars["folder"], 1);
}

// Two different shows share the values because both name the section "Demo". 2.5 is stored as 2,
// and a value saved under an empty name is read back as "Default".
TEST_F(CommandRun, SavedVariablesSurviveTheRunAsWholeNumbersAndTexts) {
  Json settings = {{"settings_section", "Demo"}};
  Build(Show({"x=2.5", "name$='Bob'", "SaveVariable(\"score\",\"x\")", "SaveVariable(\"who\",\"name$\")",
              "SaveVariable(\"\",\"7\")"},
             Json::array(), settings),
        "save.vld");
  // The second show has nothing to load unless this run succeeds, so a failure ends the test here.
  ASSERT_EQ(Play(Path("save.vld")).status, 0);
  Build(Show({"LoadVariable(\"score\",\"y\")", "LoadVariable(\"who\",\"n$\")", "LoadVariable(\"Default\",\"d\")",
              "LoadVariable(\"never\",\"z\")", "LoadVariable(\"never\",\"e$\")"},
             Json::array(), settings),
        "load.vld");
  PlayerRun run = Play(Path("load.vld"));
  EXPECT_EQ(run.vars["y"], 2);
  EXPECT_EQ(run.vars["n$"], "Bob");
  EXPECT_EQ(run.vars["d"], 7);
  // A name that was never saved still sets its target: 0 for a number and an empty text for a
  // variable ending in $.
  EXPECT_EQ(run.vars["z"], 0);
  EXPECT_EQ(run.vars["e$"], "");
  std::stringstream ini;
  ini << std::ifstream(dir_ / "config" / "Solvantix" / "Velmarine Player" / "settings.ini").rdbuf();
  EXPECT_NE(ini.str().find("[Demo]"), std::string::npos) << ini.str();
}

// A file that is no font and a file that is absent give the same message, each with its own path
// in the project's form.
TEST_F(CommandRun, InstallFontTakesFontFilesAndReportsOthers) {
  WriteFile("fake.ttf", "not a font");
  const fs::path font = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
  // The real font depends on the machine. Without it the third command names a missing file, and
  // its outcome is left unchecked below.
  if (fs::exists(font)) fs::copy_file(font, Path("real.ttf"));
  Build(Show({"InstallFont(\"<SrcDir>fake.ttf\")", "InstallFont(\"<SrcDir>absent.ttf\")",
              "InstallFont(\"<SrcDir>real.ttf\")"}),
        "show.vld");
  PlayerRun run = Play(Path("show.vld"));
  EXPECT_NE(run.output.find("message: Error, Cannot create Font resource \\nD:\\fake.ttf"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("message: Error, Cannot create Font resource \\nD:\\absent.ttf"), std::string::npos);
  if (fs::exists(font)) {
    EXPECT_EQ(run.output.find("real.ttf"), std::string::npos) << run.output;
  }
}

// The timer would lead to Q after 100 ms, well inside the 500 ms of the run, so the missing q
// shows that it was stopped. The script itself goes on past the failed Page and sets y.
TEST_F(CommandRun, PageToAMissingPageStillStopsTheTimers) {
  Json json = {
      {"page_manager",
       {{"pages",
         {Page("P", {"x=x+1", "PageTimer(\"100\",\"Q\")", "Page(\"nowhere\")", "y=1"}), Page("Q", {"q=1"})}}}}};
  Build(json, "show.vld");
  PlayerRun run = Play("--run-for 500 " + Path("show.vld"));
  EXPECT_EQ(run.vars["x"], 1);  // the page is entered again without its enter script
  EXPECT_EQ(run.vars["y"], 1);
  EXPECT_FALSE(run.vars.contains("q"));
}

}  // namespace
}  // namespace pictorun
