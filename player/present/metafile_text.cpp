// Text records of metafile playback, drawn with the player's own fonts.
// Texts pass through code page 1252, as every font of the player does;
// rotated text (escapement) is drawn level.
#include <algorithm>
#include <cmath>
#include <string>

#include "player/platform/codepage.h"
#include "player/draw/text.h"
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

constexpr uint32_t kEtoOpaque = 0x2, kEtoClipped = 0x4, kEtoGlyphIndex = 0x10, kEtoNoRect = 0x100, kEtoPdy = 0x2000;
constexpr uint32_t kAlignUpdateCp = 1, kAlignRight = 2, kAlignCentre = 6, kAlignBottom = 8, kAlignBaseline = 24;
// Realised fonts kept during one playback, and made in all: finding a font
// file takes a while, so a picture cannot ask for fonts without end.
constexpr size_t kMaxFonts = 16;
constexpr int kMaxFontsMade = 64;
// Beyond this a font is not realised anyway; it keeps the rounding in range.
constexpr double kMaxFontPixels = 4000;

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

struct TextChar {
  char byte;
  double dx, dy;  // logical advance to the next character
};

bool HighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool LowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

const CFont* CMetafilePlayer::RealiseFont() {
  CLogFont font = state_.font;
  font.height = ScaledSize(font.height, toDevice_.ScaleY());
  font.width = ScaledSize(font.width, toDevice_.ScaleX());
  for (const auto& [key, realised] : fonts_)
    if (SameFont(key, font)) return realised.get();
  if (fontsMade_ >= kMaxFontsMade) return nullptr;
  ++fontsMade_;
  if (fonts_.size() >= kMaxFonts) fonts_.erase(fonts_.begin());
  fonts_.emplace_back(font, std::make_unique<CFont>(font));
  return fonts_.back().second.get();
}

bool CMetafilePlayer::ExtTextOut(const CEmfRecord& r, bool wide) {
  if (r.Size() < 60) return false;
  const uint32_t count = r.U32(44), offString = r.U32(48), options = r.U32(52);
  const bool hasRect = (options & kEtoNoRect) == 0;
  if (hasRect && r.Size() < 76) return false;
  const CRectL rect = r.Rect(56);
  const uint32_t offDx = r.U32(hasRect ? 72 : 56);
  if (!r.Fits(offString, count, wide ? 2 : 1)) return false;
  const bool pairs = (options & kEtoPdy) != 0;
  const bool hasDx = offDx != 0 && r.Fits(offDx, count, pairs ? 8 : 4);

  const bool symbolCodes = state_.font.charSet == kSymbolCharSet;
  std::vector<TextChar> chars;
  chars.reserve(count);
  auto advance = [&](uint32_t i) -> CPointD {
    if (!hasDx) return {};
    return pairs ? CPointD{double(r.I32(offDx + 8 * size_t(i))), double(r.I32(offDx + 8 * size_t(i) + 4))}
                 : CPointD{double(r.I32(offDx + 4 * size_t(i))), 0};
  };
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t unit = wide ? r.U16(offString + 2 * size_t(i)) : r.U8(offString + i);
    CPointD step = advance(i);
    char byte;
    if (!wide) {
      byte = char(unit);
    } else if (HighSurrogate(unit) && i + 1 < count && LowSurrogate(r.U16(offString + 2 * size_t(i) + 2))) {
      // A character beyond the code page: one '?' over both advances.
      const CPointD next = advance(++i);
      step = {step.x + next.x, step.y + next.y};
      byte = '?';
    } else if (symbolCodes && (unit <= 0xFF || (unit >= 0xF000 && unit <= 0xF0FF))) {
      // Symbol fonts take their codes as they are, or moved to U+F000 and up
      // as programs write them in wide text.
      byte = char(unit & 0xFF);
    } else {
      byte = char(CodePointToCp1252(HighSurrogate(unit) || LowSurrogate(unit) ? U'?' : char32_t(unit)));
    }
    chars.push_back({byte, step.x, step.y});
  }

  if ((options & kEtoOpaque) != 0 && hasRect) dc_.FillRgn(LogicalRectRegion(rect), CBrush::Solid(state_.bkColour));
  // Glyph numbers belong to the font the picture was made with; they are not characters.
  if ((options & kEtoGlyphIndex) != 0) return false;
  if (chars.empty() || exhausted_) return true;
  const CFont* font = RealiseFont();
  if (!font) return false;
  if (!font->Valid()) return true;

  const uint32_t align = state_.textAlign;
  const CPointD reference = (align & kAlignUpdateCp) != 0 ? state_.position : CPointD{double(r.I32(36)), double(r.I32(40))};
  const CPointD at = ToDevice(reference);
  const double scaleX = toDevice_.ScaleX();
  std::vector<double> widths;
  double width = 0, logicalWidth = 0;
  for (const TextChar& c : chars) {
    widths.push_back(hasDx ? c.dx * scaleX : font->Glyph(static_cast<unsigned char>(c.byte)).advance);
    width += widths.back();
    logicalWidth += c.dx;
  }
  if (!hasDx && scaleX > 0) logicalWidth = width / scaleX;
  // A mirrored picture keeps its text readable: the text stays on the side
  // of its reference point that it had before the mirror.
  uint32_t horizontal = align & kAlignCentre;
  if (toDevice_.m11 < 0 && horizontal != kAlignCentre) horizontal = horizontal == kAlignRight ? 0 : kAlignRight;
  const double left = at.x - (horizontal == kAlignCentre ? width / 2 : horizontal == kAlignRight ? width : 0);
  const CTextMetrics metrics = font->Metrics();
  const uint32_t vertical = align & kAlignBaseline;
  const double top = at.y - (vertical == kAlignBaseline ? metrics.ascent : vertical == kAlignBottom ? metrics.height : 0);
  if (!Spend((int64_t(std::min(width, 1e9)) + int64_t(chars.size())) * (metrics.height + 1))) return true;

  const int clipLevel = dc_.SaveDC();
  if ((options & kEtoClipped) != 0 && hasRect) dc_.IntersectClipRgn(LogicalRectRegion(rect));
  dc_.SelectFont(font);
  dc_.SetTextColor(state_.textColour);
  dc_.SetBkColor(state_.bkColour);
  dc_.SetBkMode(state_.opaque ? BkMode::kOpaque : BkMode::kTransparent);
  dc_.SetTextAlign(kTaLeft);
  if (!hasDx) {
    std::string text;
    for (const TextChar& c : chars) text += c.byte;
    const CPoint p = ToPixel({left, top});
    pictorun::TextOut(dc_, p.x, p.y, text);
  } else {
    double x = left, y = top;
    for (size_t i = 0; i < chars.size(); ++i) {
      const CPoint p = ToPixel({x, y});
      pictorun::TextOut(dc_, p.x, p.y, std::string_view(&chars[i].byte, 1));
      x += widths[i];
      y += toDevice_.ApplyVector({0, chars[i].dy}).y;
    }
  }
  dc_.RestoreDC(clipLevel);
  if ((align & kAlignUpdateCp) != 0) state_.position.x += logicalWidth;
  return true;
}

}  // namespace pictorun
