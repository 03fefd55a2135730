// The project tool from the command line: build, dump, extract, standalone.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "player/platform/tests/file_size_limit.h"
#include "tests/test_dirs.h"
#include "tools/vldtool/json_values.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// Holds the exit status and the tool's standard and error output joined into one text.
struct ToolRun {
  int status;
  std::string out;
};

// Runs the built tool through the shell and waits for it to end. The arguments are pasted in as
// they are, so paths given here must not contain spaces or characters special to the shell.
ToolRun Tool(const std::string& args) {
  std::string command = (testing::BinaryDir() / "tools/vldtool/vldtool").string() + " " + args + " 2>&1";
  ToolRun run{0, {}};
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) run.out.append(buffer.data(), n);
  // Releasing the pipe first makes this the one call that closes it. Left to the deleter, the
  // close would still happen but the exit status would be lost.
  int status = pclose(pipe.release());
  run.status = WEXITSTATUS(status);
  return run;
}

// Gives each test its own working directory, made before it and removed with its contents after
// it, so file names such as p.json can be used again from test to test.
class VldTool : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a tool
  // run reads it.
  void WriteText(const std::string& name, const std::string& text) { std::ofstream(Path(name)) << text; }

  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir_ = fs::temp_directory_path() / ("pictorun-vldtool-" + std::to_string(::getpid()));
};

// Goes from the example to a.vld, to a dump, to b.vld and to a second dump. Equal dumps show that
// nothing a dump can express was lost on the way.
TEST_F(VldTool, ExampleRoundTripsThroughDumpAndBuild) {
  std::string example = testing::SourceDir().string() + "/examples/demo/project.json";
  for (const char* version : {"26", "19", "8"}) {
    SCOPED_TRACE(version);
    // An assertion stops the test here, since the later steps read the file this one writes.
    ASSERT_EQ(Tool("build " + example + " " + Path("a.vld") + " --version " + version).status, 0);
    ToolRun first = Tool("dump " + Path("a.vld") + " --with-data");
    ASSERT_EQ(first.status, 0) << first.out;
    WriteText("a.json", first.out);
    // No version is passed this time, so the build works from the dump alone.
    ASSERT_EQ(Tool("build " + Path("a.json") + " " + Path("b.vld")).status, 0);
    ToolRun second = Tool("dump " + Path("b.vld") + " --with-data");
    EXPECT_EQ(first.out, second.out);
    // Older versions convert some fields on reading (push-button colours), so
    // only the current version is byte for byte the same.
    if (std::string(version) == "26") {
      EXPECT_EQ(ReadWholeFile(Path("a.vld")), ReadWholeFile(Path("b.vld")));
    }
  }
}

// Script lines go in as plain text and must come back with the same text, along with the opcode
// the build gave them.
TEST_F(VldTool, DumpShowsScriptsAsText) {
  WriteText("p.json", R"J({"page_manager": {"pages": [{"name": "P", "enter_script":
      ["For i=1 To 3", "Hide(\"Logo\")", "Next i"]}]}})J");
  ASSERT_EQ(Tool("build " + Path("p.json") + " " + Path("p.vld")).status, 0);
  Json dump = Json::parse(Tool("dump " + Path("p.vld")).out);
  const Json& script = dump["page_manager"]["pages"][0]["enter_script"];
  EXPECT_EQ(script[0]["text"], "For i=1 To 3");
  EXPECT_EQ(script[0]["opcode"], 102);
  EXPECT_EQ(script[1]["text"], "Hide(\"Logo\")");
  EXPECT_EQ(script[1]["opcode"], 0);
  EXPECT_EQ(script[2]["text"], "Next i");
}

// Each row holds one faulty input and a part of the message it must cause. The unknown function is
// given as Hdie but reported in lower case. The Japanese title fails because code page 1252 has no
// bytes for its characters.
TEST_F(VldTool, BuildErrorsNameTheField) {
  struct Row {
    const char* json;
    const char* expected;
  } rows[] = {
      {R"J({"settings": {"titel": "x"}})J", "settings: unknown field \"titel\""},
      {R"J({"settings": {"client_width": "wide"}})J", "settings.client_width: must be an integer"},
      {R"J({"page_manager": {"pages": [{"name": "P", "enter_script": ["Hdie(\"x\")"]}]}})J",
       "Unknown function hdie"},
      {R"J({"page_manager": {"pages": [{"name": "P", "enter_script": ["x=(1+"]}]}})J", "Syntax Error"},
      {R"J({"page_manager": {"pages": [{"objects": [{"kind": 3, "image_1": {"width": 2, "height": 2}}]}]}})J",
       "image_1: has no \"data\" or \"file\""},
      {R"J({"settings": {"title": "日本"}})J", "code page 1252"},
      {"{not json", "parse error"},
  };
  for (const auto& row : rows) {
    WriteText("bad.json", row.json);
    ToolRun run = Tool("build " + Path("bad.json") + " " + Path("bad.vld"));
    // These are expectations, not assertions, so one failing row does not hide the rows after it.
    EXPECT_EQ(run.status, 1) << row.json;
    EXPECT_NE(run.out.find(row.expected), std::string::npos) << run.out;
  }
}

