// The mouse on pictures' scroll bars: which bar a point finds through the
// drawing order, arrows and track that repeat while held, the dragged thumb,
// and the end of a hold.

#include <gtest/gtest.h>

#include "player/present/picture_scroll_bar.h"
#include "player/present/picture_scroll_bar_mouse.h"
#include "player/present/tests/picture_fixtures.h"
#include "player/present/tests/recording_present_host.h"

namespace pictorun {
namespace {

using TimerHost = testing::RecordingPresentHost;

class ScrollBarMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    pages_.Reset();
    pages_.pages.push_back(std::make_unique<CPage>("Page"));
    pages_.currentPage = pages_.pages[0].get();
  }
  // A picture of w x h in a 200 x 100 rectangle at (0, 0); its horizontal
  // bar is y 100 to 116, the vertical one x 200 to 216.
  CPageObject& AddPicture(CPage& page, int32_t w, int32_t h, CRect rect = {0, 0, 200, 100}) {
    page.objects.push_back(std::make_unique<CPageObject>(
        testing::ImageObject(kKindPicture, rect, testing::Solid(w, h, Rgb(1, 2, 3)))));
    CPageObject& picture = *page.objects.back();
    picture.transformable = false;
    return picture;
  }
  CPageObject& AddObject(CPage& page, int32_t kind, CRect rect) {
    page.objects.push_back(std::make_unique<CPageObject>());
    CPageObject& o = *page.objects.back();
    o.kind = kind;
    o.rect = rect;
    return o;
  }
  CPage& Page() { return *pages_.currentPage; }
  int32_t Repeats() const { return host_.timers.count(kScrollRepeatTimerId) ? int32_t(host_.timers.at(kScrollRepeatTimerId)) : 0; }

  CPageManager pages_;
  TimerHost host_;
  CPictureScrollBarMouse mouse_{host_};
};

TEST_F(ScrollBarMouse, BarsLieInTheirPicturesPlaceInTheDrawingOrder) {
  CPageObject& picture = AddPicture(Page(), 300, 130);
  CPageObject& below = AddObject(*pages_.masterPage, kKindPushButton, {0, 0, 300, 300});
  below.clickable = 1;
  CPageObject& above = AddObject(Page(), kKindRectangle, {150, 95, 170, 130});
  CPageObject& layer = AddObject(*pages_.masterLayer, kKindHotSpot, {205, 80, 230, 90});
  CPageObject& keys = AddObject(Page(), kKindKeyboard, {0, 0, 300, 300});
  struct Case {
    CPoint at;
    CPageObject* picture;
    ScrollAxis axis;
  } const cases[] = {
      {{50, 108}, &picture, ScrollAxis::kHorizontal},
      {{208, 50}, &picture, ScrollAxis::kVertical},
      {{50, 50}, nullptr, {}},    // the picture itself
      {{208, 108}, nullptr, {}},  // the corner between the bars
      {{160, 108}, nullptr, {}},  // under the rectangle drawn above the picture
      {{210, 85}, nullptr, {}},   // under an object of the master layer
  };
  for (const Case& c : cases) {
    const std::optional<PictureScrollBarHit> hit = FindPictureScrollBar(pages_, c.at);
    EXPECT_EQ(hit ? hit->picture : nullptr, c.picture) << c.at.x << "," << c.at.y;
    if (hit && c.picture) {
      EXPECT_EQ(hit->axis, c.axis) << c.at.x << "," << c.at.y;
    }
  }
  above.hidden = 1;
  EXPECT_TRUE(FindPictureScrollBar(pages_, {160, 108}));
  picture.hidden = 1;
  EXPECT_FALSE(FindPictureScrollBar(pages_, {50, 108}));
  picture.hidden = 0;
  picture.visible = 0;
  EXPECT_FALSE(FindPictureScrollBar(pages_, {50, 108}));
  (void)layer;
  (void)keys;
}

