/*
 * Checks ResampleImage against small pictures worked out by hand and against buffers it must
 * refuse. Resampled makes a destination of the wanted size, runs the call and returns the result,
 * which each table row compares byte for byte. A refusal must show both as false and as an
 * argument error.
 */
#include "player/imaging/image_resample.h"

#include <gtest/gtest.h>

#include "player/imaging/image_error.h"
#include "player/imaging/tests/fixtures.h"

namespace pictorun {
namespace {

using testing::MakeImage;
using testing::SolidImage;

CImageBuffer Resampled(const CImageBuffer& source, int32_t width, int32_t height) {
  CImageBuffer destination = SolidImage(width, height, 1, 1, 1);
  EXPECT_TRUE(ResampleImage(source, destination));
  EXPECT_EQ(ImageLastError(), ImageError::kNone);
  return destination;
}

struct ResampleCase {
  const char* name;
  CImageBuffer source;
  int32_t width, height;
  std::vector<uint8_t> expected;
};

// Destination pixel i samples the source at i * source size / destination size. Going from 2 to 4
// gives positions 0, 0.5, 1 and 1.5, so red runs 0, 50, 100 and then 100 again, as no column
// follows. Fractions are cut: 201 / 2 gives 100.
const ResampleCase kCases[] = {
    {"SameSizeCopies", MakeImage(2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 2, 2,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"WideningInterpolatesThenHoldsTheLastColumn", MakeImage(2, 1, {0, 0, 0, 100, 200, 40}), 4, 1,
     {0, 0, 0, 50, 100, 20, 100, 200, 40, 100, 200, 40}},
    {"HeighteningTruncates", MakeImage(1, 2, {0, 0, 0, 100, 201, 51}), 1, 4,
     {0, 0, 0, 50, 100, 25, 100, 201, 51, 100, 201, 51}},
    {"HalvingPicksEverySecondPixel", MakeImage(4, 1, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}), 2, 1,
     {1, 1, 1, 3, 3, 3}},
    {"OnePixelFillsEverything", MakeImage(1, 1, {7, 8, 9}), 2, 2, {7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9}},
};

class Resample : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(Resample, FollowsTheBilinearRule) {
  const ResampleCase& c = GetParam();
  EXPECT_EQ(Resampled(c.source, c.width, c.height).pixels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resample, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResampleImage, RefusesBuffersThatAreNotPictures) {
  const CImageBuffer missing;
  const CImageBuffer good = SolidImage(2, 2, 0, 0, 0);
  CImageBuffer destination = SolidImage(3, 3, 0, 0, 0);
  CImageBuffer short_destination = MakeImage(3, 3, std::vector<uint8_t>(26));
  // Reference members let the last row pass one object as both source and destination, which is
  // refused although its size is right. The short buffer holds 26 bytes where 3 * 3 * 3 = 27 are
  // needed.
  struct {
    const CImageBuffer& source;
    CImageBuffer& destination;
  } cases[] = {{missing, destination}, {good, short_destination}, {destination, destination}};
  for (auto& c : cases) {
    SetImageError(ImageError::kNone);
    EXPECT_FALSE(ResampleImage(c.source, c.destination));
    EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  }
  EXPECT_EQ(short_destination.pixels, std::vector<uint8_t>(26));
}

}  // namespace
}  // namespace pictorun
