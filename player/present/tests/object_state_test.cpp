// Show and hide, the fade-out and matrix cells.
#include <gtest/gtest.h>

#include "player/present/matrix_cells.h"
#include "player/present/object_fade.h"
#include "player/present/object_visibility.h"
#include "player/present/tests/recording_present_host.h"

namespace pictorun {
namespace {

using RecordingHost = testing::RecordingPresentHost;

// The reference stays valid while more objects are added, because the vector moves only the
// pointers that own them.
CPageObject& Add(CPage& page, const std::string& name, int32_t kind) {
  page.objects.push_back(std::make_unique<CPageObject>());
  CPageObject& o = *page.objects.back();
  o.name = name;
  o.kind = kind;
  o.rect = CRect{10, 10, 20, 20};
  return o;
}

// The opacity starts at 0.5 and each tick multiplies it by 5/7, so the first gives 0.357 and the
// fifth 0.093. The sixth would give 0.066; instead it hides the object and puts 0.5 back, ready
// for the next showing. The host only records timers, so the test calls the ticks itself.
TEST(FadeOut, FiveTicksOfFiveSeventhsThenHiddenWithOpacityRestored) {
  RecordingHost host;
  CPage page("Page 1");
  CPageObject& o = Add(page, "Target", kKindPicture);
  StartFadeOut(host, page, o);
  StartFadeOut(host, page, o);  // a running fade is not started twice
  EXPECT_EQ(page.fadingCount, 1);
  EXPECT_EQ(host.timers.at(1), 100u);
  const double expected[] = {0.357, 0.255, 0.182, 0.130, 0.093};
  for (double e : expected) {
    FadeTimerTick(host, page);
    EXPECT_NEAR(o.opacity, e, 0.0005);
    EXPECT_EQ(o.hidden, 0);
  }
  FadeTimerTick(host, page);
  EXPECT_EQ(o.hidden, 1);
  EXPECT_FALSE(o.fading);
  EXPECT_DOUBLE_EQ(o.opacity, 0.5);
  EXPECT_EQ(page.fadingCount, 0);
  FadeTimerTick(host, page);  // nothing left: the timer stops
  EXPECT_FALSE(host.timers.contains(1));
}

// These pages differ from an ordinary one only in their names, so the timer id follows from the
// name. Showing the object after one tick must bring back 0.8, not the lowered value.
TEST(FadeOut, TimerOfMasterPagesAndShowingCancels) {
  RecordingHost host;
  CPage master("Master Page 000"), layer("Master Layer 000");
  EXPECT_EQ(FadeTimerId(master), 5);
  EXPECT_EQ(FadeTimerId(layer), 6);
  CPageObject& o = Add(layer, "Menu", kKindPicture);
  o.opacity = 0.8;
  StartFadeOut(host, layer, o);
  EXPECT_EQ(host.timers.count(6), 1u);
  FadeTimerTick(host, layer);
  ShowOrHideObject(host, layer, o, false, false);
  EXPECT_FALSE(o.fading);
  EXPECT_DOUBLE_EQ(o.opacity, 0.8);
  EXPECT_EQ(layer.fadingCount, 0);
}

// The first flag hides, and the second also writes hiddenAtStart. A sum of 3 means the group and
// both members are hidden. At the end b is hidden beforehand, so the start state must be written
// even when hidden does not change.
TEST(ShowOrHide, GroupAppliesToMembersAndInitialStateOnRequest) {
  RecordingHost host;
  CPage page;
  CPageObject& a = Add(page, "A", kKindText);
  CPageObject& b = Add(page, "B", kKindRectangle);
  CPageObject& group = Add(page, "G", kKindGroup);
  group.stringList = {"a", "B", "Missing", "G"};  // names ignore case; a missing member and itself are harmless
  ShowOrHideObject(host, page, group, true, false);
  EXPECT_EQ(a.hidden + b.hidden + group.hidden, 3);
  EXPECT_EQ(a.hiddenAtStart + b.hiddenAtStart + group.hiddenAtStart, 0);
  ShowOrHideObject(host, page, group, false, true);
  EXPECT_EQ(a.hidden + b.hidden + group.hidden, 0);
  b.hidden = 1;
  ShowOrHideObject(host, page, b, true, true);
  EXPECT_EQ(b.hiddenAtStart, 1);
}

TEST(MatrixCells, InitialValueBoundsAndCellUnderPoint) {
  CPageObject m;
  m.kind = kKindMatrix;
  m.styleValue = 3;  // columns
  m.optionValue = 3;  // rows
  m.widthMode = 0x102;  // low byte: every cell starts at 2
  m.rect = CRect{100, 100, 160, 160};
  EXPECT_EQ(MatrixCell(m, 1, 1), 2);
  EXPECT_EQ(MatrixCell(m, 4, 1), std::nullopt);
  EXPECT_FALSE(SetMatrixCell(m, 0, 1, 1));
  EXPECT_TRUE(SetMatrixCell(m, 3, 2, 1));
  EXPECT_EQ(MatrixCell(m, 3, 2), 1);
  // Columns and rows count from 1 but the map is row by row from 0, so column 3 of row 2 is at (2
  // - 1) x 3 + (3 - 1) = 5.
  EXPECT_EQ(m.cellMap[1 * 3 + 2], 1);

  MatrixCellPosition none = MatrixCellAt(m, CPoint{145, 119});  // no image: no cell size
  EXPECT_EQ(none.column, -1);
  m.image[0].image = *AllocateImage(20, 20);
  // The image size is the cell size: 45 / 20 = 2 gives column 3, and 19 / 20 = 0 gives row 1.
  MatrixCellPosition at = MatrixCellAt(m, CPoint{145, 119});
  EXPECT_EQ(at.column, 3);
  EXPECT_EQ(at.row, 1);
  EXPECT_EQ(MatrixCellAt(m, CPoint{165, 100}).column, -1);

  // 65536 x 65536 is 2^32, which is 0 in 32 bits, so a product of that width could not reveal the
  // size.
  m.styleValue = 1 << 16;  // a hostile size makes no map
  m.optionValue = 1 << 16;
  EXPECT_EQ(MatrixCell(m, 1, 1), std::nullopt);
}

}  // namespace
}  // namespace pictorun
