#pragma once
// Where a picture's image lies inside its rectangle: the scroll offset, kept
// within the range the image and rectangle sizes allow.

#include "player/platform/geometry.h"
#include "player/project/page_object.h"

namespace pictorun {

// Sets the scroll offset of a picture. A centred picture (or a transformable
// one with the transform option) is always centred; otherwise each axis is
// clamped so that a larger image never shows a gap and a smaller one stays
// inside the rectangle.
void SetPictureScrollOffset(CPageObject& picture, CPoint requested);

}  // namespace pictorun
