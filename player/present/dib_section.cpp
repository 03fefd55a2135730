/*
 * Holds a 32-bit picture in memory and moves it to and from a device context pixel by pixel.
 * Create sets the size and clears the pixels; Capture and FromImageBuffer go through it before
 * they fill anything, while Blend writes into the size already there. PixelAt counts rows from the
 * top and hides the bottom-up storage, so the loops here need no flipping of their own.
 */
#include "player/present/dib_section.h"

#include <algorithm>

#include "player/platform/saturating.h"

namespace pictorun {

CDIBSection::CDIBSection() : width_(8), height_(8), pixels_(8 * 8 * 4, 0) {}

bool CDIBSection::Create(int32_t width, int32_t height) {
  if (!ImageSizeAllowed(width, height)) {
    // A refused size also drops the old picture, so size, pixels and the empty flag stay in step.
    width_ = height_ = 0;
    pixels_.clear();
    empty_ = true;
    return false;
  }
  width_ = width;
  height_ = height;
  // assign overwrites every byte, so a section used again keeps nothing of its earlier picture.
  pixels_.assign(size_t(width) * height * 4, 0);
  empty_ = false;
  return true;
}

void CDIBSection::DrawAt(CDC& dc, int32_t x, int32_t y) const {
  if (empty_) return;
  for (int32_t row = 0; row < height_; ++row) {
    const uint8_t* p = PixelAt(0, row);
    for (int32_t col = 0; col < width_; ++col, p += 4)
      dc.SetPixel(SaturatedAdd(x, col), SaturatedAdd(y, row), Rgb(p[2], p[1], p[0]));
  }
}

void CDIBSection::StretchTo(CDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const {
  if (empty_ || w <= 0 || h <= 0) return;
  for (int32_t row = 0; row < h; ++row) {
    // Rounds down to a source row: 4 rows stretched to 8 are read as 0, 0, 1, 1, 2, 2, 3, 3. The
    // 64-bit product keeps large sizes from overflowing.
    const int32_t sy = int32_t(int64_t(row) * height_ / h);
    for (int32_t col = 0; col < w; ++col) {
      const uint8_t* p = PixelAt(int32_t(int64_t(col) * width_ / w), sy);
      dc.SetPixel(SaturatedAdd(x, col), SaturatedAdd(y, row), Rgb(p[2], p[1], p[0]));
    }
  }
}

bool CDIBSection::Capture(const CDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!Create(w, h)) return false;
  for (int32_t row = 0; row < h; ++row)
    for (int32_t col = 0; col < w; ++col)
      if (const auto colour = dc.GetPixel(SaturatedAdd(x, col), SaturatedAdd(y, row))) {
        uint8_t* p = PixelAt(col, row);
        // The colour value has red in its low byte, while the pixel starts with blue. The fourth
        // byte stays zero from Create.
        p[0] = uint8_t(*colour >> 16);
        p[1] = uint8_t(*colour >> 8);
        p[2] = uint8_t(*colour);
      }
  return true;
}

bool CDIBSection::FromImageBuffer(const CImageBuffer& image) {
  if (!image.Valid() || !Create(image.width, image.height)) return false;
  for (int32_t row = 0; row < height_; ++row) {
    const uint8_t* src = image.Row(row);
    uint8_t* dst = PixelAt(0, row);
    for (int32_t col = 0; col < width_; ++col, src += 3, dst += 4) {
      // The image buffer stores red first, so red and blue change places.
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
      dst[3] = 255;
    }
  }
  return true;
}

void CDIBSection::Blend(const CDIBSection& a, const CDIBSection& b, int32_t level) {
  level = std::clamp(level, 0, 255);
  const int32_t w = std::min({width_, a.width_, b.width_}), h = std::min({height_, a.height_, b.height_});
  for (int32_t row = 0; row < h; ++row)
    for (int32_t col = 0; col < w; ++col) {
      const uint8_t *pa = a.PixelAt(col, row), *pb = b.PixelAt(col, row);
      uint8_t* out = PixelAt(col, row);
      // The weights add up to 255 but the divisor is 256, so even level 0 darkens slightly: 200
      // becomes 200 x 255 / 256 = 199.
      for (int c = 0; c < 4; ++c) out[c] = uint8_t((pa[c] * (255 - level) + pb[c] * level) / 256);
    }
}

}  // namespace pictorun
