/*
 * Every size passes ImageSizeAllowed before memory is requested, so a refused size and a failed
 * allocation both end as kMemory and an empty optional.
 */
#include "player/imaging/image_buffer.h"

#include <new>

#include "player/imaging/image_error.h"

namespace pictorun {

bool CImageBuffer::Valid() const {
  return width > 0 && height > 0 && pixels.size() == RowBytes() * size_t(height);
}

bool ImageSizeAllowed(int64_t width, int64_t height) {
  // Each side is capped before the multiplication, so the product of two values up to 75,000,000
  // stays far below the 64-bit limit. A 5000 x 5000 picture, exactly 25,000,000 pixels, just
  // passes.
  return width > 0 && height > 0 && width <= int64_t(kMaxImageBytes) && height <= int64_t(kMaxImageBytes) &&
         uint64_t(width) * uint64_t(height) <= kMaxImageBytes / 3;
}

std::optional<CImageBuffer> AllocateImage(int64_t width, int64_t height) {
  if (!ImageSizeAllowed(width, height)) {
    SetImageError(ImageError::kMemory);
    return std::nullopt;
  }
  CImageBuffer image;
  image.width = int32_t(width);
  image.height = int32_t(height);
  try {
    image.pixels.assign(size_t(width) * size_t(height) * 3, 0);
  } catch (const std::bad_alloc&) {
    SetImageError(ImageError::kMemory);
    return std::nullopt;
  }
  return image;
}

uint64_t PixelHash(const CImageBuffer& image) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  auto mix = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  };
  for (int32_t value : {image.width, image.height}) {
    for (int shift = 0; shift < 32; shift += 8) mix(uint8_t(uint32_t(value) >> shift));
  }
  for (uint8_t byte : image.pixels) mix(byte);
  return hash;
}

}  // namespace pictorun
