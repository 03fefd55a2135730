// The kind table: which kind serves each code, and the rules that today's
// kinds answer differently from the rest.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "player/kinds/kind_table.h"

namespace pictorun {
namespace {

constexpr ColorRef kGrey = Rgb(128, 128, 128);

CPageObject Clickable(int32_t kind) {
  CPageObject object;
  object.kind = kind;
  object.rect = {5, 5, 35, 35};
  object.clickable = 1;
  object.text = "Text";
  object.colour = {Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(0, 0, 0)};
  object.points = {{0, 0}, {20, 0}, {0, 20}};
  return object;
}

bool DrawsAnything(int32_t kind) {
  CSurface surface(40, 40, kGrey);
  CDC dc(surface);
  CPageObject object = Clickable(kind);
  KindOf(object).Draw(dc, object, object.rect);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x)
      if (surface.Colour(x, y) != kGrey) return true;
  return false;
}

// Codes the kind list does not name are kept but never drawn or acted on.
TEST(KindTable, CodesThatAreNoKindAreNeverDrawnHitOrCovering) {
  for (int32_t code : {0, 8, 9, 26, 31, 32, -1, 1000, INT32_MIN, INT32_MAX}) {
    const CPageObject object = Clickable(code);
    EXPECT_FALSE(KindFor(code).TakesMouse(object)) << code;
    EXPECT_FALSE(KindFor(code).Covers(object, {10, 10})) << code;
    EXPECT_FALSE(DrawsAnything(code)) << code;
  }
}

// Kinds not played yet draw nothing but take clicks like any object, so their
// scripts and actions run.
TEST(KindTable, KindsNotPlayedYetAreClickableWithoutALook) {
  for (int32_t code : {kKindAnimatedGif, kKindPanorama, kKindGeneratedAnimation, kKindPlugin, kKindMci, kKindWebBrowser,
                       kKindFlash, kKindListBox}) {
    CPageObject object = Clickable(code);
    EXPECT_TRUE(KindFor(code).TakesMouse(object)) << code;
    EXPECT_TRUE(KindFor(code).Covers(object, {10, 10})) << code;
    EXPECT_FALSE(DrawsAnything(code)) << code;
    object.clickable = 0;
    EXPECT_FALSE(KindFor(code).TakesMouse(object)) << code;
  }
}

TEST(KindTable, EachKindAnswersItsOwnRules) {
  const std::set<int32_t> withCursor{kKindText,         kKindRectangle, kKindPicture, kKindHotSpot,
                                     kKindBitmapButton, kKindEllipse,   kKindPushButton, kKindPolygon,
                                     kKindMatrix,       kKindInputBox,  kKindPolygonHotSpot};
  const std::set<int32_t> showingState{kKindText, kKindBitmapButton, kKindPushButton};
  const std::set<int32_t> coveringNothing{kKindGroup, kKindKeyboard};
  const std::set<int32_t> drawn{kKindText,    kKindRectangle, kKindLine,    kKindEllipse, kKindPushButton,
                                kKindPolygon, kKindProgramWindow};
  for (int32_t code = -1; code <= 31; ++code) {
    const IObjectKind& kind = KindFor(code);
    CPageObject object = Clickable(code);
    EXPECT_EQ(kind.ShowsCursor(), withCursor.count(code) == 1) << code;
    EXPECT_EQ(kind.ShowsState(), showingState.count(code) == 1) << code;
    if (code >= 1 && code <= 30 && code != 8 && code != 9 && code != 26) {
      EXPECT_EQ(kind.Covers(object, {10, 10}), coveringNothing.count(code) == 0) << code;
    }
    // Pictures, videos, buttons, matrices and metafiles draw nothing without
    // their images; the shapes and texts always do.
    if (drawn.count(code)) {
      EXPECT_TRUE(DrawsAnything(code)) << code;
    }
    EXPECT_EQ(kind.AnswersKey(object, "", {}), false) << code;
  }
}

TEST(KindTable, GroupsIgnoreTheMouseTextBoxesAndDraggablePicturesTakeItUnclickable) {
  for (int32_t code = 1; code <= 30; ++code) {
    const bool isKind = code != 8 && code != 9 && code != 26;
    CPageObject object = Clickable(code);
    EXPECT_EQ(KindFor(code).TakesMouse(object), isKind && code != kKindGroup) << code;
    object.clickable = 0;
    object.transformable = false;
    EXPECT_EQ(KindFor(code).TakesMouse(object), code == kKindTextBox || code == kKindPicture) << code;
  }
}

TEST(KindTable, AGroupNamesItsMembersOnItsPage) {
  CPage page;
  for (const char* name : {"Group", "One", "Two"}) {
    page.objects.push_back(std::make_unique<CPageObject>());
    page.objects.back()->name = name;
  }
  CPageObject& group = *page.objects[0];
  group.kind = kKindGroup;
  group.stringList = {"two", "missing", "One"};
  std::vector<CPageObject*> members;
  KindOf(group).AddMembers(page, group, members);
  EXPECT_EQ(members, (std::vector<CPageObject*>{page.objects[2].get(), page.objects[1].get()}));
  members.clear();
  KindFor(kKindRectangle).AddMembers(page, group, members);
  EXPECT_TRUE(members.empty());
}

struct TimerHost : IKindHost {
  void Invalidate(const CRect&) override {}
  void StartTimer(int32_t id, uint32_t period) override { running[id] = period; }
  void StopTimer(int32_t id) override { running.erase(id); }
  void SetNumber(const std::string&, double) override {}
  std::string LocalFilePath(std::string_view) override { return {}; }
  std::string ShowFolder() override { return {}; }
  void ShowMessage(const std::string&) override {}
  std::map<int32_t, uint32_t> running;
};

// A timer object runs the window timer it names only while shown; its page's
// entry and exit stop it, whatever its hidden value.
TEST(KindTable, ATimerObjectRunsItsTimerWhileShownOnItsPage) {
  const IObjectKind& kind = KindFor(kKindTimer);
  CPageObject timer = Clickable(kKindTimer);
  timer.widthMode = 321;
  timer.optionValue = 40;
  TimerHost host;
  kind.EnterPage(host, timer);
  EXPECT_TRUE(host.running.empty());
  kind.ShownOrHidden(host, timer, false);
  EXPECT_EQ(host.running, (std::map<int32_t, uint32_t>{{321, 40}}));
  kind.ShownOrHidden(host, timer, true);
  EXPECT_TRUE(host.running.empty());
  for (auto hook : {&IObjectKind::EnterPage, &IObjectKind::LeavePage}) {
    kind.ShownOrHidden(host, timer, false);
    (kind.*hook)(host, timer);
    EXPECT_TRUE(host.running.empty());
  }
  // A negative period runs as fast as the window allows rather than for ever apart.
  timer.optionValue = -5;
  kind.ShownOrHidden(host, timer, false);
  EXPECT_EQ(host.running, (std::map<int32_t, uint32_t>{{321, 0}}));
}

}  // namespace
}  // namespace pictorun
