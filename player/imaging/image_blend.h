#pragma once
// Blending one image buffer over another at an offset, with an opacity and
// optionally a transparent key colour.

#include <cstdint>

#include "player/imaging/image_buffer.h"
#include "player/platform/geometry.h"

namespace pictorun {

// trunc(D * (1 - a) + S * a) for every pair of byte values at one opacity a,
// from the two products of each value looked up: the same products and sum
// as computing it, so the same result, at two look-ups and one addition.
class CBlendTables {
 public:
  explicit CBlendTables(double a) {
    for (int v = 0; v < 256; ++v) {
      kept_[v] = v * (1 - a);
      taken_[v] = v * a;
    }
  }
  uint8_t Mix(uint8_t d, uint8_t s) const { return uint8_t(kept_[d] + taken_[s]); }

 private:
  double kept_[256], taken_[256];
};

// Places source with its top-left corner at (x, y) in destination and, where
// they overlap, sets each channel to trunc(D * (1 - a) + S * a), with the
// opacity a limited to 0..1 (1 copies the source, 0 or less changes nothing).
// False with error 5 when either buffer is not a valid picture or both are
// the same buffer.
bool BlendImage(CImageBuffer& destination, const CImageBuffer& source, int32_t x, int32_t y, double opacity);

// The same, leaving out the source pixels of exactly the key colour.
bool BlendImageWithKey(CImageBuffer& destination, const CImageBuffer& source, int32_t x, int32_t y,
                       double opacity, ColorRef key);

}  // namespace pictorun
