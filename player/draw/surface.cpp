#include "player/draw/surface.h"

#include <cwchar>

#include <algorithm>

namespace pictorun {

void CSurface::Resize(int32_t width, int32_t height, ColorRef fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(size_t(width_) * height_);
  Fill(fill);
}

void CSurface::Fill(ColorRef colour) {
  const uint32_t pixel = PixelFromColour(colour);
  if constexpr (sizeof(wchar_t) == sizeof(uint32_t)) {
    // The C library's wide fill writes whole frames with string stores,
    // which need not read the old pixels into the cache first.
    std::wmemset(reinterpret_cast<wchar_t*>(pixels_.data()), static_cast<wchar_t>(pixel), pixels_.size());
  } else {
    FillPixels(pixels_.data(), pixels_.size(), pixel);
  }
}

FrameView CSurface::View() const {
  return FrameView{reinterpret_cast<const uint8_t*>(pixels_.data()), width_, height_,
                   static_cast<ptrdiff_t>(width_) * 4};
}

}  // namespace pictorun
