#pragma once
// Image buffers (3 bytes red, green, blue per pixel, rows from the top) on a
// device context: drawn 1:1, whole or in part, optionally leaving the pixels
// of a key colour out, and areas of the context read back into a buffer.

#include <cstdint>
#include <optional>

#include "player/imaging/image_buffer.h"
#include "player/draw/dc.h"

namespace pictorun {

// Copies the `source` part of the image (cut to the image) with its top-left
// corner at `at`, inside the context's clip. With a key colour (0x00BBGGRR)
// the pixels of exactly that colour leave the destination unchanged. An
// image that is not a valid picture draws nothing.
void DrawImageBuffer(CDC& dc, const CImageBuffer& image, const CRect& source, CPoint at,
                     std::optional<ColorRef> key = std::nullopt);
inline void DrawImageBuffer(CDC& dc, const CImageBuffer& image, CPoint at, std::optional<ColorRef> key = std::nullopt) {
  DrawImageBuffer(dc, image, CRect{0, 0, image.width, image.height}, at, key);
}

// True when some pixel of the area lies in the context's clip box.
bool AreaVisible(const CDC& dc, const CRect& area);

// The area of the context, in logical pixels; what lies outside its surface
// reads as black. None when the area is empty or too large to hold.
std::optional<CImageBuffer> CaptureImageBuffer(const CDC& dc, const CRect& area);

}  // namespace pictorun
