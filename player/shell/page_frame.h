#pragma once
// The composed page: the background of the page, then the objects of the
// master page, the page and the master layer, on a 32-bit surface that the
// window shows and screenshots save.

#include <cstdint>

#include "player/imaging/image_buffer.h"
#include "player/draw/surface.h"
#include "player/project/page_manager.h"

namespace pictorun {

class CPageFrame {
 public:
  void Resize(int32_t width, int32_t height) { surface_.Resize(width, height); }
  int32_t Width() const { return surface_.Width(); }
  int32_t Height() const { return surface_.Height(); }

  // The master page's background when the page asks for it, the first page's
  // when it asks for that and is not the first page, else its own: a picture
  // once at the top-left or tiled over the colour, or the colour alone.
  void ComposeBackground(const CPageManager& pages);
  void ComposeObjects(CPageManager& pages);
  void DrawBorder();

  FrameView View() const { return surface_.View(); }
  CImageBuffer ToImage() const;
  ColorRef Colour(int32_t x, int32_t y) const { return surface_.Colour(x, y); }

 private:
  void DrawPicture(const CImageBuffer& picture, bool tile);

  CSurface surface_;
};

}  // namespace pictorun
