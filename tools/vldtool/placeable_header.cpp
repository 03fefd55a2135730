/*
 * Fills a zeroed buffer word by word, low byte first, and computes the checksum last because it
 * covers the words written before it.
 */
#include "tools/vldtool/placeable_header.h"

#include <algorithm>

namespace pictorun {
namespace {

int32_t Int32At(std::span<const uint8_t> bytes, size_t at) {
  return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                 uint32_t(bytes[at + 3]) << 24);
}

void PutWord(std::array<uint8_t, 24>& out, size_t at, uint16_t value) {
  out[at] = uint8_t(value);
  out[at + 1] = uint8_t(value >> 8);
}

}  // namespace

std::array<uint8_t, 24> PlaceableHeaderFor(std::span<const uint8_t> emf) {
  // The header record: type 1, size, then the bounds as left, top, right, bottom.
  int32_t bounds[4] = {0, 0, 0, 0};
  // The size test comes first so that reads up to byte 23 stay inside the span. Clamping keeps the
  // sign: 100000 becomes 32767, where a plain cast to 16 bits would give -31072.
  if (emf.size() >= 24 && Int32At(emf, 0) == 1)
    for (int i = 0; i < 4; ++i) bounds[i] = std::clamp(Int32At(emf, 8 + 4 * size_t(i)), -32768, 32767);
  std::array<uint8_t, 24> out{};
  PutWord(out, 0, 0xCDD7);
  PutWord(out, 2, 0x9AC6);
  for (int i = 0; i < 4; ++i) PutWord(out, 6 + 2 * size_t(i), uint16_t(int16_t(bounds[i])));
  PutWord(out, 14, 96);
  uint16_t checksum = 0;
  for (size_t at = 0; at < 20; at += 2) checksum ^= uint16_t(out[at] | out[at + 1] << 8);
  PutWord(out, 20, checksum);
  return out;
}

}  // namespace pictorun
