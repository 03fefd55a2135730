/*
 * Draws rectangle, ellipse, line and polygon objects into a device context. For the closed shapes
 * colour[0] is the fill and styleValue picks the outline; for rectangles and ellipses, styles 1
 * and 2 are two-pixel bevels with light and dark swapped. Edge offsets saturate, so a rectangle at
 * the limit of the coordinate range does not wrap round. Pens and brushes chosen here are left
 * selected, so a caller must select its own before drawing more.
 */
#include <vector>

#include "player/draw/region.h"
#include "player/platform/saturating.h"
#include "player/present/object_draw_kinds.h"

namespace pictorun {
namespace {

CRect Inset(const CRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {SaturatedAdd(r.left, left), SaturatedAdd(r.top, top), SaturatedSub(r.right, right),
          SaturatedSub(r.bottom, bottom)};
}

// Four outline pens, as red, green, blue.
struct EdgePens {
  // a is the inner left and top, b the inner right and bottom, c the outer left and top, d the
  // outer right and bottom.
  ColorRef a, b, c, d;
};

}  // namespace

void DrawRectangleObject(CDC& dc, const CPageObject& object, const CRect& r) {
  dc.FillSolidRect(r, object.colour[0]);
  if (object.styleValue == 0) {
    dc.SelectPen(CPen::Solid(object.colour[1]));
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    return;
  }
  // Any other style is the fill alone, without an outline.
  if (object.styleValue != 1 && object.styleValue != 2) return;
  const EdgePens pens = object.styleValue == 1
                            ? EdgePens{Rgb(224, 224, 224), Rgb(128, 128, 128), Rgb(255, 255, 255), Rgb(64, 64, 64)}
                            : EdgePens{Rgb(64, 64, 64), Rgb(224, 224, 224), Rgb(128, 128, 128), Rgb(255, 255, 255)};
  const CRect i = Inset(r, 1, 1, 1, 1);
  const CRect& o = r;
  // One continuous path: the inner edge, then the outer one.
  dc.SelectPen(CPen::Solid(pens.a));
  // Each LineTo starts where the last one ended, so the order of the calls matters. For r from 10
  // to 20 both ways the inner edge runs at 11 and 19, and its bottom line goes on to x = 10, where
  // the outer left side begins.
  dc.MoveTo(i.left, i.bottom);
  dc.LineTo(i.left, i.top);
  dc.LineTo(i.right, i.top);
  dc.SelectPen(CPen::Solid(pens.b));
  dc.LineTo(i.right, i.bottom);
  dc.LineTo(o.left, i.bottom);
  dc.SelectPen(CPen::Solid(pens.c));
  dc.LineTo(o.left, o.top);
  dc.LineTo(o.right, o.top);
  dc.SelectPen(CPen::Solid(pens.d));
  dc.LineTo(o.right, o.bottom);
  // As in GDI, LineTo leaves out its end pixel, so the line aims one past the left edge to cover
  // the corner.
  dc.LineTo(SaturatedSub(o.left, 1), o.bottom);
}

void DrawEllipseObject(CDC& dc, const CPageObject& object, const CRect& r) {
  const CBrush fill = CBrush::Solid(object.colour[0]);
  if (object.styleValue != 1 && object.styleValue != 2) {
    // Styles other than 0 to 2 outline in the fill colour, so the ellipse keeps its size but shows
    // no border.
    dc.SelectPen(CPen::Solid(object.styleValue == 0 ? object.colour[1] : object.colour[0]));
    dc.SelectBrush(fill);
    dc.Ellipse(r);
    return;
  }
  const bool raised = object.styleValue == 1;
  const ColorRef outerLight = raised ? Rgb(255, 255, 255) : Rgb(128, 128, 128);
  const ColorRef innerLight = raised ? Rgb(224, 224, 224) : Rgb(64, 64, 64);
  const ColorRef outerDark = raised ? Rgb(64, 64, 64) : Rgb(255, 255, 255);
  const ColorRef innerDark = raised ? Rgb(128, 128, 128) : Rgb(224, 224, 224);
  // Draws one bevel in two colours. The outer ring is five hollow ellipses, four of them with one
  // side moved in by a pixel, which thickens the line; the filled ellipse one pixel in then adds
  // the inner ring and the body.
  const auto rings = [&](ColorRef outer, ColorRef inner) {
    dc.SelectPen(CPen::Solid(outer));
    dc.SelectBrush(CBrush::Null());
    for (const CRect& e : {r, Inset(r, 1, 0, 0, 0), Inset(r, 0, 1, 0, 0), Inset(r, 0, 0, 1, 0), Inset(r, 0, 0, 0, 1)})
      dc.Ellipse(e);
    dc.SelectPen(CPen::Solid(inner));
    dc.SelectBrush(fill);
    dc.Ellipse(Inset(r, 1, 1, 1, 1));
  };
  // The light colours go round the whole ellipse first; the second call repaints the dark half
  // over them, so the two cannot be swapped.
  rings(outerLight, innerLight);
  // The dark half lies below the diagonal from bottom-left to top-right.
  const int saved = dc.SaveDC();
  const std::vector<CPoint> triangle{{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}};
  // Only rows that can show are built: a stored rectangle may span the whole coordinate range.
  dc.IntersectClipRgn(CRegion::FromPolygon(triangle, IntersectRect(r.Inflated(1), dc.GetClipBox())));
  rings(outerDark, innerDark);
  // Removes the triangle from the clip, which would otherwise cut off whatever is drawn next.
  dc.RestoreDC(saved);
}

void DrawLineObject(CDC& dc, const CPageObject& object, const CRect& r) {
  dc.SelectPen(CPen::Solid(object.colour[0]));
  // A nonzero option slopes the line up from bottom left to top right, zero down from top left.
  // The - 1 keeps the ends inside the rectangle, whose right and bottom are exclusive.
  if (object.optionValue != 0) {
    dc.MoveTo(r.left, SaturatedSub(r.bottom, 1));
    dc.LineTo(SaturatedSub(r.right, 1), r.top);
  } else {
    dc.MoveTo(r.left, r.top);
    dc.LineTo(SaturatedSub(r.right, 1), SaturatedSub(r.bottom, 1));
  }
}

void DrawPolygonObject(CDC& dc, const CPageObject& object, const CRect& r) {
  if (object.points.empty()) return;
  const ColorRef pen = object.styleValue == 3                            ? object.colour[0]
                       : (object.styleValue == 1 || object.styleValue == 2) ? Rgb(255, 255, 255)
                                                                            : object.colour[1];
  dc.SelectPen(CPen::Solid(pen));
  dc.SelectBrush(CBrush::Solid(object.colour[0]));
  // Stored points are relative to the rectangle's corner: (3, 4) in a rectangle at (10, 20)
  // becomes (13, 24). The copy leaves the object unchanged for the next paint.
  std::vector<CPoint> points = object.points;
  for (CPoint& p : points) p = {SaturatedAdd(p.x, r.left), SaturatedAdd(p.y, r.top)};
  dc.Polygon(points);
}

}  // namespace pictorun
