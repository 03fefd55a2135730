/*
 * Turns transforms, curves, ellipses and lines with width into plain lists of points, computed in
 * doubles until ToPixel rounds them to integers. Curves become short chords: CurvePieces picks the
 * number of chords from the size on the device, and EllipseArc places the points for discs and
 * rounded corners. Dashes cuts a point list into shorter open ones, in the same form that
 * WideLineRings takes to widen a line. WideLineRings builds a line from overlapping quads, joins
 * and discs, so its result has to be filled as a union by the winding rule. Nothing is kept
 * between calls; results depend on the arguments alone.
 */
#include "player/present/metafile_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace pictorun {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// NaN needs its own test because std::clamp would hand it through, and rounding it to an integer
// has no defined result.
double Clamp(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kMaxDeviceCoordinate, kMaxDeviceCoordinate);
}

double Distance(CPointD a, CPointD b) { return Length(b - a); }

}  // namespace

// Sums the cross products of neighbouring points, the last one pairing with the first. The square
// (0,0), (1,0), (1,1), (0,1) gives 2; with y growing downwards, a positive sum means clockwise on
// screen. A repeated closing point adds nothing.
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
  // The cap of 64 takes effect from a radius of about 20; a radius of 2 gets the minimum of 8
  // pieces.
  const int pieces = std::min(64, CurvePieces(2 * radius, 2 * radius, kTwoPi));
  return EllipseArc(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, 0, kTwoPi, pieces);
}

CXform CXform::Then(const CXform& n) const {
  // This transform's offset passes through the linear part of n before n's own offset is added, so
  // order matters: a move by 5 followed by a doubling ends with an offset of 10, the reverse with
  // 5.
  return CXform{m11 * n.m11 + m12 * n.m21, m11 * n.m12 + m12 * n.m22, m21 * n.m11 + m22 * n.m21,
                m21 * n.m12 + m22 * n.m22, dx * n.m11 + dy * n.m21 + n.dx, dx * n.m12 + dy * n.m22 + n.dy};
}

double Length(CPointD v) { return std::hypot(v.x, v.y); }

double CXform::ScaleX() const { return std::hypot(m11, m12); }
double CXform::ScaleY() const { return std::hypot(m21, m22); }

CPoint ToPixel(CPointD p) { return CPoint{int32_t(std::lround(Clamp(p.x))), int32_t(std::lround(Clamp(p.y)))}; }

void FlattenBezier(CPointD p0, CPointD p1, CPointD p2, CPointD p3, std::vector<CPointD>& out) {
  const double length = Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3);
  // The control polygon is never shorter than the curve, so this allows about one piece per 3
  // units: a length of 30 gives 10 pieces. A length that is not finite gets a single piece, as
  // converting it to int would be undefined.
  const int pieces = std::isfinite(length) ? int(std::clamp(length / 3, 1.0, 128.0)) : 1;
  // Starts at 1 because p0 is left to the caller, which lets consecutive curves share an end point
  // without repeating it.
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
  // Both ends of the arc are included, hence one point more than there are pieces.
  points.reserve(size_t(pieces) + 1);
  for (int i = 0; i <= pieces; ++i) {
    const double t = start + sweep * i / pieces;
    // The sine is subtracted because y grows downwards: an angle of a quarter turn lands on the
    // top of the box.
    points.push_back({cx + a * std::cos(t), cy - b * std::sin(t)});
  }
  return points;
}

int CurvePieces(double deviceWidth, double deviceHeight, double sweep) {
  const double radius = std::max(std::abs(deviceWidth), std::abs(deviceHeight)) / 2;
  // Sweep times radius is the arc's length, so each piece spans about 2 device units: a full
  // circle 100 wide gets 157.
  const double pieces = std::abs(sweep) * radius / 2;
  if (!std::isfinite(pieces)) return 256;
  return int(std::clamp(pieces, 8.0, 256.0));
}

