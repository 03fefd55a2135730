#include <algorithm>
#include <string_view>
#include <vector>

#include "player/draw/font.h"
#include "player/draw/text.h"
#include "player/present/dib_section.h"
#include "player/present/object_draw_kinds.h"
#include "player/present/text_lines.h"

namespace pictorun {
namespace {

ColorRef StateColour(const CPageObject& object) {
  return object.state == 1 ? object.colour[1] : object.state == 2 ? object.colour[2] : object.colour[0];
}

// Style value 1 centre, 2 right, anything else left.
enum class Align { kLeft, kCenter, kRight };
Align AlignmentOf(const CPageObject& object) {
  return object.styleValue == 1 ? Align::kCenter : object.styleValue == 2 ? Align::kRight : Align::kLeft;
}

}  // namespace

void DrawTextObject(CDC& dc, CPageObject& object) {
  if (object.text.empty()) return;
  const CFont font(object.font);
  if (!font.Valid()) return;
  dc.SelectFont(&font);
  dc.SetBkMode(BkMode::kTransparent);
  dc.SetTextColor(StateColour(object));
  const Align align = AlignmentOf(object);
  const int32_t lineHeight = GetTextExtent(dc, object.text).cy;
  const std::vector<std::string_view> lines = SplitTextObjectLines(object.text);
  const CPoint d = object.drawOffset;
  const CRect& r = object.rect;
  int32_t widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CSize size = GetTextExtent(dc, lines[i]);
    widest = std::max(widest, size.cx);
    const int32_t y = r.top + int32_t(i) * size.cy + d.y;
    if (object.widthMode == 1) {
      CRect band{r.left + d.x, y, r.right + d.x, y + size.cy};
      const uint32_t horizontal = align == Align::kCenter ? kDtCenter : align == Align::kRight ? kDtRight : kDtLeft;
      DrawText(dc, lines[i], band, horizontal | kDtSingleLine | kDtVCenter);
    } else {
      dc.SetTextAlign(align == Align::kCenter ? kTaCenter : align == Align::kRight ? kTaRight : kTaLeft);
      const int32_t x = align == Align::kCenter ? (r.left + r.right) / 2 : align == Align::kRight ? r.right : r.left;
      TextOut(dc, x + d.x, y, lines[i]);
    }
  }
  if (object.widthMode != 1) object.rect.right = object.rect.left + widest;
  const int32_t height = int32_t(lines.size()) * lineHeight;
  object.rect.bottom = object.rect.top + (height == 0 ? 10 : height);
}

void DrawSmoothTextObject(CDC& dc, CPageObject& object) {
  if (object.text.empty()) return;
  CLogFont doubled = object.font;
  doubled.height *= 2;
  const CFont font(doubled);
  if (!font.Valid()) return;
  const ColorRef colour = StateColour(object);
  const Align align = AlignmentOf(object);
  const std::vector<std::string_view> lines = SplitTextObjectLines(object.text);
  const int32_t lineHeight = font.Metrics().height;
  int32_t wide = 0;
  for (std::string_view line : lines) wide = std::max(wide, font.TextWidth(line.empty() ? "Mj" : line));
  const int32_t w = wide / 2 + 2, h = lineHeight * int32_t(lines.size()) / 2 + 2;
  if (object.widthMode != 1) object.rect.right = object.rect.left + w;
  object.rect.bottom = object.rect.top + h;
  const int32_t rectWidth = object.rect.Width();
  const int32_t x0 = align == Align::kRight ? rectWidth - w : align == Align::kCenter ? (rectWidth - w) / 2 : 0;
  const int32_t x = object.rect.left + x0 + object.drawOffset.x, y = object.rect.top + object.drawOffset.y;

  CDIBSection background;
  if (!background.Capture(dc, x, y, w, h)) return;
  // The text twice as large in black on white, then each 2 x 2 block
  // averaged: ink samples take the text colour, the others the background.
  CSurface large(2 * w, 2 * h);
  CDC ldc(large);
  ldc.SelectFont(&font);
  ldc.SetBkMode(BkMode::kTransparent);
  ldc.SetTextColor(Rgb(0, 0, 0));
  ldc.SetTextAlign(align == Align::kCenter ? kTaCenter : align == Align::kRight ? kTaRight : kTaLeft);
  const int32_t lx = align == Align::kCenter ? w : align == Align::kRight ? 2 * w : 0;
  for (size_t i = 0; i < lines.size(); ++i) TextOut(ldc, lx, int32_t(i) * lineHeight, lines[i]);
  const uint8_t text[3] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};  // blue, green, red
  for (int32_t oy = 0; oy < h; ++oy)
    for (int32_t ox = 0; ox < w; ++ox) {
      uint8_t* out = background.PixelAt(ox, oy);
      int32_t sum[3] = {0, 0, 0};
      for (int32_t s = 0; s < 4; ++s) {
        const uint32_t sample = large.Row(2 * oy + s / 2)[2 * ox + s % 2];
        const bool ink = (sample & 0xFF) <= 250 || ((sample >> 8) & 0xFF) <= 250 || ((sample >> 16) & 0xFF) <= 250;
        for (int c = 0; c < 3; ++c) sum[c] += ink ? text[c] : out[c];
      }
      for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / 4);
    }
  background.DrawAt(dc, x, y);
}

}  // namespace pictorun
