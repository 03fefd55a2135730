#pragma once
// Smooth text: the lines drawn in black on white at twice the size, and for
// each pixel of the text's area the number of ink samples (0 to 4) in its
// 2 x 2 block. Mixing the counts onto the page gives each pixel
// (ink x text + (4 - ink) x background) / 4 per channel. The counts depend
// only on the lines, the doubled font and the alignment, never on the colour
// or the place, so an object keeps them between paints.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "player/draw/dc.h"
#include "player/draw/font.h"

namespace pictorun {

class CSmoothTextInk {
 public:
  // The lines in the doubled font, one per line height of it, placed in the
  // doubled area by the text alignment (kTaLeft, kTaCenter or kTaRight).
  // The area is w x h pixels at the page's size: half the widest line plus
  // two, half the lines' height plus two. Too large an area keeps no counts
  // and mixes nothing.
  CSmoothTextInk(const CFont& doubled, std::span<const std::string_view> lines, uint32_t textAlign);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  size_t Bytes() const { return counts_.size(); }

  // Each pixel of the area at logical (x, y) that the clip lets be drawn:
  // with no ink it keeps its colour (bits above it cleared), else it takes
  // its share of the text colour.
  void MixOnto(CDC& dc, int32_t x, int32_t y, ColorRef colour) const;

 private:
  int32_t width_ = 0, height_ = 0;
  std::vector<uint8_t> counts_;  // row by row, width_ per row
};

}  // namespace pictorun
