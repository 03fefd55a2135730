#pragma once
// Expansion of RLE8 and RLE4 pixel data (encoded runs, absolute runs padded
// to 16 bits, end of line, end of bitmap, delta) through the palette.

#include "player/imaging/bmp_format.h"
#include "player/imaging/byte_source.h"
#include "player/imaging/image_buffer.h"

namespace pictorun {

// Reads the stream from the source's position up to its end-of-bitmap mark.
// Pixels that fall outside the picture are dropped; pixels the stream skips
// stay as they were. False when the stream ends before its end-of-bitmap mark.
bool ExpandBmpRle(CByteSource& source, const CBmpFormat& format, CImageBuffer& image);

}  // namespace pictorun
