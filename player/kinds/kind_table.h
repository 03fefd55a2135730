#pragma once
// The one table from kind codes to the kinds that serve them.

#include <cstdint>

#include "player/kinds/object_kind.h"

namespace pictorun {

// The kind that serves a code. A kind not played yet gets the plain kind (no
// look; clicks by the clickable flag, as every object takes them). A code that
// is no kind gets the null kind: its objects are kept, never drawn, never hit.
const IObjectKind& KindFor(int32_t code);
inline const IObjectKind& KindOf(const CPageObject& object) { return KindFor(object.kind); }

}  // namespace pictorun
