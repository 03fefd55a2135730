// Hot spots: no look, hit where their image is opaque or inside their polygon.

#include "player/kinds/kinds.h"
#include "player/present/hit_test.h"

namespace pictorun {
namespace {

class CHotSpotKind final : public IObjectKind {
 public:
  // The answer comes from the object's picture, so a point inside the rectangle can still miss.
  bool HitsShape(const CPageObject& object, const CRect& r, CPoint point) const override {
    return HitsPicturePixels(object, r, point);
  }
  bool ShowsCursor() const override { return true; }
};

class CPolygonHotSpotKind final : public IObjectKind {
 public:
  bool HitsShape(const CPageObject& object, const CRect& r, CPoint point) const override {
    // The choice is made per object on each call: without polygon points the picture decides, as
    // for a plain hot spot, and with them the picture is not consulted.
    return object.secondPoints.empty() ? HitsPicturePixels(object, r, point) : HitsPolygonPoints(object, r, point);
  }
  bool ShowsCursor() const override { return true; }
};

}  // namespace

const IObjectKind& HotSpotKind() { return TheKind<CHotSpotKind>(); }

const IObjectKind& PolygonHotSpotKind() { return TheKind<CPolygonHotSpotKind>(); }

}  // namespace pictorun
