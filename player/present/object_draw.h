#pragma once
// Drawing page objects into a device context in page coordinates.

#include "player/draw/dc.h"
#include "player/project/page.h"
#include "player/project/page_manager.h"
#include "player/project/page_object.h"

namespace pictorun {

// Draws one object by its kind. Without force a hidden object, or one whose
// visible flag is 0, is skipped. Text objects store the size they take in
// their rectangle. Kinds without a look draw nothing.
void DrawObject(CDC& dc, CPageObject& object, bool force);

// The page's objects in list order: later objects cover earlier ones.
void DrawPageObjects(CDC& dc, CPage& page);

// The objects of the master page (under the page), the current page and the
// master layer (over it). The background is drawn before this.
void ComposePageObjects(CDC& dc, CPageManager& pages);

}  // namespace pictorun
