/*
 * Fills a 32-bit bitmap from an image buffer, a device context or two other bitmaps, and checks
 * the bytes that come out. The tests read storage through Pixels(), where the bottom row comes
 * first, and single pixels through PixelAt(), whose bytes run blue, green, red.
 */
#include "player/present/dib_section.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

TEST(DIBSection, StartsEmptyAndKeepsRowsBottomFirst) {
  CDIBSection dib;
  EXPECT_TRUE(dib.Empty());
  // A size is reported even before any pixels are set, so Empty() and SizeInBytes() have to be
  // asked separately.
  EXPECT_EQ(dib.SizeInBytes(), 8u * 8 * 4);
  const CImageBuffer image{2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  ASSERT_TRUE(dib.FromImageBuffer(image));
  EXPECT_FALSE(dib.Empty());
  // The buffer's top row is stored last, blue first, fourth byte 255.
  const uint8_t* p = dib.Pixels();
  EXPECT_EQ(std::vector<uint8_t>(p, p + 16),
            (std::vector<uint8_t>{9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}));
  // A failed Create also drops the image held before.
  EXPECT_FALSE(dib.Create(0, 5));
  EXPECT_TRUE(dib.Empty());
}

TEST(DIBSection, CaptureAndDrawRoundTripAndOutsideStaysZero) {
  CSurface s(4, 3, Rgb(10, 20, 30));
  CDC dc(s);
  dc.SetPixel(3, 2, Rgb(1, 2, 3));
  CDIBSection dib;
  ASSERT_TRUE(dib.Capture(dc, 2, 1, 3, 2));
  // Surface point (3, 2) minus the capture origin (2, 1) is bitmap pixel (1, 1); byte 2 is red.
  EXPECT_EQ(dib.PixelAt(1, 1)[2], 1);
  EXPECT_EQ(dib.PixelAt(2, 0)[0], 0);  // beyond the surface
  CSurface target(5, 5);
  CDC tdc(target);
  dib.DrawAt(tdc, 1, 1);
  EXPECT_EQ(target.Colour(2, 2), Rgb(1, 2, 3));
  EXPECT_EQ(target.Colour(1, 1), Rgb(10, 20, 30));
}

TEST(DIBSection, BlendWeighsByLevel) {
  CDIBSection a, b, out;
  a.FromImageBuffer(CImageBuffer{1, 1, {0, 100, 255}});
  b.FromImageBuffer(CImageBuffer{1, 1, {255, 100, 0}});
  out.Create(1, 1);
  out.Blend(a, b, 128);
  EXPECT_EQ(out.PixelAt(0, 0)[2], 127);  // red: (0 x 127 + 255 x 128) / 256
  // Green: (100 x 127 + 100 x 128) / 256 is 99.6, cut to 99, so even equal inputs lose one step.
  EXPECT_EQ(out.PixelAt(0, 0)[1], 99);
  EXPECT_EQ(out.PixelAt(0, 0)[0], 126);  // blue: 255 x 127 / 256
}

}  // namespace
}  // namespace pictorun
