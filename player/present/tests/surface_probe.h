#pragma once
// Looking at what a test drew: where a colour lies and how much of it.

#include <algorithm>
#include <cstdint>

#include "player/draw/surface.h"

namespace pictorun::testing {

// The box of every pixel of the colour; an inverted box when there is none.
inline CRect BoxOf(const CSurface& s, ColorRef colour) {
  CRect box{s.Width(), s.Height(), 0, 0};
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x)
      if (s.Colour(x, y) == colour)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  return box;
}

inline int64_t CountOf(const CSurface& s, ColorRef colour) {
  int64_t n = 0;
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x) n += s.Colour(x, y) == colour;
  return n;
}

}  // namespace pictorun::testing
