// Buttons: bitmap buttons with a face per state (perhaps shaped), and push
// buttons in the system or the flat look. Both show the pressed state.

#include "player/kinds/kinds.h"
#include "player/present/hit_test.h"
#include "player/present/image_object_draw.h"
#include "player/present/object_draw_kinds.h"

namespace pictorun {
namespace {

class CBitmapButtonKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawBitmapButton(dc, object, r); }
  bool ShowsState() const override { return true; }
  // A shaped button is hit where the mask of its state is set.
  bool HitsShape(const CPageObject& object, const CRect& r, CPoint point) const override {
    return object.kindValue[1] == 0 || HitsShapedButton(object, r, point);
  }
  bool ShowsCursor() const override { return true; }
};

class CPushButtonKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawPushButton(dc, object, r); }
  bool ShowsState() const override { return true; }
  bool ShowsCursor() const override { return true; }
};

}  // namespace

const IObjectKind& BitmapButtonKind() { return TheKind<CBitmapButtonKind>(); }

const IObjectKind& PushButtonKind() { return TheKind<CPushButtonKind>(); }

}  // namespace pictorun
