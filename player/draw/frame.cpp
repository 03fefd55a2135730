/*
 * Builds each two-pixel 3D edge from two nested one-pixel rings, the outer drawn first and the
 * inner one pixel further in. DrawEdge and DrawPushButtonFrame differ only in the four colours
 * they pass down, which GetSysColour turns into fixed RGB values.
 */
#include "player/draw/frame.h"

namespace pictorun {
namespace {

struct EdgeColours {
  SysColour outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

// A rectangle two pixels wide or high leaves nothing for the inner ring, which Draw3dRect then
// skips.
void DrawEdgeColours(CDC& dc, const CRect& r, const EdgeColours& c) {
  Draw3dRect(dc, r, GetSysColour(c.outerTopLeft), GetSysColour(c.outerBottomRight));
  Draw3dRect(dc, r.Inflated(-1), GetSysColour(c.innerTopLeft),
             GetSysColour(c.innerBottomRight));
}

}  // namespace

ColorRef GetSysColour(SysColour which) {
  switch (which) {
    case SysColour::kButtonFace: return Rgb(192, 192, 192);
    case SysColour::kButtonShadow: return Rgb(128, 128, 128);
    case SysColour::kButtonHighlight: return Rgb(255, 255, 255);
    case SysColour::k3dLight: return Rgb(192, 192, 192);
    case SysColour::k3dDarkShadow: return Rgb(0, 0, 0);
    case SysColour::kButtonText: return Rgb(0, 0, 0);
    case SysColour::kWindow: return Rgb(255, 255, 255);
    case SysColour::kWindowText: return Rgb(0, 0, 0);
  }
  // Reached only by a value outside the enumeration, which gives black.
  return 0;
}

void Draw3dRect(CDC& dc, const CRect& r, ColorRef topLeft, ColorRef bottomRight) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // Right and bottom lines come last and own the shared corners: in a box 10 wide, the top line
  // covers x 0 to 8 and the right line x 9. In a box one pixel wide they overwrite the left line.
  dc.FillSolidRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

void DrawEdge(CDC& dc, const CRect& rect, EdgeKind kind) {
  if (kind == EdgeKind::kRaised)
    DrawEdgeColours(dc, rect, {SysColour::k3dLight, SysColour::k3dDarkShadow, SysColour::kButtonHighlight,
                               SysColour::kButtonShadow});
  else
    DrawEdgeColours(dc, rect, {SysColour::kButtonShadow, SysColour::kButtonHighlight, SysColour::k3dDarkShadow,
                               SysColour::k3dLight});
}

// Swaps the rings of DrawEdge: raised has white outside and light grey inside, where it merges
// with the face.
void DrawPushButtonFrame(CDC& dc, const CRect& rect, bool pushed) {
  if (pushed)
    DrawEdgeColours(dc, rect, {SysColour::k3dDarkShadow, SysColour::kButtonHighlight, SysColour::kButtonShadow,
                               SysColour::k3dLight});
  else
    DrawEdgeColours(dc, rect, {SysColour::kButtonHighlight, SysColour::k3dDarkShadow, SysColour::k3dLight,
                               SysColour::kButtonShadow});
  dc.FillSolidRect(rect.Inflated(-kCxEdge), GetSysColour(SysColour::kButtonFace));  // square edges
}

}  // namespace pictorun
