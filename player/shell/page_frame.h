#pragma once
// The composed page as 32-bit pixels (B, G, R, unused; rows top to bottom),
// what the window shows and screenshots save.

#include <cstdint>
#include <vector>

#include "player/imaging/image_buffer.h"
#include "player/platform/geometry.h"
#include "player/platform/window.h"
#include "player/project/page_manager.h"

namespace pictorun {

class CPageFrame {
 public:
  void Resize(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Composes the page's background: the master page's when the page asks for
  // it, the first page's when it asks for that and is not the first page,
  // else its own; a picture once at the top-left or tiled, else the colour.
  void ComposeBackground(const CPageManager& pages);
  void DrawBorder();

  FrameView View() const;
  // The frame as an RGB image buffer (for PNG screenshots).
  CImageBuffer ToImage() const;
  uint32_t Pixel(int32_t x, int32_t y) const { return pixels_[size_t(y) * width_ + x]; }

 private:
  void Fill(ColorRef colour);
  void DrawPicture(const CImageBuffer& picture, bool tile);

  int32_t width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace pictorun
