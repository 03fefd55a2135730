// Text records of metafile playback, drawn with the player's own fonts.
// Texts pass through code page 1252, as every font of the player does, or
// name glyphs of the font by number. Glyphs are placed one by one along the
// turned baseline, from the record's advances or else the font's own.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "player/platform/codepage.h"
#include "player/present/metafile_player.h"
#include "player/present/metafile_text_frame.h"

namespace pictorun {
namespace {

constexpr uint32_t kEtoOpaque = 0x2, kEtoClipped = 0x4, kEtoGlyphIndex = 0x10, kEtoNoRect = 0x100,
                   kEtoSmallChars = 0x200, kEtoPdy = 0x2000;
constexpr uint32_t kAlignUpdateCp = 1, kAlignRight = 2, kAlignCentre = 6, kAlignBottom = 8, kAlignBaseline = 24;
constexpr uint32_t kAdvancedGraphics = 2;
// Realised fonts kept during one playback, and made in all: finding a font
// file takes a while, so a picture cannot ask for fonts without end. Turns
// of a font already made share its file and cost little more than the
// glyphs they draw, which the budget pays for.
constexpr size_t kMaxFonts = 16, kMaxSizes = 64;
constexpr int kMaxFontsMade = 64, kMaxTurnsMade = 4096;
// Beyond this a font is not realised anyway; it keeps the rounding in range.
constexpr double kMaxFontPixels = 4000;
// Turns are kept to this fraction of a pixel, so that the same turn reached
// by different sums realises one font.
constexpr double kTurnStep = 1.0 / 4096;

bool SameFont(const CLogFont& a, const CLogFont& b) {
  return a.height == b.height && a.width == b.width && a.weight == b.weight && a.italic == b.italic &&
         a.underline == b.underline && a.strikeOut == b.strikeOut && a.pitchAndFamily == b.pitchAndFamily &&
         a.faceName == b.faceName;
}

// A size in device pixels; a size that was not 0 stays at least 1.
int32_t ScaledSize(int32_t size, double scale) {
  if (size == 0) return 0;
  const double scaled = std::clamp(size * scale, -kMaxFontPixels, kMaxFontPixels);
  const int32_t rounded = int32_t(std::lround(std::isfinite(scaled) ? scaled : 0));
  return rounded != 0 ? rounded : (size < 0 ? -1 : 1);
}

double Snapped(double v) { return std::round(v / kTurnStep) * kTurnStep + 0.0; }

bool HighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool LowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code page byte of a wide character. Symbol fonts take their codes as
// they are, or moved to U+F000 and up as programs write them in wide text.
uint32_t WideCode(uint32_t unit, bool symbolCodes) {
  if (symbolCodes && (unit <= 0xFF || (unit >= 0xF000 && unit <= 0xF0FF))) return unit & 0xFF;
  return CodePointToCp1252(HighSurrogate(unit) || LowSurrogate(unit) ? U'?' : char32_t(unit));
}

}  // namespace

// What a text record asks to draw, in logical units.
struct CMetafilePlayer::CEmfText {
  struct Char {
    uint32_t code;  // a code page 1252 byte, or a glyph number
    double dx, dy;  // advance to the next character
  };
  CPointD reference;
  uint32_t options = 0;
  std::optional<CRectL> rect;
  bool advanced = false, advances = false;
  std::vector<Char> chars;
};

const CFont* CMetafilePlayer::RealiseFont(const CTextFrame& frame) {
  const double upScale = Length(frame.glyphUp), baseScale = Length(frame.glyphBase);
  CLogFont font = state_.font;
  font.height = ScaledSize(font.height, upScale);
  font.width = ScaledSize(font.width, baseScale);
  // Without a width of its own the font keeps the picture's proportions:
  // its glyphs stretch as far as the baseline does beyond the height.
  const CPointD base = frame.glyphBase * (1 / (font.width != 0 ? baseScale : upScale));
  const CPointD up = frame.glyphUp * (1 / upScale);
  const CGlyphTurn turn{Snapped(base.x), Snapped(base.y), Snapped(up.x), Snapped(up.y)};
  for (const CRealisedFont& realised : fonts_)
    if (SameFont(realised.logFont, font) && realised.turn == turn) return realised.font.get();
  const bool sizeMade = std::any_of(sizesMade_.begin(), sizesMade_.end(), [&](const CLogFont& f) { return SameFont(f, font); });
  if (sizeMade ? turnsMade_ >= kMaxTurnsMade : fontsMade_ >= kMaxFontsMade) return nullptr;
  if (sizeMade) {
    ++turnsMade_;
  } else {
    ++fontsMade_;
    if (sizesMade_.size() >= kMaxSizes) sizesMade_.erase(sizesMade_.begin());
    sizesMade_.push_back(font);
  }
  if (fonts_.size() >= kMaxFonts) fonts_.erase(fonts_.begin());
  fonts_.push_back({font, turn, std::make_unique<CFont>(font, turn)});
  return fonts_.back().font.get();
}

bool CMetafilePlayer::ExtTextOut(const CEmfRecord& r, bool wide) {
  if (r.Size() < 60) return false;
  CEmfText text;
  text.advanced = r.U32(24) == kAdvancedGraphics;
  text.reference = {double(r.I32(36)), double(r.I32(40))};
  const uint32_t count = r.U32(44), offString = r.U32(48);
  text.options = r.U32(52);
  const bool hasRect = (text.options & kEtoNoRect) == 0;
  if (hasRect && r.Size() < 76) return false;
  if (hasRect) text.rect = r.Rect(56);
  const uint32_t offDx = r.U32(hasRect ? 72 : 56);
  if (!r.Fits(offString, count, wide ? 2 : 1)) return false;
  const bool pairs = (text.options & kEtoPdy) != 0;
  text.advances = offDx != 0 && r.Fits(offDx, count, pairs ? 8 : 4);
  auto advance = [&](uint32_t i) -> CPointD {
    if (!text.advances) return {};
    return pairs ? CPointD{double(r.I32(offDx + 8 * size_t(i))), double(r.I32(offDx + 8 * size_t(i) + 4))}
                 : CPointD{double(r.I32(offDx + 4 * size_t(i))), 0};
  };
  const bool numbers = (text.options & kEtoGlyphIndex) != 0;
  const bool symbolCodes = state_.font.charSet == kSymbolCharSet;
  text.chars.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t unit = wide ? r.U16(offString + 2 * size_t(i)) : r.U8(offString + i);
    CPointD step = advance(i);
    uint32_t code;
    if (!wide || numbers) {
      code = unit;
    } else if (HighSurrogate(unit) && i + 1 < count && LowSurrogate(r.U16(offString + 2 * size_t(i) + 2))) {
      // A character beyond the code page: one '?' over both advances.
      step = step + advance(++i);
      code = '?';
    } else {
      code = WideCode(unit, symbolCodes);
    }
    text.chars.push_back({code, step.x, step.y});
  }
  return DrawTextRecord(text);
}

