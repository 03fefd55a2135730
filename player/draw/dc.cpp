/*
 * Draws lines, shapes and runs of pixels onto a surface through the pen, brush, mixing mode,
 * origin and clip held in state_. Drawing methods take logical coordinates, add the viewport
 * origin, and end in SpanDevice, PlotDevice or direct writes to a surface row, each cut to the
 * clip and the surface. The clip is kept in device coordinates, so it stays in place when the
 * origin changes. SaveDC and RestoreDC copy state_ as a whole, but the current position lies
 * outside it and is not saved.
 */
#include "player/draw/dc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "player/platform/saturating.h"

namespace pictorun {
namespace {

// Accepts corners in either order, so that the callers can rely on left <= right and top <=
// bottom.
CRect Normalized(const CRect& r) {
  return CRect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
}

// Rows of the ellipse inscribed in a w x h box, as inclusive x ranges
// relative to the box; an empty row has first > last. An outlined row is
// outline from first to leftEnd and from rightStart to last, inside between.
struct Row {
  int32_t first, last;
  int32_t leftEnd, rightStart;
};
std::vector<Row> EllipseRows(int32_t w, int32_t h) {
  std::vector<Row> rows(size_t(std::max(h, 0)), Row{1, 0, 0, 1});
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, a = w / 2.0, b = h / 2.0;
  for (int32_t y = 0; y < h; ++y) {
    const double dy = (y - cy) / b;
    const double t = 1.0 - dy * dy;
    if (t < 0) continue;
    const double half = a * std::sqrt(t);
    rows[y].first = int32_t(std::ceil(cx - half));
    rows[y].last = int32_t(std::floor(cx + half));
  }
  // The outline covers, on each side, what joins a row to the next row
  // above or below that reaches further in.
  const auto row = [&](int32_t y) { return (y < 0 || y >= h) ? Row{1, 0, 0, 1} : rows[size_t(y)]; };
  for (int32_t y = 0; y < h; ++y) {
    Row& cur = rows[size_t(y)];
    const Row up = row(y - 1), down = row(y + 1);
    cur.leftEnd = cur.last;
    cur.rightStart = cur.first;
    // A row with an empty neighbour, or none, is an end of the ellipse and stays outline over its
    // whole length. In the 4 x 4 case row 1 lies between 1 to 2 above and 0 to 3 below, so leftEnd
    // becomes 0 and rightStart 3, leaving 1 to 2 for the brush.
    if (up.first <= up.last && down.first <= down.last) {
      cur.leftEnd = std::min(cur.last, std::max(cur.first, std::max(up.first, down.first) - 1));
      cur.rightStart = std::max(cur.first, std::min(cur.last, std::min(up.last, down.last) + 1));
    }
    // Keeps the two outline parts from overlapping, since a pixel painted twice would come out
    // wrong under a mixing mode such as exclusive or. Row 0 of the 4 x 4 case has leftEnd 2, so
    // rightStart moves to 3, past last, and the right part is empty.
    cur.rightStart = std::max(cur.rightStart, cur.leftEnd + 1);
  }
  return rows;
}

// The row tables of the last sizes drawn: a raised or sunken ellipse object
// is a dozen ellipses of four sizes, and a page holds several such objects.
const std::vector<Row>& CachedEllipseRows(int32_t w, int32_t h) {
  struct Entry {
    // Sizes of -1 match no request, because Ellipse turns away boxes without a positive width and
    // height.
    int32_t w = -1, h = -1;
    std::vector<Row> rows;
  };
  thread_local std::array<Entry, 32> cache;
  thread_local size_t next = 0;
  for (const Entry& entry : cache)
    if (entry.w == w && entry.h == h) return entry.rows;
  // Slots are replaced in the order they were filled, however recently they were used.
  Entry& entry = cache[next++ % cache.size()];
  entry = Entry{w, h, EllipseRows(w, h)};
  return entry.rows;
}

}  // namespace

CDC::CDC(CSurface& surface) : surface_(&surface) {}

CPen CDC::SelectPen(const CPen& pen) { return std::exchange(state_.pen, pen); }
CBrush CDC::SelectBrush(const CBrush& brush) { return std::exchange(state_.brush, brush); }
// Only the pointer is kept, so the font must outlive its selection, including any copy of it in a
// saved state.
const CFont* CDC::SelectFont(const CFont* font) { return std::exchange(state_.font, font); }
ColorRef CDC::SetTextColor(ColorRef colour) { return std::exchange(state_.textColour, colour); }
ColorRef CDC::SetBkColor(ColorRef colour) { return std::exchange(state_.bkColour, colour); }
BkMode CDC::SetBkMode(BkMode mode) { return std::exchange(state_.bkMode, mode); }
uint32_t CDC::SetTextAlign(uint32_t align) { return std::exchange(state_.textAlign, align); }
uint8_t CDC::SetROP2(uint8_t mode) { return ValidRop2(mode) ? std::exchange(state_.rop2, mode) : state_.rop2; }

// Takes device coordinates with right exclusive. ForEachDeviceClipSpan does the cutting, so
// callers may pass spans that are empty or reach beyond the surface.
inline void CDC::SpanDevice(int32_t y, int32_t left, int32_t right, uint32_t pixel, uint8_t rop) {
  ForEachDeviceClipSpan(y, left, right, [&](int32_t l, int32_t r) { Paint(surface_->Row(y) + l, size_t(r - l), pixel, rop); });
}

inline void CDC::PlotDevice(int32_t x, int32_t y, uint32_t pixel, uint8_t rop) {
  // This must come before the row is addressed; the clip alone is no bound, as it may reach beyond
  // the surface.
  if (!surface_->Contains(x, y)) return;
  if (state_.clip && !state_.clip->Contains(x, y)) return;
  if (rop == kR2CopyPen)
    surface_->Row(y)[x] = pixel;
  else
    MixPixels(surface_->Row(y) + x, 1, pixel, rop);
}

// The saturating sums hold a coordinate near the integer limits at the limit instead of letting it
// wrap round to the other side, where it could land on the surface.
void CDC::FillSpan(int32_t y, int32_t left, int32_t right, ColorRef colour) {
  SpanDevice(SaturatedAdd(y, state_.origin.y), SaturatedAdd(left, state_.origin.x), SaturatedAdd(right, state_.origin.x),
             PixelFromColour(colour), state_.rop2);
}

void CDC::FillRuns(int32_t x, int32_t y, std::span<const uint32_t> rowRuns, std::span<const CSpan> runs, ColorRef colour) {
  // rowRuns holds one offset more than there are rows, so fewer than two entries means no row at
  // all. The offsets must not decrease and must stay within runs.
  if (rowRuns.size() < 2) return;
  const int32_t rows = int32_t(rowRuns.size() - 1);
  const uint32_t pixel = PixelFromColour(colour);
  const int64_t deviceX = int64_t(x) + state_.origin.x, deviceY = int64_t(y) + state_.origin.y;
  // Rows above and below the surface are skipped by arithmetic: with deviceY = -3 and 10 rows the
  // loop starts at row 3.
  const int32_t firstRow = int32_t(std::clamp<int64_t>(-deviceY, 0, rows));
  const int32_t lastRow = int32_t(std::clamp<int64_t>(surface_->Height() - deviceY, 0, rows));
  const CSpan wholeRow{0, surface_->Width()};
  for (int32_t r = firstRow; r < lastRow; ++r) {
    const std::span<const CSpan> ink = runs.subspan(rowRuns[size_t(r)], rowRuns[size_t(r) + 1] - rowRuns[size_t(r)]);
    if (ink.empty()) continue;
    const int32_t rowY = int32_t(deviceY + r);
    uint32_t* out = surface_->Row(rowY);
    // The clip's spans are looked up once for all the row's runs, which are
    // a few pixels each.
    const std::span<const CSpan> clip = state_.clip ? state_.clip->RowSpans(rowY) : std::span(&wholeRow, 1);
    for (const CSpan& c : clip) {
      // The surface bounds are applied again because a clip set by SelectClipRgn is not cut to the
      // surface.
      const int64_t from = std::max(c.left, 0), to = std::min(c.right, surface_->Width());
      for (const CSpan& run : ink) {
        const int64_t left = std::max(deviceX + run.left, from), right = std::min(deviceX + run.right, to);
        // Writes the pixel directly, so the mixing mode plays no part here.
        for (int64_t i = left; i < right; ++i) out[i] = pixel;
      }
    }
  }
}

void CDC::SetPixel(int32_t x, int32_t y, ColorRef colour) {
  PlotDevice(SaturatedAdd(x, state_.origin.x), SaturatedAdd(y, state_.origin.y), PixelFromColour(colour), kR2CopyPen);
}

std::optional<ColorRef> CDC::GetPixel(int32_t x, int32_t y) const {
  x = SaturatedAdd(x, state_.origin.x);
  y = SaturatedAdd(y, state_.origin.y);
  // Only the surface limits reading; a pixel outside the clip still gives its colour.
  if (!surface_->Contains(x, y)) return std::nullopt;
  return surface_->Colour(x, y);
}

// The current position moves even with a null pen or when nothing of the line is visible. A line
// of zero length has no steps and paints nothing.
void CDC::LineTo(int32_t x, int32_t y) {
  const CPoint from = position_;
  position_ = {x, y};
  if (state_.pen.null) return;
  const uint32_t pixel = PixelFromColour(state_.pen.colour);
  // Bresenham along the major axis; the last point is left out, so that
  // joined lines paint every corner once.
  const int64_t dx = int64_t(x) - from.x, dy = int64_t(y) - from.y;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int64_t steps = std::max(adx, ady);
  const int32_t ox = state_.origin.x, oy = state_.origin.y;
  // Only the steps whose major coordinate lies on the surface are walked.
  const bool xMajor = steps == adx;
  const int64_t start = xMajor ? int64_t(from.x) + ox : int64_t(from.y) + oy;
  const int64_t extent = xMajor ? surface_->Width() : surface_->Height();
  const bool backwards = xMajor ? dx < 0 : dy < 0;
  // Solves for the steps i at which start + i, or start - i when walking backwards, lies in 0 to
  // extent - 1. With extent 100, start 250 and 200 steps to the left, first is 151 and last 200,
  // so x runs from 99 down to 51.
  const int64_t first = std::max<int64_t>(0, backwards ? start - extent + 1 : -start);
  const int64_t last = std::min<int64_t>(steps, backwards ? start + 1 : extent - start);
  if (first >= last) return;
  if (dy == 0) {
    // A row: one span, the same pixels the walk below would plot.
    const int64_t l = dx < 0 ? int64_t(from.x) - last + 1 : int64_t(from.x) + first;
    const int64_t r = l + (last - first);
    const int64_t row = int64_t(from.y) + oy;
    if (row >= 0 && row < surface_->Height())
      SpanDevice(int32_t(row), int32_t(std::clamp<int64_t>(l + ox, 0, surface_->Width())),
                 int32_t(std::clamp<int64_t>(r + ox, 0, surface_->Width())), pixel, state_.rop2);
    return;
  }
  for (int64_t i = first; i < last; ++i) {
    // Rounded position along the minor axis; halves round away from the start.
    // In 128 bits: a line across the whole coordinate range squares a 33-bit length.
    using Wide = __int128;
    // Computed afresh from i and not accumulated, so starting at a later step yields the same
    // pixels as the full line. From (0,0) to (4,2), steps 0 to 3 give y = 0, 1, 1, 2.
    const int64_t minor = adx == 0 ? 0
                          : xMajor ? int64_t((2 * Wide(i) * ady + adx) / (2 * Wide(adx)))
                                   : int64_t((2 * Wide(i) * adx + ady) / (2 * Wide(ady)));
    int64_t px, py;
    if (xMajor) {
      px = from.x + (dx < 0 ? -i : i);
      py = from.y + (dy < 0 ? -minor : minor);
    } else {
      py = from.y + (dy < 0 ? -i : i);
      px = from.x + (dx < 0 ? -minor : minor);
    }
    px += ox;
    py += oy;
    // The step range bounds only the major axis, so the minor one is still tested here, before the
    // values are narrowed to 32 bits.
    if (px >= 0 && py >= 0 && px < surface_->Width() && py < surface_->Height()) PlotDevice(int32_t(px), int32_t(py), pixel, state_.rop2);
  }
}

// Rows are cut to the surface up front so that a huge rectangle does not loop over invisible ones;
// SpanDevice cuts the columns.
inline void CDC::FillRectLogical(const CRect& rect, uint32_t pixel, uint8_t rop) {
  const CRect d = Normalized(rect).Offset(state_.origin.x, state_.origin.y);
  const int32_t top = std::max(d.top, 0), bottom = std::min(d.bottom, surface_->Height());
  for (int32_t y = top; y < bottom; ++y) SpanDevice(y, d.left, d.right, pixel, rop);
}

// The copying mode is passed outright, which is why Rectangle calls FillRectLogical itself to
// follow the selected mode.
void CDC::FillRect(const CRect& rect, const CBrush& brush) {
  if (!brush.null) FillRectLogical(rect, PixelFromColour(brush.colour), kR2CopyPen);
}

void CDC::FrameRect(const CRect& rect, const CBrush& brush) {
  const CRect r = Normalized(rect);
  if (r.Width() == 0 || r.Height() == 0) return;
  FillRect({r.left, r.top, r.right, r.top + 1}, brush);
  FillRect({r.left, r.bottom - 1, r.right, r.bottom}, brush);
  // The sides leave out the top and bottom rows, which the two calls above paint from corner to
  // corner.
  FillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush);
  FillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush);
}

