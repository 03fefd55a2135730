// The object commands over the fake window's pages.

#include "player/shell/object_commands.h"

#include <gtest/gtest.h>

#include "player/shell/tests/command_family_fixture.h"

namespace pictorun::testing {
namespace {

// Stands in for both the command host and the window it presents to: Present() returns this same
// object, whose repaint and timer calls go on to the fixture's host, so they end up in the log
// that the tests read.
class CFakeObjectHost final : public IObjectCommandHost, public IPresentHost {
 public:
  explicit CFakeObjectHost(CCommandFamilyFixture& fixture) : fixture_(fixture) {}

  CSongList songs;
  std::vector<std::string> warnings;

  CPageManager& Pages() override { return fixture_.host.pages; }
  IPresentHost& Present() override { return *this; }
  CSongList& SongList() override { return songs; }
  CommandFiles Files() override { return fixture_.Files(); }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }

  void Invalidate(const CRect& rect) override { fixture_.host.Invalidate(rect); }
  void StartTimer(int32_t id, uint32_t periodMs) override { fixture_.host.StartTimer(id, periodMs); }
  void StopTimer(int32_t id) override { fixture_.host.StopTimer(id); }

 private:
  CCommandFamilyFixture& fixture_;
};

class ObjectCommands : public ::testing::Test, public CCommandFamilyFixture {
 protected:
  // The commands are bound in the constructor's body because host_, which they work on, is built
  // by then.
  ObjectCommands() : page_(AddPage("Menu")) { BindObjectCommands(executor.Commands(), host_); }

  CPageObject& Add(const std::string& name, int32_t kind, CRect rect = {10, 20, 30, 40}) {
    CPageObject& object = AddObject(page_, name, {}, rect);
    object.kind = kind;
    return object;
  }

  CPage& page_;
  CFakeObjectHost host_{*this};
};

// Hide and Invert ask for 2 pixels around the object, Show for none. With the one pixel added at
// the repaint, 10,20,30,40 becomes 7,17,33,43 or 9,19,31,41.
TEST_F(ObjectCommands, HideAndInvertRepaintAMarginShowOnlyTheObject) {
  CPageObject& logo = Add("Logo", kKindRectangle);
  EXPECT_TRUE(RunText("Hide(\"Logo\")"));
  EXPECT_EQ(logo.hidden, 1);
  // The unknown name in Hide adds no repaint and does not fail the run.
  EXPECT_TRUE(RunText("Invert(\"Logo\")\nHide(\"Nobody\")"));
  EXPECT_EQ(logo.hidden, 0);
  EXPECT_TRUE(RunText("Show(\"Logo\")"));
  // The run's area grows by one more pixel when it is repainted.
  EXPECT_EQ(Joined(host.log), "invalidate 7,17,33,43;invalidate 7,17,33,43;invalidate 9,19,31,41");
}

TEST_F(ObjectCommands, DisplayValueWritesNumbersAndTexts) {
  const CPageObject& a = Add("A", kKindText);
  const CPageObject& b = Add("B", kKindText);
  const CPageObject& c = Add("C", kKindText);
  // The three objects share one rectangle and are written in one run, so the log has a single
  // joined area. A number's area reaches 200 pixels further right: 30 + 200, plus the pixel of the
  // repaint, is 231.
  EXPECT_TRUE(RunText("DisplayValue(\"A\",\"2/3\")\nDisplayValue(\"B\",\"3*4\")\nt$='seven'\n"
                      "DisplayValue(\"C\",\"t$\")\nDisplayValue(\"Nobody\",\"1\")"));
  EXPECT_EQ(a.text, "0.6667");
  EXPECT_EQ(b.text, "12");
  EXPECT_EQ(c.text, "seven");
  EXPECT_EQ(Joined(host.log), "invalidate 9,19,231,41");  // numbers grow to the right
}

TEST_F(ObjectCommands, LoadTextTakesSongListItemsAndRefusesLargeFiles) {
  host_.songs.Add("D:\\one.mp3");
  host_.songs.Add("D:\\two.mp3");
  // Exactly 1048576 bytes is already too large. The object's old text is cleared all the same, not
  // kept.
  WriteFile("big.txt", std::string(1048576, 'x'));
  CPageObject& list = Add("List", kKindText);
  list.text = "top";
  CPageObject& big = Add("Big", kKindText);
  big.text = "old";
  // The list index is an expression counted from 1: 1+1 takes the second song, and the plus in
  // <List+> puts it on a new line after the text already there. An index past the end gives an
  // empty text.
  EXPECT_TRUE(RunText("LoadText(\"List\",\"<List+>1+1\")\nLoadText(\"first$\",\"<List>1\")\n"
                      "LoadText(\"none$\",\"<List>3\")\nLoadText(\"Big\",\"<SrcDir>big.txt\")"));
  EXPECT_EQ(list.text, "top\r\nD:\\two.mp3");
  EXPECT_EQ(Variables("first$=;none$="), "first$=D:\\one.mp3;none$=");
  EXPECT_EQ(big.text, "");
  EXPECT_EQ(host_.warnings, std::vector<std::string>{"The file is too large to open."});
}

TEST_F(ObjectCommands, MatrixCellsBySetAndGet) {
  CPageObject& grid = Add("Grid", kKindMatrix, {0, 0, 60, 40});
  grid.styleValue = 3;
  grid.optionValue = 2;
  Add("Box", kKindRectangle);
  // The cell index is worked out like an expression and blanks in it do not matter, so Grid[c,1]
  // with c=2 and Grid[ 2 , 1 ] are the same cell.
  EXPECT_TRUE(RunText("c=2\nMatrixSet(\"Grid[c,1]\",\"3\")\nMatrixGet(\"Grid[ 2 , 1 ]\",\"v\")\n"
                      "MatrixGet(\"Grid[1,2]\",\"w\")\nMatrixGet(\"Grid[9,9]\",\"out\")\n"
                      "MatrixSet(\"Box[1,1]\",\"3\")\nMatrixGet(\"Box[1,1]\",\"box\")"));
  // Only matrix objects have cells; a cell outside reads as 0.
  EXPECT_EQ(Variables("v=3;w=0;out=0;box=-"), "v=3;w=0;out=0;box=-");
}

TEST_F(ObjectCommands, MoveToEndsTheRunWhenThePageChangesBetweenSteps) {
  CPageObject& box = Add("Box", kKindRectangle, {0, 0, 10, 10});
  host.msPerDispatch = 6;
  // The page change is faked from inside the third dispatch, while MoveTo waits between steps. The
  // box stays where the last step put it, and the line after MoveTo is not run.
  host.onDispatch = [this] {
    if (host.dispatches == 3) host.state.Navigated();
  };
  EXPECT_FALSE(RunText("MoveTo(\"Box\",\"100,0,10\")\nafter=1"));
  EXPECT_EQ(box.rect.left, 30);  // three steps of ten were taken
  EXPECT_EQ(Variables("after=-"), "after=-");
}

}  // namespace
}  // namespace pictorun::testing
