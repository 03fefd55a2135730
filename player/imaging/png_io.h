#pragma once
// PNG pictures for the project tool and for screenshots (libpng).
// These stand outside the player's last-error codes: they only succeed or fail.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/imaging/image_buffer.h"

namespace pictorun {

// Any PNG colour type and depth, as 8-bit RGB; pixels with alpha are
// composed over black (colour x alpha / 255, rounded). None when the file
// cannot be opened, is not a PNG, is damaged or is larger than the image
// limit or its own compressed data could hold.
std::optional<CImageBuffer> ReadPng(const std::string& path);

// A picture with its alpha: 4 bytes per pixel (red, green, blue, alpha), rows
// from top to bottom.
struct CRgbaImage {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// A PNG held in memory, its alpha kept; none as for ReadPng.
std::optional<CRgbaImage> DecodePngMemory(const uint8_t* data, size_t size);

// The bytes of an 8-bit RGB PNG file; none when the buffer is not a valid
// picture. Files are written by the caller, whole or not at all.
std::optional<std::vector<uint8_t>> EncodePng(const CImageBuffer& image);

}  // namespace pictorun
