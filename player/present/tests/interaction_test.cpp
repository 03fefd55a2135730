// The mouse and keyboard on small in-memory pages, with a host that records
// what the interaction asks of the window.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "player/platform/virtual_keys.h"
#include "player/present/interaction.h"
#include "player/present/keyboard_objects.h"

namespace pictorun {
namespace {

// Stands in for the window on both interfaces. Calls whose order matters go into one log as short
// texts, so a test can compare the whole sequence; timers, numbers, cursor and window position are
// kept as current state instead.
struct RecordingHost : IKindHost, IInteractionHost {
  // IKindHost.
  void Invalidate(const CRect&) override {}
  // Holds the ids running now, so a stopped timer leaves no trace.
  void StartTimer(int32_t id, uint32_t) override { timers.insert(id); }
  void StopTimer(int32_t id) override { timers.erase(id); }
  void SetNumber(const std::string& name, double value) override { numbers[name] = value; }
  std::string LocalFilePath(std::string_view) override { return {}; }
  std::string ShowFolder() override { return {}; }
  void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
  // IInteractionHost.
  CPageManager& Pages() override { return pages; }
  // Logs as "B 1" when the object is pressed and "B 2" when it is clicked.
  void RunObjectScript(CPageObject& o, int32_t number) override { log.push_back(o.name + " " + std::to_string(number)); }
  void RunKeyboardScript(CPageObject& o) override { log.push_back("key " + o.name); }
  bool PerformAction(int32_t kind, const std::string& text) override {
    log.push_back("action " + std::to_string(kind) + " " + text);
    // Action 6 answers false, as if the window had closed, after which the interaction must not
    // touch the button again.
    return kind != 6;
  }
  void RunOpenRequest(const std::string& file, const std::string& parameters, int32_t mode) override {
    log.push_back("run " + std::to_string(mode) + " " + file + " " + parameters);
  }
  void CancelIdlePageTimer() override { log.push_back("idle timer"); }
  void VideoPressAction(CPageObject& video, int32_t action) override {
    log.push_back("video " + video.name + " " + std::to_string(action));
  }
  void InvalidateAll() override {}
  bool WindowDragEnabled() override { return windowDrag; }
  // Depends on the current window position, so once MoveWindow has run the same client point means
  // another screen point, as with a real window.
  CPoint ClientToScreen(CPoint p) override { return {p.x + window.x, p.y + window.y}; }
  CPoint WindowPosition() override { return window; }
  void MoveWindow(CPoint to) override { window = to; }
  void SetObjectCursor(int32_t number) override { cursor = number; }
  bool IsKeyDown(uint8_t key) override { return held.contains(key); }

  CPageManager pages;
  std::vector<std::string> log;
  std::map<std::string, double> numbers;
  std::set<int32_t> timers;
  std::set<uint8_t> held;
  bool windowDrag = false;
  CPoint window{300, 200};
  int32_t cursor = 0;
};

class Interaction : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // An empty project with one page, as if just loaded.
  void Fresh() {
    // Forget comes before Reset, so the interaction lets go of the old objects before the pages
    // that own them are cleared.
    interaction_.Forget();
    host_.pages.Reset();
    host_.pages.pages.push_back(std::make_unique<CPage>("Page"));
    host_.pages.currentPage = host_.pages.pages[0].get();
    host_.log.clear();
    // Numbers, held keys, cursor and window position are not reset; a test that calls Fresh again
    // keeps those.
    host_.timers.clear();
  }
  CPage& Page() { return *host_.pages.currentPage; }
  CPage& Layer() { return *host_.pages.masterLayer; }
  CPage& Master() { return *host_.pages.masterPage; }
  // Later objects on a page lie above earlier ones. They are clickable unless the test clears the
  // flag, which it does for mere targets so that they don't catch the pointer.
  CPageObject& Add(CPage& page, const std::string& name, CRect rect, int32_t kind = kKindPushButton) {
    page.objects.push_back(std::make_unique<CPageObject>());
    CPageObject& o = *page.objects.back();
    o.name = name;
    o.kind = kind;
    o.rect = rect;
    o.clickable = 1;
    return o;
  }
  // Press and release on one point with no move before, so the press has to find its object by
  // itself.
  void Click(CPoint p) {
    interaction_.MouseDown(p);
    interaction_.MouseUp(p);
  }

