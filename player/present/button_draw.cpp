#include "player/draw/font.h"
#include "player/draw/frame.h"
#include "player/draw/text.h"
#include "player/platform/saturating.h"
#include "player/present/object_draw_kinds.h"

namespace pictorun {
namespace {

CLogFont ButtonFont(const CPageObject& object) {
  // The object's own font counts only with a non-zero styleValue; otherwise the fixed one below is
  // used.
  if (object.styleValue != 0) return object.font;
  CLogFont font;
  font.faceName = "MS Sans Serif";
  font.height = 10;
  font.weight = 400;
  font.pitchAndFamily = 0x20;  // Swiss
  return font;
}

}  // namespace

void DrawPushButton(CDC& dc, const CPageObject& object, const CRect& r) {
  const CRect area = r.Inflated(-1);
  const CFont font(ButtonFont(object));
  // Without a usable font nothing is drawn at all, not even the frame or face.
  if (!font.Valid()) return;
  dc.SelectFont(&font);
  dc.SetBkMode(BkMode::kTransparent);
  if (object.optionValue == 1) {
    // Flat look: only a hovered or pressed button shows its face.
    if (object.state == 1 || object.state == 2) {
      dc.FillSolidRect(area, object.colour[2]);
      dc.SetTextColor(object.hoverTextColour);
    } else {
      dc.SetTextColor(object.colour[1]);
    }
    CRect text{SaturatedAdd(area.left, 10), area.top, area.right, area.bottom};
    DrawText(dc, object.text, text, kDtLeft | kDtSingleLine | kDtVCenter);
    return;
  }
  const CRect inner = area.Inflated(-kCxEdge);
  CRect text = area;
  DrawPushButtonFrame(dc, area, object.state == 2);
  dc.FillSolidRect(inner, object.colour[0]);
  if (object.state == 1 || object.state == 2) {
    dc.SetTextColor(Rgb(0, 0, 0));
    // Drawn after the face fill, which would otherwise paint over it.
    dc.DrawFocusRect(area.Inflated(-3));
    // Growing area by one pixel undoes the Inflated(-1) above, so this black border runs along the
    // edge of r itself.
    dc.FrameRect(area.Inflated(1), CBrush::Solid(Rgb(0, 0, 0)));
  }
  if (object.state == 2) text = text.Offset(1, 1);
  // Set again here because the hovered and pressed branch left the text colour black.
  dc.SetTextColor(object.colour[1]);
  DrawText(dc, object.text, text, kDtCenter | kDtSingleLine | kDtVCenter);
}

void DrawProgramWindowPlaceholder(CDC& dc, const CPageObject& object, const CRect& r) {
  dc.FillSolidRect(r, GetSysColour(SysColour::kButtonFace));
  // Value 1 gives a raised frame and 2 a sunken one, two pixels outside r; other values give none.
  if (object.kindValue[2] == 1 || object.kindValue[2] == 2) DrawPushButtonFrame(dc, r.Inflated(2), object.kindValue[2] == 2);
  if (object.transparent[1] == 0) return;
  // The size box: a vertical scroll bar's width and arrow height, kept clear
  // of the program's frame.
  const bool thick = object.transparent[2] != 0;
  const int32_t kx = thick ? kCxFrame : 2, ky = thick ? kCyFrame : 2;
  const CRect box{SaturatedSub(r.right, kCxVScroll + kx), SaturatedSub(r.bottom, kCyVScroll + ky), r.right, r.bottom};
  Draw3dRect(dc, box, GetSysColour(SysColour::kButtonShadow), GetSysColour(SysColour::kButtonHighlight));
  // One pixel shorter at the right and bottom, so the highlight edges of the first rectangle stay
  // visible there.
  Draw3dRect(dc, {box.left, box.top, SaturatedSub(box.right, 1), SaturatedSub(box.bottom, 1)}, GetSysColour(SysColour::kButtonShadow),
             GetSysColour(SysColour::k3dLight));
}

}  // namespace pictorun
