/*
 * Finds the page that owns an object and measures or shifts rectangles of the object together with
 * its group members. The page passed in decides which members ObjectAndMembers can find, so a
 * group has to be handled with the page that holds it. Rectangles are changed in place and nothing
 * here repaints.
 */
#include "player/shell/object_placement.h"

#include "player/platform/saturating.h"
#include "player/present/group_members.h"

namespace pictorun {

namespace {

// Compares addresses, not names, so a copy with the same name does not match. A null page holds
// nothing, which lets PageHolding try candidates that may be unset.
bool Holds(const CPage* page, const CPageObject& object) {
  if (!page) return false;
  for (const auto& o : page->objects)
    if (o.get() == &object) return true;
  return false;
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
  // The distance is fixed before the loop overwrites object.rect. With left 10 and to.x 25, the
  // object and its members all shift by 15; 64 bits keep the difference from wrapping.
  const int64_t dx = int64_t(to.x) - object.rect.left, dy = int64_t(to.y) - object.rect.top;
  for (CPageObject* o : ObjectAndMembers(page, object)) {
    // Scripts may name any position; each edge stops at the 32-bit limits instead of wrapping.
    CRect& r = o->rect;
    r = CRect{Saturated(r.left + dx), Saturated(r.top + dy), Saturated(r.right + dx), Saturated(r.bottom + dy)};
  }
}

void PlaceObject(CPageObject& object, int32_t x, int32_t y, int32_t width, int32_t height) {
  object.rect = CRect{x, y, SaturatedAdd(x, width), SaturatedAdd(y, height)};
}

}  // namespace pictorun
