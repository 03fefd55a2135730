/*
 * Mixes one pen colour into a pixel run in place.
 */
#include "player/draw/raster_op.h"

namespace pictorun {

void MixPixels(uint32_t* out, size_t n, uint32_t pen, uint8_t mode) {
  for (size_t i = 0; i < n; ++i) out[i] = MixRop2(mode, pen, out[i]);
}

}  // namespace pictorun
