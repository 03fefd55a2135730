#pragma once
// The scroll bars a picture draws itself, from a strip of five squares in the
// classic desktop look: left arrow, right arrow, up arrow, down arrow, track.

#include <cstdint>

#include "player/imaging/image_buffer.h"
#include "player/platform/draw_dc.h"

namespace pictorun {

// The side of each square, which is the thickness of a drawn bar.
inline constexpr int32_t kScrollBarSize = 16;

// The strip, 5 x kScrollBarSize wide and kScrollBarSize high.
const CImageBuffer& ScrollBarStrip();

// A bar in the band below `r` (kScrollBarSize high, as wide as r): half of
// each arrow when r is narrower than two arrows, the track between them.
void DrawHorizontalScrollBar(CDC& dc, const CRect& r);
// The same to the right of `r`, from top to bottom.
void DrawVerticalScrollBar(CDC& dc, const CRect& r);

}  // namespace pictorun
