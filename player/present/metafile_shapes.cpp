// Lines, polygons, curves, rectangles and ellipses of metafile playback, and
// the paths they build while a path is open.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "player/present/metafile_fill.h"
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Points a path may hold; figures beyond are dropped.
constexpr size_t kMaxPathPoints = size_t(1) << 18;
// Wider pens are drawn this wide.
constexpr double kMaxPenWidth = 4096;
// Segments of a wide line drawn together.
constexpr size_t kWideSegmentsAtOnce = 256;
// Dashes of one line; a line would need more only to be drawn far off the page.
constexpr size_t kMaxDashes = size_t(1) << 16;
// Larger ellipses are drawn as polygons, which do not keep a row table.
constexpr int32_t kMaxRowEllipse = 32768;

// Reserves `count` points up front, so callers check with Fits first that the record holds them. A
// small point is two 16-bit numbers in 4 bytes, a large one two 32-bit numbers in 8.
std::vector<CPointD> ReadPoints(const CEmfRecord& r, size_t at, uint32_t count, bool small) {
  std::vector<CPointD> points;
  points.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    if (small)
      points.push_back({double(r.I16(at + 4 * size_t(i))), double(r.I16(at + 4 * size_t(i) + 2))});
    else
      points.push_back({double(r.I32(at + 8 * size_t(i))), double(r.I32(at + 8 * size_t(i) + 4))});
  }
  return points;
}

std::vector<CPoint> ToPixels(const std::vector<CPointD>& points) {
  std::vector<CPoint> pixels;
  pixels.reserve(points.size());
  for (const CPointD& p : points) pixels.push_back(ToPixel(p));
  return pixels;
}

