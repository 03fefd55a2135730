// Text of EMF+ playback, drawn with the player's own fonts through the
// world and page transforms: turned, stretched or mirrored with them, and
// painted with the text's brush. Texts pass through code page 1252, as every
// font of the player does.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "player/platform/codepage.h"
#include "player/present/metafile_plus_player.h"

namespace pictorun {
namespace {

// Realised fonts kept during one playback, the faces looked for, and the
// fonts made in all: finding a font file takes a while, so a picture cannot
// ask for faces without end; another size or turn of a face found costs less.
constexpr size_t kMaxFonts = 16;
constexpr size_t kMaxFacesLooked = 64;
constexpr int kMaxFontsMade = 1024;
// Turns are kept to this fraction, so that the same turn reached through
// other numbers finds the same font.
constexpr double kTurnStep = 1.0 / 4096;
constexpr double kMaxFontPixels = 4000;
// Characters of one text that are drawn.
constexpr uint32_t kMaxChars = 1 << 12;
constexpr uint32_t kCmapLookup = 1, kRealizedAdvance = 4;

// Drawing a character costs its cell; making a large glyph costs its area.
int64_t TextCost(size_t characters, const CTextMetrics& metrics) {
  const int64_t height = int64_t(metrics.height) + 1;
  return int64_t(characters) * height * std::max<int64_t>(8, height / 4);
}

double Snapped(double v) { return std::round(v / kTurnStep) * kTurnStep + 0.0; }

// Paints a glyph whose baseline origin is at `at`.
void PaintGlyph(CDC& dc, const CGlyph& glyph, CPoint at, const CPlusPaint& paint, std::vector<float>& ones) {
  if (glyph.rowInk.size() < size_t(glyph.rows) + 1) return;
  for (int32_t row = 0; row < glyph.rows; ++row) {
    for (uint32_t k = glyph.rowInk[size_t(row)]; k < glyph.rowInk[size_t(row) + 1] && k < glyph.ink.size(); ++k) {
      const CSpan& run = glyph.ink[k];
      const size_t length = size_t(std::max(0, run.right - run.left));
      if (ones.size() < length) ones.resize(length, 1.0f);
      PaintRow(dc, at.y - glyph.top + row, at.x + glyph.left + run.left, std::span(ones.data(), length), paint);
    }
  }
}

std::string ReadText(CPlusCursor& c, uint32_t length) {
  std::u16string units;
  for (uint32_t i = 0; i < length; ++i) units += char16_t(uint16_t(c.I16()));
  return Utf16ToCp1252(units);
}

// Lines of the text: broken at line ends, and between words where a line
// would pass `width` when one is given; a word wider than that stays whole.
std::vector<std::string> Lines(const std::string& text, const CFont& font, double width) {
  std::vector<std::string> lines;
  const double space = font.Glyph(' ').advance;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    start = end + 1;
    if (width <= 0) {
      lines.push_back(std::move(paragraph));
      continue;
    }
    std::string line;
    double lineWidth = 0;
    size_t from = 0;
    while (from <= paragraph.size()) {
      size_t to = paragraph.find(' ', from);
      if (to == std::string::npos) to = paragraph.size();
      const std::string word = paragraph.substr(from, to - from);
      const double wordWidth = font.TextWidth(word);
      if (from == 0) {
        line = word, lineWidth = wordWidth;
      } else if (lineWidth + space + wordWidth <= width) {
        line += ' ' + word, lineWidth += space + wordWidth;
      } else {
        lines.push_back(std::move(line));
        line = word, lineWidth = wordWidth;
      }
      from = to + 1;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

CEmfPlusPlayer::CTextFrame CEmfPlusPlayer::TextFrame(const CXform& toDevice) const {
  CTextFrame frame;
  frame.base = toDevice.ApplyVector({1, 0});
  frame.up = toDevice.ApplyVector({0, -1});
  frame.baseScale = Length(frame.base);
  frame.upScale = Length(frame.up);
  frame.flat = !(frame.baseScale > 0 && frame.upScale > 0 && std::isfinite(frame.baseScale) &&
                 std::isfinite(frame.upScale));
  return frame;
}

const CFont* CEmfPlusPlayer::RealiseFont(const CPlusFont& font, const CTextFrame& frame) {
  // The size in world units, then in the context's pixels up the glyphs.
  const double worldEm = font.unit == kPlusUnitWorld ? font.emSize
                                                     : font.emSize * UnitPixels(font.unit, true) /
                                                           (UnitPixels(state_.pageUnit, true) * state_.pageScale);
  const double emPixels = worldEm * frame.upScale;
  CLogFont logFont;
  logFont.height = -int32_t(std::lround(std::clamp(std::isfinite(emPixels) ? emPixels : 1.0, 1.0, kMaxFontPixels)));
  logFont.weight = (font.style & CPlusFont::kBold) != 0 ? 700 : 400;
  logFont.italic = (font.style & CPlusFont::kItalic) != 0;
  logFont.underline = (font.style & CPlusFont::kUnderline) != 0;
  logFont.strikeOut = (font.style & CPlusFont::kStrikeOut) != 0;
  logFont.faceName = font.family.substr(0, CLogFont::kMaxStoredFaceName - 1);
  // The glyphs stretch as far as the baseline does beyond the height.
  const CPointD base = frame.base * (1 / frame.upScale), up = frame.up * (1 / frame.upScale);
  const CGlyphTurn turn{Snapped(base.x), Snapped(base.y), Snapped(up.x), Snapped(up.y)};
  const auto key = std::tie(logFont.height, logFont.weight, logFont.italic, logFont.underline, logFont.strikeOut,
                            logFont.faceName);
  for (const CRealisedFont& realised : fonts_) {
    const CLogFont& f = realised.logFont;
    if (std::tie(f.height, f.weight, f.italic, f.underline, f.strikeOut, f.faceName) == key && realised.turn == turn)
      return realised.font.get();
  }
  const auto face = std::make_tuple(logFont.faceName, logFont.weight, logFont.italic);
  if (fontsMade_ >= kMaxFontsMade || (!facesLooked_.contains(face) && facesLooked_.size() >= kMaxFacesLooked))
    return nullptr;
  facesLooked_.insert(face);
  ++fontsMade_;
  if (fonts_.size() >= kMaxFonts) fonts_.erase(fonts_.begin());
  fonts_.push_back({logFont, turn, std::make_unique<CFont>(logFont, turn)});
  return fonts_.back().font.get();
}

void CEmfPlusPlayer::DrawGlyphs(const CFont& font, std::string_view text, const std::vector<CPointD>& pens,
                                const CPlusPaint& paint) {
  std::vector<float> ones;
  for (size_t i = 0; i < text.size() && i < pens.size(); ++i)
    PaintGlyph(host_.dc, font.Glyph(static_cast<unsigned char>(text[i])), ToPixel(pens[i]), paint, ones);
}

bool CEmfPlusPlayer::DrawString(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  const uint32_t brushField = c.U32(), formatId = c.U32(), length = c.U32();
  const CRectD layout{c.F32(), c.F32(), c.F32(), c.F32()};
  if (!c.Ok() || length > c.Left() / 2 || length > kMaxChars) return false;
  const std::string text = ReadText(c, length);
  const CPlusFont* plusFont = objects_.Get<CPlusFont>(r.ObjectId());
  const std::optional<CPlusBrush> brush = BrushOf(r, brushField);
  if (!plusFont || !brush) return false;
  const CPlusStringFormat* given = objects_.Get<CPlusStringFormat>(formatId);
  const CPlusStringFormat format = given ? *given : CPlusStringFormat{};
  const CTextFrame frame = TextFrame(toDevice_);
  // A transform that squeezes the text to nothing shows none of it.
  if (text.empty() || frame.flat || Exhausted()) return true;
  const CFont* font = RealiseFont(*plusFont, frame);
  if (!font) return false;
  if (!font->Valid()) return true;

  // Lines are laid out in world units: a font pixel along the baseline is
  // 1 / baseScale of one, up the glyphs 1 / upScale.
  const bool wrap = layout.width > 0 && (format.flags & CPlusStringFormat::kNoWrap) == 0;
  const std::vector<std::string> lines = Lines(text, *font, wrap ? layout.width * frame.baseScale : 0);
  const CTextMetrics metrics = font->Metrics();
  if (!host_.spend(TextCost(text.size() + lines.size(), metrics))) return true;
  const double lineHeight = metrics.height / frame.upScale, ascent = metrics.ascent / frame.upScale;
  // Near, centre and far: where the text lies in the box, or from its corner when the box has no size.
  auto place = [](double start, double extent, double size, uint32_t align) {
    const double room = extent - size;
    return align == 1 ? start + room / 2 : align == 2 ? start + room : start;
  };

  const CClipScope clip(host_.dc, state_.clip);
  if ((format.flags & CPlusStringFormat::kNoClip) == 0 && layout.width > 0 && layout.height > 0)
    host_.dc.IntersectClipRgn(RectRegion(layout));
  const CPlusPaint paint(*brush, toDevice_);
  const CPointD along = frame.base * (1 / frame.baseScale), pixelUp = frame.up * (1 / frame.upScale);
  double y = place(layout.y, layout.height, double(lines.size()) * lineHeight, format.lineAlign);
  for (const std::string& line : lines) {
    const double width = font->TextWidth(line);
    const double x = place(layout.x, layout.width, width / frame.baseScale, format.align);
    CPointD pen = ToDevice({x, y + ascent});
    const CPointD start = pen;
    std::vector<CPointD> pens;
    for (char ch : line) {
      pens.push_back(pen);
      pen = pen + along * font->Glyph(static_cast<unsigned char>(ch)).advance;
    }
    DrawGlyphs(*font, line, pens, paint);
    // A band along the line, `from` to `to` font pixels below the baseline.
    auto band = [&](double from, double to) {
      const CPointD end = along * width;
      return Rings{{start - pixelUp * from, start + end - pixelUp * from, start + end - pixelUp * to,
                    start - pixelUp * to}};
    };
    const int32_t thickness = std::max(1, font->LineThickness());
    if (font->Underline()) {
      const double offset = std::min(font->UnderlineOffset(), metrics.descent - thickness);
      Fill(band(offset, offset + thickness), true, paint);
    }
    if (font->StrikeOut()) Fill(band(-font->StrikeOutOffset(), thickness - font->StrikeOutOffset()), true, paint);
    y += lineHeight;
  }
  return true;
}

bool CEmfPlusPlayer::DrawDriverString(const CEmfPlusRecord& r) {
  CPlusCursor c(r.data);
  const uint32_t brushField = c.U32(), options = c.U32(), matrixPresent = c.U32(), count = c.U32();
  // Glyph numbers belong to the font the picture was made with; they are not characters.
  if (!c.Ok() || (options & kCmapLookup) == 0 || count > c.Left() / 10 || count > kMaxChars) return false;
  const std::string text = ReadText(c, count);
  std::vector<CPointD> positions;
  for (uint32_t i = 0; i < count; ++i) positions.push_back({c.F32(), c.F32()});
  CXform matrix;
  if (matrixPresent != 0) matrix = ReadPlusTransform(c);
  const CPlusFont* plusFont = objects_.Get<CPlusFont>(r.ObjectId());
  const std::optional<CPlusBrush> brush = BrushOf(r, brushField);
  if (!c.Ok() || !plusFont || !brush) return false;
  const CXform toDevice = matrix.Then(toDevice_);
  const CTextFrame frame = TextFrame(toDevice);
  if (text.empty() || frame.flat || Exhausted()) return true;
  const CFont* font = RealiseFont(*plusFont, frame);
  if (!font) return false;
  if (!font->Valid()) return true;
  if (!host_.spend(TextCost(text.size(), font->Metrics()))) return true;

  // Positions are where each glyph meets the baseline; with realised
  // advances only the first is given and the font's advances place the rest.
  const CPointD along = frame.base * (1 / frame.baseScale);
  std::vector<CPointD> pens;
  CPointD pen = toDevice.Apply(positions[0]);
  for (size_t i = 0; i < text.size(); ++i) {
    pens.push_back((options & kRealizedAdvance) != 0 ? pen : toDevice.Apply(positions[i]));
    pen = pen + along * font->Glyph(static_cast<unsigned char>(text[i])).advance;
  }
  const CClipScope clip(host_.dc, state_.clip);
  DrawGlyphs(*font, text, pens, CPlusPaint(*brush, toDevice_));
  return true;
}

}  // namespace pictorun