TEST_F(VldTool, PicturesFromFiles) {
  WriteText("p.json", R"J({"page_manager": {"pages": [{"name": "P", "picture_flag": 1,
      "picture": {"width": 3, "height": 2, "fill": "#102030"}, "objects": [
      {"kind": 3, "image_1": {"width": 2, "height": 1, "encoding": "raw", "data": "AQIDBAUG"}}]}]}})J");
  ASSERT_EQ(Tool("build " + Path("p.json") + " " + Path("p.vld")).status, 0);
  Json dump = Json::parse(Tool("dump " + Path("p.vld")).out);
  const Json& page = dump["page_manager"]["pages"][0];
  EXPECT_EQ(page["picture"]["width"], 3);
  // The page picture names no encoding and comes back as zlib, while the object's image asks for
  // raw and keeps it.
  EXPECT_EQ(page["picture"]["encoding"], "zlib");
  EXPECT_EQ(page["objects"][0]["image_1"]["encoding"], "raw");
}

// One entry has a plain name and the other climbs out of the output directory. The refused name
// sets the exit status to 1, but the good file is still written.
TEST_F(VldTool, ExtractWritesEmbeddedFilesSafely) {
  WriteText("p.json", R"J({"page_manager": {"embedded_files": [
      {"name": "CURSOR_1.CUR", "type": 12, "data": "AAEC"},
      {"name": "..\\evil.txt", "type": 12, "data": "AAEC"}]}})J");
  ASSERT_EQ(Tool("build " + Path("p.json") + " " + Path("p.vld")).status, 0);
  ToolRun run = Tool("extract " + Path("p.vld") + " " + Path("out"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("CURSOR_1.CUR 3"), std::string::npos);
  EXPECT_NE(run.out.find("unsafe name"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(Path("out/CURSOR_1.CUR")), (std::vector<uint8_t>{0, 1, 2}));
  // This is the parent of the output directory, where the second name would have landed.
  EXPECT_FALSE(fs::exists(dir_ / "evil.txt"));
}

// The player file is plain text, which shows that joining it with a project does not depend on a
// real program. Dump then finds the project inside the joined file.
TEST_F(VldTool, StandalonePlayerDumpsLikeItsProject) {
  WriteText("p.json", R"J({"settings": {"title": "Alone"}})J");
  WriteText("player.exe", "MZ not really a program");
  ASSERT_EQ(Tool("build " + Path("p.json") + " " + Path("p.vld")).status, 0);
  ASSERT_EQ(Tool("standalone " + Path("player.exe") + " " + Path("p.vld") + " " + Path("show.exe") +
                 " --one-instance --guid {11111111-2222-3333-4444-555555555555}")
                .status,
            0);
  Json dump = Json::parse(Tool("dump " + Path("show.exe")).out);
  EXPECT_EQ(dump["settings"]["title"], "Alone");
  EXPECT_EQ(dump["standalone"]["one_instance"], true);
  EXPECT_EQ(dump["standalone"]["instance_name"], "{11111111-2222-3333-4444-555555555555}");
  // The second argument must be a project, and here it is the player file again.
  EXPECT_EQ(Tool("standalone " + Path("player.exe") + " " + Path("player.exe") + " " + Path("x.exe")).status, 1);
}

// Both commands that write an output must fail without touching the file already there. At even
// one byte a pixel, the raw 200 by 100 picture takes 20000 bytes, more than the limit of 16384.
TEST_F(VldTool, AnOutputThatCannotBeWrittenWholeLeavesTheOldOne) {
  // A large picture stored raw makes outputs bigger than the file size limit below.
  WriteText("p.json", R"J({"page_manager": {"pages": [{"name": "P", "objects": [
      {"kind": 3, "image_1": {"width": 200, "height": 100, "fill": "#102030", "encoding": "raw"}}]}]}})J");
  WriteText("player.exe", "MZ not really a program");
  const std::string old = "an older output";
  for (const std::string& command : {"build " + Path("p.json") + " " + Path("out") + " --no-compress",
                                    "standalone " + Path("player.exe") + " " + Path("p.vld") + " " + Path("out")}) {
    SCOPED_TRACE(command);
    // The project is built before the limit applies, because the standalone command reads it and
    // it is itself larger than the limit.
    ASSERT_EQ(Tool("build " + Path("p.json") + " " + Path("p.vld") + " --no-compress").status, 0);
    WriteText("out", old);
    ToolRun run;
    {
      // The inner block lifts the limit before the next pass builds the project again.
      testing::ScopedFileSizeLimit limit(16384);
      run = Tool(command);
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("cannot write " + Path("out") + ": File too large"), std::string::npos) << run.out;
    EXPECT_EQ(ReadWholeFile(Path("out")), std::vector<uint8_t>(old.begin(), old.end()));
    // Counting the directory entries catches a partly written temporary file left beside the
    // output.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 4);  // p.json, p.vld, player.exe and out
  }
}

