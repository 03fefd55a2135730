#pragma once
// Where the page goes on a full screen: the largest whole-number scale that
// fits, centred; a page larger than the screen is shrunk keeping its aspect
// (letterbox). Mouse positions are mapped back to page pixels.

#include <cstdint>

#include "player/platform/geometry.h"

namespace pictorun {

struct Viewport {
  CRect target;  // screen pixels the page covers
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;

  // The page pixel under a screen point, clamped to the page.
  CPoint ToPage(CPoint screen) const;
};

Viewport FitPage(int32_t pageWidth, int32_t pageHeight, int32_t screenWidth, int32_t screenHeight);

}  // namespace pictorun
