/*
 * Converts between scroll positions and pixel offsets along a bar. LayOutScrollBar produces the
 * offsets, ScrollBarPartAt looks up a pixel in them, and ScrollCodeOf turns the part found into a
 * scroll request. ScrollPositionForThumb goes the other way, from a thumb's place to a position,
 * and needs the layout made from the same range. Nothing is kept between calls.
 */
#include "player/present/scroll_bar_layout.h"

#include <algorithm>
#include <cmath>

namespace pictorun {
namespace {

// a * b / c to the nearest integer, without overflow for any page sizes.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) { return std::llround(double(a) * double(b) / double(c)); }

// The page as the bar keeps it: within 0 and the number of positions.
int64_t Page(const ScrollRange& range) {
  // Both ends of the range count, hence the + 1. The inner max keeps the clamp's bounds in order
  // when maximum lies below minimum.
  return std::clamp<int64_t>(range.page, 0, std::max<int64_t>(range.maximum - range.minimum + 1, 0));
}

// The highest position the thumb can take.
int64_t LastPosition(const ScrollRange& range) { return range.maximum - std::max<int64_t>(Page(range) - 1, 0); }

}  // namespace

ScrollBarLayout LayOutScrollBar(int32_t length, int32_t arrow, const ScrollRange& range) {
  ScrollBarLayout layout;
  layout.length = std::max(length, 0);
  // Two arrows share a bar shorter than both, the back one taking the smaller half.
  const int32_t arrows = std::min(layout.length, 2 * std::max(arrow, 0));
  // A bar of 21 with arrows of 16 gives 10 to the back arrow and 11 to the forward one, leaving no
  // track.
  layout.backArrowEnd = arrows / 2;
  layout.forwardArrowStart = layout.length - (arrows - arrows / 2);
  const int64_t track = layout.forwardArrowStart - layout.backArrowEnd;
  const int64_t span = range.maximum - range.minimum + 1;
  const int64_t page = Page(range), last = LastPosition(range);
  // From here on an early return leaves the arrows set and hasThumb false. Passing this test also
  // means minimum < last, which the clamp and the division below need.
  if (track <= 0 || span <= 0 || last <= range.minimum) return layout;
  // Without a page the thumb is as long as an arrow. For length 132, arrow 16, range 0 to 99 and
  // page 10, the track is 100, the thumb 10 and the last position 90; position 45 then starts the
  // thumb at 16 + 45 = 61.
  const int64_t thumb = page > 0 ? std::max<int64_t>(MulDiv(track, page, span), kMinimumThumbLength) : arrow;
  if (thumb > track) return layout;
  const int64_t position = std::clamp(range.position, range.minimum, last);
  const int64_t start = layout.backArrowEnd + MulDiv(track - thumb, position - range.minimum, last - range.minimum);
  layout.hasThumb = true;
  layout.thumbStart = int32_t(start);
  layout.thumbEnd = int32_t(start + thumb);
  return layout;
}

ScrollBarPart ScrollBarPartAt(const ScrollBarLayout& layout, int64_t along) {
  if (along < 0 || along >= layout.length) return ScrollBarPart::kNone;
  if (along < layout.backArrowEnd) return ScrollBarPart::kLineBack;
  if (along >= layout.forwardArrowStart) return ScrollBarPart::kLineForward;
  if (!layout.hasThumb) return ScrollBarPart::kNone;
  if (along < layout.thumbStart) return ScrollBarPart::kPageBack;
  if (along >= layout.thumbEnd) return ScrollBarPart::kPageForward;
  return ScrollBarPart::kThumb;
}

int64_t ScrollPositionForThumb(const ScrollBarLayout& layout, const ScrollRange& range, int64_t thumbStart) {
  const int64_t last = LastPosition(range);
  // The pixels the thumb can travel, the same track - thumb that placed it. In the example above
  // it is 90, so a thumb start of 61 gives position 45 again. With more positions than pixels,
  // some positions cannot be reached this way.
  const int64_t free = layout.forwardArrowStart - layout.backArrowEnd - (layout.thumbEnd - layout.thumbStart);
  if (!layout.hasThumb || free <= 0 || last <= range.minimum) return range.minimum;
  const int64_t moved = std::clamp<int64_t>(thumbStart - layout.backArrowEnd, 0, free);
  return range.minimum + MulDiv(moved, last - range.minimum, free);
}

std::optional<ScrollCode> ScrollCodeOf(ScrollBarPart part) {
  switch (part) {
    case ScrollBarPart::kLineBack: return ScrollCode::kLineBack;
    case ScrollBarPart::kLineForward: return ScrollCode::kLineForward;
    case ScrollBarPart::kPageBack: return ScrollCode::kPageBack;
    case ScrollBarPart::kPageForward: return ScrollCode::kPageForward;
    case ScrollBarPart::kThumb: case ScrollBarPart::kNone: break;
  }
  return std::nullopt;
}

}  // namespace pictorun
