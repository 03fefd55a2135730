// Group objects: no look, never hit; what is done to a group is done to the
// members it names on its page.

#include "player/kinds/kinds.h"

namespace pictorun {
namespace {

class CGroupKind final : public IObjectKind {
 public:
  bool Covers(const CPageObject&, CPoint) const override { return false; }
  bool TakesMouse(const CPageObject&) const override { return false; }
  bool HasMembers() const override { return true; }
  void AddMembers(const CPage& page, const CPageObject& group, std::vector<CPageObject*>& members) const override {
    for (const std::string& name : group.stringList)
      if (CPageObject* member = page.FindObject(name, true)) members.push_back(member);
  }
};

}  // namespace

const IObjectKind& GroupKind() { return TheKind<CGroupKind>(); }

}  // namespace pictorun
