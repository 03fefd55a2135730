#pragma once
// The one walk over a group's members, for every operation that a group
// passes on to them (show and hide, moving, the area it covers).

#include <vector>

#include "player/project/page.h"
#include "player/project/page_object.h"

namespace pictorun {

// The object first and then, when it is a group, its members and theirs, each
// once: members are found by name on `page` without regard to case, and groups
// may name each other, themselves or a member twice. Without a page only the
// object itself.
std::vector<CPageObject*> ObjectAndMembers(const CPage* page, CPageObject& object);
std::vector<const CPageObject*> ObjectAndMembers(const CPage* page, const CPageObject& object);

}  // namespace pictorun
