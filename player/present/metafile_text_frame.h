#pragma once
// Where the text of a metafile points on the device, as Windows turns it:
// the escapement (tenths of a degree, counter-clockwise as the picture was
// made) turns the baseline; in the advanced graphics mode the orientation
// turns each glyph and the world transform shapes them, in the compatible
// mode glyphs follow the baseline and keep upright. A mapping that flips
// one axis turns the angles the other way and keeps the glyphs readable.

#include <cstdint>

#include "player/present/metafile_geometry.h"

namespace pictorun {

struct CTextFrame {
  // Device steps of one logical unit along the baseline and towards the
  // tops of the line, then the same for each glyph.
  CPointD base, up, glyphBase, glyphUp;
  // The text runs against the way the picture's logical x runs: a picture
  // shown mirrored, whose text keeps reading forwards. Its alignment swaps
  // sides so that the text stays where it was in the picture.
  bool mirrored = false;
};

// `world` is the world transform; `page` the axis-aligned rest of the way
// from logical units to device pixels.
CTextFrame TextFrame(const CXform& world, const CXform& page, int32_t escapement, int32_t orientation, bool advanced);

}  // namespace pictorun