void CDC::DrawFocusRect(const CRect& rect) {
  const CRect r = Normalized(rect);
  if (r.Width() == 0 || r.Height() == 0) return;
  const int64_t ox = state_.origin.x, oy = state_.origin.y;
  auto invert = [&](int64_t x, int64_t y) {
    // The pattern follows logical coordinates, so the dots keep their place on the rectangle when
    // the origin changes. The test against 0 also holds for negative sums, whose remainder is -1.
    if ((x + y) % 2 != 0) return;
    const int64_t dx = x + ox, dy = y + oy;
    if (dx < 0 || dy < 0 || dx >= surface_->Width() || dy >= surface_->Height()) return;
    if (state_.clip && !state_.clip->Contains(int32_t(dx), int32_t(dy))) return;
    surface_->Row(int32_t(dy))[dx] ^= 0xFFFFFF;
  };
  // Only the part of each edge that lies on the surface is walked.
  const int64_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
  for (int64_t x = std::max(left, -ox); x < std::min(right, surface_->Width() - ox); ++x) {
    invert(x, top);
    // In a rectangle one pixel high both edges are the same row, and inverting it twice would
    // erase the dots. The loop below guards a width of one likewise, and leaves out the corners
    // already done here.
    if (bottom - 1 != top) invert(x, bottom - 1);
  }
  for (int64_t y = std::max(top + 1, -oy); y < std::min(bottom - 1, surface_->Height() - oy); ++y) {
    invert(left, y);
    if (right - 1 != left) invert(right - 1, y);
  }
}

