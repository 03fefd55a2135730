#pragma once
// The pixels a device context draws on: 32 bits per pixel, bytes blue, green,
// red, unused (read as one little-endian word 0x00RRGGBB), rows top to bottom.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "player/platform/geometry.h"
#include "player/platform/window.h"

namespace pictorun {

// 0x00BBGGRR colour value to the 0x00RRGGBB word a surface stores, and back.
constexpr uint32_t PixelFromColour(ColorRef colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
constexpr ColorRef ColourFromPixel(uint32_t pixel) { return PixelFromColour(pixel & 0xFFFFFF); }

// Sets n pixels to one value, four at a time: a plain loop at the default
// optimisation stores one pixel at a time.
inline void FillPixels(uint32_t* out, size_t n, uint32_t pixel) {
  using Words4 = uint32_t __attribute__((vector_size(16)));
  const Words4 four = {pixel, pixel, pixel, pixel};
  size_t i = 0;
  for (; i + 4 <= n; i += 4) std::memcpy(out + i, &four, sizeof four);
  for (; i < n; ++i) out[i] = pixel;
}

class CSurface {
 public:
  CSurface() = default;
  CSurface(int32_t width, int32_t height, ColorRef fill = Rgb(255, 255, 255)) { Resize(width, height, fill); }

  // Negative sizes count as 0.
  void Resize(int32_t width, int32_t height, ColorRef fill = Rgb(255, 255, 255));
  void Fill(ColorRef colour);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  CRect Bounds() const { return CRect{0, 0, width_, height_}; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  uint32_t* Row(int32_t y) { return pixels_.data() + size_t(y) * width_; }
  const uint32_t* Row(int32_t y) const { return pixels_.data() + size_t(y) * width_; }
  // Colour value of a pixel inside the surface.
  ColorRef Colour(int32_t x, int32_t y) const { return ColourFromPixel(Row(y)[x]); }

  FrameView View() const;

 private:
  int32_t width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace pictorun
