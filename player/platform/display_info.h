#pragma once
// The screen the player window lives on.

#include <cstdint>

#include "player/platform/geometry.h"

namespace pictorun {

struct DisplayInfo {
  int32_t width = 1920;
  int32_t height = 1080;
  CRect workArea{0, 0, 1920, 1080};  // the part not covered by panels
  int32_t bitsPerPixel = 32;
};

}  // namespace pictorun
