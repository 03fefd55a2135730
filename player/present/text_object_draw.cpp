#include <algorithm>
#include <string_view>
#include <vector>

#include "player/draw/font.h"
#include "player/draw/text.h"
#include "player/imaging/image_buffer.h"
#include "player/platform/saturating.h"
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

// Whether a sample of the text drawn black on white is ink.
bool Ink(uint32_t sample) {
  return (sample & 0xFF) <= 250 || ((sample >> 8) & 0xFF) <= 250 || ((sample >> 16) & 0xFF) <= 250;
}

// Per channel (ink x text + (4 - ink) x background) / 4: a 2 x 2 block whose
// ink samples take the text colour and the others the pixel beneath.
uint32_t Average(uint32_t background, uint32_t text, uint32_t ink) {
  uint32_t word = 0;
  for (int shift = 0; shift < 24; shift += 8)
    word |= ((ink * ((text >> shift) & 0xFF) + (4 - ink) * ((background >> shift) & 0xFF)) / 4) << shift;
  return word;
}

// Each pixel of the w x h area at (x, y) that the clip lets be drawn becomes
// the average of its block of the large text, which is twice the size.
void AverageOnto(CDC& dc, const CSurface& large, int32_t x, int32_t y, int32_t w, int32_t h, ColorRef colour) {
  const uint32_t text = PixelFromColour(colour);
  const CPoint origin = dc.GetViewportOrg();
  const int64_t left = int64_t(x) + origin.x, top = int64_t(y) + origin.y;
  CSurface& surface = dc.Surface();
  for (int32_t oy = 0; oy < h; ++oy) {
    const int64_t deviceY = top + oy;
    if (deviceY < 0 || deviceY >= surface.Height()) continue;
    const uint32_t* upper = large.Row(2 * oy);
    const uint32_t* lower = large.Row(2 * oy + 1);
    uint32_t* out = surface.Row(int32_t(deviceY));
    dc.ForEachDeviceClipSpan(int32_t(deviceY), Saturated(left), Saturated(left + w), [&](int32_t l, int32_t r) {
      for (int32_t i = l; i < r; ++i) {
        const size_t sample = 2 * size_t(i - left);
        // Most blocks are white paper, which leaves the pixel as it is; a
        // drawn pixel keeps no bits above its colour.
        if ((upper[sample] & upper[sample + 1] & lower[sample] & lower[sample + 1] & 0xFFFFFF) == 0xFFFFFF) {
          out[i] &= 0xFFFFFF;
          continue;
        }
        const uint32_t ink = uint32_t(Ink(upper[sample])) + Ink(upper[sample + 1]) + Ink(lower[sample]) +
                             Ink(lower[sample + 1]);
        out[i] = ink == 0 ? out[i] & 0xFFFFFF : Average(out[i], text, ink);
      }
    });
  }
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
    const int32_t y = Saturated(int64_t(r.top) + int64_t(i) * size.cy + d.y);
    if (object.widthMode == 1) {
      CRect band{SaturatedAdd(r.left, d.x), y, SaturatedAdd(r.right, d.x), SaturatedAdd(y, size.cy)};
      const uint32_t horizontal = align == Align::kCenter ? kDtCenter : align == Align::kRight ? kDtRight : kDtLeft;
      DrawText(dc, lines[i], band, horizontal | kDtSingleLine | kDtVCenter);
    } else {
      dc.SetTextAlign(align == Align::kCenter ? kTaCenter : align == Align::kRight ? kTaRight : kTaLeft);
      const int32_t x = align == Align::kCenter ? Midpoint(r.left, r.right) : align == Align::kRight ? r.right : r.left;
      TextOut(dc, SaturatedAdd(x, d.x), y, lines[i]);
    }
  }
  if (object.widthMode != 1) object.rect.right = SaturatedAdd(object.rect.left, widest);
  const int32_t height = Saturated(int64_t(lines.size()) * lineHeight);
  object.rect.bottom = SaturatedAdd(object.rect.top, height == 0 ? 10 : height);
}

void DrawSmoothTextObject(CDC& dc, CPageObject& object) {
  if (object.text.empty()) return;
  CLogFont doubled = object.font;
  doubled.height = SaturatedMul(doubled.height, 2);
  const CFont font(doubled);
  if (!font.Valid()) return;
  const ColorRef colour = StateColour(object);
  const Align align = AlignmentOf(object);
  const std::vector<std::string_view> lines = SplitTextObjectLines(object.text);
  const int32_t lineHeight = font.Metrics().height;
  int32_t wide = 0;
  for (std::string_view line : lines) wide = std::max(wide, font.TextWidth(line.empty() ? "Mj" : line));
  const int32_t w = wide / 2 + 2, h = Saturated(int64_t(lineHeight) * int64_t(lines.size()) / 2 + 2);
  if (object.widthMode != 1) object.rect.right = SaturatedAdd(object.rect.left, w);
  object.rect.bottom = SaturatedAdd(object.rect.top, h);
  const CRect& r = object.rect;
  const int32_t left = align == Align::kRight    ? SaturatedSub(r.right, w)
                       : align == Align::kCenter ? CentredStart(r.left, r.right, w)
                                                 : r.left;
  const int32_t x = SaturatedAdd(left, object.drawOffset.x), y = SaturatedAdd(r.top, object.drawOffset.y);

  if (!ImageSizeAllowed(w, h)) return;
  // The text twice as large in black on white, then each 2 x 2 block
  // averaged onto the page.
  CSurface large(2 * w, 2 * h);
  CDC ldc(large);
  ldc.SelectFont(&font);
  ldc.SetBkMode(BkMode::kTransparent);
  ldc.SetTextColor(Rgb(0, 0, 0));
  ldc.SetTextAlign(align == Align::kCenter ? kTaCenter : align == Align::kRight ? kTaRight : kTaLeft);
  const int32_t lx = align == Align::kCenter ? w : align == Align::kRight ? 2 * w : 0;
  for (size_t i = 0; i < lines.size(); ++i) TextOut(ldc, lx, int32_t(i) * lineHeight, lines[i]);
  AverageOnto(dc, large, x, y, w, h, colour);
}

}  // namespace pictorun
