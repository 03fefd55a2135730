/*
 * Turns the shared kind list into a table, checks it while compiling, and finds rows by binary
 * search. The header expands the same list into the enum, so codes and rows cannot drift apart.
 * The search needs strictly rising codes; a row out of place stops the build.
 */
#include "player/project/object_kinds.h"

#include <algorithm>

namespace pictorun {
namespace {

constexpr ObjectKindRow kKinds[] = {
#define PICTORUN_OBJECT_KIND(name, code, called, support, facility, playedBy, note) \
  {code, called, KindSupport::k##support, Facility::facility, note},
#include "player/project/object_kind_list.inc"
#undef PICTORUN_OBJECT_KIND
};

constexpr bool KindsAreSound() {
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    if (i > 0 && kKinds[i].code <= kKinds[i - 1].code) return false;
    // A kind shown partly says what is missing; the others have nothing to say.
    if (kKinds[i].note.empty() != (kKinds[i].support != KindSupport::kPartly)) return false;
  }
  return true;
}

static_assert(std::size(kKinds) == 27, "the kind table has 27 rows");
static_assert(KindsAreSound(), "kind rows out of code order, or a note that does not match the support");

}  // namespace

std::span<const ObjectKindRow> AllObjectKinds() { return kKinds; }

const ObjectKindRow* FindObjectKind(int32_t code) {
  // A code between two rows lands on the higher one and a code above the last lands on the end, so
  // both are ruled out before a row is returned.
  auto at = std::lower_bound(std::begin(kKinds), std::end(kKinds), code,
                             [](const ObjectKindRow& row, int32_t value) { return row.code < value; });
  return at != std::end(kKinds) && at->code == code ? &*at : nullptr;
}

}  // namespace pictorun
