/*
 * Computes palette colours from an index by two routes. The ramps and the rainbow pick a hue,
 * saturation and lightness, convert them to red, green and blue and pack the result; the spectrum
 * adds up bell-shaped curves and packs the channels itself. Both end in the same truncating
 * channel conversion.
 */
#include "player/present/colour_functions.h"

#include <cmath>

namespace pictorun {

namespace {

// Truncates and then wraps, without clamping: 0.5 gives 127, 1.0 gives 255, but 1.01 gives 257,
// which becomes 1.
uint32_t Channel(double v) { return uint32_t(int64_t(v * 255.0) & 0xFF); }

double E(double v) { return std::exp(-std::fabs(v)); }

}  // namespace

RgbDouble HlsToRgb(double h, double s, double l) {
  const double m2 = l > 0.5 ? l + s - l * s : l * (1 + s);
  if (m2 <= 0) return {};
  const double m1 = 2 * l - m2;
  // The hue circle has six sectors, and f is the position within one. Hue 0.25 with full
  // saturation and lightness 0.5 gives m2 = 1, m1 = 0, sector 1 and f = 0.5, so the result is
  // (0.5, 1, 0).
  const int sector = int(6 * h);
  const double f = 6 * h - sector;
  const double rising = m1 + (m2 - m1) * f, falling = m2 - (m2 - m1) * f;
  switch (sector) {
    case 0:
      return {m2, rising, m1};
    case 1:
      return {falling, m2, m1};
    case 2:
      return {m1, m2, rising};
    case 3:
      return {m1, falling, m2};
    case 4:
      return {rising, m1, m2};
    case 5:
      return {m2, m1, falling};
    default:
      return {};  // a hue outside [0, 1) has no sector
  }
}

ColorRef PackColour(const RgbDouble& c) { return Channel(c.r) | (Channel(c.g) << 8) | (Channel(c.b) << 16); }

ColorRef GreenRamp(int32_t i) { return PackColour(HlsToRgb(1.0 / 3, 2.0 / 3, i / 255.0)); }
ColorRef BlueRamp(int32_t i) { return PackColour(HlsToRgb(2.0 / 3, 2.0 / 3, i / 255.0)); }
// The hue runs backwards from 5/6 (magenta) at index 0 to 0 (red) at 255, so it stays below 1.
ColorRef Rainbow(int32_t i) { return PackColour(HlsToRgb((1 - i / 255.0) * 5 / 6, 1, 0.5)); }

ColorRef Spectrum(int32_t i) {
  const double x = i / 255.0;
  double a = E(std::pow((x - 0.8) * 3.3333333333333335, 4));
  double bm = E(std::pow((x - 0.5) * 3.3333333333333335, 4));
  // Blue peaks at 0.2 and falls off twice as steeply below it as above.
  double c = x >= 0.2 ? E(std::pow((x - 0.2) * 3.3333333333333335, 4)) : E(std::pow((0.2 - x) * 6.666666666666667, 4));
  if (x > 0.8) {
    // Lifts green and blue towards the end; at index 255 w is 1 and the colour is white.
    const double w = E(std::pow((1 - x) * 9.523809523809524, 3));
    c += w;
    bm += w;
    if (x > 0.9) a = 1;
  }
  return Channel(a) | (Channel(bm) << 8) | (Channel(c) << 16);
}

}  // namespace pictorun
