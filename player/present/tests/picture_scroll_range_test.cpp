// The range a picture's scroll bar holds, and how each scroll request moves
// the picture's image through it.

#include <gtest/gtest.h>

#include "player/present/picture_scroll_range.h"
#include "player/present/tests/picture_fixtures.h"

namespace pictorun {
namespace {

using testing::ImageObject;
using testing::Solid;

// A picture in a 200 x 100 rectangle at (10, 20).
CPageObject Picture(int32_t imageW, int32_t imageH, CPoint offset = {}) {
  // The rectangle starts away from zero, so the expected ranges hold only when they come from its
  // size, 200 x 100, and not from its edges.
  CPageObject picture = ImageObject(kKindPicture, {10, 20, 210, 120}, Solid(imageW, imageH, Rgb(9, 9, 9)));
  picture.transformable = false;
  picture.scrollOffset = offset;
  return picture;
}

// An image longer than the rectangle has rectangle minus image as its lowest position, and its
// current position is that minus the offset: 130 in 100 at offset -10 gives -30 + 10 = -20. A
// shorter image starts at 0 and its offset is the position. The page is the shorter of the two
// lengths, so the last position that can be reached is highest - page + 1.
TEST(PictureScrollRange, FollowsImageAndRectangleSizes) {
  struct Case {
    const char* what;
    int32_t imageW, imageH;
    CPoint offset;
    ScrollAxis axis;
    // Lowest and highest position, page and current position, in that order; empty when the axis
    // has no bar.
    std::optional<ScrollRange> range;
  } const cases[] = {
      {"300 in 200 at offset 0", 300, 100, {0, 0}, ScrollAxis::kHorizontal, ScrollRange{-100, 199, 200, -100}},
      {"300 in 200 scrolled to its end", 300, 100, {-100, 0}, ScrollAxis::kHorizontal, ScrollRange{-100, 199, 200, 0}},
      {"150 in 200", 150, 100, {20, 0}, ScrollAxis::kHorizontal, ScrollRange{0, 199, 150, 20}},
      {"taller", 200, 130, {0, -10}, ScrollAxis::kVertical, ScrollRange{-30, 99, 100, -20}},
      {"shorter", 200, 60, {0, 40}, ScrollAxis::kVertical, ScrollRange{0, 99, 60, 40}},
      {"same width", 200, 130, {}, ScrollAxis::kHorizontal, std::nullopt},
      {"same height", 300, 100, {}, ScrollAxis::kVertical, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureScrollRange(Picture(c.imageW, c.imageH, c.offset), c.axis), c.range) << c.what;

  // A size difference alone is not enough: this image is 100 wider than its rectangle, yet
  // switching the bars off or centring the image leaves no range.
  CPageObject off = Picture(300, 100);
  off.showScrollBars = false;
  EXPECT_FALSE(PictureScrollRange(off, ScrollAxis::kHorizontal));
  CPageObject centred = Picture(300, 100);
  centred.centre = true;
  EXPECT_FALSE(PictureScrollRange(centred, ScrollAxis::kHorizontal));
}

// On a larger image a forward step raises the position and so lowers the offset; on a smaller one
// both rise. Page steps here run into an end: from offset -10 the position is -90, and -90 + 200
// is held to 0, which is offset -100.
TEST(PictureScrollRange, RequestsMoveTheImageWithinItsRange) {
  struct Case {
    const char* what;
    int32_t imageW;
    int32_t offset;
    ScrollCode code;
    // A position in the range and not an offset: -30 on the larger image becomes offset -100 + 30
    // = -70.
    int64_t track;
    int32_t expected;
  } const cases[] = {
      // A larger image: positions -100 (offset 0) to 0 (offset -100).
      {"line right", 300, 0, ScrollCode::kLineForward, 0, -1},
      {"line left at the start", 300, 0, ScrollCode::kLineBack, 0, 0},
      {"line left", 300, -40, ScrollCode::kLineBack, 0, -39},
      {"page right", 300, -10, ScrollCode::kPageForward, 0, -100},
      {"page left", 300, -90, ScrollCode::kPageBack, 0, 0},
      {"thumb", 300, 0, ScrollCode::kThumbTrack, -30, -70},
      {"thumb past the end", 300, 0, ScrollCode::kThumbTrack, 500, -100},
      {"right end", 300, 0, ScrollCode::kLast, 0, -100},
      {"left end", 300, -60, ScrollCode::kFirst, 0, 0},
      // A smaller image: positions are offsets, 0 to 50.
      {"small line right", 150, 20, ScrollCode::kLineForward, 0, 21},
      {"small line left", 150, 20, ScrollCode::kLineBack, 0, 19},
      {"small page right", 150, 20, ScrollCode::kPageForward, 0, 50},
      {"small page left", 150, 20, ScrollCode::kPageBack, 0, 0},
      {"small thumb", 150, 0, ScrollCode::kThumbTrack, 33, 33},
      {"small right end", 150, 0, ScrollCode::kLast, 0, 50},
  };
  for (const Case& c : cases) {
    CPageObject picture = Picture(c.imageW, 100, {c.offset, 0});
    // The result tells whether the offset changed, so a step against an end returns false although
    // the bar exists.
    EXPECT_EQ(ScrollPicture(picture, ScrollAxis::kHorizontal, c.code, c.track), c.expected != c.offset) << c.what;
    EXPECT_EQ(picture.scrollOffset, (CPoint{c.expected, 0})) << c.what;
  }
}

TEST(PictureScrollRange, OnlyTheBarsAxisMoves) {
  // The stored vertical offset is out of range; scrolling sideways leaves it.
  CPageObject picture = Picture(300, 100, {0, 999});
  EXPECT_TRUE(ScrollPicture(picture, ScrollAxis::kHorizontal, ScrollCode::kLineForward));
  EXPECT_EQ(picture.scrollOffset, (CPoint{-1, 999}));
  // No vertical bar: nothing moves.
  EXPECT_FALSE(ScrollPicture(picture, ScrollAxis::kVertical, ScrollCode::kLineForward));
  EXPECT_EQ(picture.scrollOffset, (CPoint{-1, 999}));
}

}  // namespace
}  // namespace pictorun
