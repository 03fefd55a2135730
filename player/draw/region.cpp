#include "player/draw/region.h"

#include <algorithm>
#include <cmath>

namespace pictorun {
namespace {

// The operations by number, as CRegion::Op orders them: or, difference, and.
constexpr int kOpAnd = 2;

bool Apply(bool a, bool b, int op) {
  switch (op) {
    case 0: return a || b;
    case 1: return a && !b;
    default: return a && b;
  }
}

// The spans of `spans` cut to one span: the common case of clipping to a
// rectangle, without the general merge.
void CutSpans(std::span<const CSpan> spans, const CSpan& cut, std::vector<CSpan>& out) {
  for (const CSpan& s : spans)
    if (const CSpan part{std::max(s.left, cut.left), std::min(s.right, cut.right)}; part.left < part.right)
      out.push_back(part);
}

// The spans of one row of a and b combined, into out (emptied first); the
// edges are scratch space kept between rows.
void CombineSpans(std::span<const CSpan> a, std::span<const CSpan> b, int op, std::vector<int32_t>& edges,
                  std::vector<CSpan>& out) {
  out.clear();
  if (op == kOpAnd && b.size() == 1) return CutSpans(a, b[0], out);
  if (op == kOpAnd && a.size() == 1) return CutSpans(b, a[0], out);
  edges.clear();
  for (const CSpan& s : a) edges.insert(edges.end(), {s.left, s.right});
  for (const CSpan& s : b) edges.insert(edges.end(), {s.left, s.right});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const int32_t x = edges[i];
    while (ia < a.size() && a[ia].right <= x) ++ia;
    while (ib < b.size() && b[ib].right <= x) ++ib;
    const bool inA = ia < a.size() && a[ia].left <= x;
    const bool inB = ib < b.size() && b[ib].left <= x;
    if (!Apply(inA, inB, op)) continue;
    if (!out.empty() && out.back().right == x)
      out.back().right = edges[i + 1];
    else
      out.push_back({x, edges[i + 1]});
  }
}

}  // namespace

CRegion::CRegion(const CRect& rect) {
  if (rect.right > rect.left && rect.bottom > rect.top) {
    bands_.push_back({rect.top, rect.bottom, 0, 1});
    spans_.push_back({rect.left, rect.right});
  }
}

void CRegion::AppendBand(int32_t top, int32_t bottom, std::span<const CSpan> spans) {
  if (spans.empty() || bottom <= top) return;
  if (!bands_.empty() && bands_.back().bottom == top && std::ranges::equal(SpansOf(bands_.back()), spans)) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back({top, bottom, uint32_t(spans_.size()), uint32_t(spans.size())});
  spans_.insert(spans_.end(), spans.begin(), spans.end());
}

CRegion CRegion::FromPolygon(std::span<const CPoint> points, const CRect& within) {
  CRegion region;
  if (points.size() < 3) return region;
  int64_t minY = points[0].y, maxY = points[0].y;
  for (const CPoint& p : points) {
    minY = std::min<int64_t>(minY, p.y);
    maxY = std::max<int64_t>(maxY, p.y);
  }
  const int32_t top = int32_t(std::max<int64_t>(minY, within.top));
  const int32_t bottom = int32_t(std::min<int64_t>(maxY, within.bottom));
  std::vector<double> crossings;
  std::vector<CSpan> row;
  for (int32_t y = top; y < bottom; ++y) {
    // Sample at the pixel centre; an edge counts from its upper end up to,
    // not including, its lower end so that shared vertices count once.
    const double sy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const CPoint& p = points[i];
      const CPoint& q = points[(i + 1) % points.size()];
      if ((p.y <= sy && sy < q.y) || (q.y <= sy && sy < p.y))
        crossings.push_back(p.x + (sy - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y));
    }
    // Most rows cross a few edges, sorted by insertion without the general
    // sort's set-up.
    if (crossings.size() > 8) {
      std::sort(crossings.begin(), crossings.end());
    } else {
      for (size_t i = 1; i < crossings.size(); ++i)
        for (size_t j = i; j > 0 && crossings[j] < crossings[j - 1]; --j) std::swap(crossings[j], crossings[j - 1]);
    }
    row.clear();
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Pixel x is inside when its centre x + 0.5 lies in [from, to). The
      // crossings are sorted, so each span starts at or after the last one
      // ends; touching spans join.
      const double from = std::clamp(std::ceil(crossings[i] - 0.5), double(within.left), double(within.right));
      const double to = std::clamp(std::ceil(crossings[i + 1] - 0.5), double(within.left), double(within.right));
      if (to <= from) continue;
      if (!row.empty() && row.back().right >= int32_t(from))
        row.back().right = std::max(row.back().right, int32_t(to));
      else
        row.push_back({int32_t(from), int32_t(to)});
    }
    region.AppendBand(y, y + 1, row);
  }
  return region;
}

