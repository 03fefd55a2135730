#include "player/present/group_members.h"

#include <unordered_set>

namespace pictorun {

namespace {

template <class Object>
std::vector<Object*> Walk(const CPage* page, Object& object) {
  std::vector<Object*> all{&object};
  std::unordered_set<const CPageObject*> seen{&object};
  // Each object is looked at once, so a group's names are read once however
  // many groups name it.
  for (size_t i = 0; i < all.size(); ++i) {
    const CPageObject& group = *all[i];
    if (!page || group.kind != kKindGroup) continue;
    for (const std::string& name : group.stringList) {
      CPageObject* member = page->FindObject(name, true);
      if (member && seen.insert(member).second) all.push_back(member);
    }
  }
  return all;
}

}  // namespace

std::vector<CPageObject*> ObjectAndMembers(const CPage* page, CPageObject& object) { return Walk(page, object); }

std::vector<const CPageObject*> ObjectAndMembers(const CPage* page, const CPageObject& object) {
  return Walk(page, object);
}

}  // namespace pictorun
