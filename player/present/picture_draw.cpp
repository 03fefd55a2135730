/*
 * Draws pictures and video stills: the image at its scroll offset, clipped to the object's
 * rectangle, and for pictures also a background and scroll bars outside that rectangle.
 * PictureImage chooses the image both for drawing and for deciding on the bars, so the two agree.
 * PictureScrollBarRects works out the same bar places for callers that have only the object.
 */
#include <algorithm>
#include <cstdint>

#include "player/platform/saturating.h"
#include "player/present/alpha_draw.h"
#include "player/present/image_buffer_draw.h"
#include "player/present/image_object_draw.h"
#include "player/present/picture_scroll_bar.h"
#include "player/present/scroll_bar_art.h"

namespace pictorun {
namespace {

bool ScrollBarsEnabled(const CPageObject& picture) {
  // Bars need an image that can be moved by hand; a centred or transformable picture gets none.
  return picture.image[0].image.Valid() && picture.showScrollBars && !picture.centre && !picture.transformable;
}

PictureScrollBars ScrollBarsAround(const CPageObject& picture, const CRect& r) {
  PictureScrollBars bars;
  if (!ScrollBarsEnabled(picture)) return bars;
  const CImageBuffer& shown = PictureImage(picture);
  // A bar appears when the sizes differ either way: for a rectangle 100 wide, an image of 80 or
  // 150 gets one, an image of 100 none. The subtraction is done in 64 bits so that edges far apart
  // cannot overflow.
  if (shown.width != int64_t(r.right) - r.left) bars.horizontal = CRect{r.left, r.bottom, r.right, SaturatedAdd(r.bottom, kScrollBarSize)};
  if (shown.height != int64_t(r.bottom) - r.top) bars.vertical = CRect{r.right, r.top, SaturatedAdd(r.right, kScrollBarSize), r.bottom};
  return bars;
}

// The image at the scroll offset, cut to the rectangle: blended when the
// alpha flag is set, else without the pixels of colour 1 when transparent
// flag 1 is set, else opaque.
void DrawPlacedImage(CDC& dc, const CPageObject& object, const CRect& r) {
  if (!object.image[0].image.Valid() || !AreaVisible(dc, r)) return;
  const CImageBuffer& shown = PictureImage(object);
  const CPoint at{SaturatedAdd(r.left, object.scrollOffset.x), SaturatedAdd(r.top, object.scrollOffset.y)};
  const std::optional<ColorRef> key =
      object.transparent[0] != 0 ? std::optional<ColorRef>(object.colour[0]) : std::nullopt;
  const int saved = dc.SaveDC();
  // The image may be larger than the rectangle, so the clip keeps it off the bars and neighbouring
  // objects until RestoreDC lifts it.
  dc.IntersectClipRgn(CRegion(r));
  if (object.alphaFlag != 0) {
    const CImageBuffer& mask = object.image[2].image;
    DrawImageWithAlpha(dc, shown, at, {object.opacity, mask.Valid() ? &mask : nullptr, key});
  } else {
    DrawImageBuffer(dc, shown, at, key);
  }
  dc.RestoreDC(saved);
}

}  // namespace

const CImageBuffer& PictureImage(const CPageObject& picture) {
  const CImageBuffer& alternate = picture.image[1].image;
  // An alternate that is not valid falls back to the first image. The reference points into the
  // picture, so it must not outlive it.
  return picture.styleValue == 1 && alternate.Valid() ? alternate : picture.image[0].image;
}

PictureScrollBars PictureScrollBarRects(const CPageObject& picture) {
  return ScrollBarsAround(picture, picture.rect.Offset(picture.drawOffset.x, picture.drawOffset.y));
}

void DrawPictureObject(CDC& dc, const CPageObject& picture, const CRect& r) {
  if (!picture.image[0].image.Valid() || !AreaVisible(dc, r)) return;
  const PictureScrollBars bars = ScrollBarsAround(picture, r);
  // The fill comes first, under everything else, and takes in the strips of the bars. With both
  // bars shown it also covers the corner between them, which neither bar reaches.
  if (picture.fillBackground)
    dc.FillSolidRect({r.left, r.top, SaturatedAdd(r.right, bars.vertical ? kScrollBarSize : 0),
                      SaturatedAdd(r.bottom, bars.horizontal ? kScrollBarSize : 0)},
                     picture.backgroundColour);
  for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical})
    if (const std::optional<PictureScrollBar> bar = PictureScrollBarOf(picture, axis))
      DrawPictureScrollBar(dc, picture, *bar);
  DrawPlacedImage(dc, picture, r);
}

void DrawVideoStill(CDC& dc, const CPageObject& video, const CRect& r) { DrawPlacedImage(dc, video, r); }

}  // namespace pictorun
