#include "player/present/metafile_plus_stroke.h"

#include <algorithm>
#include <cmath>

namespace pictorun {
namespace {

using Ring = std::vector<CPointD>;

CPointD Normal(CPointD d) { return {-d.y, d.x}; }

// Every ring turns the same way, so that the winding rule fills their union.
void AddRing(std::vector<Ring>& rings, Ring ring) {
  if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  rings.push_back(std::move(ring));
}

// The cap at an end of a line; `d` points out of the line, h is half its width.
void AddCap(std::vector<Ring>& rings, CPointD end, CPointD d, double h, PlusCap cap) {
  const CPointD n = Normal(d);
  // Anchors are larger than the line.
  const double a = 2 * h;
  switch (cap) {
    case PlusCap::kFlat: return;
    case PlusCap::kSquare:
      AddRing(rings, {end + n * h, end + n * h + d * h, end - n * h + d * h, end - n * h});
      return;
    case PlusCap::kRound: AddRing(rings, Disc(end, h)); return;
    case PlusCap::kTriangle:
      AddRing(rings, {end + n * h, end + d * h, end - n * h});
      return;
    case PlusCap::kSquareAnchor:
      AddRing(rings, {end + n * a + d * a, end - n * a + d * a, end - n * a - d * a, end + n * a - d * a});
      return;
    case PlusCap::kRoundAnchor: AddRing(rings, Disc(end, a)); return;
    case PlusCap::kDiamondAnchor:
      AddRing(rings, {end + d * a, end + n * a, end - d * a, end - n * a});
      return;
    case PlusCap::kArrowAnchor: {
      const CPointD back = end - d * (2 * a);
      AddRing(rings, {end, back + n * a, back - n * a});
      return;
    }
  }
}

// The join at p between a segment along d0 and the next along d1 (unit vectors).
void AddJoin(std::vector<Ring>& rings, CPointD p, CPointD d0, CPointD d1, double h, const CPlusStrokeStyle& style) {
  const double cross = d0.x * d1.y - d0.y * d1.x;
  if (std::abs(cross) < 1e-9 && Dot(d0, d1) > 0) return;  // straight on
  if (style.join == PlusJoin::kRound) {
    AddRing(rings, Disc(p, h));
    return;
  }
  // The corner outside the turn.
  const double side = cross > 0 ? -1 : 1;
  const CPointD n0 = Normal(d0) * side, n1 = Normal(d1) * side;
  const CPointD a = p + n0 * h, b = p + n1 * h;
  const CPointD between = n0 + n1;
  const double length = Length(between);
  if (style.join == PlusJoin::kMiter && length > 1e-9) {
    // The miter's reach from p, in half widths, is 1 / cos(half the angle between the offsets).
    const double cosHalf = length / 2;
    if (1 / cosHalf <= style.miterLimit) {
      AddRing(rings, {p, a, p + between * (h / (cosHalf * length)), b});
      return;
    }
  }
  AddRing(rings, {p, a, b});
}

void StrokeLine(const std::vector<CPointD>& points, bool closed, const CPlusStrokeStyle& style, PlusCap startCap,
                PlusCap endCap, std::vector<Ring>& rings) {
  std::vector<CPointD> pts;
  for (const CPointD& p : points)
    if (pts.empty() || Length(p - pts.back()) > 1e-9) pts.push_back(p);
  if (closed && pts.size() > 1 && Length(pts.front() - pts.back()) <= 1e-9) pts.pop_back();
  const double h = style.width / 2;
  if (pts.size() == 1) {
    // A dot shows only as its caps make it.
    if (!closed) {
      AddCap(rings, pts[0], {1, 0}, h, startCap);
      AddCap(rings, pts[0], {-1, 0}, h, endCap);
    }
    return;
  }
  if (pts.size() < 2) return;
  const size_t n = pts.size(), segments = closed ? n : n - 1;
  std::vector<CPointD> directions;
  for (size_t i = 0; i < segments; ++i) {
    const CPointD a = pts[i], b = pts[(i + 1) % n];
    const CPointD d = (b - a) * (1 / Length(b - a));
    directions.push_back(d);
    const CPointD o = Normal(d) * h;
    AddRing(rings, {a + o, b + o, b - o, a - o});
  }
  for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
    AddJoin(rings, pts[i], directions[(i + segments - 1) % segments], directions[i % segments], h, style);
  if (!closed) {
    AddCap(rings, pts[0], directions.front() * -1, h, startCap);
    AddCap(rings, pts[n - 1], directions.back(), h, endCap);
  }
}

// The dashes of a line, each an open line of its own; none when the pattern
// is empty or the line would have more than `maxDashes`.
std::optional<std::vector<std::vector<CPointD>>> Dashes(const std::vector<CPointD>& points, bool closed,
                                                        const CPlusStrokeStyle& style, size_t maxDashes) {
  std::vector<double> lengths;
  double period = 0;
  for (double d : style.dashes) {
    lengths.push_back(std::isfinite(d) ? std::max(d, 0.0) : 0.0);
    period += lengths.back();
  }
  double total = 0;
  const size_t segments = points.size() < 2 ? 0 : closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) total += Length(points[(i + 1) % points.size()] - points[i]);
  if (!(period > 0) || !std::isfinite(total) || total / period * double(lengths.size()) > double(maxDashes))
    return std::nullopt;
  std::vector<std::vector<CPointD>> dashes;
  // Even entries are dashes, odd ones gaps; the offset moves the pattern back.
  size_t k = 0;
  double phase = std::fmod(std::isfinite(style.dashOffset) ? style.dashOffset : 0.0, period);
  if (phase < 0) phase += period;
  for (size_t i = 0; i < lengths.size() && phase >= lengths[k]; ++i) {
    phase -= lengths[k];
    k = (k + 1) % lengths.size();
  }
  double left = std::max(lengths[k] - phase, 0.0);  // of the current dash or gap
  std::vector<CPointD> current;
  for (size_t i = 0; i < segments; ++i) {
    const CPointD a = points[i], b = points[(i + 1) % points.size()];
    const double length = Length(b - a);
    double at = 0;
    if (k % 2 == 0 && current.empty()) current.push_back(a);
    while (length - at > left) {
      at += left;
      const CPointD p = a + (b - a) * (at / length);
      if (k % 2 == 0) {
        current.push_back(p);
        dashes.push_back(std::move(current));
        current.clear();
      } else {
        current = {p};
      }
      k = (k + 1) % lengths.size();
      left = lengths[k];
    }
    left -= length - at;
    if (k % 2 == 0) current.push_back(b);
  }
  if (k % 2 == 0 && current.size() > 1) dashes.push_back(std::move(current));
  return dashes;
}

}  // namespace

bool StrokeRings(const std::vector<CPointD>& points, bool closed, const CPlusStrokeStyle& style, size_t maxPieces,
                 std::vector<std::vector<CPointD>>& rings) {
  if (points.empty() || !(style.width > 0)) return true;
  if (!style.dashes.empty()) {
    if (const auto dashes = Dashes(points, closed, style, maxPieces)) {
      for (const std::vector<CPointD>& dash : *dashes) {
        StrokeLine(dash, false, style, style.dashCap, style.dashCap, rings);
        if (rings.size() > maxPieces) return false;
      }
      return true;
    }
  }
  StrokeLine(points, closed, style, style.startCap, style.endCap, rings);
  return rings.size() <= maxPieces;
}

}  // namespace pictorun
