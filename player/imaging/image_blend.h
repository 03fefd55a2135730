#pragma once
// Blending one image buffer over another at an offset, with an opacity and
// optionally a transparent key colour.

#include <cstdint>

#include "player/imaging/image_buffer.h"
#include "player/platform/geometry.h"

namespace pictorun {

// Places source with its top-left corner at (x, y) in destination and, where
// they overlap, sets each channel to trunc(D * (1 - a) + S * a), with the
// opacity a limited to 0..1 (1 copies the source, 0 or less changes nothing).
// False with error 5 when either buffer is not a valid picture or both are
// the same buffer.
bool BlendImage(CImageBuffer& destination, const CImageBuffer& source, int32_t x, int32_t y, double opacity);

// The same, leaving out the source pixels of exactly the key colour.
bool BlendImageWithKey(CImageBuffer& destination, const CImageBuffer& source, int32_t x, int32_t y,
                       double opacity, ColorRef key);

}  // namespace pictorun
