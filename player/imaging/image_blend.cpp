/*
 * Blends one picture over another, with or without a key colour. Both public functions go through
 * Blend, which checks the buffers, clips the source to the destination and then picks a plain copy
 * or a table-driven mix for each row.
 */
#include "player/imaging/image_blend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "player/imaging/image_error.h"

namespace pictorun {
namespace {

using Key = std::optional<std::array<uint8_t, 3>>;

// Limited to 0..1; a NaN from a script counts as 0.
double LimitOpacity(double opacity) { return opacity >= 1 ? 1.0 : opacity > 0 ? opacity : 0.0; }

void BlendSegment(uint8_t* d, const uint8_t* s, int64_t pixels, const CBlendTables& t) {
  for (int64_t i = 0; i < pixels * 3; ++i) d[i] = t.Mix(d[i], s[i]);
}

void BlendSegmentWithKey(uint8_t* d, const uint8_t* s, int64_t pixels, const CBlendTables& t,
                         const std::array<uint8_t, 3>& key) {
  for (int64_t i = 0; i < pixels; ++i, d += 3, s += 3) {
    // A pixel is skipped only when all three channels match; the destination then keeps its own.
    if (s[0] == key[0] && s[1] == key[1] && s[2] == key[2]) continue;
    d[0] = t.Mix(d[0], s[0]);
    d[1] = t.Mix(d[1], s[1]);
    d[2] = t.Mix(d[2], s[2]);
  }
}

bool Blend(CImageBuffer& destination, const CImageBuffer& source, int32_t x, int32_t y, double opacity,
           const Key& key) {
  if (!destination.Valid() || !source.Valid() || &destination == &source) {
    SetImageError(ImageError::kArgument);
    return false;
  }
  SetImageError(ImageError::kNone);
  const double a = LimitOpacity(opacity);
  // The sums are made in 64 bits because x plus the width can pass the int32_t range. With x =
  // -10, a source 50 wide and a destination 30 wide, columns 0 to 29 are written from source
  // column 10 on.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t(x) + source.width, destination.width);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t(y) + source.height, destination.height);
  // An empty width must leave here, since a negative pixel count would become a huge memcpy size.
  // An empty height just runs no rows.
  if (a == 0 || left >= right) return true;
  const int64_t pixels = right - left;
  // At full opacity the mix would return the source bytes unchanged, so rows are copied whole; a
  // key still needs the test per pixel.
  if (a == 1 && !key) {
    for (int64_t row = top; row < bottom; ++row)
      std::memcpy(destination.Row(int32_t(row)) + left * 3, source.Row(int32_t(row - y)) + (left - x) * 3,
                  size_t(pixels) * 3);
    return true;
  }
  const CBlendTables tables(a);
  for (int64_t row = top; row < bottom; ++row) {
    uint8_t* d = destination.Row(int32_t(row)) + left * 3;
    const uint8_t* s = source.Row(int32_t(row - y)) + (left - x) * 3;
    if (key)
      BlendSegmentWithKey(d, s, pixels, tables, *key);
    else
      BlendSegment(d, s, pixels, tables);
  }
  return true;
}

}  // namespace

bool BlendImage(CImageBuffer& destination, const CImageBuffer& source, int32_t x, int32_t y, double opacity) {
  return Blend(destination, source, x, y, opacity, std::nullopt);
}

bool BlendImageWithKey(CImageBuffer& destination, const CImageBuffer& source, int32_t x, int32_t y,
                       double opacity, ColorRef key) {
  // The key is unpacked from the lowest byte up, to match the order of the channels in the buffer.
  return Blend(destination, source, x, y, opacity,
               std::array<uint8_t, 3>{uint8_t(key), uint8_t(key >> 8), uint8_t(key >> 16)});
}

}  // namespace pictorun
