#pragma once
// Pixel-by-pixel drawing of metafile playback (bitmaps, gradients): the
// pixels of a parallelogram, and the pixels of a box that the context's clip
// leaves, written straight onto the surface.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "player/draw/dc.h"
#include "player/present/metafile_geometry.h"

namespace pictorun {

// The device pixels whose centres lie in the parallelogram spanned from
// `origin` by u and v, looked for within a box.
class CParallelogramPixels {
 public:
  CParallelogramPixels(CPointD origin, CPointD u, CPointD v, const CRect& within) : origin_(origin), u_(u), v_(v) {
    const double det = u.x * v.y - u.y * v.x;
    if (!std::isfinite(det) || std::abs(det) < 1e-9) return;
    inverse_ = 1 / det;
    const CPointD corners[] = {origin, {origin.x + u.x, origin.y + u.y}, {origin.x + v.x, origin.y + v.y},
                               {origin.x + u.x + v.x, origin.y + u.y + v.y}};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const CPointD& c : corners) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // Held to the box, so that far or endless corners cost nothing.
    auto hold = [](double value, int32_t low, int32_t high) {
      return std::isnan(value) ? low : int32_t(std::clamp(value, double(low), double(high)));
    };
    box_ = {hold(std::floor(minX), within.left, within.right), hold(std::floor(minY), within.top, within.bottom),
            hold(std::ceil(maxX), within.left, within.right), hold(std::ceil(maxY), within.top, within.bottom)};
    if (box_.left >= box_.right || box_.top >= box_.bottom) box_ = {};
  }

  // The pixels to look at; empty for a parallelogram without area or outside the box.
  const CRect& Box() const { return box_; }
  // Where pixel (x, y)'s centre lies along u and v; inside when both are in [0, 1).
  bool At(int32_t x, int32_t y, double& s, double& t) const {
    const double cx = x + 0.5 - origin_.x, cy = y + 0.5 - origin_.y;
    s = (cx * v_.y - cy * v_.x) * inverse_;
    t = (u_.x * cy - u_.y * cx) * inverse_;
    return s >= 0 && s < 1 && t >= 0 && t < 1;
  }

 private:
  CPointD origin_, u_, v_;
  double inverse_ = 0;
  CRect box_;
};

// Calls visit(pixel, x, y) for each surface pixel (a 0x00RRGGBB word) of a box
// of logical pixels that the context's clip and surface leave.
template <typename Visit>
void ForEachClippedPixel(CDC& dc, const CRect& box, Visit&& visit) {
  const CPoint o = dc.GetViewportOrg();
  CSurface& surface = dc.Surface();
  for (int32_t y = box.top; y < box.bottom; ++y) {
    const int64_t deviceY = int64_t(y) + o.y;
    if (deviceY < 0 || deviceY >= surface.Height()) continue;
    const int64_t left = std::clamp<int64_t>(int64_t(box.left) + o.x, 0, surface.Width());
    const int64_t right = std::clamp<int64_t>(int64_t(box.right) + o.x, 0, surface.Width());
    dc.ForEachDeviceClipSpan(int32_t(deviceY), int32_t(left), int32_t(right), [&](int32_t l, int32_t r) {
      uint32_t* row = surface.Row(int32_t(deviceY));
      for (int32_t x = l; x < r; ++x) visit(row[x], x - o.x, y);
    });
  }
}

}  // namespace pictorun
