// Text objects: plain or smooth text in the colour of the object state.

#include "player/kinds/kinds.h"
#include "player/present/object_draw_kinds.h"

namespace pictorun {
namespace {

class CTextKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect&) const override {
    if (object.kindValue[0] != 0)
      DrawSmoothTextObject(dc, object);
    else
      DrawTextObject(dc, object);
  }
  bool ShowsState() const override { return true; }
  bool ShowsCursor() const override { return true; }
};

}  // namespace

const IObjectKind& TextKind() { return TheKind<CTextKind>(); }

}  // namespace pictorun
