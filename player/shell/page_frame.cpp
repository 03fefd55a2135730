/*
 * Builds the shown page in layers on one surface and copies it out as packed 24-bit pixels. The
 * layers overwrite each other, so the background comes first, then the objects, then the border.
 * In image buffers a pixel is three bytes; on the surface the first of them sits in bits 16 to 23
 * and the third in the lowest eight, and DrawPicture and ToImage convert between the two.
 */
#include "player/shell/page_frame.h"

#include <algorithm>

#include "player/draw/dc.h"
#include "player/present/object_draw.h"

namespace pictorun {
namespace {

// The master setting wins over the first-page setting. The chosen page's own flags are not
// followed further, and a null result makes ComposeBackground paint white.
const CPage* BackgroundPage(const CPageManager& pages) {
  const CPage* current = pages.currentPage;
  if (!current) return nullptr;
  if (current->useMasterBackground) return pages.masterPage.get();
  if (current->useFirstPageBackground && !pages.pages.empty() && pages.pages.front().get() != current)
    return pages.pages.front().get();
  return current;
}

}  // namespace

void CPageFrame::DrawPicture(const CImageBuffer& picture, bool tile) {
  if (!picture.Valid()) return;
  const int32_t width = surface_.Width(), height = surface_.Height();
  // Without tiling the step exceeds the surface, so each outer loop runs once. Tiling a 100-wide
  // picture over 250 columns starts copies at 0, 100 and 200, the last cut to 50.
  const int32_t stepX = tile ? picture.width : width + picture.width;
  const int32_t stepY = tile ? picture.height : height + picture.height;
  for (int32_t oy = 0; oy < height; oy += stepY) {
    for (int32_t ox = 0; ox < width; ox += stepX) {
      int32_t h = std::min(picture.height, height - oy);
      int32_t w = std::min(picture.width, width - ox);
      for (int32_t y = 0; y < h; ++y) {
        const uint8_t* src = picture.Row(y);
        uint32_t* dst = surface_.Row(oy + y) + ox;
        for (int32_t x = 0; x < w; ++x, src += 3) dst[x] = (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | src[2];
      }
    }
  }
}

void CPageFrame::ComposeBackground(const CPageManager& pages) {
  const CPage* page = BackgroundPage(pages);
  // The colour goes down first because a picture smaller than the surface leaves the rest
  // uncovered when it is not tiled.
  surface_.Fill(page ? page->backgroundColour : Rgb(255, 255, 255));
  if (page && page->picture.image.Valid()) DrawPicture(page->picture.image, page->tileFlag != 0);
}

void CPageFrame::ComposeObjects(CPageManager& pages) {
  CDC dc(surface_);
  ComposePageObjects(dc, pages);
}

void CPageFrame::DrawBorder() {
  // A 1-pixel black line along the four edges, on the last column and row.
  CDC dc(surface_);
  dc.FrameRect(surface_.Bounds(), CBrush::Solid(0));
}

CImageBuffer CPageFrame::ToImage() const {
  const int32_t width = surface_.Width(), height = surface_.Height();
  // Rows are packed without padding, so `out` can run on from one row to the next.
  CImageBuffer image{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
  uint8_t* out = image.pixels.data();
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* row = surface_.Row(y);
    for (int32_t x = 0; x < width; ++x, out += 3) {
      out[0] = uint8_t(row[x] >> 16);
      out[1] = uint8_t(row[x] >> 8);
      out[2] = uint8_t(row[x]);
    }
  }
  return image;
}

}  // namespace pictorun
