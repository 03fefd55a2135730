#pragma once
// A device context over a surface, drawing as Windows GDI does: pens of width
// 1 whose lines leave out their end point, solid brushes, rectangles and
// ellipses whose right and bottom edges lie outside, polygons filled by the
// alternate rule, clipping to a region, saved and restored states, and a
// binary mixing mode that lines and shapes follow (fills of rectangles and
// regions, text and single pixels are copied whatever the mode, as in GDI).
// Coordinates are logical (page) pixels; the viewport origin moves them onto
// the surface. Regions handed to the context are in logical pixels too.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "player/draw/raster_op.h"
#include "player/draw/region.h"
#include "player/draw/surface.h"
#include "player/platform/geometry.h"

namespace pictorun {

struct CPen {
  bool null = false;
  ColorRef colour = 0;
  static CPen Solid(ColorRef colour) { return CPen{false, colour}; }
  static CPen Null() { return CPen{true, 0}; }
};

struct CBrush {
  bool null = false;
  ColorRef colour = Rgb(255, 255, 255);
  static CBrush Solid(ColorRef colour) { return CBrush{false, colour}; }
  static CBrush Null() { return CBrush{true, 0}; }
};

enum class BkMode { kTransparent = 1, kOpaque = 2 };

// Text alignment flags of TextOut (horizontal part; text is placed by its top).
enum TextAlign : uint32_t { kTaLeft = 0, kTaRight = 2, kTaCenter = 6 };

class CFont;

class CDC {
 public:
  explicit CDC(CSurface& surface);

  CSurface& Surface() { return *surface_; }
  const CSurface& Surface() const { return *surface_; }

  void SetViewportOrg(CPoint origin) { state_.origin = origin; }
  CPoint GetViewportOrg() const { return state_.origin; }

  // Each returns the previous selection.
  CPen SelectPen(const CPen& pen);
  CBrush SelectBrush(const CBrush& brush);
  const CFont* SelectFont(const CFont* font);
  const CFont* GetFont() const { return state_.font; }

  ColorRef SetTextColor(ColorRef colour);
  ColorRef GetTextColor() const { return state_.textColour; }
  ColorRef SetBkColor(ColorRef colour);
  ColorRef GetBkColor() const { return state_.bkColour; }
  BkMode SetBkMode(BkMode mode);
  BkMode GetBkMode() const { return state_.bkMode; }
  uint32_t SetTextAlign(uint32_t align);
  uint32_t GetTextAlign() const { return state_.textAlign; }
  // How lines, shapes and FillSpan combine with the surface (a Rop2 mode);
  // other values are refused and change nothing. Returns the previous mode.
  uint8_t SetROP2(uint8_t mode);
  uint8_t GetROP2() const { return state_.rop2; }

  void MoveTo(int32_t x, int32_t y) { position_ = {x, y}; }
  // Draws from the current position up to, not including, (x, y) with the pen.
  void LineTo(int32_t x, int32_t y);
  CPoint GetCurrentPosition() const { return position_; }

  void SetPixel(int32_t x, int32_t y, ColorRef colour);
  // The colour at a logical point, or nothing outside the surface.
  std::optional<ColorRef> GetPixel(int32_t x, int32_t y) const;

  void FillRect(const CRect& rect, const CBrush& brush);
  void FillSolidRect(const CRect& rect, ColorRef colour) { FillRect(rect, CBrush::Solid(colour)); }
  // A one-pixel border just inside the rectangle, painted with the brush.
  void FrameRect(const CRect& rect, const CBrush& brush);
  // Inverts the pixels of every other position on the rectangle's border,
  // as the dotted focus rectangle; drawing it twice restores the pixels.
  void DrawFocusRect(const CRect& rect);
  // Outlined with the pen and filled with the brush.
  void Rectangle(const CRect& rect);
  void Ellipse(const CRect& rect);
  void Polygon(std::span<const CPoint> points);
  // Fills a region with a brush, whatever pen is selected.
  void FillRgn(const CRegion& region, const CBrush& brush);

  // Clipping. A null region removes the clip.
  void SelectClipRgn(const CRegion* region);
  void IntersectClipRgn(const CRegion& region);
  // The clipped drawing area in logical pixels.
  CRect GetClipBox() const;

  // Returns the level to hand to RestoreDC; restoring also drops later saves.
  int SaveDC();
  void RestoreDC(int level);

  // Paints one run of pixels in logical coordinates, clipped, by the mixing mode.
  void FillSpan(int32_t y, int32_t left, int32_t right, ColorRef colour);
  // Fills runs of pixels, clipped: row y + r holds runs[rowRuns[r]] up to
  // runs[rowRuns[r + 1]], their x counted from x. A glyph in one call.
  void FillRuns(int32_t x, int32_t y, std::span<const uint32_t> rowRuns, std::span<const CSpan> runs, ColorRef colour);

  // For drawing straight onto the surface: calls visit(left, right) for each
  // device-coordinate span of row y within [left, right), the clip and the
  // surface. Nothing is allocated, as this runs for every row drawn.
  template <typename Visit>
  void ForEachDeviceClipSpan(int32_t deviceY, int32_t left, int32_t right, Visit&& visit) const {
    if (deviceY < 0 || deviceY >= surface_->Height()) return;
    left = std::max(left, 0);
    right = std::min(right, surface_->Width());
    if (left >= right) return;
    if (!state_.clip) {
      visit(left, right);
      return;
    }
    for (const CSpan& s : state_.clip->RowSpans(deviceY)) {
      const int32_t l = std::max(left, s.left), r = std::min(right, s.right);
      if (l < r) visit(l, r);
    }
  }

 private:
  struct State {
    CPoint origin;
    CPen pen;
    CBrush brush;
    const CFont* font = nullptr;
    ColorRef textColour = 0;
    ColorRef bkColour = Rgb(255, 255, 255);
    BkMode bkMode = BkMode::kOpaque;
    uint32_t textAlign = kTaLeft;
    uint8_t rop2 = kR2CopyPen;
    std::optional<CRegion> clip;  // device coordinates
  };
  // The device-coordinate painters take the mixing mode to paint by.
  static void Paint(uint32_t* out, size_t n, uint32_t pixel, uint8_t rop) {
    if (rop == kR2CopyPen)
      FillPixels(out, n, pixel);
    else
      MixPixels(out, n, pixel, rop);
  }
  void PlotDevice(int32_t x, int32_t y, uint32_t pixel, uint8_t rop);
  void SpanDevice(int32_t y, int32_t left, int32_t right, uint32_t pixel, uint8_t rop);
  void FillRectLogical(const CRect& rect, uint32_t pixel, uint8_t rop);
  void FillRegionDevice(const CRegion& region, uint32_t pixel, uint8_t rop);
  // The rows of an ellipse of w x h pixels at r's corner between logical rows
  // top and bottom, painted by paint(pixels, count, pixel).
  template <typename Painter>
  void EllipseRows(const CRect& r, int32_t w, int32_t h, int32_t top, int32_t bottom, Painter paint);
  CRegion ToDevice(const CRegion& region) const;

  CSurface* surface_;
  State state_;
  std::vector<State> saved_;
  CPoint position_;
};

}  // namespace pictorun
