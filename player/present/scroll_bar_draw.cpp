#include "player/present/scroll_bar_draw.h"

#include <algorithm>

#include "player/draw/frame.h"
#include "player/present/image_buffer_draw.h"
#include "player/present/scroll_bar_art.h"

namespace pictorun {
namespace {

constexpr int32_t s = kScrollBarSize;

// The squares of the strips, in strip order.
enum Square { kLeftArrow, kRightArrow, kUpArrow, kDownArrow, kTrack };

// The strip's squares held down: arrow buttons flat with a shadow line and
// their arrows one pixel down and right; the track's dither inverted, dark.
CImageBuffer MakePushedStrip() {
  const CImageBuffer& normal = ScrollBarStrip();
  CSurface surface(5 * s, s);
  CDC dc(surface);
  const ColorRef shadow = GetSysColour(SysColour::kButtonShadow);
  for (Square square : {kLeftArrow, kRightArrow, kUpArrow, kDownArrow}) {
    const CRect box{square * s, 0, square * s + s, s};
    dc.FillSolidRect(box, GetSysColour(SysColour::kButtonFace));
    Draw3dRect(dc, box, shadow, shadow);
    // The face inside the raised edge, with its arrow, moved by one.
    DrawImageBuffer(dc, normal, {box.left + kCxEdge, kCyEdge, box.right - kCxEdge - 1, s - kCyEdge - 1},
                    {box.left + kCxEdge + 1, kCyEdge + 1});
  }
  CImageBuffer strip = *CaptureImageBuffer(dc, surface.Bounds());
  for (int32_t y = 0; y < s; ++y) {
    const uint8_t* from = normal.Row(y) + size_t(kTrack) * s * 3;
    uint8_t* to = strip.Row(y) + size_t(kTrack) * s * 3;
    for (int32_t i = 0; i < s * 3; ++i) to[i] = uint8_t(255 - from[i]);
  }
  return strip;
}

const CImageBuffer& PushedStrip() {
  static const CImageBuffer strip = MakePushedStrip();
  return strip;
}

// Draws the part [first, first + count) of a square, measured along the
// bar, at `along` pixels from the bar's start.
void CopySquare(CDC& dc, const CRect& bar, ScrollAxis axis, const CImageBuffer& strip, Square square, int32_t first,
                int32_t count, int32_t along) {
  if (count <= 0) return;
  if (axis == ScrollAxis::kHorizontal)
    DrawImageBuffer(dc, strip, {square * s + first, 0, square * s + first + count, s}, {bar.left + along, bar.top});
  else
    DrawImageBuffer(dc, strip, {square * s, first, square * s + s, first + count}, {bar.left, bar.top + along});
}

// Track squares over [from, to), their pattern counted from the track's start
// so that pushed and normal parts meet without a seam. Only the squares inside
// the clip box are drawn: a picture may have a bar millions of pixels long.
void DrawTrack(CDC& dc, const CRect& bar, ScrollAxis axis, const CImageBuffer& strip, int32_t trackStart,
               int32_t from, int32_t to) {
  const CRect clip = dc.GetClipBox();
  const bool horizontal = axis == ScrollAxis::kHorizontal;
  const int64_t barStart = horizontal ? bar.left : bar.top;
  const int64_t clipStart = int64_t(horizontal ? clip.left : clip.top) - barStart;
  const int64_t clipEnd = int64_t(horizontal ? clip.right : clip.bottom) - barStart;
  const int32_t first = int32_t(std::clamp<int64_t>(clipStart, from, std::max(from, to)));
  const int32_t last = int32_t(std::clamp<int64_t>(clipEnd, from, std::max(from, to)));
  for (int32_t at = first; at < last;) {
    const int32_t phase = (at - trackStart) % s;
    const int32_t count = std::min(s - phase, last - at);
    CopySquare(dc, bar, axis, strip, kTrack, phase, count, at);
    at += count;
  }
}

const CImageBuffer& StripFor(ScrollBarPart part, ScrollBarPart pushed) {
  return part == pushed ? PushedStrip() : ScrollBarStrip();
}

}  // namespace

void DrawScrollBar(CDC& dc, const CRect& bar, ScrollAxis axis, const ScrollBarLayout& layout, ScrollBarPart pushed) {
  if (!AreaVisible(dc, bar)) return;
  const bool horizontal = axis == ScrollAxis::kHorizontal;
  // Short bars show the outer halves of the two arrows.
  const int32_t back = layout.backArrowEnd, forward = layout.length - layout.forwardArrowStart;
  CopySquare(dc, bar, axis, StripFor(ScrollBarPart::kLineBack, pushed), horizontal ? kLeftArrow : kUpArrow, 0, back, 0);
  CopySquare(dc, bar, axis, StripFor(ScrollBarPart::kLineForward, pushed), horizontal ? kRightArrow : kDownArrow,
             s - forward, forward, layout.forwardArrowStart);
  const int32_t trackStart = layout.backArrowEnd, trackEnd = layout.forwardArrowStart;
  if (!layout.hasThumb) {
    DrawTrack(dc, bar, axis, ScrollBarStrip(), trackStart, trackStart, trackEnd);
    return;
  }
  DrawTrack(dc, bar, axis, StripFor(ScrollBarPart::kPageBack, pushed), trackStart, trackStart, layout.thumbStart);
  DrawTrack(dc, bar, axis, StripFor(ScrollBarPart::kPageForward, pushed), trackStart, layout.thumbEnd, trackEnd);
  const CRect thumb = horizontal ? CRect{bar.left + layout.thumbStart, bar.top, bar.left + layout.thumbEnd, bar.bottom}
                                 : CRect{bar.left, bar.top + layout.thumbStart, bar.right, bar.top + layout.thumbEnd};
  dc.FillSolidRect(thumb, GetSysColour(SysColour::kButtonFace));
  DrawEdge(dc, thumb, EdgeKind::kRaised);
}

}  // namespace pictorun
