#pragma once
// Rows of image-buffer pixels (3 bytes red, green, blue) written into rows of
// surface words (0x00RRGGBB): copied, copied leaving a key colour out, or
// blended at an opacity. These are the inner loops of drawing pictures, so
// they use the processor's vector instructions where it has them; every set
// of loops gives exactly the words of the plain loops, which follow the
// per-pixel rules below.

#include <cstdint>
#include <optional>

namespace pictorun {

// The loops the row functions run.
enum class PixelLoops : uint8_t {
  kPlain,         // a pixel at a time, on any processor
  kShuffles,      // four pixels at a time, with 16-byte shuffles (SSSE3)
  kWideShuffles,  // eight pixels at a time, with 32-byte shuffles (AVX2)
  kWidestShuffles,  // sixteen at a time with 64-byte registers, a row's end read under a mask (AVX-512)
};

// The fastest loops this processor has, which the row functions use unless
// told otherwise.
PixelLoops FastestPixelLoops();
// Makes the row functions run these loops, so that tests can check each set.
// False, changing nothing, when the processor lacks them.
bool UsePixelLoops(PixelLoops loops);

// The surface word of the red, green and blue bytes at p.
inline uint32_t PixelOfThree(const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }

// out[i] := the word of pixel i, for n pixels. Reads exactly 3n bytes.
void CopyRgbRow(uint32_t* out, const uint8_t* rgb, int32_t n);
// The same, leaving out[i] unchanged where the pixel's word is keyPixel.
void CopyRgbRowKeyed(uint32_t* out, const uint8_t* rgb, int32_t n, uint32_t keyPixel);
// out[i] := per channel trunc(out * (1 - a) + pixel * a), computed in doubles
// as written (two products and a sum, each rounded once), bits above the
// colour cleared; the opacity a from 0 to 1. Pixels of the key word leave
// out[i] with only its bits above the colour cleared.
void BlendRgbRow(uint32_t* out, const uint8_t* rgb, int32_t n, double a,
                 std::optional<uint32_t> keyPixel = std::nullopt);

}  // namespace pictorun
