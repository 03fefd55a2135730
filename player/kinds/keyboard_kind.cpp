// Keyboard objects: no look, nothing covered; one answers the key named by
// its link name while exactly its Shift, Control and Alt settings are held.

#include "player/kinds/kinds.h"

namespace pictorun {
namespace {

class CKeyboardKind final : public IObjectKind {
 public:
  bool Covers(const CPageObject&, CPoint) const override { return false; }
  bool AnswersKey(const CPageObject& o, std::string_view name, HeldModifiers held) const override {
    return o.transparent[0] != 0 && (o.transparent[1] != 0) == held.shift && (o.transparent[2] != 0) == held.control &&
           (o.kindValue[0] != 0) == held.alt && o.linkName == name;
  }
};

}  // namespace

const IObjectKind& KeyboardKind() { return TheKind<CKeyboardKind>(); }

}  // namespace pictorun
