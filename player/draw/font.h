#pragma once
// A Windows logical font realised with FreeType: negative heights are the
// character (em) height, positive heights the cell height (ascent plus
// descent), weight 600 and above is bold, synthesised like italic when the
// file lacks it. Glyphs are monochrome, as Windows draws text by default.
// Text is code page 1252, or glyph numbers of the font file. Glyphs are
// level unless the font is made turned.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/draw/log_font.h"
#include "player/draw/region.h"

namespace pictorun {

struct CTextMetrics {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t height = 0;  // ascent + descent: the height of a line
};

// One glyph, placed relative to the pen position on the baseline (left to
// the right, top upwards). Its inked pixels are kept as runs, row by row:
// a monochrome glyph row has a few runs, which fill faster than testing
// every pixel of its box.
struct CGlyph {
  int32_t left = 0, top = 0, width = 0, rows = 0;
  int32_t advance = 0;  // along the glyph's baseline, turned or not
  std::vector<CSpan> ink;  // x from 0 at the glyph's left
  std::vector<uint32_t> rowInk;  // row r's runs are ink[rowInk[r]] up to ink[rowInk[r + 1]]
};

// Where a font's glyphs point on the device, for turned, stretched or
// mirrored text: the device steps (y downwards) of one pixel of the glyph
// along its baseline and towards its top. The default draws glyphs level.
struct CGlyphTurn {
  double baseX = 1, baseY = 0, upX = 0, upY = -1;
  bool operator==(const CGlyphTurn&) const = default;
};

class CFontFace;

class CFont {
 public:
  explicit CFont(const CLogFont& logFont, const CGlyphTurn& turn = {});
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // False when no font file could be opened; such a font measures and draws nothing.
  bool Valid() const { return face_ != nullptr; }
  CTextMetrics Metrics() const;
  const std::string& Family() const;
  bool Underline() const { return underline_; }
  bool StrikeOut() const { return strikeOut_; }
  // Underline: rows below the baseline and thickness; strike-out: rows above.
  int32_t UnderlineOffset() const;
  int32_t LineThickness() const;
  int32_t StrikeOutOffset() const;

  // The glyph of a code page 1252 byte.
  const CGlyph& Glyph(unsigned char byte) const;
  // The glyph of a glyph number of the font file; numbers it lacks draw its missing-glyph box.
  const CGlyph& GlyphNumber(uint32_t number) const;
  // The advance of the whole text, as drawing places it.
  int32_t TextWidth(std::string_view text) const;

 private:
  std::shared_ptr<CFontFace> face_;
  bool underline_ = false, strikeOut_ = false;
};

}  // namespace pictorun
