#pragma once
// PNG files for the project tool's pictures and for screenshots (libpng).
// These stand outside the player's last-error codes: they only succeed or fail.

#include <optional>
#include <string>

#include "player/imaging/image_buffer.h"

namespace pictorun {

// Any PNG colour type and depth, as 8-bit RGB; pixels with alpha are
// composed over black (colour x alpha / 255, rounded). None when the file
// cannot be opened, is not a PNG, is damaged or is larger than the image
// limit or its own compressed data could hold.
std::optional<CImageBuffer> ReadPng(const std::string& path);

// Writes an 8-bit RGB PNG. False, leaving no file behind, when the buffer is
// not a valid picture or the file cannot be written.
bool WritePng(const std::string& path, const CImageBuffer& image);

}  // namespace pictorun
