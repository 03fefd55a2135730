/*
 * Checks the picture buffer: its hash, its validity rule and its allocation. The hash is held to
 * fixed values and must depend on the shape as well as the bytes.
 */
#include "player/imaging/image_buffer.h"

#include <gtest/gtest.h>

#include "player/imaging/image_error.h"
#include "player/imaging/tests/fixtures.h"

namespace pictorun {
namespace {

using testing::MakeImage;

TEST(PixelHash, IsStableAcrossBuilds) {
  // Tool output and recorded expectations depend on these exact values.
  EXPECT_EQ(PixelHash(CImageBuffer{}), 0xa8c7f832281a39c5ULL);
  EXPECT_EQ(PixelHash(MakeImage(1, 1, {1, 2, 3})), 0x547c366e2f60635bULL);
}

TEST(PixelHash, TellsApartSameBytesInAnotherShape) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
  EXPECT_NE(PixelHash(MakeImage(1, 2, bytes)), PixelHash(MakeImage(2, 1, bytes)));
  EXPECT_NE(PixelHash(MakeImage(2, 1, bytes)), PixelHash(MakeImage(2, 1, {1, 2, 3, 4, 5, 7})));
}

// An empty picture is not valid, although its zero bytes match its size.
TEST(ImageBuffer, ValidOnlyWhenPixelsFillTheSize) {
  EXPECT_TRUE(MakeImage(2, 1, {0, 0, 0, 0, 0, 0}).Valid());
  EXPECT_FALSE(MakeImage(2, 1, {0, 0, 0}).Valid());
  EXPECT_FALSE(MakeImage(0, 0, {}).Valid());
  EXPECT_FALSE(MakeImage(-1, -3, {0, 0, 0}).Valid());
}

// Three by two pixels of three bytes make 18.
TEST(AllocateImage, GivesZeroFilledPixels) {
  auto image = AllocateImage(3, 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->pixels, std::vector<uint8_t>(18, 0));
}

TEST(AllocateImage, RefusesSizesBeyondTheLimit) {
  // The sizes are 64-bit, so a width of 2^40 arrives whole and is refused, not cut to 32 bits
  // first.
  for (auto [w, h] : {std::pair<int64_t, int64_t>{0, 5}, {5, -1}, {5000, 5001}, {int64_t(1) << 40, 1}}) {
    // Cleared each round, so that the code left by the previous size cannot satisfy the check.
    SetImageError(ImageError::kNone);
    EXPECT_FALSE(AllocateImage(w, h)) << w << "x" << h;
    EXPECT_EQ(ImageLastError(), ImageError::kMemory);
  }
}

}  // namespace
}  // namespace pictorun
