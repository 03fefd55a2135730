#pragma once
// The error code of the last image operation, kept per thread so decoders may
// run on any thread without disturbing each other.

#include <cstdint>

namespace pictorun {

enum class ImageError : int32_t {
  kNone = 0,
  kMemory = 1,         // allocation failed or the picture is too large to hold
  kOpen = 2,           // the file could not be opened
  kShortRead = 3,      // the file ended early or a read failed
  kArgument = 5,       // a required argument is missing or out of range
  kUnsupported = 6,    // unsupported BMP variant, or a seek failed
  kRleRead = 7,        // the run-length BMP stream ended early
  kJpeg = 9,           // the JPEG decoder reported a fatal error
  kCannotStretch = 26, // the device cannot stretch device-independent bitmaps
};

ImageError ImageLastError();
void SetImageError(ImageError error);

}  // namespace pictorun
