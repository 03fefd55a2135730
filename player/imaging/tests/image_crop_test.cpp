#include "player/imaging/image_crop.h"

#include <gtest/gtest.h>

#include "player/imaging/image_error.h"
#include "player/imaging/tests/fixtures.h"

namespace pictorun {
namespace {

using testing::MakeImage;

// Pixel (x, y) of a 4x2 picture holds x, y, 9.
const CImageBuffer kPicture = MakeImage(4, 2, {0, 0, 9, 1, 0, 9, 2, 0, 9, 3, 0, 9,  //
                                               0, 1, 9, 1, 1, 9, 2, 1, 9, 3, 1, 9});

TEST(CropImage, CopiesTheRectangleWithoutItsRightAndBottomEdges) {
  auto cropped = CropImage(kPicture, {1, 0, 3, 2});
  ASSERT_TRUE(cropped);
  EXPECT_EQ(ImageLastError(), ImageError::kNone);
  EXPECT_EQ(*cropped, MakeImage(2, 2, {1, 0, 9, 2, 0, 9, 1, 1, 9, 2, 1, 9}));
  EXPECT_EQ(CropImage(kPicture, {0, 0, 4, 2}), kPicture);
}

TEST(CropImage, EmptyRectangleGivesNoneWithoutError) {
  const CImageBuffer big = testing::SolidImage(30, 30, 1, 2, 3);
  for (CRect rect : {CRect{10, 10, 10, 20}, CRect{0, 5, 30, 5}}) {
    SetImageError(ImageError::kMemory);
    EXPECT_FALSE(CropImage(big, rect));
    EXPECT_EQ(ImageLastError(), ImageError::kNone);
  }
}

TEST(CropImage, RectangleOutsideThePictureIsAnArgumentError) {
  const CRect bad[] = {
      {1, 0, 5, 2},   // past the right edge
      {0, 1, 4, 3},   // past the bottom edge
      {3, 0, 1, 2},   // right before left
      {0, 2, 4, 1},   // bottom above top
      {-1, 0, 2, 2},  // left of the picture
      {0, -1, 2, 2},  // above the picture
  };
  for (const CRect& rect : bad) {
    SetImageError(ImageError::kNone);
    EXPECT_FALSE(CropImage(kPicture, rect)) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  }
  EXPECT_FALSE(CropImage(CImageBuffer{}, {0, 0, 0, 0}));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
}

}  // namespace
}  // namespace pictorun
