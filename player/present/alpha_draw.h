#pragma once
// A picture blended with what is already drawn beneath it.

#include <optional>

#include "player/imaging/image_buffer.h"
#include "player/draw/dc.h"

namespace pictorun {

struct AlphaDrawing {
  double opacity = 0.5;                // limited to 0..1
  const CImageBuffer* mask = nullptr;  // red bytes scale the opacity; repeats when smaller than the picture
  std::optional<ColorRef> key;         // pixels of this colour keep the background
};

// Blends the picture, top-left corner at `at`, into the context inside its
// clip: each channel becomes trunc(B x (1 - a) + P x a). False (nothing drawn)
// when, with a mask, the background cannot be held in memory.
bool DrawImageWithAlpha(CDC& dc, const CImageBuffer& picture, CPoint at, const AlphaDrawing& how);

}  // namespace pictorun