// Sorts the corners after the transform, since a mirroring one swaps left with right or top with
// bottom.
CRect NormalizedPixels(CPointD a, CPointD b) {
  const CPoint p = ToPixel(a), q = ToPixel(b);
  return CRect{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// Pens and brushes mix with the picture by its mixing mode while they draw;
// text and bitmaps never do.
class MixingMode {
 public:
  // SetROP2 hands back the mode it replaces, which the destructor puts back on whatever path the
  // drawing method returns.
  MixingMode(CDC& dc, uint8_t mode) : dc_(dc), previous_(dc.SetROP2(mode)) {}
  ~MixingMode() { dc_.SetROP2(previous_); }
  MixingMode(const MixingMode&) = delete;
  MixingMode& operator=(const MixingMode&) = delete;

 private:
  CDC& dc_;
  uint8_t previous_;
};

std::vector<CPointD> RectRing(const CRect& r) {
  return {{double(r.left), double(r.top)}, {double(r.right), double(r.top)}, {double(r.right), double(r.bottom)},
          {double(r.left), double(r.bottom)}};
}

}  // namespace

// The width in device pixels. The root of the determinant averages an uneven stretch: scales of 2
// and 8 give a determinant of 16, so a pen of 3 is drawn 12 wide. Width 0 is one pixel under any
// transform, while a null pen gives 0, which RectangleShape takes as no outline.
double CMetafilePlayer::PenWidth() const {
  if (state_.pen.null) return 0;
  if (state_.pen.width == 0) return 1;
  return std::min(kMaxPenWidth, state_.pen.width * std::sqrt(std::abs(toDevice_.Determinant())));
}

// All rings are filled in one call, so that inner rings can cut holes by the fill rule. The
// callback counts the pixels it paints, and they are charged to the budget on top of the work
// FillRings reports.
void CMetafilePlayer::Fill(const std::vector<std::vector<CPointD>>& rings, bool winding, const CEmfBrush& brush) {
  if (brush.style == CEmfBrush::Style::kNull || rings.empty() || exhausted_) return;
  const MixingMode mode(dc_, state_.rop2);
  std::vector<std::vector<CPoint>> pixels;
  for (const std::vector<CPointD>& ring : rings) pixels.push_back(ToPixels(ring));
  int64_t painted = 0;
  const int64_t work = FillRings(pixels, winding, baseBox_, budget_, [&](int32_t y, int32_t left, int32_t right) {
    painted += right - left;
    PaintSpan(y, left, right, brush);
  });
  Spend(work + painted);
}

// Dash lengths in device pixels, scaled as PenWidth scales the width unless they are in pixels
// already. An empty result means a solid line.
std::vector<double> CMetafilePlayer::DashPattern() const {
  std::vector<double> pattern = state_.pen.dashes;
  if (!state_.pen.pixelDashes) {
    const double scale = std::sqrt(std::abs(toDevice_.Determinant()));
    for (double& length : pattern) length *= scale;
  }
  // Dashes shorter than a pixel all told would only make the line dearer.
  double total = 0;
  for (double length : pattern) total += length;
  // Written as a negation so that a NaN total clears the pattern too.
  if (!(total >= 1) || !std::isfinite(total)) pattern.clear();
  return pattern;
}

ColorRef CMetafilePlayer::ThinPenColour() const {
  // A one-pixel line of a hatched or patterned pen takes the brush's first colour.
  return BrushColour(state_.pen.brush, 0, 0).value_or(state_.pen.colour);
}

void CMetafilePlayer::Stroke(const std::vector<CPointD>& points, bool closed) {
  if (state_.pen.null || points.empty() || exhausted_) return;
  const MixingMode mode(dc_, state_.rop2);
  const std::vector<double> pattern = DashPattern();
  // No dashes, whether for want of a pattern or otherwise, means the whole line is drawn solid and
  // still closed. Dashes themselves are drawn as open lines, even those of a closed figure.
  const std::vector<std::vector<CPointD>> dashes = Dashes(points, closed, pattern, kMaxDashes);
  if (dashes.empty()) {
    StrokeSolid(points, closed);
    return;
  }
  if (!Spend(int64_t(dashes.size()))) return;
  for (const std::vector<CPointD>& dash : dashes) {
    if (exhausted_) return;
    StrokeSolid(dash, false);
  }
}

// Pens wider than 1.5 pixels are filled as polygons with the pen's brush; thinner ones go through
// the context's own one-pixel line. `points` must not be empty, because the thin way reads the
// first pixel unasked.
void CMetafilePlayer::StrokeSolid(const std::vector<CPointD>& points, bool closed) {
  const double width = PenWidth();
  if (width > 1.5) {
    const CLineShape shape{width, state_.pen.cap, state_.pen.join, state_.miterLimit};
    // A few segments at a time, so that the rings of a long line never pile up.
    const size_t segments = LineSegments(points, closed);
    // The first round runs even when there are no segments, so a line of a single point still
    // reaches WideLineRings. A line of 600 segments takes three rounds, starting at 0, 256 and
    // 512.
    for (size_t first = 0; first == 0 || first < segments; first += kWideSegmentsAtOnce) {
      std::vector<std::vector<CPoint>> rings;
      for (const std::vector<CPointD>& ring : WideLineRings(points, closed, shape, first, kWideSegmentsAtOnce))
        rings.push_back(ToPixels(ring));
      int64_t painted = 0;
      // Winding is used here whatever the picture's fill mode, as alternate filling would leave
      // holes where the rings of neighbouring segments overlap.
      const int64_t work = FillRings(rings, true, baseBox_, budget_, [&](int32_t y, int32_t left, int32_t right) {
        painted += right - left;
        PaintSpan(y, left, right, state_.pen.brush);
      });
      if (!Spend(work + painted)) return;
    }
    return;
  }
  // One-pixel lines leave out their last point, so joined lines meet once.
  const std::vector<CPoint> pixels = ToPixels(points);
  dc_.SelectPen(CPen::Solid(ThinPenColour()));
  const int64_t longest = int64_t(baseBox_.Width()) + baseBox_.Height();
  int64_t work = 0;
  dc_.MoveTo(pixels[0].x, pixels[0].y);
  auto lineTo = [&](const CPoint& p) {
    const CPoint from = dc_.GetCurrentPosition();
    work += std::min<int64_t>(longest, std::abs(int64_t(p.x) - from.x) + std::abs(int64_t(p.y) - from.y)) + 1;
    dc_.LineTo(p.x, p.y);
  };
  for (size_t i = 1; i < pixels.size(); ++i) lineTo(pixels[i]);
  if (closed && pixels.size() > 1) lineTo(pixels[0]);
  Spend(work);
}

// The fill comes first so that the outlines lie over it. The rings are filled together but stroked
// one by one.
void CMetafilePlayer::DrawClosed(const std::vector<std::vector<CPointD>>& rings) {
  Fill(rings, state_.winding, state_.brush);
  for (const std::vector<CPointD>& ring : rings) Stroke(ring, true);
}

void CMetafilePlayer::DrawOpen(const std::vector<CPointD>& points) { Stroke(points, false); }

// When the path is full the flag becomes false, so that the lines that follow are dropped and not
// added to the figure before.
void CMetafilePlayer::PathMove(CPointD device) {
  figureOpen_ = PathAdd({device}, false);
}

void CMetafilePlayer::PathLine(CPointD device) {
  if (!figureOpen_ || path_.empty() || pathPoints_ >= kMaxPathPoints) return;
  path_.back().points.push_back(device);
  ++pathPoints_;
}

// Takes a figure whole or not at all: one that would pass the limit leaves the path and the open
// flag as they were. A closed figure leaves nothing open, so the next line has to start a figure
// of its own.
bool CMetafilePlayer::PathAdd(std::vector<CPointD> points, bool closed) {
  if (pathPoints_ + points.size() > kMaxPathPoints) return false;
  pathPoints_ += points.size();
  path_.push_back(CEmfFigure{std::move(points), closed});
  figureOpen_ = !closed;
  return true;
}

// The position is kept in logical units and moves whether or not anything is drawn. In a path with
// no figure open, such as after a close, the line first starts one at the old position.
void CMetafilePlayer::LineToPoint(CPointD logical) {
  const CPointD from = state_.position;
  state_.position = logical;
  if (inPath_) {
    if (!figureOpen_) PathMove(ToDevice(from));
    PathLine(ToDevice(logical));
  } else {
    Stroke({ToDevice(from), ToDevice(logical)}, false);
  }
}

// Shared by the single-figure point records: the count is at byte 24 and the points from byte 28.
// False means a malformed record or a closed figure the path had no room for.
bool CMetafilePlayer::Poly(const CEmfRecord& r, bool small, bool closed, bool bezier, bool fromCurrent) {
  if (r.Size() < 28) return false;
  const uint32_t count = r.U32(24);
  if (!r.Fits(28, count, small ? 4 : 8)) return false;
  // Each curve takes three points, and a start point comes first unless the current position
  // serves as one. So 4 or 7 points are right for a curve of its own, 3 or 6 for one from the
  // current position.
  if (bezier && (fromCurrent ? count % 3 != 0 : count % 3 != 1)) return false;
  const std::vector<CPointD> logical = ReadPoints(r, 28, count, small);
  if (logical.empty()) return true;
  std::vector<CPointD> device;
  if (fromCurrent) device.push_back(ToDevice(state_.position));
  if (bezier) {
    size_t i = 0;
    if (!fromCurrent) device.push_back(ToDevice(logical[i++]));
    for (; i + 2 < logical.size(); i += 3)
      FlattenBezier(device.back(), ToDevice(logical[i]), ToDevice(logical[i + 1]), ToDevice(logical[i + 2]), device);
  } else {
    for (const CPointD& p : logical) device.push_back(ToDevice(p));
  }
  if (fromCurrent) state_.position = logical.back();
  if (inPath_) {
    if (closed) return PathAdd(std::move(device), true);
    // A line from the current position goes on with the open figure; otherwise device[0] starts a
    // new one. Either way the loop below begins at the second point, so the first is not added
    // twice.
    if (!fromCurrent || !figureOpen_) PathMove(device[0]);
    for (size_t i = 1; i < device.size(); ++i) PathLine(device[i]);
    return true;
  }
  if (closed)
    DrawClosed({device});
  else
    DrawOpen(device);
  return true;
}

// The point counts of the figures start at byte 32 and the points of all figures follow them. With
// two figures of 3 and 4 small points, the points begin at byte 40 and end at 68.
bool CMetafilePlayer::PolyPoly(const CEmfRecord& r, bool small, bool closed) {
  if (r.Size() < 32) return false;
  const uint32_t polys = r.U32(24), total = r.U32(28);
  if (!r.Fits(32, polys, 4)) return false;
  const size_t pointsAt = 32 + 4 * size_t(polys);
  if (!r.Fits(pointsAt, total, small ? 4 : 8)) return false;
  // Summed in 64 bits, so that huge counts cannot wrap round to match `total`. The match keeps the
  // index into `logical` below within its end.
  uint64_t sum = 0;
  for (uint32_t i = 0; i < polys; ++i) sum += r.U32(32 + 4 * size_t(i));
  if (sum != total) return false;
  const std::vector<CPointD> logical = ReadPoints(r, pointsAt, total, small);
  std::vector<std::vector<CPointD>> rings;
  size_t at = 0;
  for (uint32_t i = 0; i < polys; ++i) {
    const uint32_t n = r.U32(32 + 4 * size_t(i));
    std::vector<CPointD> ring;
    for (uint32_t k = 0; k < n; ++k) ring.push_back(ToDevice(logical[at + k]));
    at += n;
    if (!ring.empty()) rings.push_back(std::move(ring));
  }
  if (inPath_) {
    bool kept = true;
    // PathAdd stands before `kept` so that it still runs after a figure was refused; a smaller one
    // later may fit.
    for (std::vector<CPointD>& ring : rings) kept = PathAdd(std::move(ring), closed) && kept;
    return kept;
  }
  if (closed) {
    DrawClosed(rings);
  } else {
    for (const std::vector<CPointD>& ring : rings) DrawOpen(ring);
  }
  return true;
}

bool CMetafilePlayer::RectangleShape(const CRectL& box) {
  const std::vector<CPointD> corners = ToDevice(std::vector<CPointD>{
      {double(box.left), double(box.top)}, {double(box.right), double(box.top)},
      {double(box.right), double(box.bottom)}, {double(box.left), double(box.bottom)}});
  if (inPath_) return PathAdd(corners, true);
  // A turned or skewed rectangle is no longer a pixel rectangle, so it is drawn as a polygon
  // without the edge rules below.
  if (!toDevice_.AxisAligned()) {
    DrawClosed({corners});
    return true;
  }
  // Opposite corners are enough here. A rectangle that rounds to no width or no height draws
  // nothing, not even its outline.
  const CRect r = NormalizedPixels(corners[0], corners[2]);
  if (r.Width() == 0 || r.Height() == 0) return true;
  const double width = PenWidth();
  if (width == 0) {
    // Without a pen the fill is one pixel smaller at the right and bottom.
    Fill({RectRing({r.left, r.top, r.right - 1, r.bottom - 1})}, false, state_.brush);
  } else if (width <= 1.5) {
    // A thin outline lies just inside the rectangle, around the fill.
    Fill({RectRing(r.Inflated(-1))}, false, state_.brush);
    // The line runs through its corner pixels, so right and bottom step back by one. A rectangle
    // from 10 to 20 is outlined along pixels 10 and 19.
    Stroke(RectRing({r.left, r.top, r.right - 1, r.bottom - 1}), true);
  } else {
    Fill({RectRing(r)}, false, state_.brush);
    Stroke(RectRing(r), true);
  }
  return true;
}

bool CMetafilePlayer::EllipseShape(const CRectL& box) {
  const CPointD a = ToDevice({double(box.left), double(box.top)});
  const CPointD b = ToDevice({double(box.right), double(box.bottom)});
  const CRect r = NormalizedPixels(a, b);
  const bool plainBrush = state_.brush.style == CEmfBrush::Style::kSolid || state_.brush.style == CEmfBrush::Style::kNull;
  // The context's own ellipse gets just a solid or null pen and brush, so anything a dash, a wide
  // pen, a pattern, a turn or an open path would add takes the polygon way below.
  if (!inPath_ && toDevice_.AxisAligned() && PenWidth() <= 1.5 && DashPattern().empty() && plainBrush &&
      r.Width() <= kMaxRowEllipse && r.Height() <= kMaxRowEllipse) {
    if (exhausted_) return true;
    const MixingMode mode(dc_, state_.rop2);
    dc_.SelectPen(state_.pen.null ? CPen::Null() : CPen::Solid(ThinPenColour()));
    dc_.SelectBrush(state_.brush.style == CEmfBrush::Style::kNull ? CBrush::Null() : CBrush::Solid(state_.brush.colour));
    dc_.Ellipse(r);
    // Charged by the area of its box, with each side capped at the base box's.
    Spend(int64_t(std::min(r.Height(), baseBox_.Height())) * std::min(r.Width(), baseBox_.Width()));
    return true;
  }
  const double deviceWidth = toDevice_.ScaleX() * (double(box.right) - box.left);
  const double deviceHeight = toDevice_.ScaleY() * (double(box.bottom) - box.top);
  const int pieces = CurvePieces(deviceWidth, deviceHeight, kTwoPi);
  // The points are made in logical units and transformed afterwards, which turns or skews the
  // ellipse with the picture.
  std::vector<CPointD> ring = ToDevice(EllipseArc(box.left, box.top, box.right, box.bottom, 0, kTwoPi, pieces));
  ring.pop_back();  // the last point repeats the first
  if (inPath_) return PathAdd(std::move(ring), true);
  DrawClosed({ring});
  return true;
}

// Bytes 24 to 31 hold the corner size of a round rectangle, but the start point of an arc, chord
// or pie, whose end point follows at 32.
bool CMetafilePlayer::ArcShape(const CEmfRecord& r) {
  const CRectL box = r.Rect(8);
  const double l = box.left, t = box.top, rt = box.right, b = box.bottom;
  if (r.Type() == kEmrRoundRect) {
    if (r.Size() < 32) return false;
    const double scale = std::max(toDevice_.ScaleX(), toDevice_.ScaleY());
    std::vector<CPointD> ring = ToDevice(RoundRectPoints(l, t, rt, b, r.I32(24), r.I32(28), scale));
    if (inPath_) return PathAdd(std::move(ring), true);
    DrawClosed({ring});
    return true;
  }
  if (r.Size() < 40) return false;
  const double cx = (l + rt) / 2, cy = (t + b) / 2, ax = (rt - l) / 2, by = (b - t) / 2;
  // An empty box would divide by zero below; it draws nothing and is no error.
  if (ax == 0 || by == 0) return true;
  // The arc runs from where the line from the centre to the start point
  // meets the ellipse to where the line to the end point does.
  const double start = std::atan2(-(r.I32(28) - cy) / by, (r.I32(24) - cx) / ax);
  const double end = std::atan2(-(r.I32(36) - cy) / by, (r.I32(32) - cx) / ax);
  // Dividing by the half axes made the ellipse a unit circle, with y negated to point up. In a box
  // of 200 by 100 at the origin, a start at (100, 0) gives a quarter turn and an end at (200, 50)
  // gives 0. The sweep is then minus a quarter turn: kept when clockwise, made three quarters
  // otherwise.
  double sweep = std::fmod(end - start, kTwoPi);
  // Equal angles give a sweep of 0, which becomes a full turn in either direction.
  if (!state_.clockwise && sweep <= 0) sweep += kTwoPi;
  if (state_.clockwise && sweep >= 0) sweep -= kTwoPi;
  const int pieces = CurvePieces(toDevice_.ScaleX() * (rt - l), toDevice_.ScaleY() * (b - t), sweep);
  const std::vector<CPointD> logical = EllipseArc(l, t, rt, b, start, sweep, pieces);
  std::vector<CPointD> device = ToDevice(logical);
  switch (r.Type()) {
    case kEmrArc:
      if (inPath_) return PathAdd(std::move(device), false);
      DrawOpen(device);
      return true;
    case kEmrArcTo:
      // The old position in front adds the straight line to the arc's start. It must be read
      // before the next line moves it to the arc's end.
      device.insert(device.begin(), ToDevice(state_.position));
      state_.position = logical.back();
      if (inPath_) {
        if (!figureOpen_) PathMove(device[0]);
        for (size_t i = 1; i < device.size(); ++i) PathLine(device[i]);
        return true;
      }
      DrawOpen(device);
      return true;
    // With the centre in front, closing the figure draws both straight sides.
    case kEmrPie: device.insert(device.begin(), ToDevice({cx, cy})); break;
    default: break;  // a chord closes the arc with a straight line
  }
  if (inPath_) return PathAdd(std::move(device), true);
  DrawClosed({device});
  return true;
}

// Begin and abort throw the gathered figures away, while end keeps them for the fill or stroke
// record that follows.
bool CMetafilePlayer::PathRecord(const CEmfRecord& r) {
  switch (r.Type()) {
    case kEmrBeginPath:
      path_.clear();
      pathPoints_ = 0;
      inPath_ = true;
      figureOpen_ = false;
      return true;
    case kEmrEndPath: inPath_ = false; return true;
    case kEmrCloseFigure:
      // No point is added; the flag makes Stroke draw the closing side and join it.
      if (figureOpen_ && !path_.empty()) path_.back().closed = true;
      figureOpen_ = false;
      return true;
    case kEmrAbortPath:
      inPath_ = figureOpen_ = false;
      path_.clear();
      pathPoints_ = 0;
      return true;
    default: break;
  }
  // Fill, stroke, or both: the path is used up.
  inPath_ = figureOpen_ = false;
  // Open figures are filled as well, as rings like the others. The fill comes before the strokes,
  // so the outline stays on top.
  if (r.Type() != kEmrStrokePath) {
    std::vector<std::vector<CPointD>> rings;
    for (const CEmfFigure& figure : path_) rings.push_back(figure.points);
    Fill(rings, state_.winding, state_.brush);
  }
  if (r.Type() != kEmrFillPath)
    for (const CEmfFigure& figure : path_) Stroke(figure.points, figure.closed);
  path_.clear();
  pathPoints_ = 0;
  return true;
}

}  // namespace pictorun
