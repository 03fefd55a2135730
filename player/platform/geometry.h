#pragma once
// Points and rectangles in page pixels, with the Windows convention that the
// right and bottom edges lie just outside the rectangle. Coordinates may hold
// any 32-bit value; sizes and moved edges stop at the limits.

#include <cstdint>

#include "player/platform/saturating.h"

namespace pictorun {

struct CPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const CPoint&) const = default;
};

struct CRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return SaturatedSub(right, left); }
  int32_t Height() const { return SaturatedSub(bottom, top); }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // Right and bottom edges excluded.
  bool Contains(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  CRect Inflated(int32_t by) const {
    return CRect{SaturatedSub(left, by), SaturatedSub(top, by), SaturatedAdd(right, by), SaturatedAdd(bottom, by)};
  }
  CRect Offset(int32_t dx, int32_t dy) const {
    return CRect{SaturatedAdd(left, dx), SaturatedAdd(top, dy), SaturatedAdd(right, dx), SaturatedAdd(bottom, dy)};
  }
  // Edges swapped where needed so that left <= right and top <= bottom.
  CRect Normalized() const {
    return CRect{left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
                 top < bottom ? bottom : top};
  }
  bool Intersects(const CRect& o) const {
    return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool operator==(const CRect&) const = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
inline CRect UnionRect(const CRect& a, const CRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return CRect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
               a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// The part both share; all zero when they do not overlap.
inline CRect IntersectRect(const CRect& a, const CRect& b) {
  const CRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return r.IsEmpty() ? CRect{} : r;
}

// Windows colour reference 0x00BBGGRR.
using ColorRef = uint32_t;
constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}

}  // namespace pictorun