// For a 10 x 10 rectangle with a pen, the outline takes columns and rows 0 and 9 and the brush 1
// to 8, so the two do not mix; without a pen the brush fills 0 to 8.
void CDC::Rectangle(const CRect& rect) {
  const CRect r = Normalized(rect);
  const uint32_t brushPixel = PixelFromColour(state_.brush.colour), penPixel = PixelFromColour(state_.pen.colour);
  const uint8_t rop = state_.rop2;
  if (state_.pen.null) {
    // Without a pen the fill alone is one pixel smaller at right and bottom.
    if (!state_.brush.null) FillRectLogical({r.left, r.top, SaturatedSub(r.right, 1), SaturatedSub(r.bottom, 1)}, brushPixel, rop);
    return;
  }
  if (r.Width() == 0 || r.Height() == 0) return;
  if (!state_.brush.null) FillRectLogical(r.Inflated(-1), brushPixel, rop);
  // The outline, each pixel once.
  FillRectLogical({r.left, r.top, r.right, r.top + 1}, penPixel, rop);
  if (r.Height() > 1) FillRectLogical({r.left, r.bottom - 1, r.right, r.bottom}, penPixel, rop);
  FillRectLogical({r.left, r.top + 1, r.left + 1, r.bottom - 1}, penPixel, rop);
  if (r.Width() > 1) FillRectLogical({r.right - 1, r.top + 1, r.right, r.bottom - 1}, penPixel, rop);
}

