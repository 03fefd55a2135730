/*
 * Feeds hand-made metafile header records to the header builder and compares the result with bytes
 * worked out in the tests. One test covers a whole header, the other covers the limits and input
 * too short for a record.
 */
#include "tools/vldtool/placeable_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace pictorun {
namespace {

std::vector<uint8_t> HeaderRecord(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  std::vector<uint8_t> bytes;
  // Six values of four bytes, low byte first, make 24 bytes, exactly the least the builder
  // accepts.
  for (int32_t v : {1, 88, left, top, right, bottom})
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(uint32_t(v) >> shift));
  return bytes;
}

// The same bytes as a placeable header written by hand: key, handle 0, the
// bounds, 96 units per inch, reserved 0, and the XOR of the first ten words.
TEST(PlaceableHeader, CarriesTheMetafileBoundsAndItsChecksum) {
  const std::array<uint8_t, 24> header = PlaceableHeaderFor(HeaderRecord(0, 0, 200, 150));
  // The checksum bytes stay 0 here and are filled in below. The words combine to 0x572F, stored as
  // 0x2F, 0x57.
  const std::array<uint8_t, 24> expected{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 200, 0,
                                         150,  0,    96,   0,    0, 0, 0, 0, 0, 0, 0,   0};
  std::array<uint8_t, 24> withChecksum = expected;
  uint16_t checksum = 0;
  for (size_t at = 0; at < 20; at += 2) checksum ^= uint16_t(expected[at] | expected[at + 1] << 8);
  withChecksum[20] = uint8_t(checksum);
  withChecksum[21] = uint8_t(checksum >> 8);
  EXPECT_EQ(header, withChecksum);
}

TEST(PlaceableHeader, LimitsBoundsAndToleratesBitsWithoutAHeader) {
  const std::array<uint8_t, 24> wide = PlaceableHeaderFor(HeaderRecord(-100000, 0, 100000, 10));
  EXPECT_EQ(wide[6] | wide[7] << 8, 0x8000);   // -32768
  EXPECT_EQ(wide[10] | wide[11] << 8, 0x7FFF);  // 32767
  const std::array<uint8_t, 24> none = PlaceableHeaderFor(std::vector<uint8_t>{1, 2, 3});
  // The bounds fall back to 0, yet the key is still written.
  EXPECT_EQ(none[10], 0);
  EXPECT_EQ(none[0], 0xD7);
}

}  // namespace
}  // namespace pictorun
