#include "player/shell/page_frame.h"

#include <algorithm>

namespace pictorun {
namespace {

uint32_t ToPixel(ColorRef colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

const CPage* BackgroundPage(const CPageManager& pages) {
  const CPage* current = pages.currentPage;
  if (!current) return nullptr;
  if (current->useMasterBackground) return pages.masterPage.get();
  if (current->useFirstPageBackground && !pages.pages.empty() && pages.pages.front().get() != current)
    return pages.pages.front().get();
  return current;
}

}  // namespace

void CPageFrame::Resize(int32_t width, int32_t height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(size_t(width_) * height_, 0xFFFFFF);
}

void CPageFrame::Fill(ColorRef colour) { std::fill(pixels_.begin(), pixels_.end(), ToPixel(colour)); }

void CPageFrame::DrawPicture(const CImageBuffer& picture, bool tile) {
  if (!picture.Valid()) return;
  int32_t stepX = tile ? picture.width : width_ + picture.width;
  int32_t stepY = tile ? picture.height : height_ + picture.height;
  for (int32_t oy = 0; oy < height_; oy += stepY) {
    for (int32_t ox = 0; ox < width_; ox += stepX) {
      int32_t h = std::min(picture.height, height_ - oy);
      int32_t w = std::min(picture.width, width_ - ox);
      for (int32_t y = 0; y < h; ++y) {
        const uint8_t* src = picture.Row(y);
        uint32_t* dst = &pixels_[size_t(oy + y) * width_ + ox];
        for (int32_t x = 0; x < w; ++x, src += 3) dst[x] = (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | src[2];
      }
    }
  }
}

void CPageFrame::ComposeBackground(const CPageManager& pages) {
  const CPage* page = BackgroundPage(pages);
  if (!page) {
    Fill(0xFFFFFF);
    return;
  }
  if (page->picture.image.Valid()) {
    // The picture covers its area; the colour shows only where it does not reach.
    Fill(page->backgroundColour);
    DrawPicture(page->picture.image, page->tileFlag != 0);
  } else {
    Fill(page->backgroundColour);
  }
}

void CPageFrame::DrawBorder() {
  if (width_ == 0 || height_ == 0) return;
  for (int32_t x = 0; x < width_; ++x) pixels_[x] = pixels_[size_t(height_ - 1) * width_ + x] = 0;
  for (int32_t y = 0; y < height_; ++y) pixels_[size_t(y) * width_] = pixels_[size_t(y) * width_ + width_ - 1] = 0;
}

FrameView CPageFrame::View() const {
  return FrameView{reinterpret_cast<const uint8_t*>(pixels_.data()), width_, height_,
                   static_cast<ptrdiff_t>(width_) * 4};
}

CImageBuffer CPageFrame::ToImage() const {
  CImageBuffer image{width_, height_, std::vector<uint8_t>(size_t(width_) * height_ * 3)};
  for (size_t i = 0; i < pixels_.size(); ++i) {
    image.pixels[3 * i] = uint8_t(pixels_[i] >> 16);
    image.pixels[3 * i + 1] = uint8_t(pixels_[i] >> 8);
    image.pixels[3 * i + 2] = uint8_t(pixels_[i]);
  }
  return image;
}

}  // namespace pictorun
