#pragma once
// Raster operations: how a pen or brush colour (P), a source bitmap's colour
// (S) and the pixel already on the surface (D) combine, bit by bit, as GDI's
// binary mixing modes (SetROP2) and ternary block transfer operations do.
// They work on any 24-bit colour word, 0x00RRGGBB or 0x00BBGGRR alike.

#include <cstddef>
#include <cstdint>

namespace pictorun {

// The binary mixing modes, numbered as SetROP2 takes them.
enum Rop2 : uint8_t {
  kR2Black = 1,
  kR2NotMergePen = 2,
  kR2MaskNotPen = 3,
  kR2NotCopyPen = 4,
  kR2MaskPenNot = 5,
  kR2Not = 6,
  kR2XorPen = 7,
  kR2NotMaskPen = 8,
  kR2MaskPen = 9,
  kR2NotXorPen = 10,
  kR2Nop = 11,
  kR2MergeNotPen = 12,
  kR2CopyPen = 13,
  kR2MergePenNot = 14,
  kR2MergePen = 15,
  kR2White = 16,
};

constexpr bool ValidRop2(uint32_t mode) { return mode >= kR2Black && mode <= kR2White; }

// Mode minus one is a table of four results: bit (P << 1 | D) holds the
// result for pen bit P over destination bit D.
constexpr uint32_t MixRop2(uint8_t mode, uint32_t pen, uint32_t dst) {
  const uint32_t table = uint32_t(mode - 1);
  uint32_t out = 0;
  if (table & 1) out |= ~pen & ~dst;
  if (table & 2) out |= ~pen & dst;
  if (table & 4) out |= pen & ~dst;
  if (table & 8) out |= pen & dst;
  return out & 0xFFFFFF;
}

// Combines n pixels with one pen colour by a mode other than a plain copy;
// kept out of line, so that the plain copies beside its calls stay small.
void MixPixels(uint32_t* out, size_t n, uint32_t pen, uint8_t mode);

// The index of a ternary operation (bits 16 to 23 of its code) is a table of
// eight results: bit (P << 2 | S << 1 | D) holds the result for those bits.
// Made once for many pixels, it holds the table as whole-word masks and
// combines without branches.
class CRop3 {
 public:
  explicit constexpr CRop3(uint8_t index) {
    for (int k = 0; k < 8; ++k) results_[k] = 0u - ((uint32_t(index) >> k) & 1u);
  }
  constexpr uint32_t operator()(uint32_t pattern, uint32_t source, uint32_t dst) const {
    const uint32_t ps = pattern & source, pNotS = pattern & ~source, notPS = ~pattern & source;
    const uint32_t neither = ~(pattern | source);
    const uint32_t out = (results_[0] & neither & ~dst) | (results_[1] & neither & dst) | (results_[2] & notPS & ~dst) |
                         (results_[3] & notPS & dst) | (results_[4] & pNotS & ~dst) | (results_[5] & pNotS & dst) |
                         (results_[6] & ps & ~dst) | (results_[7] & ps & dst);
    return out & 0xFFFFFF;
  }

 private:
  uint32_t results_[8] = {};
};

// Which of the three inputs a ternary operation reads: an operation whose
// result is the same for both values of an input does not need it.
constexpr bool Rop3Uses(uint8_t index, int inputBit) {
  for (int k = 0; k < 8; ++k)
    if ((k & inputBit) == 0 && ((index >> k) & 1) != ((index >> (k | inputBit)) & 1)) return true;
  return false;
}
inline constexpr int kRop3Pattern = 4, kRop3Source = 2, kRop3Destination = 1;

}  // namespace pictorun
