// Program window objects: the placeholder that the program's window covers.

#include "player/kinds/kinds.h"
#include "player/present/object_draw_kinds.h"

namespace pictorun {
namespace {

class CProgramWindowKind final : public IObjectKind {
 public:
  // Drawn only while shown, even when drawing is forced.
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override {
    if (object.hidden == 0) DrawProgramWindowPlaceholder(dc, object, r);
  }
};

}  // namespace

const IObjectKind& ProgramWindowKind() { return TheKind<CProgramWindowKind>(); }

}  // namespace pictorun