std::vector<CPointD> RoundRectPoints(double left, double top, double right, double bottom, double cornerWidth,
                                     double cornerHeight, double scale) {
  // A corner size larger than the rectangle is cut to it; when both are, the four arcs together
  // form the inscribed ellipse.
  const double w = std::min(std::abs(cornerWidth), std::abs(right - left));
  const double h = std::min(std::abs(cornerHeight), std::abs(bottom - top));
  const double pi = std::numbers::pi;
  // The scale only affects how finely the arcs are divided; the points stay in the units of the
  // rectangle.
  const int pieces = std::max(2, CurvePieces(w * scale, h * scale, pi / 2));
  std::vector<CPointD> points;
  // Corners top-right, top-left, bottom-left, bottom-right, each a quarter
  // of the corner ellipse placed in that corner.
  const struct {
    double x, y, start;
  } corners[] = {{right - w, top, 0}, {left, top, pi / 2}, {left, bottom - h, pi}, {right - w, bottom - h, 3 * pi / 2}};
  // Each arc begins where the straight side from the previous one ends, so joining the points in
  // order draws the sides too.
  for (const auto& c : corners) {
    const std::vector<CPointD> arc = EllipseArc(c.x, c.y, c.x + w, c.y + h, c.start, pi / 2, pieces);
    points.insert(points.end(), arc.begin(), arc.end());
  }
  return points;
}

size_t LineSegments(const std::vector<CPointD>& points, bool closed) {
  if (points.size() < 2) return 0;
  // A closed line has one more segment, from the last point back to the first.
  return closed ? points.size() : points.size() - 1;
}

namespace {

// The unit direction from a to b; nothing when they coincide.
std::optional<CPointD> Direction(CPointD a, CPointD b) {
  const double length = Distance(a, b);
  // Written as a negated comparison so that a NaN length is refused as well.
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return CPointD{(b.x - a.x) / length, (b.y - a.y) / length};
}

// What a bevel or miter join adds on the outer side of the corner at p
// between a line coming in along d1 and one going out along d2.
std::optional<std::vector<CPointD>> CornerJoin(CPointD p, CPointD d1, CPointD d2, double half, const CLineShape& shape) {
  const double cross = d1.x * d2.y - d1.y * d2.x, dot = d1.x * d2.x + d1.y * d2.y;
  if (std::abs(cross) < 1e-12 && dot > 0) return std::nullopt;  // straight on
  // The sign picks the outside of the turn. Going right and then down, cross is 1 and the offsets
  // point up and right, away from the inner side.
  const double side = cross > 0 ? -half : half;
  const CPointD n1{-d1.y * side, d1.x * side}, n2{-d2.y * side, d2.x * side};
  const CPointD a{p.x + n1.x, p.y + n1.y}, b{p.x + n2.x, p.y + n2.y};
  // The miter's point lies where the outer edges meet; its distance from p
  // over half the width is the ratio the limit bounds.
  if (shape.join == LineJoin::kMiter && 1 + dot > 1e-12) {
    // For a right angle dot is 0 and the tip lies 1.41 half widths from p. As the line doubles
    // back, 1 + dot nears 0 and the tip runs off to infinity, hence the test before dividing.
    const CPointD tip{p.x + (n1.x + n2.x) / (1 + dot), p.y + (n1.y + n2.y) / (1 + dot)};
    if (Distance(p, tip) <= shape.miterLimit * half) return std::vector<CPointD>{p, a, tip, b};
  }
  return std::vector<CPointD>{p, a, b};
}

}  // namespace

