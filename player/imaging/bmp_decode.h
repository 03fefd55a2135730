#pragma once
// BMP decoding into image buffers: 1, 4, 8, 16 (5-5-5), 24 and 32 bits per
// pixel, RLE8 and RLE4, bottom-up and top-down files. On failure the result
// is none and ImageLastError() says why: 5 missing path, 2 file not opened,
// 3 file ended early, 6 unsupported variant or bad data offset, 7 run-length
// data ended early, 1 picture too large to hold; a width or height of 0 or a
// negative width fails with no error code.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "player/imaging/image_buffer.h"

namespace pictorun {

std::optional<CImageBuffer> DecodeBmpFile(const std::string& path);
// The same decoder over a complete BMP file held in memory.
std::optional<CImageBuffer> DecodeBmpMemory(const uint8_t* data, size_t size);

}  // namespace pictorun