TEST_F(ScrollBarMouse, HeldArrowRepeatsWhileTheMouseIsOverIt) {
  CPageObject& picture = AddPicture(Page(), 300, 100);
  ASSERT_TRUE(mouse_.Press(pages_, {190, 108}));  // right arrow
  EXPECT_EQ(picture.scrollOffset.x, -1);
  EXPECT_EQ(PushedScrollBarPart(picture, ScrollAxis::kHorizontal), ScrollBarPart::kLineForward);
  EXPECT_EQ(Repeats(), 250);
  mouse_.RepeatTick(pages_);
  EXPECT_EQ(Repeats(), 50);
  mouse_.RepeatTick(pages_);
  EXPECT_EQ(picture.scrollOffset.x, -3);
  mouse_.Move(pages_, {190, 130});  // off the bar: no pushed look, no steps
  EXPECT_EQ(PushedScrollBarPart(picture, ScrollAxis::kHorizontal), ScrollBarPart::kNone);
  mouse_.RepeatTick(pages_);
  EXPECT_EQ(picture.scrollOffset.x, -3);
  mouse_.Move(pages_, {195, 110});
  mouse_.RepeatTick(pages_);
  EXPECT_EQ(picture.scrollOffset.x, -4);
  mouse_.Release();
  EXPECT_FALSE(mouse_.Holding());
  EXPECT_EQ(Repeats(), 0);
  EXPECT_EQ(PushedScrollBarPart(picture, ScrollAxis::kHorizontal), ScrollBarPart::kNone);
  EXPECT_EQ(host_.invalidated.back(), (CRect{0, 0, 200, 116}));
}

TEST_F(ScrollBarMouse, HeldTrackPagesUntilTheThumbReachesTheMouse) {
  // 1000 x 100 in 200: 800 positions, page 200, a 34-pixel thumb.
  CPageObject& picture = AddPicture(Page(), 1000, 100);
  ASSERT_TRUE(mouse_.Press(pages_, {120, 105}));
  EXPECT_EQ(picture.scrollOffset.x, -200);
  for (int tick = 0; tick < 10; ++tick) mouse_.RepeatTick(pages_);
  // Thumb starts at 16 + 134 * p / 800: it covers x 120 once 600 is scrolled.
  EXPECT_EQ(picture.scrollOffset.x, -600);
  const PictureScrollBar bar = *PictureScrollBarOf(picture, ScrollAxis::kHorizontal);
  EXPECT_EQ(ScrollBarPartAt(bar.layout, 120), ScrollBarPart::kThumb);
  mouse_.Release();
  ASSERT_TRUE(mouse_.Press(pages_, {20, 105}));  // before the thumb
  EXPECT_EQ(picture.scrollOffset.x, -400);
}

TEST_F(ScrollBarMouse, DraggedThumbFollowsTheMouse) {
  // Vertical: 130 in 100, a 52-pixel thumb with 16 pixels to travel.
  CPageObject& picture = AddPicture(Page(), 200, 130);
  ASSERT_TRUE(mouse_.Press(pages_, {205, 30}));  // grips the thumb 14 pixels in
  EXPECT_EQ(picture.scrollOffset.y, 0);
  EXPECT_EQ(Repeats(), 0);
  mouse_.Move(pages_, {300, 38});  // anywhere, only the distance along the bar counts
  EXPECT_EQ(picture.scrollOffset.y, -15);
  mouse_.Move(pages_, {205, 500});
  EXPECT_EQ(picture.scrollOffset.y, -30);
  mouse_.Move(pages_, {205, -500});
  EXPECT_EQ(picture.scrollOffset.y, 0);
  mouse_.Release();
  mouse_.Move(pages_, {205, 500});
  EXPECT_EQ(picture.scrollOffset.y, 0);
}

TEST_F(ScrollBarMouse, HoldEndsWhenThePictureGoesAway) {
  CPageObject& picture = AddPicture(Page(), 300, 100);
  ASSERT_TRUE(mouse_.Press(pages_, {5, 108}));
  EXPECT_EQ(picture.scrollOffset.x, 0);  // already at the left end
  picture.hidden = 1;
  mouse_.RepeatTick(pages_);
  EXPECT_FALSE(mouse_.Holding());
  EXPECT_EQ(Repeats(), 0);

  picture.hidden = 0;
  ASSERT_TRUE(mouse_.Press(pages_, {190, 108}));
  pages_.pages.push_back(std::make_unique<CPage>("Other"));
  pages_.currentPage = pages_.pages.back().get();  // the page was left
  mouse_.RepeatTick(pages_);
  EXPECT_FALSE(mouse_.Holding());
  EXPECT_EQ(picture.scrollOffset.x, -1);
  EXPECT_EQ(PushedScrollBarPart(picture, ScrollAxis::kHorizontal), ScrollBarPart::kNone);
}

}  // namespace
}  // namespace pictorun
