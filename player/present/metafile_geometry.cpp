#include "player/present/metafile_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictorun {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double Clamp(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kMaxDeviceCoordinate, kMaxDeviceCoordinate);
}

double Distance(CPointD a, CPointD b) { return Length(b - a); }

}  // namespace

double SignedArea(const std::vector<CPointD>& ring) {
  double area = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const CPointD& p = ring[i];
    const CPointD& q = ring[(i + 1) % ring.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return area;
}

std::vector<CPointD> Disc(CPointD centre, double radius) {
  const int pieces = std::min(64, CurvePieces(2 * radius, 2 * radius, kTwoPi));
  return EllipseArc(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, 0, kTwoPi, pieces);
}

CXform CXform::Then(const CXform& n) const {
  return CXform{m11 * n.m11 + m12 * n.m21, m11 * n.m12 + m12 * n.m22, m21 * n.m11 + m22 * n.m21,
                m21 * n.m12 + m22 * n.m22, dx * n.m11 + dy * n.m21 + n.dx, dx * n.m12 + dy * n.m22 + n.dy};
}

double Length(CPointD v) { return std::hypot(v.x, v.y); }

double CXform::ScaleX() const { return std::hypot(m11, m12); }
double CXform::ScaleY() const { return std::hypot(m21, m22); }

CPoint ToPixel(CPointD p) { return CPoint{int32_t(std::lround(Clamp(p.x))), int32_t(std::lround(Clamp(p.y)))}; }

void FlattenBezier(CPointD p0, CPointD p1, CPointD p2, CPointD p3, std::vector<CPointD>& out) {
  const double length = Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3);
  const int pieces = std::isfinite(length) ? int(std::clamp(length / 3, 1.0, 128.0)) : 1;
  for (int i = 1; i <= pieces; ++i) {
    const double t = double(i) / pieces, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
}

std::vector<CPointD> EllipseArc(double left, double top, double right, double bottom, double start, double sweep,
                                int pieces) {
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double a = (right - left) / 2, b = (bottom - top) / 2;
  std::vector<CPointD> points;
  points.reserve(size_t(pieces) + 1);
  for (int i = 0; i <= pieces; ++i) {
    const double t = start + sweep * i / pieces;
    points.push_back({cx + a * std::cos(t), cy - b * std::sin(t)});
  }
  return points;
}

int CurvePieces(double deviceWidth, double deviceHeight, double sweep) {
  const double radius = std::max(std::abs(deviceWidth), std::abs(deviceHeight)) / 2;
  const double pieces = std::abs(sweep) * radius / 2;
  if (!std::isfinite(pieces)) return 256;
  return int(std::clamp(pieces, 8.0, 256.0));
}

std::vector<CPointD> RoundRectPoints(double left, double top, double right, double bottom, double cornerWidth,
                                     double cornerHeight, double scale) {
  const double w = std::min(std::abs(cornerWidth), std::abs(right - left));
  const double h = std::min(std::abs(cornerHeight), std::abs(bottom - top));
  const double pi = std::numbers::pi;
  const int pieces = std::max(2, CurvePieces(w * scale, h * scale, pi / 2));
  std::vector<CPointD> points;
  // Corners top-right, top-left, bottom-left, bottom-right, each a quarter
  // of the corner ellipse placed in that corner.
  const struct {
    double x, y, start;
  } corners[] = {{right - w, top, 0}, {left, top, pi / 2}, {left, bottom - h, pi}, {right - w, bottom - h, 3 * pi / 2}};
  for (const auto& c : corners) {
    const std::vector<CPointD> arc = EllipseArc(c.x, c.y, c.x + w, c.y + h, c.start, pi / 2, pieces);
    points.insert(points.end(), arc.begin(), arc.end());
  }
  return points;
}

size_t LineSegments(const std::vector<CPointD>& points, bool closed) {
  if (points.size() < 2) return 0;
  return closed ? points.size() : points.size() - 1;
}

std::vector<std::vector<CPointD>> WideLineRings(const std::vector<CPointD>& points, bool closed, double width,
                                                LineCap cap, size_t first, size_t count) {
  std::vector<std::vector<CPointD>> rings;
  if (points.empty()) return rings;
  const double half = width / 2;
  const size_t n = points.size();
  const size_t segments = LineSegments(points, closed);
  if (segments == 0) {
    rings.push_back(Disc(points[0], half));
    return rings;
  }
  const size_t end = std::min(segments, first + count);
  for (size_t i = first; i < end; ++i) {
    CPointD a = points[i], b = points[(i + 1) % n];
    const double length = Distance(a, b);
    if (!(length > 0) || !std::isfinite(length)) continue;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    if (!closed && cap == LineCap::kSquare) {
      if (i == 0) a = {a.x - ux * half, a.y - uy * half};
      if (i + 1 == segments) b = {b.x + ux * half, b.y + uy * half};
    }
    const double nx = -uy * half, ny = ux * half;
    rings.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
  // Round joins at the points these segments touch, and round ends when asked for.
  for (size_t v = first; v <= end && first < end; ++v) {
    const size_t i = v % n;
    const bool lineEnd = !closed && (i == 0 || i + 1 == n);
    if (!lineEnd || cap == LineCap::kRound) rings.push_back(Disc(points[i], half));
  }
  // One orientation for all, so that the winding rule fills their union.
  for (std::vector<CPointD>& ring : rings)
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  return rings;
}

}  // namespace pictorun
