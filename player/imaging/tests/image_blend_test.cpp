/*
 * Checks blending of one picture into another and the arithmetic beneath it. The table and 256ths
 * mixers are compared with the plain formula over every pair of byte values, while the picture
 * tests cover opacity limits, clipping, the key colour and refused arguments. The expected values
 * rest on truncation, not rounding.
 */
#include "player/imaging/image_blend.h"

#include <cmath>

#include <gtest/gtest.h>

#include "player/imaging/image_error.h"
#include "player/imaging/tests/fixtures.h"

namespace pictorun {
namespace {

using testing::MakeImage;
using testing::SolidImage;

struct OpacityCase {
  double opacity;
  std::vector<uint8_t> expected;
};

// At opacity 0.5 the first red is 101 * 0.5 + 0 * 0.5 = 50.5, kept as 50. Opacities outside 0 to 1
// are limited to that range, and one that is not a number acts as 0.
TEST(BlendImage, MixesByOpacityAndTruncates) {
  const CImageBuffer source = MakeImage(2, 1, {0, 200, 1, 250, 0, 3});
  const OpacityCase cases[] = {
      {0.5, {50, 100, 128, 175, 50, 3}},
      {1.0, {0, 200, 1, 250, 0, 3}},
      {1.5, {0, 200, 1, 250, 0, 3}},  // limited to 1
      {0.0, {101, 0, 255, 100, 101, 4}},
      {-2.0, {101, 0, 255, 100, 101, 4}},
      {std::nan(""), {101, 0, 255, 100, 101, 4}},
  };
  for (const OpacityCase& c : cases) {
    CImageBuffer destination = MakeImage(2, 1, {101, 0, 255, 100, 101, 4});
    EXPECT_TRUE(BlendImage(destination, source, 0, 0, c.opacity));
    EXPECT_EQ(destination.pixels, c.expected) << c.opacity;
  }
}

TEST(BlendTables, MixAsComputedForEveryPairOfBytes) {
  for (double a : {0.0, 0.1, 1.0 / 3, 0.5, 0.7, 0.999, 1.0}) {
    const CBlendTables tables(a);
    // The expected value is computed in doubles and cut to a byte, so a table that rounded or lost
    // precision would fail.
    for (int d = 0; d < 256; ++d)
      for (int s = 0; s < 256; ++s)
        ASSERT_EQ(tables.Mix(uint8_t(d), uint8_t(s)), uint8_t(d * (1 - a) + s * a)) << a << " " << d << " " << s;
  }
}

TEST(BlendTables, WholeNumbersOf256thsMixAsComputed) {
  EXPECT_EQ(OpacityIn256ths(0.5), 128u);
  EXPECT_EQ(OpacityIn256ths(1.0), 256u);
  EXPECT_EQ(OpacityIn256ths(0.0), 0u);
  // 0.3 * 256 is 76.8, not a whole number, so this opacity has no value in 256ths.
  EXPECT_EQ(OpacityIn256ths(0.3), std::nullopt);
  EXPECT_EQ(OpacityIn256ths(1.5), std::nullopt);
  EXPECT_EQ(OpacityIn256ths(NAN), std::nullopt);
  for (uint32_t k = 0; k <= 256; ++k) {
    const CBlendTables tables(k / 256.0);
    for (uint32_t d = 0; d < 256; ++d)
      for (uint32_t s = 0; s < 256; ++s) {
        // Different values in each channel, so that a carry between them shows.
        const uint32_t mixed = MixPixels256((d << 16) | ((255 - d) << 8) | s, (s << 16) | (d << 8) | (255 - s), k);
        const uint32_t expected = (uint32_t(tables.Mix(uint8_t(d), uint8_t(s))) << 16) |
                                  (uint32_t(tables.Mix(uint8_t(255 - d), uint8_t(d))) << 8) |
                                  tables.Mix(uint8_t(s), uint8_t(255 - s));
        ASSERT_EQ(mixed, expected) << k << " " << d << " " << s;
      }
  }
}

// Pixel (x, y) of the 3x3 destination has index y * 3 + x. With the source at (-1, 2) only its
// upper right pixel lands inside, at (0, 2), index 6. Offsets that leave no overlap still succeed
// and change nothing.
TEST(BlendImage, ChangesOnlyTheOverlap) {
  const CImageBuffer source = SolidImage(2, 2, 9, 9, 9);
  struct {
    int32_t x, y;
    std::vector<int> changed;  // indices of destination pixels that take the source
  } cases[] = {
      {-1, 2, {6}},
      {2, -1, {2}},
      {1, 1, {4, 5, 7, 8}},
      {3, 0, {}},
      {-2, 0, {}},
  };
  for (const auto& c : cases) {
    CImageBuffer destination = SolidImage(3, 3, 0, 0, 0);
    EXPECT_TRUE(BlendImage(destination, source, c.x, c.y, 1.0));
    CImageBuffer expected = SolidImage(3, 3, 0, 0, 0);
    for (int i : c.changed) std::fill_n(expected.pixels.begin() + i * 3, 3, 9);
    EXPECT_EQ(destination, expected) << c.x << "," << c.y;
  }
}

// The key must match in all three channels: the last pixel differs from it by one in blue and is
// blended, its red becoming (100 + 255) / 2 = 177.5, kept as 177.
TEST(BlendImageWithKey, LeavesKeyColouredPixelsOut) {
  const CImageBuffer source = MakeImage(3, 1, {255, 0, 255, 10, 20, 30, 255, 0, 254});
  CImageBuffer destination = SolidImage(3, 1, 100, 100, 100);
  EXPECT_TRUE(BlendImageWithKey(destination, source, 0, 0, 0.5, Rgb(255, 0, 255)));
  EXPECT_EQ(destination.pixels, std::vector<uint8_t>({100, 100, 100, 55, 60, 65, 177, 50, 177}));
}

TEST(BlendImage, RefusesMissingOrSharedBuffers) {
  CImageBuffer picture = SolidImage(2, 2, 1, 1, 1);
  CImageBuffer missing;
  // A copy taken first, to show that the refused calls leave the picture as it was.
  const CImageBuffer untouched = picture;
  EXPECT_FALSE(BlendImage(picture, missing, 0, 0, 1));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  EXPECT_FALSE(BlendImage(missing, picture, 0, 0, 1));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  EXPECT_FALSE(BlendImageWithKey(picture, missing, 0, 0, 1, 0));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  EXPECT_FALSE(BlendImage(picture, picture, 1, 0, 1));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  EXPECT_EQ(picture, untouched);
}

}  // namespace
}  // namespace pictorun
