/*
 * Holds a buffer of four-byte pixels and lends it out as a view into its own memory, so a view is
 * good only until the next Resize.
 */
#include "player/platform/draw_surface.h"

#include <algorithm>

namespace pictorun {

void CSurface::Resize(int32_t width, int32_t height, ColorRef fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(size_t(width_) * height_, PixelFromColour(fill));
}

void CSurface::Fill(ColorRef colour) { FillPixels(pixels_.data(), pixels_.size(), PixelFromColour(colour)); }

FrameView CSurface::View() const {
  return FrameView{reinterpret_cast<const uint8_t*>(pixels_.data()), width_, height_,
                   static_cast<ptrdiff_t>(width_) * 4};
}

}  // namespace pictorun
