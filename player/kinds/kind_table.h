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

// Offers a window timer tick to each kind of the table once, in code order,
// until one owns it; true when one did.
bool OfferTickToKinds(IKindHost& host, CPageManager& pages, int32_t id);

// Serves a code with another kind while it lives, then with the one before:
// tests of the walks that ask the kinds bring a kind of their own. The code
// must lie in the table (0 to 31).
class CKindStandIn {
 public:
  CKindStandIn(int32_t code, const IObjectKind& kind);
  ~CKindStandIn();
  CKindStandIn(const CKindStandIn&) = delete;
  CKindStandIn& operator=(const CKindStandIn&) = delete;

 private:
  int32_t code_;
  const IObjectKind* before_;
};

}  // namespace pictorun
