#pragma once
// Showing and hiding objects at run time.

#include "player/present/present_host.h"
#include "player/project/page.h"
#include "player/project/page_object.h"

namespace pictorun {

// Hides or shows an object of `page`; with alsoInitial the state it takes at
// page entry changes too. A group applies it to itself and to each of its
// members once (found by name on the same page, members of member groups
// too). Showing a fading object ends the fade and gives it its opacity back;
// each object's kind then starts or stops what runs while it is shown (a
// timer object's timer). Repainting is the caller's.
void ShowOrHideObject(IPresentHost& host, CPage& page, CPageObject& object, bool hide, bool alsoInitial);

}  // namespace pictorun
