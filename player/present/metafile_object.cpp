#include "player/present/metafile_object.h"

#include <utility>

#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

// Painting runs on one thread; the count waits there until the window asks.
thread_local CSkippedRecords undrawnRecords;

}  // namespace

void DrawMetafileObject(CDC& dc, const CPageObject& object, const CRect& r) {
  if (object.metafile.bits.empty()) return;
  CRect target = r;
  if (object.optionValue == 1 || object.optionValue == 3) std::swap(target.top, target.bottom);
  if (object.optionValue == 2 || object.optionValue == 3) std::swap(target.left, target.right);
  undrawnRecords.Merge(PlayEnhMetaFile(dc, object.metafile.bits, target).skipped);
}

CSkippedRecords TakeUndrawnMetafileRecords() { return std::exchange(undrawnRecords, {}); }

}  // namespace pictorun
