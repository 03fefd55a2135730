/*
 * Copies pixels 1:1 between three-byte image buffers and the 32-bit surface of a device context.
 * Both directions work out a 64-bit offset from image to device coordinates, including the
 * viewport origin, and cut the row and column ranges to the surface before touching memory.
 * Drawing also obeys the clip, span by span; capturing reads the surface without regard to it.
 */
#include "player/present/image_buffer_draw.h"

#include <algorithm>

#include "player/imaging/pixel_rows.h"

namespace pictorun {

void DrawImageBuffer(CDC& dc, const CImageBuffer& image, const CRect& source, CPoint at, std::optional<ColorRef> key) {
  if (!image.Valid()) return;
  const int32_t left = std::max(source.left, 0), top = std::max(source.top, 0);
  const int32_t right = std::min(source.right, image.width), bottom = std::min(source.bottom, image.height);
  if (left >= right || top >= bottom) return;
  const CPoint origin = dc.GetViewportOrg();
  // Device position of source pixel (left, top); 64-bit so that far-off
  // positions cannot wrap onto the surface.
  const int64_t dx = int64_t(at.x) + origin.x - left, dy = int64_t(at.y) + origin.y - top;
  const int32_t surfaceWidth = dc.Surface().Width(), surfaceHeight = dc.Surface().Height();
  // `-dy` is the image row that falls on surface row 0. Drawn at y = -10 with no viewport shift,
  // `dy` is -10 and copying starts at row 10.
  const int64_t firstRow = std::max<int64_t>(top, -dy), lastRow = std::min<int64_t>(bottom, surfaceHeight - dy);
  const int64_t firstCol = std::max<int64_t>(left, -dx), lastCol = std::min<int64_t>(right, surfaceWidth - dx);
  // Rows need no such test, because their loop does not run when the range is empty.
  if (firstCol >= lastCol) return;
  const uint32_t keyPixel = key ? PixelFromColour(*key) : 0;
  for (int64_t row = firstRow; row < lastRow; ++row) {
    const int32_t y = int32_t(row + dy);
    uint32_t* out = dc.Surface().Row(y);
    const uint8_t* in = image.Row(int32_t(row));
    // Spans come back in device columns, so `l - dx` returns to the image column before it is
    // scaled to bytes.
    dc.ForEachDeviceClipSpan(y, int32_t(firstCol + dx), int32_t(lastCol + dx), [&](int32_t l, int32_t r) {
      if (key)
        CopyRgbRowKeyed(out + l, in + (l - dx) * 3, r - l, keyPixel);
      else
        CopyRgbRow(out + l, in + (l - dx) * 3, r - l);
    });
  }
}

// The strict comparisons make areas that only touch at an edge, and empty ones, count as not
// visible.
bool AreaVisible(const CDC& dc, const CRect& area) {
  const CRect box = dc.GetClipBox();
  return std::max(area.left, box.left) < std::min(area.right, box.right) &&
         std::max(area.top, box.top) < std::min(area.bottom, box.bottom);
}

std::optional<CImageBuffer> CaptureImageBuffer(const CDC& dc, const CRect& area) {
  // The sides are widened before subtracting, so extreme coordinates cannot overflow.
  std::optional<CImageBuffer> image = AllocateImage(int64_t(area.right) - area.left, int64_t(area.bottom) - area.top);
  if (!image) return std::nullopt;
  const CSurface& surface = dc.Surface();
  const CPoint origin = dc.GetViewportOrg();
  const int64_t dx = int64_t(area.left) + origin.x, dy = int64_t(area.top) + origin.y;
  // Pixels outside these ranges are not written and keep what the allocation gave them.
  const int64_t firstCol = std::max<int64_t>(0, -dx), lastCol = std::min<int64_t>(image->width, surface.Width() - dx);
  const int64_t firstRow = std::max<int64_t>(0, -dy), lastRow = std::min<int64_t>(image->height, surface.Height() - dy);
  for (int64_t row = firstRow; row < lastRow; ++row) {
    const uint32_t* in = surface.Row(int32_t(row + dy));
    uint8_t* out = image->Row(int32_t(row));
    for (int64_t col = firstCol; col < lastCol; ++col) {
      const uint32_t pixel = in[col + dx];
      // The surface word holds red in bits 16 to 23 and blue lowest: 0x00112233 becomes the bytes
      // 11, 22, 33.
      out[col * 3] = uint8_t(pixel >> 16);
      out[col * 3 + 1] = uint8_t(pixel >> 8);
      out[col * 3 + 2] = uint8_t(pixel);
    }
  }
  return image;
}

}  // namespace pictorun
