#pragma once
// Geometry of metafile playback: affine transforms, and curves, ellipses and
// wide lines turned into point lists. Points are doubles until they are drawn.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/platform/geometry.h"

namespace pictorun {

struct CPointD {
  double x = 0, y = 0;
};

inline CPointD operator+(CPointD a, CPointD b) { return {a.x + b.x, a.y + b.y}; }
inline CPointD operator-(CPointD a, CPointD b) { return {a.x - b.x, a.y - b.y}; }
inline CPointD operator*(CPointD a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(CPointD a, CPointD b) { return a.x * b.x + a.y * b.y; }
double Length(CPointD v);

// x' = x * m11 + y * m21 + dx, y' = x * m12 + y * m22 + dy, the layout of a
// Windows world transform.
struct CXform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  CPointD Apply(CPointD p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
  // The linear part only, for distances and offsets.
  CPointD ApplyVector(CPointD v) const { return {v.x * m11 + v.y * m21, v.x * m12 + v.y * m22}; }
  // This transform first, then `next`.
  CXform Then(const CXform& next) const;
  bool AxisAligned() const { return m12 == 0 && m21 == 0; }
  double Determinant() const { return m11 * m22 - m12 * m21; }
  // Length of the image of a unit step along x or y.
  double ScaleX() const;
  double ScaleY() const;
};

// Device coordinates far beyond any surface are held at this distance so
// that rounding them to pixels cannot overflow.
inline constexpr double kMaxDeviceCoordinate = 1 << 24;
CPoint ToPixel(CPointD p);

// A cubic Bezier from `from` through two control points to `to`, as line
// points after `from`; the number of pieces follows the curve's device size.
void FlattenBezier(CPointD from, CPointD c1, CPointD c2, CPointD to, std::vector<CPointD>& out);

// Points of the ellipse inscribed in the box, counter-clockwise on screen
// from angle `start` over `sweep` (radians; negative sweeps turn clockwise);
// `pieces` segments.
std::vector<CPointD> EllipseArc(double left, double top, double right, double bottom, double start, double sweep,
                                int pieces);

// How many segments an ellipse or arc needs to look round at a device size.
int CurvePieces(double deviceWidth, double deviceHeight, double sweep);

// A circle as a ring of points; the last repeats the first.
std::vector<CPointD> Disc(CPointD centre, double radius);

// Twice the area a ring encloses: positive when it turns one way, negative the other.
double SignedArea(const std::vector<CPointD>& ring);

// A rectangle with corners rounded by ellipses of the corner size, clockwise
// on screen from the top edge.
std::vector<CPointD> RoundRectPoints(double left, double top, double right, double bottom, double cornerWidth,
                                     double cornerHeight, double scale);

// Rings whose union covers a line of the given device width along the points
// (closed: back to the first point too). Ends are round, square or flat;
// joins round, cut off (bevel) or pointed (miter), a point longer than the
// miter limit times the width being cut off. Only segments
// [first, first + count) are covered, so that a long line can be drawn piece
// by piece; a line of one point is a dot.
enum class LineCap { kRound, kSquare, kFlat };
enum class LineJoin { kRound, kBevel, kMiter };
struct CLineShape {
  double width = 1;
  LineCap cap = LineCap::kRound;
  LineJoin join = LineJoin::kRound;
  double miterLimit = 10;
};
size_t LineSegments(const std::vector<CPointD>& points, bool closed);
std::vector<std::vector<CPointD>> WideLineRings(const std::vector<CPointD>& points, bool closed, const CLineShape& shape,
                                                size_t first, size_t count);

// The dashes of a line drawn with a pattern of alternating dash and gap
// lengths (device units, dash first), which runs on along the whole figure
// (closed: back to the first point too). At most `maxDashes` are made.
std::vector<std::vector<CPointD>> Dashes(const std::vector<CPointD>& points, bool closed,
                                         const std::vector<double>& pattern, size_t maxDashes);

}  // namespace pictorun
