#pragma once
// JPEG decoding into image buffers (libjpeg). Colour files give their RGB
// pixels, greyscale files three equal bytes per pixel, CMYK and YCCK files
// are converted to RGB. On failure the result is none and ImageLastError()
// says why: 5 missing input, 2 file not opened, 1 picture too large to hold,
// 9 the decoder refused the data.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "player/imaging/image_buffer.h"

namespace pictorun {

std::optional<CImageBuffer> DecodeJpegMemory(const uint8_t* data, size_t size);
std::optional<CImageBuffer> DecodeJpegFile(const std::string& path);

}  // namespace pictorun
