/*
 * Measures and draws text with the font selected on a device context. DrawText cuts the text into
 * lines, wraps them if asked, and then either stores the measured size in the rectangle or places
 * each line and hands it to TextOut. TextOut paints in layers: background, glyphs, then underline
 * and strike-out. Lines are views into the caller's text, so nothing is copied, and coordinates
 * saturate at the int32_t limits instead of overflowing.
 */
#include "player/draw/text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "player/platform/saturating.h"

namespace pictorun {
namespace {

// Returns at least one line: empty text gives one empty line, and "a\r\n" gives "a" and an empty
// line, which counts towards the height.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the line feed of a pair so that it does not end a second, empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Breaks one line between words so that each piece fits the width where it
// can; the spaces at a break belong to neither piece.
void WrapLine(const CFont& font, std::string_view line, int32_t width, std::vector<std::string_view>& out) {
  // Each turn removes at least the space at the break, so the loop ends.
  while (true) {
    if (font.TextWidth(line) <= width) break;
    size_t lastFit = std::string_view::npos;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != ' ') continue;
      // Glyph advances add up, so once the text before one space is too wide, longer prefixes are
      // not tried.
      if (font.TextWidth(line.substr(0, i)) > width) break;
      lastFit = i;
    }
    if (lastFit == std::string_view::npos) {
      // The first word is wider than the rectangle: it stands alone.
      lastFit = line.find(' ');
      if (lastFit == std::string_view::npos) break;
    }
    // The break may fall on any space of a row, so both sides are trimmed: "word  word" gives
    // "word" and "word" whether it breaks at index 4 or 5.
    size_t next = lastFit;
    while (next < line.size() && line[next] == ' ') ++next;
    size_t end = lastFit;
    while (end > 0 && line[end - 1] == ' ') --end;
    out.push_back(line.substr(0, end));
    line = line.substr(next);
    // Only spaces followed the break, so no empty last line is added.
    if (line.empty()) return;
  }
  out.push_back(line);
}

}  // namespace

CSize GetTextExtent(const CDC& dc, std::string_view text) {
  const CFont* font = dc.GetFont();
  if (!font) return {};
  return CSize{font->TextWidth(text), font->Metrics().height};
}

void TextOut(CDC& dc, int32_t x, int32_t y, std::string_view text) {
  const CFont* font = dc.GetFont();
  if (!font || !font->Valid()) return;
  const CTextMetrics metrics = font->Metrics();
  const int32_t width = font->TextWidth(text);
  // kTaCenter doubles as the mask, which works only while it contains the bits of kTaRight; the
  // results are therefore compared for equality and not tested as flags.
  const uint32_t align = dc.GetTextAlign() & kTaCenter;
  const int32_t left = align == kTaCenter ? SaturatedSub(x, width / 2) : align == kTaRight ? SaturatedSub(x, width) : x;
  const int32_t right = SaturatedAdd(left, width), bottom = SaturatedAdd(y, metrics.height);
  // The fill has to come before the glyphs or it would cover them.
  if (dc.GetBkMode() == BkMode::kOpaque) dc.FillSolidRect({left, y, right, bottom}, dc.GetBkColor());
  const ColorRef colour = dc.GetTextColor();
  const int32_t baseline = SaturatedAdd(y, metrics.ascent);
  int32_t pen = left;
  for (char c : text) {
    // Without the cast, a byte such as E9 would be a negative index where char is signed.
    const CGlyph& glyph = font->Glyph(static_cast<unsigned char>(c));
    // glyph.left counts rightwards from the pen and glyph.top upwards from the baseline.
    dc.FillRuns(SaturatedAdd(pen, glyph.left), SaturatedSub(baseline, glyph.top), glyph.rowInk, glyph.ink, colour);
    pen = SaturatedAdd(pen, glyph.advance);
  }
  const int32_t thickness = font->LineThickness();
  if (font->Underline()) {
    // The underline is held inside the cell: with the bottom at 25 and a thickness of 1 it starts
    // no lower than row 24.
    const int32_t top = std::min(SaturatedAdd(baseline, font->UnderlineOffset()), SaturatedSub(bottom, thickness));
    dc.FillSolidRect({left, top, right, SaturatedAdd(top, thickness)}, colour);
  }
  if (font->StrikeOut()) {
    const int32_t top = SaturatedSub(baseline, font->StrikeOutOffset());
    dc.FillSolidRect({left, top, right, SaturatedAdd(top, thickness)}, colour);
  }
}

int32_t DrawText(CDC& dc, std::string_view text, CRect& rect, uint32_t format) {
  const CFont* font = dc.GetFont();
  if (!font) return 0;
  std::vector<std::string_view> lines;
  // Here line breaks stay in the text as ordinary characters and kDtWordBreak has no effect.
  if (format & kDtSingleLine) {
    lines.push_back(text);
  } else {
    for (std::string_view line : SplitLines(text)) {
      if (format & kDtWordBreak)
        WrapLine(*font, line, rect.Width(), lines);
      else
        lines.push_back(line);
    }
  }
  const int32_t lineHeight = font->Metrics().height;
  // The product is taken in 64 bits and then limited, since many lines could pass the int32_t
  // range.
  const int32_t total = Saturated(int64_t(lineHeight) * int64_t(lines.size()));
  if (format & kDtCalcRect) {
    int32_t widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, font->TextWidth(line));
    rect.right = SaturatedAdd(rect.left, widest);
    rect.bottom = SaturatedAdd(rect.top, total);
    return total;
  }
  int32_t top = rect.top;
  if (format & kDtSingleLine) {
    if (format & kDtVCenter)
      top = CentredStart(rect.top, rect.bottom, lineHeight);
    else if (format & kDtBottom)
      top = SaturatedSub(rect.bottom, lineHeight);
  }
  // The clip and alignment set below belong to this call only; RestoreDC gives the caller's state
  // back.
  const int saved = dc.SaveDC();
  if (!(format & kDtNoClip)) dc.IntersectClipRgn(CRegion(rect));
  // The left edge is worked out per line below, so TextOut must not shift it again by the caller's
  // alignment.
  dc.SetTextAlign(kTaLeft);
  for (std::string_view line : lines) {
    const int32_t width = font->TextWidth(line);
    const int32_t left = (format & kDtCenter) ? CentredStart(rect.left, rect.right, width)
                         : (format & kDtRight) ? SaturatedSub(rect.right, width)
                                               : rect.left;
    TextOut(dc, left, top, line);
    top = SaturatedAdd(top, lineHeight);
  }
  dc.RestoreDC(saved);
  return total;
}

}  // namespace pictorun
