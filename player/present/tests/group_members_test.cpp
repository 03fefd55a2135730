// The walk over a group's members that show, hide, move and area share.
#include <gtest/gtest.h>

#include <algorithm>

#include "player/present/group_members.h"

namespace pictorun {
namespace {

// The reference stays good while more objects are added: the page's vector holds pointers, so
// growing it moves those and not the objects.
CPageObject& Add(CPage& page, const std::string& name, int32_t kind, std::vector<std::string> names = {}) {
  page.objects.push_back(std::make_unique<CPageObject>());
  CPageObject& o = *page.objects.back();
  o.name = name;
  o.kind = kind;
  o.stringList = std::move(names);
  return o;
}

std::vector<std::string> Names(const std::vector<const CPageObject*>& objects) {
  std::vector<std::string> names;
  for (const CPageObject* o : objects) names.push_back(o->name);
  return names;
}

TEST(GroupMembers, GroupsNamingEachOtherGiveEveryObjectOnce) {
  // Five groups that each name all five (themselves too) and one box of their own.
  CPage page;
  for (int g = 1; g <= 5; ++g) {
    std::vector<std::string> names{"Box" + std::to_string(g)};
    // The members are written "g5" while the objects are called "G5", so the walk has to find
    // names in any case.
    for (int other = 5; other >= 1; --other) names.push_back("g" + std::to_string(other));
    Add(page, "G" + std::to_string(g), kKindGroup, names);
    Add(page, "Box" + std::to_string(g), kKindRectangle);
  }
  Add(page, "Outside", kKindRectangle);
  const CPageObject& first = *page.objects[0];
  // Every group is named five times and the groups form cycles, so a walk that didn't remember its
  // visits would repeat objects or never end. Ten are expected: five groups and five boxes,
  // without "Outside".
  std::vector<std::string> names = Names(ObjectAndMembers(&page, first));
  EXPECT_EQ(names.front(), "G1");
  EXPECT_EQ(names.size(), 10u);
  // Sorted because the test fixes just the first place, the object asked about, and leaves the
  // order of the members open.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Box1", "Box2", "Box3", "Box4", "Box5", "G1", "G2", "G3", "G4", "G5"}));
}

TEST(GroupMembers, OnlyGroupsHaveMembersAndOnlyOnTheirPage) {
  CPage page;
  CPageObject& box = Add(page, "Box", kKindRectangle);
  CPageObject& list = Add(page, "List", kKindListBox, {"Box"});  // list items, not members
  // "BOX" and "box" are the same object and count once, "Missing" is passed over, and the group's
  // own name adds nothing.
  CPageObject& group = Add(page, "G", kKindGroup, {"BOX", "Missing", "box", "G"});
  EXPECT_EQ(ObjectAndMembers(&page, list), (std::vector<CPageObject*>{&list}));
  EXPECT_EQ(ObjectAndMembers(&page, group), (std::vector<CPageObject*>{&group, &box}));
  // Without a page there is nowhere to look names up, so the object comes back alone.
  EXPECT_EQ(ObjectAndMembers(nullptr, group), (std::vector<CPageObject*>{&group}));
}

}  // namespace
}  // namespace pictorun
