#pragma once
// Where an object lives and how it moves: the page that holds it, the area it
// covers, and moving it with the members of a group.

#include "player/platform/geometry.h"
#include "player/project/page.h"
#include "player/project/page_manager.h"

namespace pictorun {

// The page holding the object: the page a reference named when it holds it,
// else the current page, the master page, the master layer, then any page.
// Nothing when no page holds it.
CPage* PageHolding(CPageManager& pages, CPage* named, const CPageObject& object);

// The rectangle of the object; a group adds the rectangles of its members
// (found by name on its page).
CRect ObjectArea(const CPage* page, const CPageObject& object);

// Puts the object's top-left corner at `to`, keeping its size. A group takes
// its members along by the same distance.
void MoveObjectTo(CPage* page, CPageObject& object, CPoint to);

// Gives the object the rectangle at (x, y) of that size; edges past the
// 32-bit limits stop there.
void PlaceObject(CPageObject& object, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace pictorun
