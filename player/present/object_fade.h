#pragma once
// The timed fade-out of objects (a rollover target the mouse left): the
// opacity falls by 5/7 every 100 ms until it is 0.1 or less, then the object
// is hidden and gets its opacity back.

#include <cstdint>

#include "player/present/present_host.h"
#include "player/project/page.h"
#include "player/project/page_object.h"

namespace pictorun {

// The page's fade timer: 5 for the master page, 6 for the master layer, else 1.
int32_t FadeTimerId(const CPage& page);

// Starts the fade of an object of `page` unless one already runs.
void StartFadeOut(IPresentHost& host, CPage& page, CPageObject& object);

// One tick of the page's fade timer.
void FadeTimerTick(IPresentHost& host, CPage& page);

}  // namespace pictorun
