#pragma once
// Text output on a device context with its selected font, text colour,
// background mode and text alignment. Texts are code page 1252 bytes.
// Without a font selected nothing is drawn and everything measures 0.

#include <cstdint>
#include <string_view>

#include "player/draw/dc.h"
#include "player/draw/font.h"

namespace pictorun {

struct CSize {
  int32_t cx = 0, cy = 0;
  bool operator==(const CSize&) const = default;
};

// Width of the text and the font's line height.
CSize GetTextExtent(const CDC& dc, std::string_view text);

// One line with its top at y; x is its left edge, centre or right edge by the
// text alignment. Opaque background mode fills the line's cell first.
void TextOut(CDC& dc, int32_t x, int32_t y, std::string_view text);

enum DrawTextFormat : uint32_t {
  kDtLeft = 0x0,
  kDtCenter = 0x1,
  kDtRight = 0x2,
  kDtVCenter = 0x4,  // single line only
  kDtBottom = 0x8,   // single line only
  kDtWordBreak = 0x10,
  kDtSingleLine = 0x20,
  kDtNoClip = 0x100,
  kDtCalcRect = 0x400,
};

// Text formatted in a rectangle. Without kDtSingleLine, carriage return and
// line feed pairs (or either alone) break lines, and kDtWordBreak also
// breaks between words that would pass the right edge (a word wider than the
// rectangle stays whole). Output is clipped to the rectangle unless
// kDtNoClip. kDtCalcRect draws nothing and sets the rectangle's right and
// bottom edges to fit the text. Returns the height of the text.
int32_t DrawText(CDC& dc, std::string_view text, CRect& rect, uint32_t format);

}  // namespace pictorun
