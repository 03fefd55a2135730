// The shapes: rectangles, lines, ellipses and polygons.

#include "player/kinds/kinds.h"
#include "player/present/hit_test.h"
#include "player/present/object_draw_kinds.h"

namespace pictorun {
namespace {

// Keeps the default shape test, so a clickable rectangle is hit anywhere inside its normalised
// bounds, whatever it draws there.
class CRectangleKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawRectangleObject(dc, object, r); }
  bool ShowsCursor() const override { return true; }
};

// A line shows no object cursor.
class CLineKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawLineObject(dc, object, r); }
};

// The shape test is not overridden: a press in a corner of the bounding rectangle, outside the
// curve, still hits the ellipse.
class CEllipseKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawEllipseObject(dc, object, r); }
  bool ShowsCursor() const override { return true; }
};

// A polygon with second points is hit inside its points only.
class CPolygonKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawPolygonObject(dc, object, r); }
  bool HitsShape(const CPageObject& object, const CRect& r, CPoint point) const override {
    // The empty check must come first: without second points the whole rectangle counts as the
    // shape, and HitsPolygonPoints is not asked.
    return object.secondPoints.empty() || HitsPolygonPoints(object, r, point);
  }
  bool ShowsCursor() const override { return true; }
};

}  // namespace

// One shared instance serves all rectangles, so the class must stay free of per-object fields.
const IObjectKind& RectangleKind() { return TheKind<CRectangleKind>(); }

const IObjectKind& LineKind() { return TheKind<CLineKind>(); }

const IObjectKind& EllipseKind() { return TheKind<CEllipseKind>(); }

const IObjectKind& PolygonKind() { return TheKind<CPolygonKind>(); }

}  // namespace pictorun
