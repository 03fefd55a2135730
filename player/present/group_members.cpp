#include "player/present/group_members.h"

#include <unordered_set>

#include "player/kinds/kind_table.h"

namespace pictorun {

namespace {

template <class Object>
std::vector<Object*> Walk(const CPage* page, Object& object) {
  std::vector<Object*> all{&object};
  std::unordered_set<const CPageObject*> seen{&object};
  // Each object is looked at once, so a group's names are read once however
  // many groups name it. Which objects have members is their kind's business.
  if (!page) return all;
  std::vector<CPageObject*> members;
  for (size_t i = 0; i < all.size(); ++i) {
    members.clear();
    KindOf(*all[i]).AddMembers(*page, *all[i], members);
    for (CPageObject* member : members)
      if (seen.insert(member).second) all.push_back(member);
  }
  return all;
}

}  // namespace

std::vector<CPageObject*> ObjectAndMembers(const CPage* page, CPageObject& object) { return Walk(page, object); }

std::vector<const CPageObject*> ObjectAndMembers(const CPage* page, const CPageObject& object) {
  return Walk(page, object);
}

}  // namespace pictorun
