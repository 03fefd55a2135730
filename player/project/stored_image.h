#pragma once
// A picture as the project stores it: the decoded pixels plus how they were
// encoded, so that the project tool can show and reproduce the stored form.

#include <cstdint>
#include <vector>

#include "player/imaging/image_buffer.h"

namespace pictorun {

enum class ImageEncoding {
  kPlain,       // no marker: raw pixels
  kRaw,         // marker, then raw pixels (method 2; page pictures: size 0)
  kZlib,        // marker, zlib stream of the pixels
  kZlibStored,  // marker, method 0 with no compression
  kJpeg,        // marker, a complete JPEG file
  kJpegRaw,     // marker, method 1 with size 0: raw pixels
};

struct CStoredImage {
  CImageBuffer image;
  ImageEncoding encoding = ImageEncoding::kZlib;
  // The stored JPEG file when the encoding is kJpeg; kept so the exact bytes
  // can be written again.
  std::vector<uint8_t> jpeg;

  bool Present() const { return !image.Empty() || !jpeg.empty(); }
  void Reset() { *this = CStoredImage{}; }
};

const char* ImageEncodingName(ImageEncoding e);
bool ImageEncodingFromName(const char* name, ImageEncoding& out);

}  // namespace pictorun
