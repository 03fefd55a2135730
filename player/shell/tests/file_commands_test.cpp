// The file dialogs and the file search over fake dialogs and value objects.

#include "player/shell/file_commands.h"

#include <gtest/gtest.h>

#include <deque>

#include "player/shell/tests/command_family_fixture.h"

namespace pictorun::testing {
namespace {

// Answers file and folder dialogs from a queue; an empty queue cancels.
class CQueuedDialogs final : public IDialogDriver {
 public:
  std::deque<std::string> answers;
  std::vector<FileDialogRequest> asked;

  std::optional<MessageBoxResult> ShowMessageBox(std::string_view, std::string_view, MessageBoxButtons) override {
    return MessageBoxResult::kOk;
  }
  // The outer optional says whether the driver answered at all, the inner one whether a file was
  // chosen.
  std::optional<std::optional<std::string>> ChooseFile(const FileDialogRequest& request) override {
    asked.push_back(request);
    // An answered dialog with no file inside is a cancel; a plain nullopt would mean that there
    // was no answer.
    if (answers.empty()) return std::optional<std::string>();
    std::string answer = answers.front();
    answers.pop_front();
    return std::optional<std::string>(answer);
  }
};

// The host is its own value display, so cursor changes and shown values land in one list and their
// order can be checked.
class CFakeFileHost final : public IFileCommandHost, public IValueDisplay {
 public:
  explicit CFakeFileHost(CCommandFamilyFixture& fixture) : fixture_(fixture) {}

  CNotices notices{OutputLines{[](std::string_view) {}, {}}};
  // The dialogs own the driver through their unique_ptr, and this pointer only keeps it reachable
  // for the test. It must be declared before dialogs, whose initializer uses it, as must notices.
  CQueuedDialogs* driver = new CQueuedDialogs;
  CUserDialogs dialogs{std::unique_ptr<IDialogDriver>(driver), notices, MessageBoxResult::kYes};
  CSongList songs;
  // "cursor wait", "cursor back" and "NAME=TEXT" for each value shown, in order.
  std::vector<std::string> shown;

  CUserDialogs& Dialogs() override { return dialogs; }
  CommandFiles Files() override { return fixture_.Files(); }
  CSongList& SongList() override { return songs; }
  IValueDisplay& Values() override { return *this; }
  void ShowWaitCursor(bool on) override { shown.push_back(on ? "cursor wait" : "cursor back"); }
  // Every name counts as an object, so each value shown gets recorded.
  bool HasObject(std::string_view) override { return true; }
  void ShowValue(std::string_view name, std::string_view text) override {
    shown.push_back(std::string(name) + "=" + std::string(text));
  }

 private:
  CCommandFamilyFixture& fixture_;
};

// The command family fixture is a base class, so its folder and executor exist before host_ is
// built and outlive it.
class FileCommands : public ::testing::Test, public CCommandFamilyFixture {
 protected:
  FileCommands() {
    AddPage("Menu");
    BindFileCommands(executor.Commands(), host_);
  }
  CFakeFileHost host_{*this};
};

TEST_F(FileCommands, AChosenFileBecomesTheCurrentFileACancelKeepsTheTexts) {
  WriteFile("song.mp3", "");
  // One answer for two dialogs: OpenFile takes it, and SaveFile finds the queue empty and is
  // cancelled.
  host_.driver->answers = {HostPath("song.mp3")};
  EXPECT_TRUE(RunText("FileString(\"song\",\"before\")\nOpenFile(\"Songs|*.mp3\",\"<SrcDir>\")\n"
                      "FileString(\"SONG\",\"after\")\nSaveFile(\"\",\"x.txt\")"));
  EXPECT_EQ(Variables("before=;after=;OpenFile$="), "before=-1;after=1;OpenFile$=D:\\song.mp3");
  EXPECT_EQ(host.evaluator.GetText("CBK_OpenFile"), "song.mp3");
  EXPECT_EQ(host.evaluator.GetText("CBK_OpenDir"), "D:\\");
  EXPECT_EQ(Files().macroValues.file, "D:\\song.mp3");
  // The cancelled dialog still shows empty texts in the two objects, although the variables
  // checked above keep theirs.
  EXPECT_EQ(Joined(host_.shown), "CBK_OpenFile=song.mp3;CBK_OpenDir=D:\\;CBK_OpenFile=;CBK_OpenDir=");
  ASSERT_EQ(host_.driver->asked.size(), 2u);
  // "<SrcDir>" opens the show's folder.
  EXPECT_TRUE(std::filesystem::equivalent(host_.driver->asked[0].initialPath, HostPath("")));
  EXPECT_EQ(host_.driver->asked[1].title, "Save As");
  EXPECT_EQ(host_.driver->asked[1].initialPath, "x.txt");
}

// Only the two sound files count: c.txt is neither listed nor followed by a dispatch.
TEST_F(FileCommands, TheSearchFillsTheSongListUnderTheWaitCursor) {
  std::filesystem::create_directories(HostPath("music"));
  WriteFile("music/a.mp3", "");
  WriteFile("music/b.ogg", "");
  WriteFile("music/c.txt", "");
  EXPECT_TRUE(RunText("SearchForFiles(\"<SrcDir>music\",\"\")"));
  EXPECT_EQ(host_.songs.Entries(), (std::vector<std::string>{"D:\\music\\a.mp3", "D:\\music\\b.ogg"}));
  EXPECT_EQ(host_.shown.front(), "cursor wait");
  EXPECT_EQ(host_.shown.back(), "cursor back");
  EXPECT_EQ(Variables("CBK_NumInList=;CBK_CurItemList="), "CBK_NumInList=2;CBK_CurItemList=1");
  EXPECT_EQ(host.dispatches, 2);  // the display follows each file found

  // Two dispatches have already happened, so the third comes with the first file of the new search
  // and ends it. One entry instead of three shows that the old list was emptied first, and the
  // cursor must come back even so.
  host.quitAtDispatch = 3;  // the window closes during the next search
  EXPECT_TRUE(RunText("SearchForFiles(\"<SrcDir>music\",\"\")"));
  EXPECT_EQ(host_.songs.Size(), 1u);
  EXPECT_EQ(host_.shown.back(), "cursor back");
}

}  // namespace
}  // namespace pictorun::testing
