/*
 * Turns paths, ellipse arcs and cardinal splines into points for filling and stroking. Arcs come
 * out as points in the units of their box, while splines first become Bezier paths, which the
 * flattening of paths then turns into figures of device points. Nothing is kept between calls: a
 * path is handed from one step to the next.
 */
#include "player/present/metafile_plus_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictorun {
namespace {

constexpr double kDegrees = std::numbers::pi / 180;

}  // namespace

std::vector<CEmfFigure> PlusPathFigures(const CPlusPath& path, const CXform& toDevice, size_t maxPoints) {
  std::vector<CEmfFigure> figures;
  size_t kept = 0;
  bool open = false;
  const size_t n = std::min(path.points.size(), path.types.size());
  for (size_t i = 0; i < n && kept < maxPoints; ++i) {
    const uint8_t type = path.types[i];
    const uint8_t kind = type & CPlusPath::kKindMask;
    // The point after a closed figure opens a new one even without a start mark.
    if (!open || kind == CPlusPath::kStart) {
      figures.push_back({{toDevice.Apply(path.points[i])}, false});
      open = true;
      ++kept;
    } else if (kind == CPlusPath::kBezier && i + 2 < n) {
      std::vector<CPointD>& points = figures.back().points;
      const size_t before = points.size();
      FlattenBezier(points.back(), toDevice.Apply(path.points[i]), toDevice.Apply(path.points[i + 1]),
                    toDevice.Apply(path.points[i + 2]), points);
      kept += points.size() - before;
      i += 2;
    } else {
      figures.back().points.push_back(toDevice.Apply(path.points[i]));
      ++kept;
    }
    // The type is read anew because a curve has moved `i` on to its end point, and the close mark
    // counts there.
    if ((path.types[i] & CPlusPath::kClose) != 0) {
      figures.back().closed = true;
      open = false;
    }
  }
  return figures;
}

std::vector<CPointD> PlusArcPoints(const CRectD& box, double start, double sweep, int pieces) {
  const double a = box.width / 2, b = box.height / 2;
  const double cx = box.x + a, cy = box.y + b;
  sweep = std::clamp(sweep, -360.0, 360.0);
  std::vector<CPointD> points;
  points.reserve(size_t(pieces) + 1);
  for (int i = 0; i <= pieces; ++i) {
    // The point of the ellipse on the ray at angle t.
    const double t = (start + sweep * i / pieces) * kDegrees;
    // Turns the ray's angle into the ellipse's parameter. With a = 2, b = 1 and t = 45 degrees,
    // phi is about 63.4 degrees and the point 0.89, 0.89 lies on the ray; using t itself would
    // miss it.
    const double phi = std::atan2(a * std::sin(t), b * std::cos(t));
    points.push_back({cx + a * std::cos(phi), cy + b * std::sin(phi)});
  }
  return points;
}

CPlusPath PlusCurvePath(const std::vector<CPointD>& points, double tension, bool closed, size_t first, size_t count) {
  CPlusPath path;
  const size_t n = points.size();
  if (n < 2) return path;
  const size_t segments = closed ? n : n - 1;
  first = std::min(first, segments);
  // `first` is limited beforehand so that the subtraction cannot wrap: 5 open points have 4
  // segments, and from segment 3 a count of 9 becomes 1.
  count = std::min(count, segments - first);
  // Open splines leave their ends along the first and last segments.
  auto at = [&](ptrdiff_t i) {
    // Adding n lifts a negative remainder: of 4 points, index -1 gives 3.
    if (closed) return points[size_t((i % ptrdiff_t(n) + ptrdiff_t(n)) % ptrdiff_t(n))];
    return points[size_t(std::clamp<ptrdiff_t>(i, 0, ptrdiff_t(n) - 1))];
  };
  const double k = tension / 3;
  for (size_t s = first; s < first + count; ++s) {
    const ptrdiff_t i = ptrdiff_t(s);
    const CPointD p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    if (path.points.empty()) {
      path.points.push_back(p1);
      path.types.push_back(CPlusPath::kStart);
    }
    path.points.insert(path.points.end(), {{p1.x + k * (p2.x - p0.x), p1.y + k * (p2.y - p0.y)},
                                           {p2.x - k * (p3.x - p1.x), p2.y - k * (p3.y - p1.y)},
                                           p2});
    path.types.insert(path.types.end(), 3, CPlusPath::kBezier);
  }
  // A part of a closed spline stays open.
  if (closed && count == segments && !path.types.empty()) path.types.back() |= CPlusPath::kClose;
  return path;
}

}  // namespace pictorun
