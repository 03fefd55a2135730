// Metafile pictures, played into their rectangle, perhaps flipped.

#include "player/kinds/kinds.h"
#include "player/present/metafile_object.h"

namespace pictorun {
namespace {

class CMetafileKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawMetafileObject(dc, object, r); }
};

}  // namespace

const IObjectKind& MetafileKind() { return TheKind<CMetafileKind>(); }

}  // namespace pictorun
