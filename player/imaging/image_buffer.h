#pragma once
// A picture as plain pixels: 3 bytes per pixel (red, green, blue), rows from
// top to bottom, each row exactly 3 x width bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pictorun {

struct CImageBuffer {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;

  bool Empty() const { return pixels.empty(); }
  // True when the size is positive and the pixels fill it exactly; every
  // operation refuses other buffers rather than read past their end.
  bool Valid() const;
  size_t RowBytes() const { return size_t(width) * 3; }
  uint8_t* Row(int32_t y) { return pixels.data() + size_t(y) * RowBytes(); }
  const uint8_t* Row(int32_t y) const { return pixels.data() + size_t(y) * RowBytes(); }

  bool operator==(const CImageBuffer&) const = default;
};

// Largest picture any decoder or operation will allocate, in bytes of pixels.
inline constexpr uint64_t kMaxImageBytes = 75'000'000;

// True when a picture of this size is positive and within kMaxImageBytes.
bool ImageSizeAllowed(int64_t width, int64_t height);

// A zero-filled buffer of the given size. None, with error 1 (memory), when
// the size is not positive, exceeds kMaxImageBytes or cannot be allocated.
std::optional<CImageBuffer> AllocateImage(int64_t width, int64_t height);

// Stable 64-bit FNV-1a hash over width, height (4 bytes each, little endian)
// and the pixels; identifies a picture in tool output and test expectations.
uint64_t PixelHash(const CImageBuffer& image);

}  // namespace pictorun
