#pragma once
// Bilinear resampling of one image buffer into another of any size.

#include "player/imaging/image_buffer.h"

namespace pictorun {

// Fills destination, whose width and height give the wanted size and whose
// pixels must already hold exactly that many, from source. False with error 5
// when either buffer is not a valid picture or both are the same buffer.
bool ResampleImage(const CImageBuffer& source, CImageBuffer& destination);

}  // namespace pictorun
