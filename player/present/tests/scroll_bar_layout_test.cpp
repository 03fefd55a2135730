// Where arrows, track and thumb lie along a scroll bar, what a press on each
// part asks for, and the position a dragged thumb stands for.

#include <gtest/gtest.h>

#include "player/present/scroll_bar_layout.h"

namespace pictorun {
namespace {

// A bar without a thumb has both thumb edges at 0, which matters because the tests compare whole
// layouts.
ScrollBarLayout Layout(int32_t length, int32_t backEnd, int32_t forwardStart) {
  return {length, backEnd, forwardStart, false, 0, 0};
}
ScrollBarLayout Layout(int32_t length, int32_t backEnd, int32_t forwardStart, int32_t thumbStart, int32_t thumbEnd) {
  return {length, backEnd, forwardStart, true, thumbStart, thumbEnd};
}

// The thumb takes the page's share of the track and starts at the position's share of the
// remaining travel. For the smaller image that is 168 * 150 / 200 = 126 pixels, leaving 42 to
// travel; position 25 of 50 moves it 21, from 16 to 37. It is never shorter than 8 pixels, so a
// track of 8 just holds one and a track of 7 has none. When two full arrows do not fit, each takes
// half, and an odd pixel goes to the forward one.
TEST(ScrollBarLayout, ThumbFollowsPageRangeAndPosition) {
  struct Case {
    const char* what;
    int32_t length;
    ScrollRange range;
    ScrollBarLayout layout;
  } const cases[] = {
      // 168 track pixels; the page is 2/3 of 300 positions: a 112-pixel thumb, 56 pixels to travel.
      {"300 in 200 at the start", 200, {-100, 199, 200, -100}, Layout(200, 16, 184, 16, 128)},
      {"300 in 200 at the end", 200, {-100, 199, 200, 0}, Layout(200, 16, 184, 72, 184)},
      {"300 in 200 halfway", 200, {-100, 199, 200, -50}, Layout(200, 16, 184, 44, 156)},
      {"position beyond the end", 200, {-100, 199, 200, 70}, Layout(200, 16, 184, 72, 184)},
      {"smaller image", 200, {0, 199, 150, 25}, Layout(200, 16, 184, 37, 163)},
      {"tiny page: the shortest thumb", 200, {0, 9999, 10, 0}, Layout(200, 16, 184, 16, 24)},
      {"track just long enough", 40, {-100, 199, 200, -100}, Layout(40, 16, 24, 16, 24)},
      {"track too short", 39, {-100, 199, 200, -100}, Layout(39, 16, 23)},
      {"arrows share a short bar", 20, {-100, 199, 200, -100}, Layout(20, 10, 10)},
      {"odd short bar", 7, {-100, 199, 200, -100}, Layout(7, 3, 3)},
      {"nothing to scroll", 200, {0, 99, 100, 0}, Layout(200, 16, 184)},
      {"no length", 0, {-100, 199, 200, -100}, Layout(0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(LayOutScrollBar(c.length, 16, c.range), c.layout) << c.what;
}

// A part holds its first pixel and ends before the next part's: 43 is still track, 44 to 155 the
// thumb, 156 track again. The thumb has no scroll code because it is dragged, not stepped. On a
// bar without a thumb the track answers as no part at all, while its arrows still work.
TEST(ScrollBarLayout, PartsAlongTheBar) {
  const ScrollBarLayout withThumb = Layout(200, 16, 184, 44, 156), without = Layout(39, 16, 23);
  struct Case {
    const ScrollBarLayout* layout;
    int64_t along;
    ScrollBarPart part;
    std::optional<ScrollCode> code;
  } const cases[] = {
      {&withThumb, -1, ScrollBarPart::kNone, std::nullopt},
      {&withThumb, 0, ScrollBarPart::kLineBack, ScrollCode::kLineBack},
      {&withThumb, 15, ScrollBarPart::kLineBack, ScrollCode::kLineBack},
      {&withThumb, 16, ScrollBarPart::kPageBack, ScrollCode::kPageBack},
      {&withThumb, 43, ScrollBarPart::kPageBack, ScrollCode::kPageBack},
      {&withThumb, 44, ScrollBarPart::kThumb, std::nullopt},
      {&withThumb, 155, ScrollBarPart::kThumb, std::nullopt},
      {&withThumb, 156, ScrollBarPart::kPageForward, ScrollCode::kPageForward},
      {&withThumb, 184, ScrollBarPart::kLineForward, ScrollCode::kLineForward},
      {&withThumb, 199, ScrollBarPart::kLineForward, ScrollCode::kLineForward},
      {&withThumb, 200, ScrollBarPart::kNone, std::nullopt},
      {&without, 20, ScrollBarPart::kNone, std::nullopt},
      {&without, 23, ScrollBarPart::kLineForward, ScrollCode::kLineForward},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollBarPartAt(*c.layout, c.along), c.part) << c.along;
    EXPECT_EQ(ScrollCodeOf(c.part), c.code) << c.along;
  }
}

// Each position is 84 / 50 = 1.68 pixels from the next, so no two share a thumb start and rounding
// can be undone. With fewer pixels than positions this could not hold.
TEST(ScrollBarLayout, DraggedThumbGivesBackItsPosition) {
  // 51 positions over 84 pixels of travel: every position survives the round trip.
  for (int64_t p = 0; p <= 50; ++p) {
    const ScrollRange range{0, 99, 50, p};
    const ScrollBarLayout layout = LayOutScrollBar(200, 16, range);
    ASSERT_TRUE(layout.hasThumb);
    EXPECT_EQ(ScrollPositionForThumb(layout, range, layout.thumbStart), p);
  }
  // Dragged past either end of the track.
  const ScrollRange range{-100, 199, 200, -50};
  // The thumb can start from 16 to 72, and starts outside that are held to the nearer end.
  // Halfway, 28 of 56 pixels, gives -100 + 50 = -50. Without a thumb the answer is the lowest
  // position, not the current one.
  const ScrollBarLayout layout = LayOutScrollBar(200, 16, range);
  EXPECT_EQ(ScrollPositionForThumb(layout, range, -500), -100);
  EXPECT_EQ(ScrollPositionForThumb(layout, range, 500), 0);
  EXPECT_EQ(ScrollPositionForThumb(layout, range, 16 + 28), -50);
  // Without a thumb nothing can be dragged.
  EXPECT_EQ(ScrollPositionForThumb(Layout(39, 16, 23), range, 20), -100);
}

}  // namespace
}  // namespace pictorun
