#include "player/present/alpha_draw.h"

#include <algorithm>
#include <cstdint>

#include "player/imaging/image_blend.h"
#include "player/present/image_buffer_draw.h"

namespace pictorun {
namespace {

// Limited to 0..1; a NaN set by a script counts as 0.
double LimitOpacity(double opacity) { return opacity >= 1 ? 1.0 : opacity > 0 ? opacity : 0.0; }

// Each pixel's opacity is the opacity times the mask's red byte, the mask
// repeating across the picture; `offset` is the picture pixel at the
// background's top-left corner.
void BlendWithMask(CImageBuffer& background, const CImageBuffer& picture, CPoint offset, const AlphaDrawing& how) {
  const CImageBuffer& mask = *how.mask;
  const double opacity = LimitOpacity(how.opacity);
  const uint32_t key = how.key ? *how.key : 0;
  for (int32_t y = 0; y < background.height; ++y) {
    const int32_t i = y + offset.y;
    const uint8_t* in = picture.Row(i);
    const uint8_t* maskRow = mask.Row(i % mask.height);
    uint8_t* out = background.Row(y);
    for (int32_t x = 0; x < background.width; ++x, out += 3) {
      const int32_t j = x + offset.x;
      const uint8_t* p = in + size_t(j) * 3;
      if (how.key && (uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16)) == key) continue;
      const double a = std::min(1.0, opacity * maskRow[size_t(j % mask.width) * 3] / 255.0);
      for (int c = 0; c < 3; ++c) out[c] = uint8_t(out[c] * (1 - a) + p[c] * a);
    }
  }
}

CRect Intersection(const CRect& a, const CRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

bool DrawImageWithAlpha(CDC& dc, const CImageBuffer& picture, CPoint at, const AlphaDrawing& how) {
  if (!picture.Valid()) return true;
  // Only the part of the picture that can show is read back and blended:
  // the result inside the clip is the same, and a huge picture in a small
  // rectangle costs no more than the rectangle.
  const CRect whole{at.x, at.y, int32_t(std::min<int64_t>(int64_t(at.x) + picture.width, INT32_MAX)),
                    int32_t(std::min<int64_t>(int64_t(at.y) + picture.height, INT32_MAX))};
  const CRect shown = Intersection(whole, dc.GetClipBox());
  if (shown.left >= shown.right || shown.top >= shown.bottom) return true;
  std::optional<CImageBuffer> background = CaptureImageBuffer(dc, shown);
  if (!background) return false;
  const CPoint offset{shown.left - at.x, shown.top - at.y};
  if (how.mask && how.mask->Valid())
    BlendWithMask(*background, picture, offset, how);
  else if (how.key)
    BlendImageWithKey(*background, picture, -offset.x, -offset.y, how.opacity, *how.key);
  else
    BlendImage(*background, picture, -offset.x, -offset.y, how.opacity);
  DrawImageBuffer(dc, *background, {shown.left, shown.top});
  return true;
}

}  // namespace pictorun
