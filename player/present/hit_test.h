#pragma once
// Which object is under a page point: the shape rules the kinds use, the
// topmost object of one page, and the order in which the pages are asked.

#include <vector>

#include "player/platform/geometry.h"
#include "player/project/page.h"
#include "player/project/page_manager.h"
#include "player/project/page_object.h"

namespace pictorun {

// Whether the object takes part in hit testing at all: not hidden, and its
// kind takes the mouse (by default when clickable). The visible flag is not
// consulted: an undrawn clickable object still takes clicks.
bool IsHitCandidate(const CPageObject& object);

// Whether the point falls on the object's shape: its rectangle (right and
// bottom edges excluded), then the shape its kind gives it.
bool HitsShape(const CPageObject& object, CPoint point);

// The shape rules the kinds use; `r` is the normalised rectangle, which holds
// the point.
// The mask of a shaped bitmap button for its state.
bool HitsShapedButton(const CPageObject& button, const CRect& r, CPoint point);
// Inside the polygon of the points (relative to the rectangle), outline included.
bool HitsPolygonPoints(const CPageObject& object, const CRect& r, CPoint point);
// The opaque pixels of the shown image: everything with a filled background,
// the alpha mask, the key colour, the whole rectangle without an image.
bool HitsPicturePixels(const CPageObject& object, const CRect& r, CPoint point);

// The last object of the page's list (the topmost) that is a candidate and
// whose shape holds the point; nullptr when none.
CPageObject* HitTestPage(const CPage& page, CPoint point);

// The pages the mouse asks, topmost first: the master layer, the current page,
// the master page; each page once, absent ones left out.
std::vector<CPage*> PagesByPrecedence(CPageManager& pages);

}  // namespace pictorun