  RecordingHost host_;
  // Declared after host_, because it is built from it; the host is passed twice, once for each
  // interface.
  CInteraction interaction_{host_, host_};
};

TEST_F(Interaction, OverlapsAndPagePrecedenceDecideWhoGetsThePress) {
  // Covers every point of the table, so it would win everywhere if the page order didn't put the
  // master page last.
  Add(Master(), "MasterButton", {0, 0, 200, 200});
  Add(Page(), "Lower", {10, 10, 60, 60});
  Add(Page(), "Upper", {30, 30, 80, 80});
  Add(Layer(), "LayerButton", {70, 70, 90, 90});
  struct Case {
    CPoint at;
    const char* clicked;
  } cases[] = {{{20, 20}, "Lower"}, {{40, 40}, "Upper"}, {{75, 75}, "LayerButton"}, {{150, 150}, "MasterButton"}};
  for (const Case& c : cases) {
    host_.log.clear();
    Click(c.at);
    // The first entry belongs to the press and the last to the click, so both halves must reach
    // the same object; what the release logs between them is left open.
    EXPECT_EQ(host_.log.front(), std::string(c.clicked) + " 1") << c.at.x << "," << c.at.y;
    EXPECT_EQ(host_.log.back(), std::string(c.clicked) + " 2") << c.at.x << "," << c.at.y;
  }
}

TEST_F(Interaction, StatesFollowHoverPressAndRelease) {
  CPageObject& button = Add(Page(), "B", {10, 10, 30, 30});
  button.actionKind = 9;
  interaction_.MouseMove({15, 15});
  // States are 0 for normal, 1 for under the pointer and 2 for pressed.
  EXPECT_EQ(button.state, 1);
  interaction_.MouseDown({15, 15});
  EXPECT_EQ(button.state, 2);
  interaction_.MouseMove({50, 50});  // leaves while held
  EXPECT_EQ(button.state, 0);
  // The press is remembered while the pointer is away, so coming back gives 2 and not the hover
  // state 1.
  interaction_.MouseMove({16, 16});  // comes back while held: pressed again
  EXPECT_EQ(button.state, 2);
  interaction_.MouseUp({16, 16});
  EXPECT_EQ(button.state, 1);
  // The press runs script 1. The release then stops the idle timer, performs the action and runs
  // script 2 last, since the action may close the window.
  EXPECT_EQ(host_.log, (std::vector<std::string>{"B 1", "idle timer", "action 9 ", "B 2"}));
}

TEST_F(Interaction, ReleaseAwayFromThePressedButtonDoesNothing) {
  CPageObject& button = Add(Page(), "B", {10, 10, 30, 30});
  button.actionKind = 6;
  Add(Page(), "Other", {50, 50, 60, 60}).actionKind = 9;
  interaction_.MouseDown({15, 15});
  // The release has to check the position itself, because no move has told it that the pointer
  // left.
  interaction_.MouseUp({100, 100});  // released outside, without a move seen first
  EXPECT_EQ(button.state, 0);
  interaction_.MouseDown({100, 100});  // pressed on nothing, released on another button
  interaction_.MouseUp({55, 55});
  // The single entry is the first press: neither release stops the idle timer, performs an action
  // or runs a click script.
  EXPECT_EQ(host_.log, (std::vector<std::string>{"B 1"}));
  EXPECT_FALSE(Page().interaction.mouseDown);
}

TEST_F(Interaction, ReleaseActionsByKind) {
  // Kinds 1 and 4 go out as open requests. Kind 5 does so when the second text is NEW_WINDOW and
  // otherwise becomes a plain action, and without a file it does nothing. The remaining kinds go
  // to PerformAction with the first text.
  struct Case {
    int32_t kind;
    const char* text1;
    const char* text2;
    std::vector<std::string> log;
  } cases[] = {
      {0, "", "", {"idle timer", "B 2"}},
      {1, "notepad.exe", "x.txt", {"idle timer", "run 1 notepad.exe x.txt", "B 2"}},
      {4, "doc.pdf", "", {"idle timer", "run 4 doc.pdf ", "B 2"}},
      {5, "<SrcDir>\\b.vld", "NEW_WINDOW", {"idle timer", "run 5 <SrcDir>\\b.vld NEW_WINDOW", "B 2"}},
      {5, "<SrcDir>\\b.vld", "", {"idle timer", "action 5 <SrcDir>\\b.vld", "B 2"}},
      {5, "", "", {"idle timer", "B 2"}},  // no file: nothing to open
      {6, "", "", {"idle timer", "action 6 "}},  // the window closed: no click script
      {11, "Menu", "", {"idle timer", "action 11 Menu", "B 2"}},
      {12, "", "", {"idle timer", "action 12 ", "B 2"}},
  };
  CPageObject& button = Add(Page(), "B", {0, 0, 10, 10});
  for (const Case& c : cases) {
    button.actionKind = c.kind;
    button.actionText1 = c.text1;
    button.actionText2 = c.text2;
    interaction_.MouseDown({5, 5});
    // Drops the press's entry, so the lists hold the release alone.
    host_.log.clear();
    interaction_.MouseUp({5, 5});
    EXPECT_EQ(host_.log, c.log) << c.kind << " " << c.text1;
  }
}

TEST_F(Interaction, RolloverTargetsByAction) {
  // Action 0 shows the target while the pointer is over the button and hides it afterwards, 1
  // shows it and then starts a fade, 2 shows it and leaves it, and 3 hides it for good.
  struct Case {
    int32_t action;
    int32_t hiddenWhileOver, hiddenAfter;
    bool fading;
  } cases[] = {{0, 0, 1, false}, {1, 0, 0, true}, {2, 0, 0, false}, {3, 1, 1, false}};
  for (const Case& c : cases) {
    Fresh();
    CPageObject& button = Add(Page(), "B", {0, 0, 10, 10});
    CPageObject& tip = Add(Page(), "Tip", {50, 50, 60, 60}, kKindPicture);
    tip.clickable = 0;
    // The target starts in the opposite state to the one the action should give, so the first
    // check can't pass by chance.
    tip.hidden = c.action == 3 ? 0 : 1;
    button.linkName = "tip";  // names on a page are found in any case
    button.rolloverAction = c.action;
    interaction_.MouseMove({5, 5});
    EXPECT_EQ(tip.hidden, c.hiddenWhileOver) << c.action;
    // Hits neither the button nor the tip, so this is a plain leave.
    interaction_.MouseMove({30, 30});
    EXPECT_EQ(tip.hidden, c.hiddenAfter) << c.action;
    EXPECT_EQ(tip.fading, c.fading) << c.action;
    // Timer 1 drives the fade: it must run while an object fades and not otherwise.
    EXPECT_EQ(host_.timers.contains(1), c.fading) << c.action;
    // The page forgets its rollover object on leaving, also for the actions that keep the target
    // shown or hidden.
    EXPECT_EQ(Page().interaction.rollover, nullptr);
  }
  CPageObject& runner = Add(Page(), "Runner", {100, 100, 110, 110});
  Add(Page(), "Target", {0, 100, 10, 110}).clickable = 0;
  runner.linkName = "Target";
  // Action 4 leaves the target's visibility alone and runs its click script, once on arrival and
  // not for each further move.
  runner.rolloverAction = 4;
  host_.log.clear();
  interaction_.MouseMove({105, 105});
  interaction_.MouseMove({106, 106});  // still over it: nothing new
  EXPECT_EQ(host_.log, (std::vector<std::string>{"Target 2"}));
}

TEST_F(Interaction, PressTargetsByAction) {
  // Action 0 shows the target while the button is held, and 8 shows it for good. 9 hides it on
  // release, or already on the press when a second target is named. 10 switches it over on the
  // press, hence one case from each starting state.
  struct Case {
    int32_t action;
    const char* secondTarget;
    int32_t startHidden, hiddenWhilePressed, hiddenAfter;
  } cases[] = {{0, "", 1, 0, 1}, {8, "", 1, 0, 0}, {9, "", 0, 0, 1}, {9, "X", 0, 1, 1},
               {10, "", 1, 0, 0}, {10, "", 0, 1, 1}};
  for (const Case& c : cases) {
    Fresh();
    CPageObject& button = Add(Page(), "B", {0, 0, 10, 10});
    CPageObject& target = Add(Page(), "T", {50, 50, 60, 60});
    target.clickable = 0;
    target.hidden = c.startHidden;
    button.pressTargetName = "T";
    button.pressAction = c.action;
    // "X" is on no page: a name that isn't empty is enough to change when action 9 hides the
    // target.
    button.secondPressTargetName = c.secondTarget;
    interaction_.MouseDown({5, 5});
    EXPECT_EQ(target.hidden, c.hiddenWhilePressed) << c.action << c.secondTarget;
    interaction_.MouseUp({5, 5});
    EXPECT_EQ(target.hidden, c.hiddenAfter) << c.action << c.secondTarget;
  }
  Fresh();
  CPageObject& button = Add(Page(), "B", {0, 0, 10, 10});
  Add(Page(), "Film", {50, 50, 60, 60}, kKindVideo).clickable = 0;
  button.pressTargetName = "Film";
  button.pressAction = 6;
  host_.log.clear();
  interaction_.MouseDown({5, 5});
  // Action 6 on a video is handed to the host with its number, and before the button's own press
  // script runs.
  EXPECT_EQ(host_.log, (std::vector<std::string>{"video Film 6", "B 1"}));
}

TEST_F(Interaction, PressHidesTheRolloverAndReleaseBringsItBack) {
  CPageObject& button = Add(Page(), "B", {0, 0, 10, 10});
  CPageObject& tip = Add(Page(), "Tip", {50, 50, 60, 60});
  CPageObject& shown = Add(Page(), "Shown", {70, 70, 80, 80});
  tip.clickable = shown.clickable = 0;
  tip.hidden = shown.hidden = 1;
  button.linkName = "Tip";
  button.pressTargetName = "Shown";
  interaction_.MouseMove({5, 5});
  EXPECT_EQ(tip.hidden, 0);
  // The press swaps the two targets: the rollover's tip goes away and the press target appears.
  // The release undoes both, because the pointer is still over the button.
  interaction_.MouseDown({5, 5});
  EXPECT_EQ(tip.hidden, 1);
  EXPECT_EQ(shown.hidden, 0);
  interaction_.MouseUp({5, 5});
  EXPECT_EQ(tip.hidden, 0);
  EXPECT_EQ(shown.hidden, 1);
}

TEST_F(Interaction, PressElsewhereClosesMenusButNotWithinOnePixel) {
  // The name makes it a menu: "CBK_Menu" may stand anywhere in it.
  CPageObject& menu = Add(Page(), "My CBK_Menu 1", {100, 100, 150, 150}, kKindPicture);
  menu.clickable = 0;
  CPageObject& opener = Add(Page(), "Opener", {0, 0, 10, 10});
  opener.pressTargetName = "My CBK_Menu 1";
  opener.pressAction = 8;
  // The menu's rectangle is widened by one pixel on each side before the test, so it reaches from
  // 99 up to but not including 151: 99 and 150 keep it open, 98 and 151 close it. The press on the
  // opener ends with the menu shown, because its action 8 shows the menu after any closing.
  struct Case {
    CPoint at;
    int32_t hidden;
  } cases[] = {{{99, 99}, 0}, {{150, 150}, 0}, {{120, 120}, 0}, {{151, 120}, 1}, {{98, 120}, 1}, {{5, 5}, 0}};
  for (const Case& c : cases) {
    // Opened anew for each point, so a menu closed by one case doesn't decide the next.
    menu.hidden = 0;
    Click(c.at);
    EXPECT_EQ(menu.hidden, c.hidden) << c.at.x << "," << c.at.y;
  }
}

TEST_F(Interaction, MatrixCellOfPressAndRelease) {
  CPageObject& matrix = Add(Page(), "M", {100, 100, 160, 160}, kKindMatrix);
  // Three by three cells of 20 pixels, the size of the image, which just fill the rectangle.
  matrix.styleValue = 3;
  matrix.optionValue = 3;
  matrix.image[0].image = CImageBuffer{20, 20, std::vector<uint8_t>(20 * 20 * 3)};
  // (145, 119) is (45, 19) inside the matrix: 45 / 20 = 2 and 19 / 20 = 0, counted from 1 as
  // column 3, row 1.
  interaction_.MouseDown({145, 119});
  EXPECT_EQ(host_.numbers["MXCOL"], 3);
  EXPECT_EQ(host_.numbers["MXROW"], 1);
  interaction_.MouseMove({101, 159});
  // (1, 59) inside the matrix is column 1, row 3. The release sets the numbers again, so they name
  // the cell let go of and not the one pressed.
  interaction_.MouseUp({101, 159});
  EXPECT_EQ(host_.numbers["MXCOL"], 1);
  EXPECT_EQ(host_.numbers["MXROW"], 3);
}

TEST_F(Interaction, WindowDragMovesTheWindowAndItsReleaseDoesNothing) {
  host_.windowDrag = true;
  Add(Page(), "B", {0, 0, 10, 10}).actionKind = 6;
  interaction_.MouseDown({50, 50});
  // The pointer moved by (10, -5) from the press, and the window goes from (300, 200) to (310,
  // 195).
  interaction_.MouseMove({60, 45});
  EXPECT_EQ(host_.window, (CPoint{310, 195}));
  // On screen the pointer is now at (310, 195), against (350, 250) at the press. The difference of
  // (-40, -55) is applied to the starting position (300, 200), which gives (260, 145); working in
  // client points alone would let the window's own movement disturb the result.
  interaction_.MouseMove({0, 0});  // client point of the moved window
  EXPECT_EQ(host_.window, (CPoint{260, 145}));
  // Without the drag taking this release, the button's closing action could be mistaken for
  // wanted.
  interaction_.MouseUp({0, 0});  // lands over the button
  EXPECT_TRUE(host_.log.empty());
  interaction_.MouseDown({5, 5});  // on an object no window drag starts
  interaction_.MouseMove({20, 20});
  EXPECT_EQ(host_.window, (CPoint{260, 145}));
}

TEST_F(Interaction, ImageDragScrollsWithinTheLimits) {
  CPageObject& picture = Add(Page(), "P", {0, 0, 100, 100}, kKindPicture);
  // The drag works without the clickable flag, because a picture that can scroll is found by the
  // press anyway.
  picture.clickable = 0;
  picture.transformable = false;
  // Larger than the rectangle by 100 and 50, so the offset may run from -100 to 0 across and from
  // -50 to 0 down.
  picture.image[0].image = CImageBuffer{200, 150, std::vector<uint8_t>(200 * 150 * 3)};
  interaction_.MouseDown({50, 50});
  interaction_.MouseMove({30, 40});
  EXPECT_EQ(picture.scrollOffset, (CPoint{-20, -10}));
  // Measured from the press, this asks for (-550, 40), and each axis is limited on its own: -100
  // and 0.
  interaction_.MouseMove({-500, 90});
  EXPECT_EQ(picture.scrollOffset, (CPoint{-100, 0}));
  interaction_.MouseUp({-500, 90});
  // After the release the picture must no longer follow the pointer.
  interaction_.MouseMove({0, 0});
  EXPECT_EQ(picture.scrollOffset, (CPoint{-100, 0}));
}

TEST_F(Interaction, CoordinatesAtTheIntegerLimitsAreHarmless) {
  const int32_t lo = INT32_MIN, hi = INT32_MAX;
  // Widening this menu by its one-pixel margin would wrap at the limits and could make a press
  // inside it look like one outside.
  CPageObject& menu = Add(Page(), "CBK_Menu", {lo, lo, hi, hi}, kKindRectangle);
  menu.clickable = 0;
  CPageObject& picture = Add(Page(), "P", {lo, lo, hi, hi}, kKindPicture);
  picture.transformable = false;
  picture.scrollOffset = {lo, hi};
  // The right edge is excluded, so hi - 1 is the last column inside. The next move crosses the
  // full range on both axes, a distance that doesn't fit in 32 bits.
  interaction_.MouseDown({hi - 1, lo});
  interaction_.MouseMove({lo, hi - 1});
  interaction_.MouseUp({lo, hi - 1});
  EXPECT_EQ(menu.hidden, 0);
  EXPECT_EQ(host_.log.front(), "P 1");
}

TEST_F(Interaction, ObjectCursorForItsKinds) {
  // kindValue[5] carries the cursor number. The video with the same number and the button with 18
  // both get the default 0, the first for its kind and the second for its number.
  Add(Page(), "Hand", {0, 0, 10, 10}).kindValue[5] = 3;
  Add(Page(), "Clock", {20, 0, 30, 10}, kKindVideo).kindValue[5] = 3;
  Add(Page(), "Odd", {40, 0, 50, 10}).kindValue[5] = 18;
  struct Case {
    CPoint at;
    int32_t cursor;
  } cases[] = {{{5, 5}, 3}, {{25, 5}, 0}, {{45, 5}, 0}, {{5, 5}, 3}, {{100, 100}, 0}};
  // Going back to the first button shows that the cursor is set again after a default, and the
  // last point that leaving all objects resets it.
  for (const Case& c : cases) {
    interaction_.MouseMove(c.at);
    EXPECT_EQ(host_.cursor, c.cursor) << c.at.x;
  }
}

TEST_F(Interaction, HoverMovesBetweenPages) {
  CPageObject& low = Add(Master(), "Low", {0, 0, 100, 100});
  CPageObject& high = Add(Layer(), "High", {40, 40, 60, 60});
  interaction_.MouseMove({10, 10});
  EXPECT_EQ(low.state, 1);
  // The two objects are on different pages, so the hover taken up on the layer must also be ended
  // on the master page, or both would look lit.
  interaction_.MouseMove({50, 50});  // the layer's object covers it now
  EXPECT_EQ(high.state, 1);
  EXPECT_EQ(low.state, 0);
  interaction_.MouseMove({10, 10});
  EXPECT_EQ(high.state, 0);
  EXPECT_EQ(low.state, 1);
}

TEST_F(Interaction, KeyboardObjectsByNameAndModifiers) {
  // Builds an object that reacts to a key: linkName holds the key's name, and the transparent
  // flags hold whether it is active and whether it wants Shift. The rectangle is empty, as the
  // pointer plays no part.
  auto keyObject = [&](CPage& page, const std::string& name, const std::string& key, int shift, int active = 1) {
    CPageObject& o = Add(page, name, {0, 0, 0, 0}, kKindKeyboard);
    o.clickable = 0;
    o.linkName = key;
    o.transparent = {active, shift, 0};
    return &o;
  };
  // First on the page and otherwise equal to "PlainA", so it would fire in its place if the active
  // flag were ignored.
  keyObject(Page(), "Inactive", "A", 0, 0);
  keyObject(Page(), "PlainA", "A", 0);
  keyObject(Page(), "ShiftA", "A", 1);
  keyObject(Page(), "Lower", "b", 0);
  keyObject(Layer(), "LayerA", "A", 0);  // the page's object comes first
  keyObject(Layer(), "Left", "LEFT", 0);
  keyObject(Layer(), "Enter", "ENTER", 0);
  // The modifiers must match exactly: Shift picks "ShiftA" and not "PlainA", and with Control held
  // no object for "A" fires.
  struct Case {
    uint8_t key;
    std::set<uint8_t> held;
    const char* fired;
  } cases[] = {
      {'A', {}, "key PlainA"},
      {'A', {vk::kShift}, "key ShiftA"},
      {'A', {vk::kControl}, ""},
      {'B', {}, ""},  // names compare exactly: "b" never fires
      {'Q', {vk::kLeft}, "key Left"},  // a held arrow names the key
      {vk::kLeft, {vk::kLeft}, "key Left"},
      {vk::kReturn, {vk::kLeft}, "key Enter"},  // named keys win over arrows
  };
  for (const Case& c : cases) {
    host_.log.clear();
    host_.held = c.held;
    interaction_.KeyDown(c.key);
    // An empty expectation means that nothing ran at all.
    EXPECT_EQ(host_.log.empty() ? "" : host_.log.front(), std::string(c.fired)) << int(c.key);
  }
}

TEST(KeyName, CharactersArrowsAndNamedKeys) {
  std::set<uint8_t> held;
  // Looks at held by reference, so assigning a new set below changes what later calls see as
  // pressed.
  auto name = [&](uint8_t key) { return KeyName(key, [&](uint8_t k) { return held.contains(k); }); };
  EXPECT_EQ(name('7'), "7");
  EXPECT_EQ(name(0x61), "A");  // numeric keypad 1 arrives as the letter a
  // Backspace has no name and gives an empty text, so no key object can be meant by it.
  EXPECT_EQ(name(vk::kBack), "");
  EXPECT_EQ(name(vk::kSpace), "SPACE");
  EXPECT_EQ(name(vk::kF1 + 1), "Q");  // F2 has no name of its own: its code is the letter q
  held = {vk::kDown, vk::kRight};
  // Two arrows are held and Right is the one that counts, ahead of Down and of the character
  // itself.
  EXPECT_EQ(name('x'), "RIGHT");
}

}  // namespace
}  // namespace pictorun
