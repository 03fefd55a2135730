#pragma once
// Blending one image buffer over another at an offset, with an opacity and
// optionally a transparent key colour.

#include <cstdint>
#include <optional>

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

// The opacity as a whole number k of 256ths, when it is one (0 to 256). For
// such an opacity both products and their sum are exact in a double, so
// trunc(D * (1 - a) + S * a) is exactly (D * (256 - k) + S * k) >> 8.
inline std::optional<uint32_t> OpacityIn256ths(double a) {
  if (!(a >= 0 && a <= 1)) return std::nullopt;
  const double k = a * 256;  // exact: a power of two
  return k == double(uint32_t(k)) ? std::optional<uint32_t>(uint32_t(k)) : std::nullopt;
}

// Two words 0x00RRGGBB blended channel by channel at k/256 as above: red and
// blue share one multiplication, their sums staying within 16 bits each.
inline uint32_t MixPixels256(uint32_t d, uint32_t s, uint32_t k) {
  const uint32_t redBlue = (((d & 0xFF00FF) * (256 - k) + (s & 0xFF00FF) * k) >> 8) & 0xFF00FF;
  const uint32_t green = (((d & 0xFF00) * (256 - k) + (s & 0xFF00) * k) >> 8) & 0xFF00;
  return redBlue | green;
}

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
