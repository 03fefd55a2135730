#include "player/present/alpha_draw.h"

#include <algorithm>
#include <cstdint>

#include "player/imaging/pixel_rows.h"
#include "player/platform/saturating.h"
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

// Without a mask every pixel has the same opacity: the picture is blended
// straight into the surface, inside the clip, which gives what reading the
// area back, blending it and drawing it would, without the two copies.
void BlendOntoSurface(CDC& dc, const CImageBuffer& picture, CPoint at, const CRect& shown, const AlphaDrawing& how) {
  const double opacity = LimitOpacity(how.opacity);
  const std::optional<uint32_t> keyPixel = how.key ? std::optional<uint32_t>(PixelFromColour(*how.key)) : std::nullopt;
  const CPoint origin = dc.GetViewportOrg();
  // Device position of picture pixel (0, 0).
  const int64_t dx = int64_t(at.x) + origin.x, dy = int64_t(at.y) + origin.y;
  CSurface& surface = dc.Surface();
  const int64_t top = std::max<int64_t>(int64_t(shown.top) + origin.y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t(shown.bottom) + origin.y, surface.Height());
  const int32_t left = int32_t(std::clamp<int64_t>(int64_t(shown.left) + origin.x, 0, surface.Width()));
  const int32_t right = int32_t(std::clamp<int64_t>(int64_t(shown.right) + origin.x, 0, surface.Width()));
  for (int64_t y = top; y < bottom; ++y) {
    uint32_t* out = surface.Row(int32_t(y));
    const uint8_t* in = picture.Row(int32_t(y - dy));
    dc.ForEachDeviceClipSpan(int32_t(y), left, right, [&](int32_t l, int32_t r) {
      BlendRgbRow(out + l, in + (l - dx) * 3, r - l, opacity, keyPixel);
    });
  }
}

}  // namespace

bool DrawImageWithAlpha(CDC& dc, const CImageBuffer& picture, CPoint at, const AlphaDrawing& how) {
  if (!picture.Valid()) return true;
  // Only the part of the picture that can show is read back and blended:
  // the result inside the clip is the same, and a huge picture in a small
  // rectangle costs no more than the rectangle.
  const CRect whole{at.x, at.y, SaturatedAdd(at.x, picture.width), SaturatedAdd(at.y, picture.height)};
  const CRect shown = IntersectRect(whole, dc.GetClipBox());
  if (shown.IsEmpty()) return true;
  if (!how.mask || !how.mask->Valid()) {
    BlendOntoSurface(dc, picture, at, shown, how);
    return true;
  }
  std::optional<CImageBuffer> background = CaptureImageBuffer(dc, shown);
  if (!background) return false;
  BlendWithMask(*background, picture, {shown.left - at.x, shown.top - at.y}, how);
  DrawImageBuffer(dc, *background, {shown.left, shown.top});
  return true;
}

}  // namespace pictorun
