/*
 * Checks message boxes and choice dialogs at three levels: the escaping of the text, a headless
 * run that answers from a script, and CUserDialogs over a driver that can show nothing. The
 * headless tests queue answers in the script and then ask in the same order, so each expectation
 * depends on what the earlier calls used up. Lines written to standard error and to the trace are
 * collected in vectors and compared whole, which also catches lines too many.
 */
#include "player/platform/user_dialogs.h"

#include <gtest/gtest.h>

#include "player/platform/tests/headless_fixture.h"

namespace pictorun {
namespace {

using testing::StartHeadless;

// A backslash and an n already in the text pass through unchanged, as does the tab, so the escaped
// form cannot be turned back into the original with certainty.
TEST(MessageText, OnlyLineBreaksAreEscaped) {
  EXPECT_EQ(EscapeMessageText("a\nb\r\nc\\n\td"), "a\\nb\\r\\nc\\n\td");
  EXPECT_EQ(MessageErrorLine("Cannot load image:\nC:\\x.bmp"), "message: Cannot load image:\\nC:\\x.bmp");
}

// The first answer is due at once, the second after the 100 ms wait. The OK box leaves the queue
// alone, so \"first?\" gets the first yes. \"second?\" comes too early for the next one and falls
// back to the default, no.
TEST(HeadlessMessageBox, WritesTheLineToErrorAndTraceAndAnswersFromTheQueueThenTheDefault) {
  PlatformOptions options;
  options.answer = MessageBoxResult::kNo;
  auto run = StartHeadless("answer yes\nwait 100\nanswer yes\nclose", -1, options);
  CUserDialogs& dialogs = run->platform->Dialogs();
  EXPECT_EQ(dialogs.MessageBox("OK box", "Player"), MessageBoxResult::kOk);  // OK boxes take no answer
  EXPECT_EQ(dialogs.MessageBox("first?", "", MessageBoxButtons::kYesNo), MessageBoxResult::kYes);
  EXPECT_EQ(dialogs.MessageBox("second?", "", MessageBoxButtons::kYesNo), MessageBoxResult::kNo);  // next not due yet
  // Lets 100 ms pass in the run, which makes the second queued answer due.
  run->platform->Events().Next(100);
  EXPECT_EQ(dialogs.MessageBox("third?\n", "", MessageBoxButtons::kYesNo), MessageBoxResult::kYes);
  EXPECT_EQ(run->errors, (std::vector<std::string>{"message: OK box", "message: first?", "message: second?",
                                                   "message: third?\\n"}));
  EXPECT_EQ(run->trace, (std::vector<std::string>{"message OK box", "message first?", "message second?",
                                                  "message third?\\n"}));
}

// Each dialog takes one entry from the queue, whether it can use it or not: \"red\" is spent on
// the colour dialog, so the last file dialog finds nothing. An empty queue cancels without a
// notice, hence the single error line.
TEST(HeadlessDialogs, TakeQueuedPathsAndColoursAndCancelOtherwise) {
  auto run = StartHeadless("dialog /home/u/a file.txt\ndialog Cancel\ndialog 255 128 0\ndialog red\n");
  CUserDialogs& dialogs = run->platform->Dialogs();
  EXPECT_EQ(dialogs.ChooseFile({}), std::optional<std::string>("/home/u/a file.txt"));
  EXPECT_EQ(dialogs.ChooseFile({}), std::nullopt);
  EXPECT_EQ(dialogs.ChooseColour(0), std::optional<ColorRef>(Rgb(255, 128, 0)));
  EXPECT_EQ(dialogs.ChooseColour(0), std::nullopt);
  EXPECT_EQ(dialogs.ChooseFile({}), std::nullopt);  // nothing queued
  ASSERT_EQ(run->errors.size(), 1u);
  EXPECT_EQ(run->errors[0], "notice: a colour dialog was answered with \"red\", not \"R G B\"; it counts as cancelled");
}

// Overrides just the hook it must; the file and colour hooks keep the defaults of IDialogDriver,
// whose empty outer optional means there is no such dialog.
class CNoBoxes final : public IDialogDriver {
 public:
  std::optional<MessageBoxResult> ShowMessageBox(std::string_view, std::string_view, MessageBoxButtons) override {
    return std::nullopt;
  }
};

TEST(UserDialogs, ABackendWithoutBoxesOrDialogsAnswersAtOnceAndSaysSoOnce) {
  std::vector<std::string> errors;
  CNotices notices(OutputLines{[&](std::string_view line) { errors.emplace_back(line); }, {}});
  CUserDialogs dialogs(std::make_unique<CNoBoxes>(), notices, MessageBoxResult::kYes);
  EXPECT_EQ(dialogs.MessageBox("Go on?", "", MessageBoxButtons::kYesNo), MessageBoxResult::kYes);
  EXPECT_EQ(dialogs.ChooseFile({}), std::nullopt);
  // The repeat is cancelled like the first but adds no second notice.
  EXPECT_EQ(dialogs.ChooseFile({}), std::nullopt);
  EXPECT_EQ(dialogs.ChooseColour(0), std::nullopt);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "message: Go on?",
                        "notice: file and folder dialogs are not available; the dialog counts as cancelled",
                        "notice: the colour dialog is not available; the dialog counts as cancelled"}));
}

// The kind decides, not the text: the Tahoma line differs from the Arial line but is dropped,
// because \"font\" was already given.
TEST(Notices, OncePerKindOnErrorAndTrace) {
  std::vector<std::string> errors, trace;
  CNotices notices(OutputLines{[&](std::string_view l) { errors.emplace_back(l); },
                               [&](std::string_view l) { trace.emplace_back(l); }});
  notices.Notice("font", "font Arial replaced by Liberation Sans");
  notices.Notice("font", "font Tahoma replaced by DejaVu Sans");
  notices.Notice("video", "video is not supported");
  EXPECT_EQ(errors, (std::vector<std::string>{"notice: font Arial replaced by Liberation Sans",
                                              "notice: video is not supported"}));
  EXPECT_EQ(trace, (std::vector<std::string>{"notice: font Arial replaced by Liberation Sans",
                                             "notice: video is not supported"}));
  EXPECT_TRUE(notices.Given("font"));
}

}  // namespace
}  // namespace pictorun
