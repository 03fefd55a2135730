/*
 * Joins a picture's bar rectangles, scroll ranges and control layouts into bars that can be drawn
 * and hit. PictureScrollBarOf computes a bar afresh from the picture on each call, so nothing here
 * goes stale after a scroll. The only state kept is the pushed part, stored in the picture itself,
 * where drawing reads it back. FindPictureScrollBar searches from the topmost object down.
 */
#include "player/present/picture_scroll_bar.h"

#include "player/kinds/kind_table.h"
#include "player/present/hit_test.h"
#include "player/present/image_object_draw.h"
#include "player/present/scroll_bar_art.h"
#include "player/present/scroll_bar_draw.h"

namespace pictorun {
namespace {

std::optional<CRect> BarRect(const PictureScrollBars& bars, ScrollAxis axis) {
  return axis == ScrollAxis::kHorizontal ? bars.horizontal : bars.vertical;
}

// What an object hides of the objects drawn under it, a picture's bars included.
bool Covers(const CPageObject& object, CPoint point) {
  return object.hidden == 0 && KindOf(object).Covers(object, point);
}

}  // namespace

std::optional<PictureScrollBar> PictureScrollBarOf(const CPageObject& picture, ScrollAxis axis) {
  if (!KindOf(picture).HasScrollBars()) return std::nullopt;
  const std::optional<CRect> rect = BarRect(PictureScrollBarRects(picture), axis);
  const std::optional<ScrollRange> range = PictureScrollRange(picture, axis);
  if (!rect || !range) return std::nullopt;
  const int32_t length = axis == ScrollAxis::kHorizontal ? rect->Width() : rect->Height();
  // The layout runs along the bar, from its left or top end, so it takes the width of a horizontal
  // bar and the height of a vertical one.
  return PictureScrollBar{axis, *rect, *range, LayOutScrollBar(length, kScrollBarSize, *range)};
}

ScrollBarPart PushedScrollBarPart(const CPageObject& picture, ScrollAxis axis) {
  // One pair of fields serves both bars, so at most one bar of a picture shows a pushed part;
  // asking for the other axis gives kNone.
  if (picture.pushedScrollBar != uint8_t(axis)) return ScrollBarPart::kNone;
  // A stored byte beyond the last part counts as nothing pushed rather than being cast to a value
  // the enum does not name.
  return picture.pushedScrollPart <= uint8_t(ScrollBarPart::kThumb) ? ScrollBarPart(picture.pushedScrollPart)
                                                                     : ScrollBarPart::kNone;
}

void SetPushedScrollBarPart(CPageObject& picture, ScrollAxis axis, ScrollBarPart part) {
  picture.pushedScrollBar = uint8_t(axis);
  picture.pushedScrollPart = uint8_t(part);
}

void DrawPictureScrollBar(CDC& dc, const CPageObject& picture, const PictureScrollBar& bar) {
  DrawScrollBar(dc, bar.rect, bar.axis, bar.layout, PushedScrollBarPart(picture, bar.axis));
}

CRect PictureWithScrollBars(const CPageObject& picture) {
  const PictureScrollBars bars = PictureScrollBarRects(picture);
  CRect area = picture.rect.Normalized();
  if (bars.horizontal) area = UnionRect(area, *bars.horizontal);
  if (bars.vertical) area = UnionRect(area, *bars.vertical);
  return area;
}

bool HasUsableScrollBars(const CPageObject& picture) {
  // The same two flags that make DrawObject skip an object. Whether a bar exists along an axis is
  // not tested here.
  return KindOf(picture).HasScrollBars() && picture.hidden == 0 && picture.visible != 0;
}

std::optional<PictureScrollBarHit> FindPictureScrollBar(CPageManager& pages, CPoint point) {
  for (CPage* page : PagesByPrecedence(pages)) {
    // Objects are drawn in list order, so the reverse order meets the topmost one first.
    for (auto it = page->objects.rbegin(); it != page->objects.rend(); ++it) {
      CPageObject* object = it->get();
      if (!object || !Covers(*object, point)) continue;
      // The first object that covers the point decides the search: without usable bars of its own
      // it blocks those beneath.
      if (!HasUsableScrollBars(*object)) return std::nullopt;
      for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical})
        if (const std::optional<PictureScrollBar> bar = PictureScrollBarOf(*object, axis); bar && bar->rect.Contains(point))
          return PictureScrollBarHit{object, axis};
      return std::nullopt;  // on the object itself, above any bar beneath
    }
  }
  return std::nullopt;
}

}  // namespace pictorun
