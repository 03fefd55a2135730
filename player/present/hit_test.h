#pragma once
// Which object is under a page point: the shape rules of each kind, the
// topmost object of one page, and the order in which the pages are asked.

#include <vector>

#include "player/platform/geometry.h"
#include "player/project/page.h"
#include "player/project/page_manager.h"
#include "player/project/page_object.h"

namespace pictorun {

// A picture whose image the mouse may drag inside it: drag flag set, neither
// centred nor transformable.
bool IsDraggablePicture(const CPageObject& object);

// Whether the object takes part in hit testing at all (not a group, not
// hidden, and clickable, a text box or a draggable picture). The visible
// flag is not consulted: an undrawn clickable object still takes clicks.
bool IsHitCandidate(const CPageObject& object);

// Whether the point falls on the object's shape: its rectangle (right and
// bottom edges excluded), then the mask of a shaped bitmap button, the
// polygon of a picture or polygon with a source polygon, or the opaque
// pixels of a picture or hot spot.
bool HitsShape(const CPageObject& object, CPoint point);

// The last object of the page's list (the topmost) that is a candidate and
// whose shape holds the point; nullptr when none.
CPageObject* HitTestPage(const CPage& page, CPoint point);

// The pages the mouse asks, topmost first: the master layer, the current page,
// the master page; each page once, absent ones left out.
std::vector<CPage*> PagesByPrecedence(CPageManager& pages);

}  // namespace pictorun
