/*
 * Walks two frames in step, counting the pixels that differ and painting the result over a copy of
 * the actual frame.
 */
#include "tests/frame_difference.h"

#include <cstdlib>

namespace pictorun::testing {

FrameDifference CompareFrames(const CImageBuffer& actual, const CImageBuffer& expected, int tolerance) {
  FrameDifference result;
  result.image = actual;
  for (int32_t y = 0; y < actual.height; ++y) {
    for (int32_t x = 0; x < actual.width; ++x) {
      uint8_t* d = result.image.Row(y) + 3 * x;
      const uint8_t* a = actual.Row(y) + 3 * x;
      const uint8_t* e = expected.Row(y) + 3 * x;
      if (std::abs(a[0] - e[0]) > tolerance || std::abs(a[1] - e[1]) > tolerance || std::abs(a[2] - e[2]) > tolerance) {
        ++result.differing;
        d[0] = 255, d[1] = 0, d[2] = 0;
      } else {
        // A sixth of the channel sum is half the average, so the greys run from 128 for black to
        // 255 for white.
        const uint8_t grey = uint8_t((a[0] + a[1] + a[2]) / 6 + 128);
        d[0] = d[1] = d[2] = grey;
      }
    }
  }
  return result;
}

}  // namespace pictorun::testing