namespace {
// The longest side, in pixels, for which Ellipse still uses a row table.
constexpr int32_t kMaxRowEllipse = 32768;
}  // namespace

void CDC::Ellipse(const CRect& rect) {
  const CRect r = Normalized(rect);
  const bool pen = !state_.pen.null;
  const int64_t width = int64_t(r.right) - r.left, height = int64_t(r.bottom) - r.top;
  if (width > kMaxRowEllipse || height > kMaxRowEllipse) {
    // A row table this tall would take gigabytes for a damaged rectangle; an
    // outline of many points looks the same at such a size.
    std::vector<CPoint> ring(1024);
    const double cx = r.left + width / 2.0, cy = r.top + height / 2.0;
    for (size_t i = 0; i < ring.size(); ++i) {
      const double a = 2 * 3.14159265358979323846 * double(i) / double(ring.size());
      ring[i] = CPoint{int32_t(std::lround(cx + std::cos(a) * width / 2.0)),
                       int32_t(std::lround(cy + std::sin(a) * height / 2.0))};
    }
    // Polygon applies the same pen, brush, mixing mode and origin, so the state needs no handling
    // here.
    Polygon(ring);
    return;
  }
  // Without a pen the filled area is one pixel smaller at right and bottom.
  const int32_t w = int32_t(pen ? width : width - 1), h = int32_t(pen ? height : height - 1);
  if (w <= 0 || h <= 0) return;
  // Narrows the walk to the logical rows near the surface, with one to spare at each end;
  // EllipseRows tests each row exactly.
  const int32_t top = std::max(r.top, -state_.origin.y - 1), bottom = std::min(r.top + h, surface_->Height() - state_.origin.y + 1);
  if (top >= bottom) return;
  // The copying painter is its own instance, as fast as it ever was.
  if (state_.rop2 == kR2CopyPen)
    EllipseRows(r, w, h, top, bottom, [](uint32_t* out, size_t n, uint32_t pixel) { FillPixels(out, n, pixel); });
  else
    EllipseRows(r, w, h, top, bottom, [rop = state_.rop2](uint32_t* out, size_t n, uint32_t pixel) { MixPixels(out, n, pixel, rop); });
}