std::vector<std::vector<CPointD>> WideLineRings(const std::vector<CPointD>& points, bool closed, const CLineShape& shape,
                                                size_t first, size_t count) {
  std::vector<std::vector<CPointD>> rings;
  if (points.empty()) return rings;
  const LineCap cap = shape.cap;
  const double half = shape.width / 2;
  const size_t n = points.size();
  const size_t segments = LineSegments(points, closed);
  if (segments == 0) {
    rings.push_back(Disc(points[0], half));
    return rings;
  }
  // Clipping to the real segment count lets the last batch ask for more than remains.
  const size_t end = std::min(segments, first + count);
  for (size_t i = first; i < end; ++i) {
    CPointD a = points[i], b = points[(i + 1) % n];
    const double length = Distance(a, b);
    if (!(length > 0) || !std::isfinite(length)) continue;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    if (!closed && cap == LineCap::kSquare) {
      // Only the line's true ends are lengthened, not the ends of a batch in the middle of it.
      if (i == 0) a = {a.x - ux * half, a.y - uy * half};
      if (i + 1 == segments) b = {b.x + ux * half, b.y + uy * half};
    }
    const double nx = -uy * half, ny = ux * half;
    rings.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
  // Joins at the points these segments touch, and round ends when asked for.
  for (size_t v = first; v <= end && first < end; ++v) {
    // On a closed line v can reach n, which wraps to the first point. A point between two batches
    // gets its join in both.
    const size_t i = v % n;
    const bool lineEnd = !closed && (i == 0 || i + 1 == n);
    if (lineEnd) {
      if (cap == LineCap::kRound) rings.push_back(Disc(points[i], half));
      continue;
    }
    if (shape.join == LineJoin::kRound) {
      rings.push_back(Disc(points[i], half));
      continue;
    }
    const std::optional<CPointD> in = Direction(points[(i + n - 1) % n], points[i]);
    const std::optional<CPointD> out = Direction(points[i], points[(i + 1) % n]);
    if (!in || !out) continue;
    if (std::optional<std::vector<CPointD>> join = CornerJoin(points[i], *in, *out, half, shape)) rings.push_back(std::move(*join));
  }
  // One orientation for all, so that the winding rule fills their union.
  for (std::vector<CPointD>& ring : rings)
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  return rings;
}

std::vector<std::vector<CPointD>> Dashes(const std::vector<CPointD>& points, bool closed,
                                         const std::vector<double>& pattern, size_t maxDashes) {
  std::vector<std::vector<CPointD>> dashes;
  double total = 0;
  // A negative or NaN length turns the total into NaN, which the next test refuses. That test also
  // catches an empty pattern before its first entry is read, and one of zeros only, which would
  // never advance.
  for (double length : pattern) total += length >= 0 ? length : std::nan("");
  if (!(total > 0) || !std::isfinite(total)) return dashes;
  size_t entry = 0;
  double left = pattern[0];  // of the current dash or gap
  std::vector<CPointD> dash;  // the dash being made, across corners; empty in a gap
  const size_t segments = LineSegments(points, closed);
  for (size_t i = 0; i < segments; ++i) {
    const CPointD a = points[i], b = points[(i + 1) % points.size()];
    const double length = Distance(a, b);
    if (!(length > 0) || !std::isfinite(length)) continue;
    auto at = [&](double d) { return CPointD{a.x + (b.x - a.x) * d / length, a.y + (b.y - a.y) * d / length}; };
    for (double done = 0; done < length;) {
      const double step = std::min(left, length - done);
      const bool on = entry % 2 == 0;
      if (on) {
        // A dash still open from the previous segment already ends at this corner, so it gets no
        // new start. With the pattern 3, 1, the line (0,0), (2,0), (2,5) begins with the dash
        // (0,0), (2,0), (2,1).
        if (dash.empty()) dash.push_back(at(done));
        dash.push_back(at(done + step));
      }
      done += step;
      left -= step;
      if (left > 0) continue;
      if (on) {
        dashes.push_back(std::move(dash));
        dash.clear();
        if (dashes.size() >= maxDashes) return dashes;
      }
      // Patterns of odd length swap dashes and gaps on each round.
      entry = (entry + 1) % (pattern.size() % 2 == 0 ? pattern.size() : 2 * pattern.size());
      // With three lengths, entry 3 is odd and thus a gap, but takes the first length again.
      left = pattern[entry % pattern.size()];
    }
  }
  // A dash cut short by the end of the line is kept at the length it reached.
  if (!dash.empty()) dashes.push_back(std::move(dash));
  return dashes;
}

}  // namespace pictorun
