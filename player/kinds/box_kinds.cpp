// Text boxes and input boxes, as far as they are played today: a text box
// always takes the mouse, an input box shows its object cursor.

#include "player/kinds/kinds.h"

namespace pictorun {
namespace {

class CTextBoxKind final : public IObjectKind {
 public:
  bool TakesMouse(const CPageObject&) const override { return true; }
};

class CInputBoxKind final : public IObjectKind {
 public:
  bool ShowsCursor() const override { return true; }
};

}  // namespace

const IObjectKind& TextBoxKind() { return TheKind<CTextBoxKind>(); }

const IObjectKind& InputBoxKind() { return TheKind<CInputBoxKind>(); }

}  // namespace pictorun
