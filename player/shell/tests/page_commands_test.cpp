// The navigation commands and Message over a fake window.

#include "player/shell/page_commands.h"

#include <gtest/gtest.h>

#include "player/shell/tests/command_family_fixture.h"

namespace pictorun::testing {
namespace {

// Writes down what the commands ask of the window instead of doing it, so a test can compare the
// calls and their order as one text.
class CFakePageHost final : public IPageCommandHost {
 public:
  explicit CFakePageHost(CCommandFamilyFixture& fixture) : fixture_(fixture) {}

  // "page NAME", "navigate CODE", "play FILE PAGE", "minimize", in order.
  std::vector<std::string> calls;
  // The answer PlayProject gives; RunVLD ends the running script when it is true.
  bool projectLoads = true;

  void ChangePage(const std::optional<std::string>& name, NavigationCode code) override {
    calls.push_back(name ? "page " + *name : "navigate " + std::to_string(int(code)));
  }
  bool PlayProject(const std::string& file, const std::string& page) override {
    calls.push_back("play " + file + " " + page);
    return projectLoads;
  }
  void Minimize() override { calls.push_back("minimize"); }
  CommandFiles Files() override { return fixture_.Files(); }

 private:
  CCommandFamilyFixture& fixture_;
};

class PageCommands : public ::testing::Test, public CCommandFamilyFixture {
 protected:
  PageCommands() {
    AddPage("Menu");
    BindPageCommands(executor.Commands(), host_);
  }
  CFakePageHost host_{*this};
};

TEST_F(PageCommands, NavigateByCodeOrByExpandedName) {
  Files().macroValues.file = "Intro";
  host.evaluator.SetText("next$", "Help");
  // Page takes a text variable or a path macro as well as a plain name. The empty name makes no
  // call at all, which is why seven calls come from eight commands.
  EXPECT_TRUE(RunText("FirstPage()\nLastPage()\nPrevPage()\nNextPage()\nPage(\"next$\")\nPage(\"<File>\")\n"
                      "Page(\"\")\nMinimize()"));
  EXPECT_EQ(Joined(host_.calls), "navigate 0;navigate 1;navigate 2;navigate 3;page Help;page Intro;minimize");
}

TEST_F(PageCommands, ALoadedProjectEndsTheRunAFailedOneDoesNot) {
  host.evaluator.SetText("start$", "Two");
  EXPECT_FALSE(RunText("RunVLD(\"<SrcDir>\\next.vld\",\"start$\")\nafter=1"));
  EXPECT_EQ(Variables("after=-"), "after=-");
  host_.projectLoads = false;
  // The script goes on after a failed load. The empty page name leaves the blank at the end of the
  // recorded call.
  EXPECT_TRUE(RunText("RunVLD(\"missing.vld\",\"\")\nafter=1"));
  EXPECT_EQ(Variables("after=1"), "after=1");
  EXPECT_EQ(Joined(host_.calls), "play D:\\next.vld Two;play missing.vld ");
}

TEST_F(PageCommands, MessageShowsATextVariableOrAnExpressionBesideItsValue) {
  // An expression is shown with its value and a blank behind it, a text variable by its value
  // alone, and an empty second argument adds no line. RunText returns false because Exit ends the
  // run, so the last Message is not shown.
  EXPECT_FALSE(RunText("x=4\nname$='Bob'\nMessage(\"Hello\",\"x+1\")\nMessage(\"Who\",\"name$\")\n"
                      "Message(\"Third\",\"2/3\")\nMessage(\"Plain\",\"\")\nExit()\nMessage(\"gone\",\"\")"));
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"Hello\nx+1 : 5 ", "Who\nBob", "Third\n2/3 : 0.6667 ", "Plain"}));
  EXPECT_EQ(Joined(host.log), "close");
}

}  // namespace
}  // namespace pictorun::testing
