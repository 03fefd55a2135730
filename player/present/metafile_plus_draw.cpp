// Shapes and images of EMF+ playback: filled with brushes, outlined with pens.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "player/present/metafile_player.h"
#include "player/present/metafile_plus_geometry.h"
#include "player/present/metafile_plus_player.h"
#include "player/present/metafile_plus_raster.h"
#include "player/present/metafile_plus_stroke.h"

namespace pictorun {
namespace {

// Points a shape may have; a path's points beyond are left out.
constexpr size_t kMaxPoints = size_t(1) << 18;
// Points of a long line stroked together, and the points of its outline
// filled at once: a few large fills cost far more than many small ones.
constexpr size_t kStrokeChunk = 1024;
constexpr size_t kOutlinePointsAtOnce = 16384;
// Dashes of one line beyond which it is drawn solid.
constexpr size_t kMaxDashes = size_t(1) << 12;
// Setting up and sorting an edge costs as much as painting a few pixels.
constexpr int64_t kEdgeCost = 32;
// Wider pens are drawn this wide.
constexpr double kMaxPenPixels = 4096;
// Pictures drawn inside pictures inside pictures go no deeper: each level
// holds a whole playback on the stack.
constexpr int kMaxNestedPictures = 2;
// Playbacks nested so far on this thread. DrawMetafileImage raises it around the inner playback,
// so players inside one another share the count without handing it through their calls.
thread_local int nestedPictures = 0;

// The reads stand in one declaration because its parts run from left to right, the order of the
// fields in the data. Nothing is checked here: callers test the cursor afterwards or, like
// ReadRects, the size beforehand.
CRectD ReadRect(CPlusCursor& c, bool shortForm) {
  if (shortForm) {
    const double x = c.I16(), y = c.I16(), width = c.I16(), height = c.I16();
    return {x, y, width, height};
  }
  const double x = c.F32(), y = c.F32(), width = c.F32(), height = c.F32();
  return {x, y, width, height};
}

// `count` rectangles, or none when they cannot all be there.
std::optional<std::vector<CRectD>> ReadRects(CPlusCursor& c, uint32_t count, bool shortForm) {
  // A rectangle takes 8 bytes as four 16-bit numbers and 16 as four floats. Dividing what is left,
  // instead of multiplying the count, keeps a huge count from overflowing: with 40 bytes left, at
  // most 5 short rectangles pass. A count of zero gives an empty list, not a failure.
  if (count > c.Left() / (shortForm ? 8 : 16)) return std::nullopt;
  std::vector<CRectD> rects;
  for (uint32_t i = 0; i < count; ++i) rects.push_back(ReadRect(c, shortForm));
  return rects;
}

std::vector<CPointD> Closed(std::vector<CPointD> ring) {
  if (ring.size() > 1) ring.pop_back();  // an arc of a whole turn repeats its first point
  return ring;
}

// The first point starts the figure; PlusPathFigures takes the rest in threes, two controls and an
// end. So 7 points make two curves, while of 5 the last is left over and joined by a straight
// line.
CPlusPath BezierPath(const std::vector<CPointD>& points) {
  CPlusPath path;
  path.points = points;
  path.types.assign(points.size(), CPlusPath::kBezier);
  if (!path.types.empty()) path.types[0] = CPlusPath::kStart;
  return path;
}

size_t PointCount(const std::vector<CEmfFigure>& figures) {
  size_t n = 0;
  for (const CEmfFigure& f : figures) n += f.points.size();
  return n;
}

size_t PointCount(const std::vector<std::vector<CPointD>>& rings) {
  size_t n = 0;
  for (const std::vector<CPointD>& ring : rings) n += ring.size();
  return n;
}

}  // namespace

// The field has two meanings: a colour when the record's flag says so, otherwise the number of a
// brush object. A slot without a brush gives nothing, which callers treat as a record that cannot
// be drawn.
std::optional<CPlusBrush> CEmfPlusPlayer::BrushOf(const CEmfPlusRecord& r, uint32_t field) const {
  if ((r.flags & kPlusColourBrush) != 0) {
    CPlusBrush brush;
    brush.colour = field;
    return brush;
  }
  const CPlusBrush* brush = objects_.Get<CPlusBrush>(field);
  if (!brush) return std::nullopt;
  return *brush;
}

// The box is scaled to device size first, so the count follows the size on the screen and not
// world units.
int CEmfPlusPlayer::ArcPieces(const CRectD& box, double sweep) const {
  return CurvePieces(box.width * toDevice_.ScaleX(), box.height * toDevice_.ScaleY(), sweep * std::numbers::pi / 180);
}

// FillWith, Stroke, FillRegion and DrawImage's bitmaps all end here, with rings already in device
// points. Work is paid in three parts: edges beforehand, pixels row by row, and at the end what
// CoverRings reports. `wholePixels` overrides the state's antialiasing and centring for shapes
// that already lie on pixel borders.
void CEmfPlusPlayer::Fill(const Rings& rings, bool winding, const CPlusPaint& paint, bool wholePixels) {
  if (rings.empty() || !paint.Valid() || Exhausted()) return;
  // Every edge is set up and sorted, wherever it lies.
  if (!host_.spend(int64_t(PointCount(rings)) * kEdgeCost)) return;
  const CClipScope clip(host_.dc, state_.clip);
  const int64_t perPixel = 1 + paint.CostPerPixel();
  const bool antialias = state_.antialias && !wholePixels, centred = state_.centred && !wholePixels;
  const int64_t work = CoverRings(rings, winding, antialias, centred, host_.box, host_.budgetLeft(),
                                  [&](int32_t y, int32_t left, auto cover) {
                                    // Rows can still arrive after the budget is gone, so each one
                                    // asks again before painting. With a paint cost of 3,
                                    // `perPixel` is 4 and a result of 200 from PaintRow costs 800.
                                    if (!Exhausted()) host_.spend(PaintRow(host_.dc, y, left, cover, paint) * perPixel);
                                  });
  host_.spend(work);
}

void CEmfPlusPlayer::FillWith(const Rings& rings, bool winding, const CPlusBrush& brush) {
  Fill(rings, winding, CPlusPaint(brush, toDevice_));
}

double CEmfPlusPlayer::PenPixels(const CPlusPen& pen) const {
  // Pens in world units grow with every transform; others only with the world's.
  const CXform& scaled = pen.unit == kPlusUnitWorld ? toDevice_ : state_.world.Then(host_.refToDest);
  const double unit = pen.unit == kPlusUnitWorld ? 1 : UnitPixels(pen.unit, false);
  // The root of the determinant is the mean scale of both axes: a width of 3 under a scale of 2 by
  // 8 gives 3 * sqrt(16) = 12 pixels. The sign is dropped because a flip makes the determinant
  // negative.
  const double width = pen.width * unit * std::sqrt(std::abs(scaled.Determinant()));
  // A pen of width zero still draws a line of one pixel. NaN has to be caught before the clamp,
  // which would hand it straight back.
  return std::isfinite(width) ? std::clamp(width, 1.0, kMaxPenPixels) : 1.0;
}

// Turns figures of device points into outlines and fills those. Outlines gather in `rings` across
// pieces and figures, so many short lines share one fill while a long one is split over several.
void CEmfPlusPlayer::Stroke(const std::vector<CEmfFigure>& figures, const CPlusPen& pen) {
  CPlusStrokeStyle style;
  style.width = PenPixels(pen);
  style.startCap = pen.startCap, style.endCap = pen.endCap, style.dashCap = pen.dashCap;
  style.join = pen.join;
  style.miterLimit = pen.miterLimit;
  // Dash lengths count in pen widths: 3 and 1 on a pen 4 pixels wide become 12 and 4. The width is
  // the one PenPixels has already limited.
  for (double dash : pen.dashes) style.dashes.push_back(dash * style.width);
  style.dashOffset = pen.dashOffset * style.width;
  const CPlusPaint paint(pen.brush, toDevice_);
  Rings rings;
  auto flush = [&] {
    // Filled by winding because outlines gathered together may overlap, and the alternating rule
    // would leave holes there.
    Fill(rings, true, paint);
    rings.clear();
  };
  for (const CEmfFigure& figure : figures) {
    // A long line goes a piece at a time, each piece starting where the last ended.
    std::vector<CPointD> points = figure.points;
    bool closed = figure.closed;
    if (points.size() > kStrokeChunk && closed) {
      points.push_back(points.front());
      closed = false;
    }
    // Each piece takes one point more than the step, so neighbours share a point and no segment is
    // lost: 2500 points go as 0 to 1024, 1024 to 2048 and 2048 to 2499. The test for zero lets a
    // figure of a single point through once.
    for (size_t first = 0; first == 0 || first + 1 < points.size(); first += kStrokeChunk) {
      const size_t end = std::min(points.size(), first + kStrokeChunk + 1);
      const std::vector<CPointD> piece(points.begin() + ptrdiff_t(first), points.begin() + ptrdiff_t(end));
      if (!host_.spend(int64_t(piece.size())) || !StrokeRings(piece, closed, style, kMaxDashes, rings) ||
          PointCount(rings) >= kOutlinePointsAtOnce)
        flush();
      if (Exhausted()) return;
    }
  }
  // Paints what stayed below the limit; with nothing gathered, Fill returns at once.
  flush();
}

// False means the record could not be read, is of another type or names a missing object; true
// also covers a drawing the budget cut short. Each shape becomes rings of device points, which the
// common end pays for and fills.
bool CEmfPlusPlayer::FillRecord(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  const bool shortForm = (r.flags & kPlusShortPoints) != 0;
  if (r.type == kPlusClear) {
    const uint32_t colour = c.U32();
    if (!c.Ok()) return false;
    const CRect& b = host_.box;
    // The host's box is already in device pixels and so skips ToDevice. Going through Fill keeps
    // the clearing inside the current clip.
    Fill({{{double(b.left), double(b.top)}, {double(b.right), double(b.top)}, {double(b.right), double(b.bottom)},
           {double(b.left), double(b.bottom)}}},
         false, CPlusPaint(colour), true);
    return true;
  }
  const std::optional<CPlusBrush> brush = BrushOf(r, c.U32());
  if (!c.Ok() || !brush) return false;
  Rings rings;
  bool winding = false;
  switch (r.type) {
    case kPlusFillRects: {
      const std::optional<std::vector<CRectD>> rects = ReadRects(c, c.U32(), shortForm);
      if (!rects) return false;
      for (const CRectD& rect : *rects) rings.push_back(RectRing(rect));
      winding = true;  // each rectangle is filled, overlapping or not
      break;
    }
    case kPlusFillPolygon: {
      const std::optional<std::vector<CPointD>> points = ReadPlusPoints(c, c.U32(), r.flags);
      if (!points) return false;
      rings.push_back(ToDevice(*points));
      break;
    }
    case kPlusFillEllipse: {
      const CRectD box = ReadRect(c, shortForm);
      if (!c.Ok()) return false;
      rings.push_back(Closed(ToDevice(PlusArcPoints(box, 0, 360, ArcPieces(box, 360)))));
      break;
    }
    case kPlusFillPie: {
      const double start = c.F32(), sweep = c.F32();
      const CRectD box = ReadRect(c, shortForm);
      if (!c.Ok()) return false;
      std::vector<CPointD> ring = ToDevice(PlusArcPoints(box, start, sweep, ArcPieces(box, sweep)));
      // With the centre in front, the ring runs from the centre along the arc and back. For a box
      // at 0, 0 of 100 by 50 the centre is 50, 25 before the transform.
      ring.insert(ring.begin(), ToDevice({box.x + box.width / 2, box.y + box.height / 2}));
      rings.push_back(std::move(ring));
      break;
    }
    case kPlusFillPath: {
      const CPlusPath* path = objects_.Get<CPlusPath>(r.ObjectId());
      if (!path) return false;
      for (CEmfFigure& figure : PlusPathFigures(*path, toDevice_, kMaxPoints)) rings.push_back(std::move(figure.points));
      break;
    }
    case kPlusFillClosedCurve: {
      const double tension = c.F32();
      const std::optional<std::vector<CPointD>> points = ReadPlusPoints(c, c.U32(), r.flags);
      if (!points) return false;
      // A closed spline has as many segments as points, so this asks for the whole of it.
      const CPlusPath path = PlusCurvePath(*points, tension, true, 0, points->size());
      for (CEmfFigure& figure : PlusPathFigures(path, toDevice_, kMaxPoints)) rings.push_back(std::move(figure.points));
      winding = (r.flags & kPlusClosedOrWinding) != 0;
      break;
    }
    default: return false;
  }
  size_t points = 0;
  for (const std::vector<CPointD>& ring : rings) points += ring.size();
  if (!host_.spend(int64_t(points))) return true;
  FillWith(rings, winding, *brush);
  return true;
}

// Works like FillRecord but gathers figures instead of rings, because Stroke must know whether the
// ends of a line meet.
bool CEmfPlusPlayer::DrawRecord(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  const bool shortForm = (r.flags & kPlusShortPoints) != 0;
  // The record's object number names the pen, except when drawing a path: there it names the path,
  // and the pen's number comes first in the data.
  const CPlusPen* pen = objects_.Get<CPlusPen>(r.type == kPlusDrawPath ? c.U32() : r.ObjectId());
  if (!c.Ok() || !pen) return false;
  std::vector<CEmfFigure> figures;
  switch (r.type) {
    case kPlusDrawRects: {
      const std::optional<std::vector<CRectD>> rects = ReadRects(c, c.U32(), shortForm);
      if (!rects) return false;
      for (const CRectD& rect : *rects) figures.push_back({RectRing(rect), true});
      break;
    }
    case kPlusDrawLines: {
      const std::optional<std::vector<CPointD>> points = ReadPlusPoints(c, c.U32(), r.flags);
      if (!points) return false;
      figures.push_back({ToDevice(*points), (r.flags & kPlusClosedOrWinding) != 0});
      break;
    }
    case kPlusDrawEllipse: {
      const CRectD box = ReadRect(c, shortForm);
      if (!c.Ok()) return false;
      figures.push_back({Closed(ToDevice(PlusArcPoints(box, 0, 360, ArcPieces(box, 360)))), true});
      break;
    }
    case kPlusDrawPie:
    case kPlusDrawArc: {
      const double start = c.F32(), sweep = c.F32();
      const CRectD box = ReadRect(c, shortForm);
      if (!c.Ok()) return false;
      std::vector<CPointD> points = ToDevice(PlusArcPoints(box, start, sweep, ArcPieces(box, sweep)));
      const bool pie = r.type == kPlusDrawPie;
      if (pie) points.insert(points.begin(), ToDevice({box.x + box.width / 2, box.y + box.height / 2}));
      // The same points serve both shapes: a pie has the centre added and is closed, an arc stays
      // open.
      figures.push_back({std::move(points), pie});
      break;
    }
    case kPlusDrawPath: {
      const CPlusPath* path = objects_.Get<CPlusPath>(r.ObjectId());
      if (!path) return false;
      figures = PlusPathFigures(*path, toDevice_, kMaxPoints);
      break;
    }
    case kPlusDrawClosedCurve:
    case kPlusDrawCurve: {
      const double tension = c.F32();
      const bool closed = r.type == kPlusDrawClosedCurve;
      // Open curves carry a first segment and a segment count between the tension and the points.
      // Nothing may be read for closed ones, or the point count would be taken from the wrong
      // place.
      const uint32_t first = closed ? 0 : c.U32(), segments = closed ? 0 : c.U32();
      const std::optional<std::vector<CPointD>> points = ReadPlusPoints(c, c.U32(), r.flags);
      if (!points) return false;
      const CPlusPath path = PlusCurvePath(*points, tension, closed, first, closed ? points->size() : segments);
      figures = PlusPathFigures(path, toDevice_, kMaxPoints);
      break;
    }
    case kPlusDrawBeziers: {
      const std::optional<std::vector<CPointD>> points = ReadPlusPoints(c, c.U32(), r.flags);
      if (!points) return false;
      figures = PlusPathFigures(BezierPath(*points), toDevice_, kMaxPoints);
      break;
    }
    default: return false;
  }
  if (!host_.spend(int64_t(PointCount(figures)))) return true;
  Stroke(figures, *pen);
  return true;
}

bool CEmfPlusPlayer::FillRegion(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  const std::optional<CPlusBrush> brush = BrushOf(r, c.U32());
  const CPlusRegion* region = objects_.Get<CPlusRegion>(r.ObjectId());
  if (!c.Ok() || !brush || !region) return false;
  // Paid before the region is worked out: 5 nodes over a box 600 pixels high cost 3000.
  if (!host_.spend(int64_t(region->nodes.size()) * host_.box.Height())) return true;
  Rings rings;
  for (const CRect& rect : RegionOf(*region).Rects())
    rings.push_back({{double(rect.left), double(rect.top)}, {double(rect.right), double(rect.top)},
                     {double(rect.right), double(rect.bottom)}, {double(rect.left), double(rect.bottom)}});
  // The rectangles already lie on whole device pixels, so they are neither transformed nor
  // smoothed.
  Fill(rings, true, CPlusPaint(*brush, toDevice_), true);
  return true;
}

bool CEmfPlusPlayer::DrawMetafileImage(const std::vector<uint8_t>& bits, const std::vector<CPointD>& corners) {
  // The picture's own playback maps its frame onto an upright rectangle,
  // flipped or not; a turned or slanted placement is not drawn.
  const CPointD a = ToDevice(corners[0]), b = ToDevice(corners[1]), d = ToDevice(corners[2]);
  // The negated form also refuses corners that are NaN, as any comparison with NaN is false.
  if (!(std::abs(a.y - b.y) < 0.5 && std::abs(a.x - d.x) < 0.5)) return false;
  const CPoint topLeft = ToPixel(a), right = ToPixel(b), bottom = ToPixel(d);
  // Left may exceed right here: corners at x 100 and 0 keep that order, which tells the playback
  // to mirror the picture. The ordered rectangle serves just to find the visible part.
  const CRect dest{topLeft.x, topLeft.y, right.x, bottom.y};
  const CRect shown = IntersectRect(dest.Normalized(), host_.box);
  if (shown.IsEmpty()) return true;
  if (nestedPictures >= kMaxNestedPictures) return false;
  // The inner playback may spend what its own budget allows: paid for first.
  if (!host_.spend(MetafileWorkBudget(int64_t(shown.Width()) * shown.Height()))) return true;
  const CClipScope clip(host_.dc, state_.clip);
  // Added to the state's clip, this holds the inner playback to the area that was paid for.
  host_.dc.IntersectClipRgn(CRegion(shown));
  ++nestedPictures;
  PlayEnhMetaFile(host_.dc, bits, dest);
  --nestedPictures;
  return true;
}

// Bitmaps are filled as a paint over a parallelogram, while metafiles go to a playback of their
// own. An image holding neither, as ReadPlusImage gives for kinds it does not read, is refused.
bool CEmfPlusPlayer::DrawImage(const CEmfPlusRecord& r) {
  const CPlusImage* image = objects_.Get<CPlusImage>(r.ObjectId());
  if (!image || (!image->bitmap && !image->metafile)) return false;
  CPlusCursor c(r.data);
  c.Skip(8);  // image attributes and the source's unit: sources are measured in pixels
  const CRectD source = ReadRect(c, false);
  std::vector<CPointD> corners;  // top left, top right, bottom left
  if (r.type == kPlusDrawImage) {
    const CRectD dest = ReadRect(c, (r.flags & kPlusShortPoints) != 0);
    corners = {{dest.x, dest.y}, {dest.x + dest.width, dest.y}, {dest.x, dest.y + dest.height}};
  } else {
    const uint32_t count = c.U32();
    // The code below, and DrawMetafileImage, index three corners without asking again.
    if (count != 3) return false;
    std::optional<std::vector<CPointD>> points = ReadPlusPoints(c, count, r.flags);
    if (!points) return false;
    corners = std::move(*points);
  }
  // Both sizes are divisors below; the negated tests turn away zero, negative numbers and NaN.
  if (!c.Ok() || !(source.width > 0) || !(source.height > 0)) return false;
  // A metafile is drawn whole, whatever part of it the source names.
  if (image->metafile) return DrawMetafileImage(*image->metafile, corners);
  // Source pixels onto the parallelogram the corners span.
  const CPointD across{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
  const CPointD down{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  CXform toWorld{across.x / source.width, across.y / source.width, down.x / source.height, down.y / source.height, 0, 0};
  // Shifts the source's own corner onto the first one: with a scale of 2, source x 30 and corner x
  // 10, dx is 10 - 60 = -50, and 30 * 2 - 50 is 10 again.
  toWorld.dx = corners[0].x - source.x * toWorld.m11 - source.y * toWorld.m21;
  toWorld.dy = corners[0].y - source.x * toWorld.m12 - source.y * toWorld.m22;
  // The fourth corner follows from the other three. It goes between top right and bottom left, so
  // the ring runs round the edge without crossing itself.
  const CPointD last{corners[1].x + down.x, corners[1].y + down.y};
  const Rings rings{ToDevice(std::vector<CPointD>{corners[0], corners[1], last, corners[2]})};
  Fill(rings, true, CPlusPaint::Image(image->bitmap, toWorld.Then(toDevice_), source));
  return true;
}

}  // namespace pictorun
