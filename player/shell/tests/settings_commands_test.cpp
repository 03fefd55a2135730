// Saved variables, the clipboard and fonts over fake settings and clipboard.

#include "player/shell/settings_commands.h"

#include <gtest/gtest.h>

#include "player/shell/tests/command_family_fixture.h"

namespace pictorun::testing {
namespace {

// A clipboard that another program holds for the first `busyFor` writes.
class CBusyClipboard final : public IClipboard {
 public:
  int busyFor = 0;
  int writes = 0;
  std::optional<std::string> text;

  std::optional<std::string> GetText() override { return text; }
  bool SetText(std::string_view value) override {
    // Refused attempts count too: with busyFor = 3 the first three writes fail and the fourth
    // succeeds.
    if (++writes <= busyFor) return false;
    text = std::string(value);
    return true;
  }
};

class CFakeSettingsHost final : public ISettingsCommandHost {
 public:
  explicit CFakeSettingsHost(CCommandFamilyFixture& fixture) : fixture_(fixture) {}

  CProfileSettings settings{{}};  // kept in memory
  CBusyClipboard clipboard;
  std::vector<std::string> fonts;

  CProfileSettings& Settings() override { return settings; }
  std::string SettingsSection() override { return "Demo"; }
  IClipboard& Clipboard() override { return clipboard; }
  bool InstallFont(const std::string& hostPath) override {
    fonts.push_back(hostPath);
    // The path is recorded before the verdict, so a refused font appears in the list as well.
    return hostPath.ends_with(".ttf");
  }
  CommandFiles Files() override { return fixture_.Files(); }

 private:
  CCommandFamilyFixture& fixture_;
};

class SettingsCommands : public ::testing::Test, public CCommandFamilyFixture {
 protected:
  SettingsCommands() {
    AddPage("Menu");
    BindSettingsCommands(executor.Commands(), host_);
  }
  // This is the settings host; the inherited `host` is the script host that pumps and logs. As a
  // member it is built after both base classes, so the fixture it refers to already exists.
  CFakeSettingsHost host_{*this};
};

TEST_F(SettingsCommands, VariablesAreSavedAsWholeNumbersOrTexts) {
  // 2.5 is saved as 2. An empty name saves under "Default", which is why d becomes 7. A name never
  // saved loads as 0, or as empty text when the variable ends in "$".
  EXPECT_TRUE(RunText("x=2.5\nname$='Bob'\nSaveVariable(\"score\",\"x\")\nSaveVariable(\"who\",\"name$\")\n"
                      "SaveVariable(\"\",\"7\")\nLoadVariable(\"score\",\"y\")\nLoadVariable(\"who\",\"n$\")\n"
                      "LoadVariable(\"Default\",\"d\")\nLoadVariable(\"never\",\"z\")\n"
                      "LoadVariable(\"never\",\"e$\")"));
  EXPECT_EQ(Variables("y=;n$=;d=;z=;e$="), "y=2;n$=Bob;d=7;z=0;e$=");
  EXPECT_EQ(host_.settings.GetProfileString("Demo", "who"), "Bob");
}

TEST_F(SettingsCommands, ClipboardSendsWholeNumbersAndTexts) {
  // x+1 is 2.5 and is sent as 2. The verb is matched without regard to case or outer spaces. The
  // byte E9 is an e with an acute accent in Windows-1252, and it comes back unchanged after its
  // trip through UTF-8.
  EXPECT_TRUE(RunText("x=1.5\nClipboard(\"send\",\"x+1\")\nClipboard(\"get\",\"c$\")\nClipboard(\" GET \",\"n\")\n"
                      "t$='caf\xe9'\nClipboard(\"Send\",\"t$\")\nClipboard(\"get\",\"c2$\")"));
  EXPECT_EQ(Variables("c$=;n=;c2$="), "c$=2;n=2;c2$=caf\xe9");
  EXPECT_EQ(host_.clipboard.text, "caf\xc3\xa9");  // the desktop's clipboard holds UTF-8
}

TEST_F(SettingsCommands, ABusyClipboardIsTriedTenTimesMoreWhileThePlayerWaits) {
  host_.clipboard.busyFor = 3;
  EXPECT_TRUE(RunText("Clipboard(\"send\",\"1\")\nafter=1"));
  EXPECT_EQ(host_.clipboard.text, "1");
  // Ten pumps reach only 100 ms, so each wait takes eleven.
  EXPECT_EQ(host.dispatches, 33);  // three waits of at least 101 ms, at 10 ms a pump

  // A new clipboard also sets the write count back to 0.
  host_.clipboard = CBusyClipboard();
  host_.clipboard.busyFor = 100;
  EXPECT_TRUE(RunText("Clipboard(\"send\",\"2\")\nafter=2"));
  // One first attempt and ten more; after the last refusal the script simply goes on to its next
  // line.
  EXPECT_EQ(host_.clipboard.writes, 11);
  EXPECT_EQ(Variables("after=2"), "after=2");

  host_.clipboard = CBusyClipboard();
  host_.clipboard.busyFor = 100;
  // The page changes during the first wait, which ends the script: no second write is made and
  // `after` keeps its 2.
  host.onDispatch = [this] { host.state.Navigated(); };
  EXPECT_FALSE(RunText("Clipboard(\"send\",\"3\")\nafter=3"));
  EXPECT_EQ(host_.clipboard.writes, 1);
  EXPECT_EQ(Variables("after=2"), "after=2");
}

TEST_F(SettingsCommands, AFontThatCannotBeAddedIsReported) {
  // The host receives host paths, while the message shows the D: path. The empty name neither
  // reaches the host nor causes a message.
  EXPECT_TRUE(RunText("InstallFont(\"<SrcDir>face.ttf\")\nInstallFont(\"<SrcDir>notes.txt\")\nInstallFont(\"\")"));
  EXPECT_EQ(host_.fonts, (std::vector<std::string>{HostPath("face.ttf"), HostPath("notes.txt")}));
  EXPECT_EQ(host.messages, std::vector<std::string>{"Error, Cannot create Font resource \nD:\\notes.txt"});
  EXPECT_EQ(Joined(host.log), "invalidate all");
}

}  // namespace
}  // namespace pictorun::testing
