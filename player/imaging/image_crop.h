#pragma once
// Cutting a rectangle out of an image buffer.

#include <optional>

#include "player/imaging/image_buffer.h"
#include "player/platform/geometry.h"

namespace pictorun {

// The pixels of rect (right and bottom edges outside it) as a new buffer.
// None with error 5 when the buffer is not a valid picture, the rectangle is
// inverted or it reaches outside the picture; none with no error when it is
// empty.
std::optional<CImageBuffer> CropImage(const CImageBuffer& image, const CRect& rect);

}  // namespace pictorun
