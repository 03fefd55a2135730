#include "player/shell/object_placement.h"

#include <algorithm>
#include <limits>

#include "player/present/group_members.h"

namespace pictorun {

namespace {

bool Holds(const CPage* page, const CPageObject& object) {
  if (!page) return false;
  for (const auto& o : page->objects)
    if (o.get() == &object) return true;
  return false;
}

// Scripts may name any position; coordinates stop at the 32-bit limits instead of wrapping.
int32_t Clamped(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

CPage* PageHolding(CPageManager& pages, CPage* named, const CPageObject& object) {
  for (CPage* page : {named, pages.currentPage, pages.masterPage.get(), pages.masterLayer.get()})
    if (Holds(page, object)) return page;
  for (const auto& page : pages.pages)
    if (Holds(page.get(), object)) return page.get();
  return nullptr;
}

CRect ObjectArea(const CPage* page, const CPageObject& object) {
  CRect area;
  for (const CPageObject* o : ObjectAndMembers(page, object)) area = UnionRect(area, o->rect);
  return area;
}

void MoveObjectTo(CPage* page, CPageObject& object, CPoint to) {
  const int64_t dx = int64_t(to.x) - object.rect.left, dy = int64_t(to.y) - object.rect.top;
  for (CPageObject* o : ObjectAndMembers(page, object)) {
    CRect& r = o->rect;
    r = CRect{Clamped(r.left + dx), Clamped(r.top + dy), Clamped(r.right + dx), Clamped(r.bottom + dy)};
  }
}

void PlaceObject(CPageObject& object, int32_t x, int32_t y, int32_t width, int32_t height) {
  object.rect = CRect{x, y, Clamped(int64_t(x) + width), Clamped(int64_t(y) + height)};
}

}  // namespace pictorun
