#pragma once
// What showing, hiding and fading objects need from the player window.

#include <cstdint>

#include "player/platform/geometry.h"

namespace pictorun {

class IPresentHost {
 public:
  virtual ~IPresentHost() = default;
  // Marks an area of the page for repainting (with erase).
  virtual void Invalidate(const CRect& rect) = 0;
  virtual void StartTimer(int32_t id, uint32_t periodMs) = 0;
  virtual void StopTimer(int32_t id) = 0;
};

}  // namespace pictorun
