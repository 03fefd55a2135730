// Image buffers drawn on and read back from a device context.

#include "player/present/image_buffer_draw.h"

#include <gtest/gtest.h>

#include "player/present/tests/picture_fixtures.h"

namespace pictorun {
namespace {

constexpr ColorRef kPage = Rgb(1, 2, 3), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);

TEST(ImageBufferDraw, DrawsInsideTheClipAndTheSurfaceOnly) {
  CSurface surface(10, 10, kPage);
  CDC dc(surface);
  dc.SetViewportOrg({-5, 0});  // page x 5 is surface x 0
  // In page coordinates; on the surface this is x 0 to 6 and y 0 to 2.
  dc.IntersectClipRgn(CRegion(CRect{5, 0, 12, 3}));
  // The image reaches from page x 0 to 19 and starts at y 1, so the clip cuts it on the left,
  // right and bottom, while row 0 stays free because the image starts below it.
  DrawImageBuffer(dc, testing::Solid(20, 20, kRed), CPoint{0, 1});
  EXPECT_EQ(surface.Colour(0, 1), kRed);
  EXPECT_EQ(surface.Colour(6, 2), kRed);
  EXPECT_EQ(surface.Colour(7, 2), kPage);
  EXPECT_EQ(surface.Colour(0, 3), kPage);
  EXPECT_EQ(surface.Colour(0, 0), kPage);
  // Far outside the surface nothing is drawn and nothing wraps around.
  DrawImageBuffer(dc, testing::Solid(2, 2, kBlue), CPoint{INT32_MAX - 1, INT32_MAX - 1});
  DrawImageBuffer(dc, testing::Solid(2, 2, kBlue), CPoint{INT32_MIN, INT32_MIN});
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) ASSERT_NE(surface.Colour(x, y), kBlue);
}

TEST(ImageBufferDraw, PartOfTheImageWithAKeyColour) {
  CSurface surface(4, 1, kPage);
  CDC dc(surface);
  // The rectangle picks image pixels 1 and 2, blue and red, and draws them from x 0. Red is the
  // key, so x 1 keeps the page colour, and x 2 is past the part taken.
  DrawImageBuffer(dc, testing::Row({kRed, kBlue, kRed, kRed}), CRect{1, 0, 3, 1}, CPoint{0, 0}, kRed);
  EXPECT_EQ(surface.Colour(0, 0), kBlue);
  EXPECT_EQ(surface.Colour(1, 0), kPage);
  EXPECT_EQ(surface.Colour(2, 0), kPage);
}

TEST(ImageBufferDraw, CaptureReadsLogicalPixelsAndBlackOutsideTheSurface) {
  CSurface surface(4, 4, kPage);
  CDC dc(surface);
  dc.SetViewportOrg({2, 2});
  dc.SetPixel(0, 0, kRed);
  // Logical -3 to 0 is surface -1 to 2, so the first row and column lie outside and come back
  // black.
  const std::optional<CImageBuffer> image = CaptureImageBuffer(dc, {-3, -3, 1, 1});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  const uint8_t* corner = image->Row(0);
  EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
  // Logical (0, 0) is three pixels in from the captured corner at (-3, -3).
  const uint8_t* red = image->Row(3) + 3 * 3;
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[2], 0);
  const uint8_t* page = image->Row(2) + 2 * 3;
  EXPECT_EQ(page[0], 1);
  EXPECT_EQ(page[2], 3);
  // A rectangle without width gives no image at all.
  EXPECT_FALSE(CaptureImageBuffer(dc, {0, 0, 0, 5}));
}

}  // namespace
}  // namespace pictorun
