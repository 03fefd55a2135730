#pragma once
// Pictures and files made on the spot for the imaging tests.

#include <cstdint>
#include <string>
#include <vector>

#include "player/imaging/image_buffer.h"

namespace pictorun::testing {

enum class JpegColours { kRgb, kGrey, kCmyk };

// Compresses samples (1, 3 or 4 per pixel as the colours say) at quality 100.
// CMYK files carry the Adobe marker, so their samples are stored inverted.
std::vector<uint8_t> EncodeJpeg(int width, int height, JpegColours colours,
                                const std::vector<uint8_t>& samples);

// A picture filled with one colour.
CImageBuffer SolidImage(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b);
// A picture whose pixel (x, y) holds the bytes given, row by row.
CImageBuffer MakeImage(int32_t width, int32_t height, std::vector<uint8_t> pixels);

// Writes bytes to a fresh file in the test's temporary folder; returns its path.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);
std::string TempPath(const std::string& name);

}  // namespace pictorun::testing
