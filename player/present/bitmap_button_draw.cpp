#include "player/draw/frame.h"
#include "player/platform/saturating.h"
#include "player/present/dib_section.h"
#include "player/present/image_buffer_draw.h"
#include "player/present/image_object_draw.h"

namespace pictorun {
namespace {

// Object states 1 (mouse over) and 2 (pressed); anything else shows as normal.
int32_t FaceIndex(const CPageObject& button) { return button.state == 1 || button.state == 2 ? button.state : 0; }

// Image 1 holds four quadrants: the faces of states 0, 1 and 2 and, bottom
// right, their masks in the red, green and blue bytes. Each mask byte mixes
// the face into the background: (face x m + background x (255 - m)) >> 8,
// with 255 the face alone and 0 the background alone.
void DrawShapedButton(CDC& dc, const CPageObject& button, const CRect& r) {
  const CImageBuffer& composite = button.image[0].image;
  if (!composite.Valid() || composite.width <= 1 || composite.height <= 1) return;
  if (!AreaVisible(dc, {r.left, r.top, SaturatedAdd(r.left, composite.width), SaturatedAdd(r.top, composite.height)})) return;
  const int32_t w = composite.width / 2, h = composite.height / 2, state = FaceIndex(button);
  CDIBSection out;
  if (!out.Capture(dc, r.left, r.top, w, h)) return;
  const int32_t faceX = state == 1 ? w : 0, faceY = state == 2 ? h : 0;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* face = composite.Row(faceY + y) + size_t(faceX) * 3;
    const uint8_t* mask = composite.Row(h + y) + size_t(w) * 3 + state;
    uint8_t* pixel = out.PixelAt(0, y);
    for (int32_t x = 0; x < w; ++x, face += 3, mask += 3, pixel += 4) {
      const int32_t m = *mask;
      if (m == 0) continue;
      // The image is blue, green, red; the face red, green, blue.
      for (int c = 0; c < 3; ++c)
        pixel[c] = m == 255 ? face[2 - c] : uint8_t((face[2 - c] * m + pixel[c] * (255 - m)) >> 8);
    }
  }
  out.DrawAt(dc, r.left, r.top);
}

// Image 1 in a system push-button frame as large as the image plus the edges,
// whatever the stored rectangle; pressed, the frame sinks and the image moves
// one pixel right and down.
void DrawPushLookButton(CDC& dc, const CPageObject& button, const CRect& r) {
  const CImageBuffer& image = button.image[0].image;
  if (!image.Valid()) return;
  const CRect frame{r.left, r.top, SaturatedAdd(r.left, SaturatedAdd(image.width, 2 * kCxEdge)),
                    SaturatedAdd(r.top, SaturatedAdd(image.height, 2 * kCyEdge))};
  const int32_t state = FaceIndex(button), shift = state == 2 ? 1 : 0;
  DrawPushButtonFrame(dc, frame, state == 2);
  if (state != 0) dc.FrameRect(frame.Inflated(1), CBrush::Solid(0));
  DrawImageBuffer(dc, image, {SaturatedAdd(frame.left, kCxEdge + shift), SaturatedAdd(frame.top, kCyEdge + shift)});
  if (state != 0) {
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.DrawFocusRect(frame.Inflated(-3));
  }
}

// Images 1, 2 and 3 are the faces of states 0, 1 and 2; the last two sit at
// their own offsets. Each has its own key colour.
void DrawFacePerState(CDC& dc, const CPageObject& button, const CRect& r) {
  const int32_t state = FaceIndex(button);
  const CPoint offset = state == 1 ? button.image2Offset : state == 2 ? button.image3Offset : CPoint{};
  const std::optional<ColorRef> key =
      button.transparent[state] != 0 ? std::optional<ColorRef>(button.colour[state]) : std::nullopt;
  DrawImageBuffer(dc, button.image[state].image, {SaturatedAdd(r.left, offset.x), SaturatedAdd(r.top, offset.y)}, key);
}

}  // namespace

void DrawBitmapButton(CDC& dc, const CPageObject& button, const CRect& r) {
  if (button.kindValue[1] != 0)
    DrawShapedButton(dc, button, r);
  else if (button.kindValue[0] != 0)
    DrawPushLookButton(dc, button, r);
  else
    DrawFacePerState(dc, button, r);
}

}  // namespace pictorun
