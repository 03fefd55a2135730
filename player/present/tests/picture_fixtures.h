#pragma once
// Small pictures and objects for the drawing tests of the picture kinds.

#include <cstdint>
#include <initializer_list>

#include "player/imaging/image_buffer.h"
#include "player/project/page_object.h"

namespace pictorun::testing {

// A w x h picture of one colour (0x00BBGGRR).
inline CImageBuffer Solid(int32_t w, int32_t h, ColorRef colour) {
  CImageBuffer image{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
  for (size_t i = 0; i < image.pixels.size(); i += 3) {
    image.pixels[i] = uint8_t(colour);
    image.pixels[i + 1] = uint8_t(colour >> 8);
    image.pixels[i + 2] = uint8_t(colour >> 16);
  }
  return image;
}

// A picture one row high, one colour per column.
inline CImageBuffer Row(std::initializer_list<ColorRef> colours) {
  CImageBuffer image = Solid(int32_t(colours.size()), 1, 0);
  size_t i = 0;
  for (ColorRef c : colours) {
    image.pixels[i++] = uint8_t(c);
    image.pixels[i++] = uint8_t(c >> 8);
    image.pixels[i++] = uint8_t(c >> 16);
  }
  return image;
}

inline void SetPixel(CImageBuffer& image, int32_t x, int32_t y, ColorRef c) {
  uint8_t* p = image.Row(y) + size_t(x) * 3;
  p[0] = uint8_t(c);
  p[1] = uint8_t(c >> 8);
  p[2] = uint8_t(c >> 16);
}

inline CPageObject ImageObject(int32_t kind, CRect rect, CImageBuffer image1) {
  CPageObject object;
  object.kind = kind;
  object.rect = rect;
  object.image[0].image = std::move(image1);
  return object;
}

}  // namespace pictorun::testing