// Text that is no project must end in status 1 and a message that names the file.
TEST_F(VldTool, DumpOfDamagedFileFails) {
  WriteText("junk.vld", "this is not a project");
  ToolRun run = Tool("dump " + Path("junk.vld"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("message: The file " + Path("junk.vld") + " is not a VLD file!"), std::string::npos);
}

// Covers findings in pages and in the master layer, a page with nothing to report, and needs that
// come from objects, commands and a transition.
TEST_F(VldTool, ReportListsWhatThisPlayerCannotDoYetAndWhatTheShowNeeds) {
  WriteText("p.json", R"J({"page_manager": {
      "pages": [
        {"name": "Menu",
         "enter_script": ["VideoPlay(\"Intro\")", "WavePlay(\"a.wav\",\"1\")", "Hide(\"Logo\")"],
         "objects": [
           {"kind": 12, "name": "Intro", "text": "<SrcDir>\\intro.mpg", "script_2": ["VideoPlay(\"Intro\")"]},
           {"kind": 12, "name": "Film"},
           {"kind": 2, "name": "Logo"},
           {"kind": 29, "name": "Songs"},
           {"kind": 29, "name": "Albums"},
           {"kind": 21, "name": "Clock", "text": "Clock.dll", "script_1": ["PluginRun(\"Clock\",\"Tick\")"]}]},
        {"name": "Plain", "objects": [{"kind": 1, "name": "Title"}]},
        {"name": "Help", "transition_type": 18, "transition_plugin_file": "Fade.dll",
         "objects": [{"kind": 25, "name": "Web", "text": "http://example.com/"}]}],
      "master_layer": {"objects": [{"kind": 4, "name": "Spot", "script_2": ["Say(\"Hello\")"]}]}}})J");
  ASSERT_EQ(Tool("build " + Path("p.json") + " " + Path("p.vld")).status, 0);
  ToolRun report = Tool("report " + Path("p.vld"));
  EXPECT_EQ(report.status, 0);
  // Clock comes before the list boxes though it is last on its page, because rows sort in table
  // order, while Songs and Albums keep page order. VideoPlay counts 2, from the enter script and
  // the Intro object's script, but is listed once under needs. Page Plain has no findings and so
  // no title. Clock.dll precedes PluginRun because an object's own need is added before its
  // scripts are visited.
  EXPECT_EQ(report.out,
            "page \"Menu\"\n"
            "  not shown yet: plug-in object \"Clock\"\n"
            "  not shown yet: list box \"Songs\", \"Albums\"\n"
            "  shown in part: video \"Intro\", \"Film\" (its still picture is shown; the video does not play yet)\n"
            "  not run yet: VideoPlay (2 lines), PluginRun (1 line)\n"
            "page \"Help\"\n"
            "  not shown yet: web browser \"Web\"\n"
            "master layer\n"
            "  not run yet: Say (1 line)\n"
            "needs\n"
            "  video: VideoPlay, \"<SrcDir>\\intro.mpg\" (Menu::Intro), object Menu::Film (no file named)\n"
            "  sound: WavePlay (never played by this player)\n"
            "  web: \"http://example.com/\" (Help::Web)\n"
            "  plug-ins: \"Clock.dll\" (Menu::Clock), PluginRun, \"Fade.dll\" (transition of page \"Help\")\n"
            "  speech: Say\n");

  WriteText("q.json", R"J({"page_manager": {"pages": [{"name": "P", "enter_script": ["Hide(\"Logo\")"]}]}})J");
  ASSERT_EQ(Tool("build " + Path("q.json") + " " + Path("q.vld")).status, 0);
  // With no findings and no needs, this one line is the whole output.
  EXPECT_EQ(Tool("report " + Path("q.vld")).out,
            "This player shows every object and runs every command of this show.\n");
  // A file that does not load gives 1, and a missing argument gives 2.
  EXPECT_EQ(Tool("report " + Path("missing.vld")).status, 1);
  EXPECT_EQ(Tool("report").status, 2);
}

}  // namespace
}  // namespace pictorun
