#pragma once
// Areas of pixels for clipping and hit testing: horizontal bands, each with
// sorted, disjoint spans. Edges are inclusive-exclusive, as Windows regions.

#include <cstdint>
#include <span>
#include <vector>

#include "player/platform/geometry.h"

namespace pictorun {

struct CSpan {
  int32_t left = 0, right = 0;  // [left, right)
  bool operator==(const CSpan&) const = default;
};

class CRegion {
 public:
  CRegion() = default;  // empty
  explicit CRegion(const CRect& rect);
  // Pixels whose centres lie inside the polygon by the alternate (even-odd)
  // rule. Only rows within `within` are produced, so hostile coordinates
  // cannot make the region larger than the area it is used on.
  static CRegion FromPolygon(std::span<const CPoint> points, const CRect& within);

  CRegion Union(const CRegion& other) const;
  CRegion Difference(const CRegion& other) const;
  CRegion Intersect(const CRegion& other) const;
  void Offset(int32_t dx, int32_t dy);

  bool Empty() const { return bands_.empty(); }
  bool Contains(int32_t x, int32_t y) const;
  CRect Box() const;
  // The spans of row y; empty when the row holds no pixel.
  std::span<const CSpan> RowSpans(int32_t y) const;
  std::vector<CRect> Rects() const;

  bool operator==(const CRegion& other) const { return bands_ == other.bands_ && spans_ == other.spans_; }

 private:
  // Rows [top, bottom) hold spans_[first, first + count).
  struct Band {
    int32_t top = 0, bottom = 0;
    uint32_t first = 0, count = 0;
    bool operator==(const Band&) const = default;
  };
  enum class Op { kOr, kDiff, kAnd };
  static CRegion Combine(const CRegion& a, const CRegion& b, Op op);
  std::span<const CSpan> SpansOf(const Band& band) const { return {spans_.data() + band.first, band.count}; }
  void AppendBand(int32_t top, int32_t bottom, std::span<const CSpan> spans);
  bool IsRectangle() const { return bands_.size() == 1 && bands_[0].count == 1; }

  std::vector<Band> bands_;  // top to bottom, disjoint, none empty
  std::vector<CSpan> spans_;  // the bands' spans in band order
  // The band of the last row looked up: drawing asks for rows in order.
  mutable size_t rowHint_ = 0;
};

}  // namespace pictorun
