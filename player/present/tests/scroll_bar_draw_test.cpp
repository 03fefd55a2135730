// Scroll bars drawn as classic controls: arrows at the ends, the dithered
// track, the raised thumb, the held part pushed; and a picture's bars with
// the thumb where its offset puts it.

#include <gtest/gtest.h>

#include "player/draw/frame.h"
#include "player/present/object_draw.h"
#include "player/present/picture_scroll_bar.h"
#include "player/present/scroll_bar_art.h"
#include "player/present/scroll_bar_draw.h"
#include "player/present/tests/picture_fixtures.h"

namespace pictorun {
namespace {

constexpr int32_t s = kScrollBarSize;
constexpr ColorRef kPage = Rgb(200, 100, 0), kFace = Rgb(192, 192, 192), kShadow = Rgb(128, 128, 128),
                   kWhite = Rgb(255, 255, 255), kBlack = Rgb(0, 0, 0);
constexpr int32_t kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kTrack = 4;  // squares of the strip

ColorRef StripColour(int32_t square, int32_t x, int32_t y) {
  const uint8_t* p = ScrollBarStrip().Row(y) + size_t(square * s + x) * 3;
  return Rgb(p[0], p[1], p[2]);
}

// A 200-pixel horizontal bar at (0, 0) with its thumb over [44, 156).
const ScrollBarLayout kLayout{200, 16, 184, true, 44, 156};

CSurface DrawBar(ScrollAxis axis, const ScrollBarLayout& layout, ScrollBarPart pushed = ScrollBarPart::kNone) {
  const bool horizontal = axis == ScrollAxis::kHorizontal;
  CSurface surface(horizontal ? layout.length : s, horizontal ? s : layout.length, kPage);
  CDC dc(surface);
  DrawScrollBar(dc, surface.Bounds(), axis, layout, pushed);
  return surface;
}

TEST(ScrollBarDraw, ArrowsTrackAndThumb) {
  const CSurface bar = DrawBar(ScrollAxis::kHorizontal, kLayout);
  for (int32_t y = 0; y < s; ++y)
    for (int32_t x = 0; x < s; ++x) {
      ASSERT_EQ(bar.Colour(x, y), StripColour(kLeft, x, y));
      ASSERT_EQ(bar.Colour(184 + x, y), StripColour(kRight, x, y));
    }
  for (int32_t x : {16, 17, 43, 156, 170, 183}) EXPECT_EQ(bar.Colour(x, 3), StripColour(kTrack, (x - 16) % s, 3)) << x;
  // The thumb: a raised button over [44, 156).
  EXPECT_EQ(bar.Colour(44, 0), kFace);
  EXPECT_EQ(bar.Colour(45, 1), kWhite);
  EXPECT_EQ(bar.Colour(155, 8), kBlack);
  EXPECT_EQ(bar.Colour(154, 8), kShadow);
  EXPECT_EQ(bar.Colour(100, 8), kFace);

  const CSurface vertical = DrawBar(ScrollAxis::kVertical, kLayout);
  for (int32_t y = 0; y < s; ++y)
    for (int32_t x = 0; x < s; ++x) {
      ASSERT_EQ(vertical.Colour(x, y), StripColour(kUp, x, y));
      ASSERT_EQ(vertical.Colour(x, 184 + y), StripColour(kDown, x, y));
    }
  EXPECT_EQ(vertical.Colour(1, 45), kWhite);
  EXPECT_EQ(vertical.Colour(8, 155), kBlack);
  EXPECT_EQ(vertical.Colour(3, 30), StripColour(kTrack, 3, 14));
}

// A window onto a long bar shows the very pixels the whole bar has there, and
// a bar far longer than any screen is drawn only where it shows.
TEST(ScrollBarDraw, AWindowOntoALongBarShowsItsPartWithoutASeam) {
  const ScrollBarLayout layout{3000, 16, 2984, true, 1000, 1100};
  const CSurface whole = DrawBar(ScrollAxis::kHorizontal, layout, ScrollBarPart::kPageForward);
  for (const int32_t offset : {0, 37, 990, 1093, 2900}) {
    CSurface part(100, s, kPage);
    CDC dc(part);
    DrawScrollBar(dc, {-offset, 0, 3000 - offset, s}, ScrollAxis::kHorizontal, layout, ScrollBarPart::kPageForward);
    for (int32_t y = 0; y < s; ++y)
      for (int32_t x = 0; x < 100; ++x) ASSERT_EQ(part.Colour(x, y), whole.Colour(offset + x, y)) << offset << " " << x;
  }
  const int32_t huge = INT32_MAX - 100;
  CSurface window(50, s, kPage);
  CDC dc(window);
  DrawScrollBar(dc, {-huge / 2, 0, huge - huge / 2, s}, ScrollAxis::kHorizontal, {huge, 16, huge - 16, false, 0, 0});
  EXPECT_EQ(window.Colour(10, 3), StripColour(kTrack, int32_t((int64_t(huge / 2) + 10 - 16) % s), 3));
}

TEST(ScrollBarDraw, ShortBarShowsTheOuterHalvesOfItsArrows) {
  const CSurface bar = DrawBar(ScrollAxis::kHorizontal, {21, 10, 10, false, 0, 0});
  for (int32_t y = 0; y < s; ++y) {
    for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(bar.Colour(x, y), StripColour(kLeft, x, y));
    for (int32_t x = 0; x < 11; ++x) ASSERT_EQ(bar.Colour(10 + x, y), StripColour(kRight, 5 + x, y));
  }
}

TEST(ScrollBarDraw, HeldPartIsDrawnPushed) {
  struct Case {
    ScrollBarPart pushed;
    CPoint unchanged;  // a pixel of another part
  } const cases[] = {
      {ScrollBarPart::kLineBack, {190, 0}},
      {ScrollBarPart::kLineForward, {0, 0}},
      {ScrollBarPart::kPageBack, {160, 3}},
      {ScrollBarPart::kPageForward, {20, 3}},
  };
  const CSurface normal = DrawBar(ScrollAxis::kHorizontal, kLayout);
  for (const Case& c : cases) {
    const CSurface bar = DrawBar(ScrollAxis::kHorizontal, kLayout, c.pushed);
    EXPECT_EQ(bar.Colour(c.unchanged.x, c.unchanged.y), normal.Colour(c.unchanged.x, c.unchanged.y));
    EXPECT_EQ(bar.Colour(100, 8), kFace);  // the thumb
    switch (c.pushed) {
      case ScrollBarPart::kLineBack:
        // A flat button edged by the shadow, its arrow moved one pixel down and right.
        EXPECT_EQ(bar.Colour(0, 0), kShadow);
        EXPECT_EQ(bar.Colour(15, 15), kShadow);
        EXPECT_EQ(bar.Colour(6, 7), kFace);
        EXPECT_EQ(bar.Colour(7, 8), kBlack);
        EXPECT_EQ(normal.Colour(6, 7), kBlack);
        break;
      case ScrollBarPart::kLineForward:
        EXPECT_EQ(bar.Colour(184, 0), kShadow);
        EXPECT_EQ(bar.Colour(184 + 10, 8), kBlack);
        EXPECT_EQ(normal.Colour(184 + 6, 4), kBlack);
        EXPECT_EQ(bar.Colour(184 + 6, 4), kFace);
        break;
      case ScrollBarPart::kPageBack:
      case ScrollBarPart::kPageForward: {
        // The dither darkened: white and face become black and dark grey.
        const int32_t x = c.pushed == ScrollBarPart::kPageBack ? 16 : 160;
        EXPECT_EQ(normal.Colour(x, 0), kWhite);
        EXPECT_EQ(bar.Colour(x, 0), kBlack);
        EXPECT_EQ(bar.Colour(x + 1, 0), Rgb(63, 63, 63));
        break;
      }
      default:
        break;
    }
  }
}

TEST(ScrollBarDraw, PictureBarsShowItsOffsetAndHeldPart) {
  // 300 x 130 in 200 x 100 at (20, 10), scrolled to the right end and 15 down.
  CPageObject picture = testing::ImageObject(kKindPicture, {20, 10, 220, 110}, testing::Solid(300, 130, kPage));
  picture.transformable = false;
  picture.scrollOffset = {-100, -15};
  CSurface surface(260, 140, kWhite);
  CDC dc(surface);
  DrawObject(dc, picture, false);
  // Horizontal: thumb over [72, 184) of the bar below the rectangle.
  EXPECT_EQ(surface.Colour(20 + 71, 110 + 3), StripColour(kTrack, (71 - 16) % s, 3));
  EXPECT_EQ(surface.Colour(20 + 73, 110 + 1), kWhite);
  EXPECT_EQ(surface.Colour(20 + 183, 110 + 8), kBlack);
  // Vertical: 68 track pixels, a 52-pixel thumb halfway along the 16 it can travel.
  const ScrollBarLayout vertical = LayOutScrollBar(100, s, *PictureScrollRange(picture, ScrollAxis::kVertical));
  EXPECT_EQ(vertical, (ScrollBarLayout{100, 16, 84, true, 24, 76}));
  EXPECT_EQ(surface.Colour(220 + 1, 10 + 25), kWhite);

  SetPushedScrollBarPart(picture, ScrollAxis::kVertical, ScrollBarPart::kLineForward);
  DrawObject(dc, picture, false);
  EXPECT_EQ(surface.Colour(220, 10 + 84), kShadow);
  EXPECT_EQ(surface.Colour(20, 110), StripColour(kLeft, 0, 0));  // the other bar as it was
}

}  // namespace
}  // namespace pictorun
