/*
 * Paints the scroll bar squares side by side on an off-screen surface and captures them as one
 * image. Square n starts n * s pixels from the left, so the order of the enum fixes where drawing
 * code must cut the strip. The first call of ScrollBarStrip builds the image and later calls
 * return the same one, which keeps the system colours read at that time.
 */
#include "player/present/scroll_bar_art.h"

#include "player/draw/frame.h"
#include "player/present/image_buffer_draw.h"

namespace pictorun {
namespace {

constexpr int32_t s = kScrollBarSize;

enum Square { kLeftArrow, kRightArrow, kUpArrow, kDownArrow, kTrack };

// A raised button with a black triangle of four steps pointing its way.
void DrawArrowSquare(CDC& dc, Square square) {
  const CRect box{square * s, 0, square * s + s, s};
  dc.FillSolidRect(box, GetSysColour(SysColour::kButtonFace));
  DrawEdge(dc, box, EdgeKind::kRaised);
  const ColorRef ink = GetSysColour(SysColour::kButtonText);
  // Step k is one pixel thick and 2k + 1 long: the left arrow goes from column 6, row 7 to column
  // 9, rows 4 to 10.
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t near = 6 + k, far = 9 - k;  // the tip is at 6 (left, up) or 9 (right, down)
    switch (square) {
      case kLeftArrow: dc.FillSolidRect({box.left + near, 7 - k, box.left + near + 1, 8 + k}, ink); break;
      case kRightArrow: dc.FillSolidRect({box.left + far, 7 - k, box.left + far + 1, 8 + k}, ink); break;
      case kUpArrow: dc.FillSolidRect({box.left + 7 - k, near, box.left + 8 + k, near + 1}, ink); break;
      case kDownArrow: dc.FillSolidRect({box.left + 7 - k, far, box.left + 8 + k, far + 1}, ink); break;
      case kTrack: break;
    }
  }
}

// The track's dither of highlight and face.
void DrawTrackSquare(CDC& dc) {
  // The side is even, so the checkerboard runs on unbroken from one track square to the next.
  for (int32_t y = 0; y < s; ++y)
    for (int32_t x = 0; x < s; ++x)
      dc.SetPixel(kTrack * s + x, y,
                  GetSysColour((x + y) % 2 == 0 ? SysColour::kButtonHighlight : SysColour::kButtonFace));
}

CImageBuffer MakeStrip() {
  CSurface surface(5 * s, s);
  CDC dc(surface);
  for (Square square : {kLeftArrow, kRightArrow, kUpArrow, kDownArrow}) DrawArrowSquare(dc, square);
  DrawTrackSquare(dc);
  return *CaptureImageBuffer(dc, surface.Bounds());
}

}  // namespace

const CImageBuffer& ScrollBarStrip() {
  static const CImageBuffer strip = MakeStrip();
  return strip;
}

}  // namespace pictorun
