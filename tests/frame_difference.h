#pragma once
// Two frames compared pixel by pixel, for the tests that check what the player drew.

#include <cstdint>

#include "player/imaging/image_buffer.h"

namespace pictorun::testing {

struct FrameDifference {
  int64_t differing = 0;  // pixels with a channel further apart than the tolerance
  CImageBuffer image;     // matching pixels dimmed to grey, differing ones bright red
};

// The frames must have the same size.
FrameDifference CompareFrames(const CImageBuffer& actual, const CImageBuffer& expected, int tolerance = 0);

}  // namespace pictorun::testing
