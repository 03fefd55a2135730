/*
 * Smooths text by counting dark samples in a double-size rendering and blending by that count. The
 * constructor does the slow part once and fills counts_; MixOnto just reads it, so one object can
 * be mixed in any colour and at any place. An empty counts_ means there is nothing to mix. MixOnto
 * writes straight into surface rows, so it applies the viewport origin and the clip itself.
 */
#include "player/present/smooth_text_ink.h"

#include <algorithm>
#include <cstring>

#include "player/draw/text.h"
#include "player/imaging/image_buffer.h"
#include "player/platform/saturating.h"

namespace pictorun {
namespace {

// Whether a sample of the text drawn black on white is ink.
bool Ink(uint32_t sample) {
  // One channel at 250 or below is enough, so near-white samples of 251 and up still pass as
  // paper.
  return (sample & 0xFF) <= 250 || ((sample >> 8) & 0xFF) <= 250 || ((sample >> 16) & 0xFF) <= 250;
}

// Per channel (ink x text + (4 - ink) x background) / 4, red and blue in one
// word: each sum takes ten bits, and they lie sixteen apart.
uint32_t Average(uint32_t background, uint32_t text, uint32_t ink) {
  // A sum is at most 4 * 255 = 1020, which fits the ten bits. Green is summed apart because its
  // carry would run into red. One ink sample of black on white gives 3 * 255 / 4 = 191, rounded
  // down.
  const uint32_t redBlue = ink * (text & 0xFF00FF) + (4 - ink) * (background & 0xFF00FF);
  const uint32_t green = ink * (text & 0xFF00) + (4 - ink) * (background & 0xFF00);
  return ((redBlue >> 2) & 0xFF00FF) | ((green >> 2) & 0xFF00);
}

}  // namespace

CSmoothTextInk::CSmoothTextInk(const CFont& doubled, std::span<const std::string_view> lines, uint32_t textAlign) {
  const int32_t lineHeight = doubled.Metrics().height;
  int32_t wide = 0;
  // An empty line is measured as "Mj", so text made of empty lines still gets some width.
  for (std::string_view line : lines) wide = std::max(wide, doubled.TextWidth(line.empty() ? "Mj" : line));
  width_ = wide / 2 + 2;
  height_ = Saturated(int64_t(lineHeight) * int64_t(lines.size()) / 2 + 2);
  // The size stays set on this return, but counts_ is empty.
  if (!ImageSizeAllowed(width_, height_)) return;
  CSurface large(2 * width_, 2 * height_);
  CDC ldc(large);
  ldc.SelectFont(&doubled);
  ldc.SetBkMode(BkMode::kTransparent);
  ldc.SetTextColor(Rgb(0, 0, 0));
  ldc.SetTextAlign(textAlign);
  const uint32_t align = textAlign & kTaCenter;
  // The x that TextOut aligns to: the middle of the doubled area, its right edge or its left.
  const int32_t lx = align == kTaCenter ? width_ : align == kTaRight ? 2 * width_ : 0;
  for (size_t i = 0; i < lines.size(); ++i) TextOut(ldc, lx, int32_t(i) * lineHeight, lines[i]);
  // The new counts are zero, so blocks skipped below need no write.
  counts_.resize(size_t(width_) * size_t(height_));
  uint8_t* count = counts_.data();
  for (int32_t oy = 0; oy < height_; ++oy) {
    const uint32_t* upper = large.Row(2 * oy);
    const uint32_t* lower = large.Row(2 * oy + 1);
    for (int32_t ox = 0; ox < width_; ++ox, ++count) {
      const size_t sample = 2 * size_t(ox);
      // Most blocks are white paper, without ink.
      if ((upper[sample] & upper[sample + 1] & lower[sample] & lower[sample + 1] & 0xFFFFFF) == 0xFFFFFF) continue;
      *count = uint8_t(Ink(upper[sample]) + Ink(upper[sample + 1]) + Ink(lower[sample]) + Ink(lower[sample + 1]));
    }
  }
}

void CSmoothTextInk::MixOnto(CDC& dc, int32_t x, int32_t y, ColorRef colour) const {
  if (counts_.empty()) return;
  const uint32_t text = PixelFromColour(colour);
  const CPoint origin = dc.GetViewportOrg();
  // Sums in 64 bits, since a far-off place plus the origin could overflow 32.
  const int64_t left = int64_t(x) + origin.x, top = int64_t(y) + origin.y;
  CSurface& surface = dc.Surface();
  for (int32_t oy = 0; oy < height_; ++oy) {
    const int64_t deviceY = top + oy;
    if (deviceY < 0 || deviceY >= surface.Height()) continue;
    const uint8_t* counts = counts_.data() + size_t(oy) * size_t(width_);
    uint32_t* out = surface.Row(int32_t(deviceY));
    dc.ForEachDeviceClipSpan(int32_t(deviceY), Saturated(left), Saturated(left + width_), [&](int32_t l, int32_t r) {
      for (int32_t i = l; i < r;) {
        // Most of the area is paper: eight pixels without ink at a time.
        uint64_t eight = 1;
        // Near the end of a span fewer than eight counts remain; eight then keeps its 1 and the
        // single-pixel path runs. memcpy allows a read at any alignment.
        if (i + 8 <= r) std::memcpy(&eight, counts + (i - left), sizeof eight);
        if (eight == 0) {
          for (int32_t j = i; j < i + 8; ++j) out[j] &= 0xFFFFFF;
          i += 8;
          continue;
        }
        const uint32_t ink = counts[i - left];
        out[i] = ink == 0 ? out[i] & 0xFFFFFF : Average(out[i], text, ink);
        ++i;
      }
    });
  }
}

}  // namespace pictorun