CRegion CRegion::Combine(const CRegion& a, const CRegion& b, Op op) {
  if (op == Op::kAnd && a.IsRectangle() && b.IsRectangle()) {
    // Clipping one rectangle to another, as most drawing does.
    const CSpan &x = a.spans_[0], &y = b.spans_[0];
    return CRegion(CRect{std::max(x.left, y.left), std::max(a.bands_[0].top, b.bands_[0].top),
                         std::min(x.right, y.right), std::min(a.bands_[0].bottom, b.bands_[0].bottom)});
  }
  if (op == Op::kAnd && (a.IsRectangle() || b.IsRectangle())) {
    // A shape cut to a rectangle: each band of the shape within the
    // rectangle's rows, its spans cut to the rectangle's columns. Bands that
    // become alike join, as the general merge below would join them.
    const CRegion& shape = a.IsRectangle() ? b : a;
    const Band& rows = a.IsRectangle() ? a.bands_[0] : b.bands_[0];
    const CSpan& columns = a.IsRectangle() ? a.spans_[0] : b.spans_[0];
    CRegion out;
    out.bands_.reserve(shape.bands_.size());
    out.spans_.reserve(shape.spans_.size());
    std::vector<CSpan> row;
    for (const Band& band : shape.bands_) {
      if (band.bottom <= rows.top) continue;
      if (band.top >= rows.bottom) break;
      row.clear();
      CutSpans(shape.SpansOf(band), columns, row);
      out.AppendBand(std::max(band.top, rows.top), std::min(band.bottom, rows.bottom), row);
    }
    return out;
  }
  std::vector<int32_t> edges;
  for (const Band& band : a.bands_) edges.insert(edges.end(), {band.top, band.bottom});
  for (const Band& band : b.bands_) edges.insert(edges.end(), {band.top, band.bottom});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  CRegion out;
  std::vector<int32_t> rowEdges;
  std::vector<CSpan> row;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    CombineSpans(a.RowSpans(edges[i]), b.RowSpans(edges[i]), int(op), rowEdges, row);
    out.AppendBand(edges[i], edges[i + 1], row);
  }
  return out;
}

CRegion CRegion::Union(const CRegion& other) const { return Combine(*this, other, Op::kOr); }
CRegion CRegion::Difference(const CRegion& other) const { return Combine(*this, other, Op::kDiff); }
CRegion CRegion::Intersect(const CRegion& other) const { return Combine(*this, other, Op::kAnd); }

void CRegion::Offset(int32_t dx, int32_t dy) {
  for (Band& band : bands_) {
    band.top += dy;
    band.bottom += dy;
  }
  for (CSpan& s : spans_) {
    s.left += dx;
    s.right += dx;
  }
}

std::span<const CSpan> CRegion::RowSpans(int32_t y) const {
  // The hinted band or the one after it answers most lookups without a search.
  for (size_t i = rowHint_; i < bands_.size() && i <= rowHint_ + 1; ++i) {
    if (y < bands_[i].top) {
      if (i == 0 || y >= bands_[i - 1].bottom) return {};
      break;
    }
    if (y < bands_[i].bottom) {
      rowHint_ = i;
      return SpansOf(bands_[i]);
    }
  }
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                             [](int32_t value, const Band& band) { return value < band.bottom; });
  if (it == bands_.end() || it->top > y) return {};
  rowHint_ = size_t(it - bands_.begin());
  return SpansOf(*it);
}

bool CRegion::Contains(int32_t x, int32_t y) const {
  for (const CSpan& s : RowSpans(y))
    if (x >= s.left && x < s.right) return true;
  return false;
}

CRect CRegion::Box() const {
  if (bands_.empty()) return {};
  CRect box{SpansOf(bands_.front()).front().left, bands_.front().top, SpansOf(bands_.front()).back().right,
            bands_.back().bottom};
  for (const Band& band : bands_) {
    box.left = std::min(box.left, SpansOf(band).front().left);
    box.right = std::max(box.right, SpansOf(band).back().right);
  }
  return box;
}

std::vector<CRect> CRegion::Rects() const {
  std::vector<CRect> rects;
  for (const Band& band : bands_)
    for (const CSpan& s : SpansOf(band)) rects.push_back({s.left, band.top, s.right, band.bottom});
  return rects;
}

}  // namespace pictorun
