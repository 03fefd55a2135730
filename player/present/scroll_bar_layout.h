#pragma once
// Where the parts of a classic scroll bar lie along its length: an arrow
// button at each end (halved when the bar is shorter than two), the track
// between them and a thumb whose length and place follow the page, range
// and position.

#include <cstdint>
#include <optional>

#include "player/present/picture_scroll_range.h"

namespace pictorun {

// The shortest thumb drawn; a track too short for it shows none.
inline constexpr int32_t kMinimumThumbLength = 8;

enum class ScrollBarPart : uint8_t {
  kNone = 0,
  kLineBack = 1,     // left or up arrow
  kLineForward = 2,  // right or down arrow
  kPageBack = 3,     // track before the thumb
  kPageForward = 4,  // track after the thumb
  kThumb = 5,
};

// Offsets along the bar, from its left or top end; each span [start, end).
struct ScrollBarLayout {
  int32_t length = 0;
  int32_t backArrowEnd = 0;       // the back arrow is [0, backArrowEnd)
  int32_t forwardArrowStart = 0;  // the forward arrow is [forwardArrowStart, length)
  bool hasThumb = false;
  int32_t thumbStart = 0, thumbEnd = 0;
  bool operator==(const ScrollBarLayout&) const = default;
};

// The parts of a bar `length` pixels long with arrows `arrow` pixels long.
// The thumb is as long as the page's share of the track (at least the
// minimum), placed by the position's share of the positions it can take; no
// thumb when it does not fit or nothing can scroll.
ScrollBarLayout LayOutScrollBar(int32_t length, int32_t arrow, const ScrollRange& range);

// The part at `along` pixels from the bar's start; kNone outside the bar and
// on a track without a thumb.
ScrollBarPart ScrollBarPartAt(const ScrollBarLayout& layout, int64_t along);

// The position whose thumb starts `thumbStart` pixels from the bar's start,
// the nearest one, kept within the range's minimum and last position.
int64_t ScrollPositionForThumb(const ScrollBarLayout& layout, const ScrollRange& range, int64_t thumbStart);

// What a press on a part asks of the picture; none for the thumb and kNone.
std::optional<ScrollCode> ScrollCodeOf(ScrollBarPart part);

}  // namespace pictorun
