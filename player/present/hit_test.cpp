/*
 * Finds the object under a page point. `HitTestPage` filters a page's objects with
 * `IsHitCandidate`, then `HitsShape` checks the normalised rectangle and leaves the finer shape to
 * the object's kind, for which the mask, polygon and picture rules here are meant.
 * `PagesByPrecedence` supplies the order in which a caller should ask the pages.
 */
#include "player/present/hit_test.h"

#include <algorithm>

#include "player/draw/dc.h"
#include "player/kinds/kind_table.h"
#include "player/platform/saturating.h"
#include "player/present/image_object_draw.h"

namespace pictorun {

namespace {

// `pixel` is set only when the result is true; it then points at the three bytes of that pixel.
bool PixelAt(const CImageBuffer& image, int64_t x, int64_t y, const uint8_t*& pixel) {
  if (!image.Valid() || x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  pixel = image.Row(int32_t(y)) + size_t(x) * 3;
  return true;
}

}  // namespace

bool HitsShapedButton(const CPageObject& o, const CRect& r, CPoint p) {
  // Image 1 is four quadrants; the bottom-right one holds a mask per state in
  // the red, green and blue bytes.
  const CImageBuffer& image = o.image[0].image;
  const uint8_t* pixel = nullptr;
  // Adding half the size moves the point into the bottom-right quadrant: in an 80 by 40 image, a
  // point 5 right and 3 down from the corner reads pixel (45, 23).
  int64_t x = int64_t(p.x) - r.left + image.width / 2, y = int64_t(p.y) - r.top + image.height / 2;
  if (!PixelAt(image, x, y, pixel)) return false;
  // The state picks the byte: 0 red, 1 green, 2 blue. The clamp keeps other state values inside
  // the pixel.
  return pixel[std::clamp(o.state, 0, 2)] > 10;
}

bool HitsPolygonPoints(const CPageObject& o, const CRect& r, CPoint p) {
  // The polygon drawn white on black in a bitmap of the rectangle's size; of
  // that bitmap only the pixel asked for is needed, so only it is drawn.
  CSurface pixel(1, 1, Rgb(0, 0, 0));
  CDC dc(pixel);
  dc.SelectPen(CPen::Solid(Rgb(255, 255, 255)));
  dc.SelectBrush(CBrush::Solid(Rgb(255, 255, 255)));
  const int64_t dx = int64_t(p.x) - r.left, dy = int64_t(p.y) - r.top;
  std::vector<CPoint> moved;
  moved.reserve(o.points.size());
  // The polygon is shifted so that the asked point lands on pixel (0, 0), the only one the surface
  // has.
  for (const CPoint& q : o.points) moved.push_back({Saturated(q.x - dx), Saturated(q.y - dy)});
  dc.Polygon(moved);
  return pixel.Colour(0, 0) != Rgb(0, 0, 0);
}

bool HitsPicturePixels(const CPageObject& o, const CRect& r, CPoint p) {
  if (o.fillBackground) return true;
  const int64_t x = int64_t(p.x) - r.left - o.scrollOffset.x, y = int64_t(p.y) - r.top - o.scrollOffset.y;
  const uint8_t* pixel = nullptr;
  const CImageBuffer& mask = o.image[2].image;
  // With an alpha mask the key colour is not consulted, and a point beyond the mask's edges
  // misses.
  if (o.alphaFlag && !mask.Empty()) return PixelAt(mask, x, y, pixel) && pixel[0] >= 128;
  if (o.image[0].image.Empty()) return true;
  if (!PixelAt(PictureImage(o), x, y, pixel)) return false;
  return !o.transparent[0] || Rgb(pixel[0], pixel[1], pixel[2]) != o.colour[0];
}

bool IsHitCandidate(const CPageObject& object) { return !object.hidden && KindOf(object).TakesMouse(object); }

bool HitsShape(const CPageObject& object, CPoint point) {
  const CRect r = object.rect.Normalized();
  return r.Contains(point) && KindOf(object).HitsShape(object, r, point);
}

CPageObject* HitTestPage(const CPage& page, CPoint point) {
  CPageObject* found = nullptr;
  // No early exit: a later object in the list lies on top and must replace an earlier hit.
  for (const auto& object : page.objects)
    if (IsHitCandidate(*object) && HitsShape(*object, point)) found = object.get();
  return found;
}

std::vector<CPage*> PagesByPrecedence(CPageManager& pages) {
  std::vector<CPage*> order;
  // One page can fill two of these roles; listing it twice would make callers handle the same
  // press or release on it twice.
  for (CPage* page : {pages.masterLayer.get(), pages.currentPage, pages.masterPage.get()})
    if (page && std::find(order.begin(), order.end(), page) == order.end()) order.push_back(page);
  return order;
}

}  // namespace pictorun
