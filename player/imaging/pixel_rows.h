#pragma once
// Rows of image-buffer pixels (3 bytes red, green, blue) written into rows of
// surface words (0x00RRGGBB): copied, copied leaving a key colour out, or
// blended at an opacity in 256ths. These are the inner loops of drawing
// pictures, so they use the processor's byte shuffles where it has them;
// every path gives the same words.

#include <cstdint>
#include <optional>

namespace pictorun {

// The surface word of the red, green and blue bytes at p.
inline uint32_t PixelOfThree(const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }

// out[i] := the word of pixel i, for n pixels. Reads exactly 3n bytes.
void CopyRgbRow(uint32_t* out, const uint8_t* rgb, int32_t n);
// The same, leaving out[i] unchanged where the pixel's word is keyPixel.
void CopyRgbRowKeyed(uint32_t* out, const uint8_t* rgb, int32_t n, uint32_t keyPixel);
// out[i] := per channel (out * (256 - k) + pixel * k) >> 8, bits above the
// colour cleared; k from 0 to 256. Pixels of the key word leave out[i] with
// only its bits above the colour cleared.
void BlendRgbRow256(uint32_t* out, const uint8_t* rgb, int32_t n, uint32_t k,
                    std::optional<uint32_t> keyPixel = std::nullopt);

}  // namespace pictorun
