/*
 * Checks the rectangle against the picture, then copies it row by row into a new buffer from
 * AllocateImage.
 */
#include "player/imaging/image_crop.h"

#include <cstring>

#include "player/imaging/image_error.h"

namespace pictorun {

std::optional<CImageBuffer> CropImage(const CImageBuffer& image, const CRect& rect) {
  if (!image.Valid() || rect.right < rect.left || rect.bottom < rect.top || rect.left < 0 || rect.top < 0 ||
      rect.right > image.width || rect.bottom > image.height) {
    SetImageError(ImageError::kArgument);
    return std::nullopt;
  }
  // Cleared before the empty test, so that a caller can tell an empty rectangle from a failure;
  // AllocateImage may still set kMemory afterwards.
  SetImageError(ImageError::kNone);
  if (rect.right == rect.left || rect.bottom == rect.top) return std::nullopt;
  std::optional<CImageBuffer> cropped = AllocateImage(rect.Width(), rect.Height());
  if (!cropped) return std::nullopt;
  for (int32_t y = 0; y < cropped->height; ++y) {
    std::memcpy(cropped->Row(y), image.Row(rect.top + y) + size_t(rect.left) * 3, cropped->RowBytes());
  }
  return cropped;
}

}  // namespace pictorun
