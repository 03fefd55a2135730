#pragma once
// The walks that ask every object of a page its kind: page entry and exit.

#include "player/kinds/object_kind.h"
#include "player/project/page.h"

namespace pictorun {

// Entering a page: each object's state becomes 0 and its hidden value the
// stored hidden-at-start value; what its kind kept from before goes, then its
// kind enters the page (and may make a new run-time object).
void EnterPageObjects(IKindHost& host, CPage& page);

// Leaving a page: each object's kind gives back what it took, then the
// object's run-time object goes.
void LeavePageObjects(IKindHost& host, CPage& page);

}  // namespace pictorun
