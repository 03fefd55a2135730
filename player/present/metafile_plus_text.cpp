// Text of EMF+ playback, drawn with the player's own fonts: texts pass
// through code page 1252 as every font of the player does, and text drawn
// through a rotating transform is drawn level.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "player/draw/text.h"
#include "player/platform/codepage.h"
#include "player/present/metafile_plus_player.h"

namespace pictorun {
namespace {

// Realised fonts kept during one playback, and the faces looked for: finding
// a font file takes a while, so a picture cannot ask for faces without end.
// Another size of a face already found costs little.
constexpr size_t kMaxFonts = 16;
constexpr size_t kMaxFacesLooked = 64;
constexpr double kMaxFontPixels = 4000;
// Characters of one text that are drawn.
constexpr uint32_t kMaxChars = 1 << 12;
constexpr uint32_t kCmapLookup = 1, kRealizedAdvance = 4;

// Drawing a character costs its cell; making a large glyph costs its area.
int64_t TextCost(size_t characters, const CTextMetrics& metrics) {
  const int64_t height = int64_t(metrics.height) + 1;
  return int64_t(characters) * height * std::max<int64_t>(8, height / 4);
}

auto FontKey(const CLogFont& f) {
  return std::tie(f.height, f.weight, f.italic, f.underline, f.strikeOut, f.faceName);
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

const CFont* CEmfPlusPlayer::RealiseFont(const CPlusFont& font, const CXform& toDevice) {
  // The size in world units, then in the context's pixels.
  const double worldEm = font.unit == kPlusUnitWorld ? font.emSize
                                                     : font.emSize * UnitPixels(font.unit, true) /
                                                           (UnitPixels(state_.pageUnit, true) * state_.pageScale);
  const double emPixels = worldEm * std::sqrt(std::abs(toDevice.Determinant()));
  CLogFont logFont;
  logFont.height = -int32_t(std::lround(std::clamp(std::isfinite(emPixels) ? emPixels : 1.0, 1.0, kMaxFontPixels)));
  logFont.weight = (font.style & CPlusFont::kBold) != 0 ? 700 : 400;
  logFont.italic = (font.style & CPlusFont::kItalic) != 0;
  logFont.underline = (font.style & CPlusFont::kUnderline) != 0;
  logFont.strikeOut = (font.style & CPlusFont::kStrikeOut) != 0;
  logFont.faceName = font.family.substr(0, CLogFont::kMaxStoredFaceName - 1);
  for (const auto& [key, realised] : fonts_)
    if (FontKey(key) == FontKey(logFont)) return realised.get();
  const auto face = std::make_tuple(logFont.faceName, logFont.weight, logFont.italic);
  if (!facesLooked_.contains(face)) {
    if (facesLooked_.size() >= kMaxFacesLooked) return nullptr;
    facesLooked_.insert(face);
  }
  if (fonts_.size() >= kMaxFonts) fonts_.erase(fonts_.begin());
  fonts_.emplace_back(logFont, std::make_unique<CFont>(logFont));
  return fonts_.back().second.get();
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
  if ((brush->colour >> 24) == 0 || text.empty() || Exhausted()) return true;

  const CFont* font = RealiseFont(*plusFont, toDevice_);
  if (!font) return false;
  if (!font->Valid()) return true;

  // The layout box on the context, whichever way the transform turns it.
  const std::vector<CPointD> box = RectRing(layout);
  double left = box[0].x, top = box[0].y, right = left, bottom = top;
  for (const CPointD& p : box) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  const double width = layout.width != 0 ? right - left : 0, height = layout.height != 0 ? bottom - top : 0;
  const bool wrap = width > 0 && (format.flags & CPlusStringFormat::kNoWrap) == 0;
  const std::vector<std::string> lines = Lines(text, *font, wrap ? width : 0);
  const CTextMetrics metrics = font->Metrics();
  const double total = double(lines.size()) * metrics.height;
  if (!host_.spend(TextCost(text.size() + lines.size(), metrics))) return true;

  const CClipScope clip(host_.dc, state_.clip);
  CDC& dc = host_.dc;
  if ((format.flags & CPlusStringFormat::kNoClip) == 0 && width > 0 && height > 0) {
    const CPoint a = ToPixel({left, top}), b = ToPixel({right, bottom});
    dc.IntersectClipRgn(CRegion(CRect{a.x, a.y, b.x, b.y}));
  }
  dc.SelectFont(font);
  dc.SetTextColor(ColourFromPixel(brush->colour));
  dc.SetBkMode(BkMode::kTransparent);
  dc.SetTextAlign(kTaLeft);
  // Near, centre and far: where the text lies in the box, or from its corner when the box has no size.
  auto place = [](double start, double extent, double size, uint32_t align) {
    const double room = extent - size;
    return align == 1 ? start + room / 2 : align == 2 ? start + room : start;
  };
  double y = place(top, height, total, format.lineAlign);
  for (const std::string& line : lines) {
    const double x = place(left, width, font->TextWidth(line), format.align);
    const CPoint at = ToPixel({x, y});
    pictorun::TextOut(dc, at.x, at.y, line);
    y += metrics.height;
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
  if ((brush->colour >> 24) == 0 || text.empty() || Exhausted()) return true;
  const CXform toDevice = matrix.Then(toDevice_);
  const CFont* font = RealiseFont(*plusFont, toDevice);
  if (!font) return false;
  if (!font->Valid()) return true;
  const CTextMetrics metrics = font->Metrics();
  if (!host_.spend(TextCost(text.size(), metrics))) return true;

  const CClipScope clip(host_.dc, state_.clip);
  CDC& dc = host_.dc;
  dc.SelectFont(font);
  dc.SetTextColor(ColourFromPixel(brush->colour));
  dc.SetBkMode(BkMode::kTransparent);
  dc.SetTextAlign(kTaLeft);
  // Positions are where each glyph meets the baseline; with realised
  // advances only the first is given and the font's advances place the rest.
  CPointD pen = toDevice.Apply(positions[0]);
  for (size_t i = 0; i < text.size(); ++i) {
    const CPointD at = (options & kRealizedAdvance) != 0 ? pen : toDevice.Apply(positions[i]);
    const CPoint p = ToPixel({at.x, at.y - metrics.ascent});
    pictorun::TextOut(dc, p.x, p.y, std::string_view(&text[i], 1));
    pen.x += font->Glyph(static_cast<unsigned char>(text[i])).advance;
  }
  return true;
}

}  // namespace pictorun
