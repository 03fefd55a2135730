#pragma once
// The metafile picture object (kind 14).

#include <cstdint>

#include "player/draw/dc.h"
#include "player/present/metafile_skipped.h"
#include "player/project/page_object.h"

namespace pictorun {

// Plays the object's metafile into `r` (its rectangle moved by the draw
// offset). Option value 1 or 3 flips it vertically, 2 or 3 horizontally.
// Nothing is drawn without a metafile.
void DrawMetafileObject(CDC& dc, const CPageObject& object, const CRect& r);

// The metafile records that pictures drawn on this thread left out since the
// last call, for the window to report.
CSkippedRecords TakeUndrawnMetafileRecords();

}  // namespace pictorun
