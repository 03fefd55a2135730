#pragma once
// A picture's scroll bars as scroll-bar controls see them: per axis a range,
// a page and a position, and the scroll requests (line, page, thumb, ends)
// that move the picture's image.

#include <cstdint>
#include <optional>

#include "player/project/page_object.h"

namespace pictorun {

enum class ScrollAxis : uint8_t { kHorizontal = 0, kVertical = 1 };

struct ScrollRange {
  int64_t minimum = 0, maximum = 0, page = 0, position = 0;
  // The highest position the thumb can take: maximum - page + 1.
  int64_t Last() const { return maximum - page + 1; }
  bool operator==(const ScrollRange&) const = default;
};

// The range of the picture's bar along `axis`, with rectangle size W and
// shown image size w: a larger image (W < w) scrolls from W - w to W - 1,
// page W, position (W - w) - offset; a smaller one from 0 to W - 1, page w,
// position = offset. None when the picture has no bar there.
std::optional<ScrollRange> PictureScrollRange(const CPageObject& picture, ScrollAxis axis);

// What a press on the bar asks for.
enum class ScrollCode : uint8_t {
  kLineBack,      // left or up arrow: -1
  kLineForward,   // right or down arrow: +1
  kPageBack,      // track before the thumb: -page
  kPageForward,   // track after the thumb: +page
  kThumbTrack,    // the thumb dragged to a position
  kFirst,         // to the minimum
  kLast,          // to maximum - page + 1
};

// Moves the picture's image along one axis by a scroll request (`track` is
// the position for kThumbTrack) through the picture's offset clamping; the
// other axis keeps its offset. False when the picture has no bar there or
// the offset did not change.
bool ScrollPicture(CPageObject& picture, ScrollAxis axis, ScrollCode code, int64_t track = 0);

}  // namespace pictorun
