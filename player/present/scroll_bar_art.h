#pragma once
// The art of the scroll bars a picture draws itself: a strip of five squares
// in the classic desktop look: left arrow, right arrow, up arrow, down arrow,
// track.

#include <cstdint>

#include "player/imaging/image_buffer.h"

namespace pictorun {

// The side of each square, which is the thickness of a drawn bar.
inline constexpr int32_t kScrollBarSize = 16;

// The strip, 5 x kScrollBarSize wide and kScrollBarSize high.
const CImageBuffer& ScrollBarStrip();

}  // namespace pictorun
