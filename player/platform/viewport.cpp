/*
 * Places a page on a screen and maps screen points back to page pixels, using integers throughout.
 */
#include "player/platform/viewport.h"

#include <algorithm>

namespace pictorun {

Viewport FitPage(int32_t pageWidth, int32_t pageHeight, int32_t screenWidth, int32_t screenHeight) {
  Viewport v;
  // Sizes below 1 count as 1, which keeps the divisions below defined.
  v.pageWidth = std::max(pageWidth, 1);
  v.pageHeight = std::max(pageHeight, 1);
  // 64 bits, so that the products of two sizes cannot overflow.
  const int64_t pw = v.pageWidth, ph = v.pageHeight;
  const int64_t sw = std::max(screenWidth, 1), sh = std::max(screenHeight, 1);
  int64_t w, h;
  // Whole division rounds down, so a page larger than the screen in either direction gives 0 and
  // is shrunk instead.
  if (const int64_t scale = std::min(sw / pw, sh / ph); scale >= 1) {
    w = pw * scale;
    h = ph * scale;
  } else if (sw * ph <= sh * pw) {  // width is the tighter side
    w = sw;
    h = std::max<int64_t>(1, ph * sw / pw);
  } else {
    h = sh;
    w = std::max<int64_t>(1, pw * sh / ph);
  }
  const int32_t left = int32_t((sw - w) / 2), top = int32_t((sh - h) / 2);
  v.target = CRect{left, top, left + int32_t(w), top + int32_t(h)};
  return v;
}

CPoint Viewport::ToPage(CPoint screen) const {
  const int64_t w = std::max(target.Width(), 1), h = std::max(target.Height(), 1);
  const int64_t x = (int64_t(screen.x) - target.left) * pageWidth / w;
  const int64_t y = (int64_t(screen.y) - target.top) * pageHeight / h;
  // Points on the borders land on the nearest edge pixel.
  return CPoint{int32_t(std::clamp<int64_t>(x, 0, pageWidth - 1)), int32_t(std::clamp<int64_t>(y, 0, pageHeight - 1))};
}

}  // namespace pictorun
