#pragma once
// Colour functions that build palettes for animations: hue-lightness-
// saturation to red-green-blue, three ramps over it, and a four-band spectrum.
// Results are Windows colour values (0x00BBGGRR).

#include <cstdint>

#include "player/platform/geometry.h"

namespace pictorun {

struct RgbDouble {
  double r = 0, g = 0, b = 0;
};

// Hue in [0, 1), saturation and lightness; channels in 0 to 1.
RgbDouble HlsToRgb(double hue, double saturation, double lightness);
// Each channel truncated after scaling by 255, modulo 256.
ColorRef PackColour(const RgbDouble& colour);

// Palette colours of index 0 to 255.
ColorRef GreenRamp(int32_t index);
ColorRef BlueRamp(int32_t index);
ColorRef Rainbow(int32_t index);
ColorRef Spectrum(int32_t index);

}  // namespace pictorun
