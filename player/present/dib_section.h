#pragma once
// A 32-bit device-independent bitmap: pixels blue, green, red, fourth byte,
// rows stored bottom row first, directly addressable. Used to capture parts
// of a device context, rewrite them in memory and draw them back.

#include <cstdint>
#include <vector>

#include "player/imaging/image_buffer.h"
#include "player/draw/dc.h"

namespace pictorun {

class CDIBSection {
 public:
  // An empty 8 x 8 image (zeroed); empty images are never drawn.
  CDIBSection();

  // Zeroed pixels of the given size; false (and an empty image) when the
  // size is not positive or too large for any picture.
  bool Create(int32_t width, int32_t height);
  bool Empty() const { return empty_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  size_t SizeInBytes() const { return pixels_.size(); }
  uint8_t* Pixels() { return pixels_.data(); }
  const uint8_t* Pixels() const { return pixels_.data(); }
  // The four bytes of the pixel at (x, y), y counted from the top.
  uint8_t* PixelAt(int32_t x, int32_t y) { return pixels_.data() + (size_t(height_ - 1 - y) * width_ + x) * 4; }
  const uint8_t* PixelAt(int32_t x, int32_t y) const {
    return pixels_.data() + (size_t(height_ - 1 - y) * width_ + x) * 4;
  }

  // Copies the whole image 1:1 with its top-left corner at (x, y).
  void DrawAt(CDC& dc, int32_t x, int32_t y) const;
  // Scales the whole image into (x, y, w, h), each target pixel taking the
  // source pixel it falls on.
  void StretchTo(CDC& dc, int32_t x, int32_t y, int32_t w, int32_t h) const;
  // Creates the image at w x h and copies that area of the device context;
  // parts outside the context's surface stay zero.
  bool Capture(const CDC& dc, int32_t x, int32_t y, int32_t w, int32_t h);
  // The buffer's first row becomes the top row; the fourth byte is 255.
  bool FromImageBuffer(const CImageBuffer& image);
  // Each channel (A x (255 - level) + B x level) / 256 over the size this
  // image shares with A; B must be at least as large as A's part used.
  void Blend(const CDIBSection& a, const CDIBSection& b, int32_t level);

 private:
  int32_t width_ = 0, height_ = 0;
  bool empty_ = true;
  std::vector<uint8_t> pixels_;
};

}  // namespace pictorun