bool CMetafilePlayer::SmallTextOut(const CEmfRecord& r) {
  if (r.Size() < 36) return false;
  CEmfText text;
  text.reference = {double(r.I32(8)), double(r.I32(12))};
  const uint32_t count = r.U32(16);
  text.options = r.U32(20);
  text.advanced = r.U32(24) == kAdvancedGraphics;
  size_t at = 36;
  if ((text.options & kEtoNoRect) == 0) {
    if (r.Size() < 52) return false;
    text.rect = r.Rect(36);
    at = 52;
  }
  // Small characters are bytes: the low bytes of the characters, or of the glyph numbers.
  const bool small = (text.options & kEtoSmallChars) != 0;
  if (!r.Fits(at, count, small ? 1 : 2)) return false;
  const bool numbers = (text.options & kEtoGlyphIndex) != 0;
  text.chars.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t unit = small ? r.U8(at + i) : r.U16(at + 2 * size_t(i));
    text.chars.push_back({small || numbers ? unit : WideCode(unit, state_.font.charSet == kSymbolCharSet), 0, 0});
  }
  return DrawTextRecord(text);
}

bool CMetafilePlayer::DrawTextRecord(const CEmfText& text) {
  if ((text.options & kEtoOpaque) != 0 && text.rect)
    dc_.FillRgn(LogicalRectRegion(*text.rect), CBrush::Solid(state_.bkColour));
  if (text.chars.empty() || exhausted_) return true;
  const CTextFrame frame = TextFrame(state_.world, pageToDevice_, state_.font.escapement, state_.font.orientation,
                                     text.advanced);
  const double baseScale = Length(frame.base), glyphScale = Length(frame.glyphUp);
  // A mapping that squeezes the text to nothing shows none of it.
  if (!(baseScale > 0 && glyphScale > 0)) return true;
  const CFont* font = RealiseFont(frame);
  if (!font) return false;
  if (!font->Valid()) return true;
  const bool numbers = (text.options & kEtoGlyphIndex) != 0;
  auto glyphOf = [&](uint32_t code) -> const CGlyph& {
    return numbers ? font->GlyphNumber(code) : font->Glyph(static_cast<unsigned char>(code));
  };

  // Device steps: along the baseline, and up by one pixel of the font.
  const CPointD along = frame.base * (1 / baseScale), pixelUp = frame.up * (1 / glyphScale);
  const double escapement = state_.font.escapement * std::numbers::pi / 1800;
  const double cosine = std::cos(escapement), sine = std::sin(escapement);
  std::vector<CPointD> steps;
  steps.reserve(text.chars.size());
  CPointD total, logicalTotal;
  for (const CEmfText::Char& c : text.chars) {
    CPointD step;
    if (text.advances) {
      // Advances run along the turned baseline, in logical units.
      const CPointD logical{c.dx * cosine + c.dy * sine, -c.dx * sine + c.dy * cosine};
      logicalTotal = logicalTotal + logical;
      step = toDevice_.ApplyVector(logical);
      if (frame.mirrored) step = step - along * (2 * Dot(step, along));
    } else {
      step = along * glyphOf(c.code).advance;
    }
    steps.push_back(step);
    total = total + step;
  }
  const double width = Dot(total, along);
  if (!text.advances) logicalTotal = CPointD{cosine, -sine} * (width / baseScale);

  // The reference point, moved onto the baseline where the text starts.
  const uint32_t align = state_.textAlign;
  const bool fromPosition = (align & kAlignUpdateCp) != 0;
  const CPointD reference = fromPosition ? state_.position : text.reference;
  uint32_t horizontal = align & kAlignCentre;
  if (frame.mirrored && horizontal != kAlignCentre) horizontal = horizontal == kAlignRight ? 0 : kAlignRight;
  const CTextMetrics metrics = font->Metrics();
  const uint32_t vertical = align & kAlignBaseline;
  CPointD origin = ToDevice(reference);
  if (horizontal == kAlignCentre) origin = origin - total * 0.5;
  if (horizontal == kAlignRight) origin = origin - total;
  if (vertical == kAlignBottom) origin = origin + pixelUp * metrics.descent;
  if (vertical != kAlignBaseline && vertical != kAlignBottom) origin = origin - pixelUp * metrics.ascent;
  if (fromPosition) {
    // The current position moves past the text; right-aligned text leaves it
    // where the text starts and centred text where it was.
    if ((align & kAlignCentre) == 0) state_.position = state_.position + logicalTotal;
    if ((align & kAlignCentre) == kAlignRight) state_.position = state_.position - logicalTotal;
  }
  const double extent = std::isfinite(width) ? std::min(std::abs(width), 1e9) : 1e9;
  if (!Spend((int64_t(extent) + int64_t(text.chars.size())) * (metrics.height + 1))) return true;

  // A band along the text, `from` to `to` font pixels below the baseline.
  auto band = [&](double from, double to) {
    const CPointD end = along * width;
    return std::vector<std::vector<CPointD>>{{origin - pixelUp * from, origin + end - pixelUp * from,
                                              origin + end - pixelUp * to, origin - pixelUp * to}};
  };
  auto brush = [](ColorRef colour) { return CEmfBrush{CEmfBrush::Style::kSolid, colour, 0, std::nullopt}; };
  const int clipLevel = dc_.SaveDC();
  // Text never mixes with the picture, whatever its pens and brushes do.
  const uint8_t mixing = std::exchange(state_.rop2, kR2CopyPen);
  if ((text.options & kEtoClipped) != 0 && text.rect) dc_.IntersectClipRgn(LogicalRectRegion(*text.rect));
  if (state_.opaque) Fill(band(-metrics.ascent, metrics.descent), true, brush(state_.bkColour));
  CPointD pen = origin;
  for (size_t i = 0; i < text.chars.size(); ++i) {
    const CGlyph& glyph = glyphOf(text.chars[i].code);
    const CPoint p = ToPixel(pen);
    dc_.FillRuns(p.x + glyph.left, p.y - glyph.top, glyph.rowInk, glyph.ink, state_.textColour);
    pen = pen + steps[i];
  }
  const int32_t thickness = font->LineThickness();
  if (font->Underline()) {
    const double offset = std::min(font->UnderlineOffset(), metrics.descent - thickness);
    Fill(band(offset, offset + thickness), true, brush(state_.textColour));
  }
  if (font->StrikeOut()) Fill(band(-font->StrikeOutOffset(), thickness - font->StrikeOutOffset()), true, brush(state_.textColour));
  state_.rop2 = mixing;
  dc_.RestoreDC(clipLevel);
  return true;
}

}  // namespace pictorun
