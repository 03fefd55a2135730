#pragma once
// The object kinds that show stored pictures: picture objects, the still
// image of video objects, bitmap buttons and matrix objects. `r` is the
// object's rectangle moved by its draw offset.

#include <optional>

#include "player/imaging/image_buffer.h"
#include "player/draw/dc.h"
#include "player/project/page_object.h"

namespace pictorun {

// The image a picture shows: image 2 when the style value is 1 and image 2
// has a size (a transformed view), else image 1.
const CImageBuffer& PictureImage(const CPageObject& picture);

// The scroll bars a picture draws below and to the right of its rectangle
// (moved by the draw offset), in page pixels; none where no bar is drawn.
struct PictureScrollBars {
  std::optional<CRect> horizontal, vertical;
};
PictureScrollBars PictureScrollBarRects(const CPageObject& picture);

// Background fill, scroll bars, then the image (alpha, key colour or opaque),
// placed at the scroll offset and cut to the rectangle.
void DrawPictureObject(CDC& dc, const CPageObject& picture, const CRect& r);
// The image alone, as a picture draws it.
void DrawVideoStill(CDC& dc, const CPageObject& video, const CRect& r);
// The face of the button's state: shaped, in the push-button look, or one
// image per state.
void DrawBitmapButton(CDC& dc, const CPageObject& button, const CRect& r);
// Each cell shows image 1, 2 or 3 by its value; other values show the page.
void DrawMatrixObject(CDC& dc, CPageObject& matrix, const CRect& r);

}  // namespace pictorun