// Looks up each row's extent in the cached table and hands the brush and pen parts to paint as
// separate runs. The table's ranges are inclusive while painted runs end before their right edge,
// hence the added ones.
template <typename Painter>
void CDC::EllipseRows(const CRect& r, int32_t w, int32_t h, int32_t top, int32_t bottom, Painter paint) {
  const bool pen = !state_.pen.null;
  const std::vector<Row>& rows = CachedEllipseRows(w, h);
  const uint32_t penPixel = PixelFromColour(state_.pen.colour), brushPixel = PixelFromColour(state_.brush.colour);
  const bool fill = !state_.brush.null;
  const int32_t surfaceWidth = surface_->Width();
  const CSpan wholeRow{0, surfaceWidth};
  const int64_t left = int64_t(r.left) + state_.origin.x;
  // Rows top and bottom lie inside the box, whose rows are all in the table.
  for (int32_t y = top - r.top; y < bottom - r.top; ++y) {
    const Row& cur = rows[size_t(y)];
    // Thin ellipses have such empty rows near their ends.
    if (cur.first > cur.last) continue;
    const int64_t deviceY = int64_t(r.top) + y + state_.origin.y;
    if (deviceY < 0 || deviceY >= surface_->Height()) continue;
    // The row's spans, relative to the box, cut to the row's clip.
    uint32_t* pixels = surface_->Row(int32_t(deviceY));
    // Without a clip the whole surface row serves as the single span, so both cases share the code
    // below.
    const std::span<const CSpan> clip = state_.clip ? state_.clip->RowSpans(int32_t(deviceY)) : std::span(&wholeRow, 1);
    const auto span = [&](int32_t from, int32_t to, uint32_t pixel) {
      for (const CSpan& c : clip) {
        const int64_t l = std::max<int64_t>({left + from, c.left, 0});
        const int64_t r = std::min<int64_t>({left + to, c.right, surfaceWidth});
        if (l < r) paint(pixels + l, size_t(r - l), pixel);
      }
    };
    if (clip.size() == 1 && left + cur.first >= std::max(clip[0].left, 0) &&
        left + cur.last < std::min(clip[0].right, surfaceWidth)) {
      // The whole row shows, as for most rows: its spans need no cutting.
      uint32_t* at = pixels + left;
      if (!pen) {
        if (fill) paint(at + cur.first, size_t(cur.last + 1 - cur.first), brushPixel);
        continue;
      }
      if (fill && cur.leftEnd + 1 < cur.rightStart) paint(at + cur.leftEnd + 1, size_t(cur.rightStart - cur.leftEnd - 1), brushPixel);
      paint(at + cur.first, size_t(cur.leftEnd + 1 - cur.first), penPixel);
      // The count is zero when the left part already took the whole row.
      paint(at + cur.rightStart, size_t(cur.last + 1 - cur.rightStart), penPixel);
      continue;
    }
    if (!pen) {
      if (fill) span(cur.first, cur.last + 1, brushPixel);
      continue;
    }
    if (fill && cur.leftEnd + 1 < cur.rightStart) span(cur.leftEnd + 1, cur.rightStart, brushPixel);
    span(cur.first, cur.leftEnd + 1, penPixel);
    span(cur.rightStart, cur.last + 1, penPixel);
  }
}

// The fill comes first so that the outline lies over it. Fewer than three points enclose no area
// and get only the outline.
void CDC::Polygon(std::span<const CPoint> points) {
  if (points.empty()) return;
  if (!state_.brush.null && points.size() >= 3) {
    std::vector<CPoint> device(points.begin(), points.end());
    // The points are moved before the region is built, because the bounds given to FromPolygon are
    // the surface's own, in device coordinates.
    for (CPoint& p : device) p = {SaturatedAdd(p.x, state_.origin.x), SaturatedAdd(p.y, state_.origin.y)};
    FillRegionDevice(CRegion::FromPolygon(device, surface_->Bounds()), PixelFromColour(state_.brush.colour), state_.rop2);
  }
  const CPoint saved = position_;
  MoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
  // Closes the outline. As every line leaves out its end point, a corner is painted by the line
  // that starts there.
  LineTo(points[0].x, points[0].y);
  // A single point makes only a zero-length line, which LineTo does not paint, so the pixel is set
  // here.
  if (points.size() == 1 && !state_.pen.null)
    PlotDevice(SaturatedAdd(points[0].x, state_.origin.x), SaturatedAdd(points[0].y, state_.origin.y),
               PixelFromColour(state_.pen.colour), state_.rop2);
  // LineTo has moved the current position along the outline; the caller must find it unchanged.
  position_ = saved;
}

void CDC::FillRegionDevice(const CRegion& region, uint32_t pixel, uint8_t rop) {
  for (const CRect& r : region.Rects())
    for (int32_t y = std::max(r.top, 0); y < std::min(r.bottom, surface_->Height()); ++y) SpanDevice(y, r.left, r.right, pixel, rop);
}

// Works on a copy, leaving the caller's region in logical coordinates.
CRegion CDC::ToDevice(const CRegion& region) const {
  CRegion device = region;
  device.Offset(state_.origin.x, state_.origin.y);
  return device;
}

void CDC::FillRgn(const CRegion& region, const CBrush& brush) {
  if (!brush.null) FillRegionDevice(ToDevice(region), PixelFromColour(brush.colour), kR2CopyPen);
}

// The region is placed by the origin in force now. With origin x = 10, a region from 0 to 5 clips
// device columns 10 to 14, and still does so after the origin returns to 0.
void CDC::SelectClipRgn(const CRegion* region) {
  if (region)
    state_.clip = ToDevice(*region);
  else
    state_.clip.reset();
}

void CDC::IntersectClipRgn(const CRegion& region) {
  const CRegion device = ToDevice(region);
  // Having no clip means the whole surface, so the first intersection starts from the surface
  // bounds.
  state_.clip = state_.clip ? state_.clip->Intersect(device) : device.Intersect(CRegion(surface_->Bounds()));
}

CRect CDC::GetClipBox() const {
  // The selected clip may extend past the surface, so the two are intersected before the box is
  // taken.
  CRect box = state_.clip ? CRegion(surface_->Bounds()).Intersect(*state_.clip).Box() : surface_->Bounds();
  const CPoint o = state_.origin;
  return {SaturatedSub(box.left, o.x), SaturatedSub(box.top, o.y), SaturatedSub(box.right, o.x), SaturatedSub(box.bottom, o.y)};
}

// The level is the stack depth after the push, so the first save returns 1.
int CDC::SaveDC() {
  saved_.push_back(state_);
  return int(saved_.size());
}

void CDC::RestoreDC(int level) {
  // A level that was never handed out, or was already restored, changes nothing.
  if (level < 1 || size_t(level) > saved_.size()) return;
  state_ = std::move(saved_[size_t(level) - 1]);
  // Drops the restored entry and those above it: after three saves, restoring level 1 empties the
  // stack and makes levels 2 and 3 invalid.
  saved_.resize(size_t(level) - 1);
}

}  // namespace pictorun
