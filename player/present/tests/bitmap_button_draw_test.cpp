// Bitmap buttons: shaped composites with masks, the push-button look, and one
// face per state.

#include <gtest/gtest.h>

#include "player/draw/frame.h"
#include "player/present/image_object_draw.h"
#include "player/present/object_draw.h"
#include "player/present/tests/picture_fixtures.h"

namespace pictorun {
namespace {

using testing::ImageObject;
using testing::SetPixel;
using testing::Solid;

constexpr ColorRef kPage = Rgb(100, 100, 100), kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0),
                   kBlue = Rgb(0, 0, 255), kBlack = Rgb(0, 0, 0);

CSurface Draw(CPageObject& object, int32_t state) {
  object.state = state;
  CSurface surface(120, 80, kPage);
  CDC dc(surface);
  DrawObject(dc, object, false);
  return surface;
}

// A 4 x 4 composite: faces of one colour each in three quadrants; the masks
// quadrant holds `masks` (red byte for state 0, green for 1, blue for 2).
CImageBuffer Composite(ColorRef face0, ColorRef face1, ColorRef face2, ColorRef masks) {
  CImageBuffer image = Solid(4, 4, 0);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) {
      SetPixel(image, x, y, face0);
      SetPixel(image, 2 + x, y, face1);
      SetPixel(image, x, 2 + y, face2);
      SetPixel(image, 2 + x, 2 + y, masks);
    }
  return image;
}

TEST(BitmapButtonDraw, ShapedButtonMixesFaceAndBackgroundByTheStatesMask) {
  const ColorRef face = Rgb(200, 200, 200);
  struct Case {
    int32_t state;
    ColorRef masks;
    ColorRef expected;
  } const cases[] = {
      {0, Rgb(255, 0, 0), face},
      {0, Rgb(0, 255, 255), kPage},
      // 128/256 of the face and 127/256 of the page: one step below the half, 150.
      {0, Rgb(128, 0, 0), Rgb(149, 149, 149)},
      {1, Rgb(0, 128, 0), Rgb(149, 149, 149)},
      {2, Rgb(0, 0, 255), face},
      {2, Rgb(255, 255, 0), kPage},
  };
  for (const Case& c : cases) {
    CPageObject button = ImageObject(kKindBitmapButton, {10, 10, 11, 11}, Composite(face, face, face, c.masks));
    button.kindValue[1] = 1;
    const CSurface out = Draw(button, c.state);
    EXPECT_EQ(out.Colour(10, 10), c.expected) << c.state << " " << c.masks;
    EXPECT_EQ(out.Colour(11, 11), c.expected) << c.state << " " << c.masks;
    EXPECT_EQ(out.Colour(12, 12), kPage);
  }
}

TEST(BitmapButtonDraw, ShapedButtonShowsTheFaceOfItsState) {
  CPageObject button =
      ImageObject(kKindBitmapButton, {0, 0, 4, 4}, Composite(kRed, kGreen, kBlue, Rgb(255, 255, 255)));
  button.kindValue[1] = 1;
  EXPECT_EQ(Draw(button, 0).Colour(1, 1), kRed);
  EXPECT_EQ(Draw(button, 1).Colour(1, 1), kGreen);
  EXPECT_EQ(Draw(button, 2).Colour(1, 1), kBlue);
  // A composite of one pixel in either direction has no quadrants.
  button.image[0].image = Solid(1, 8, kRed);
  EXPECT_EQ(Draw(button, 0).Colour(0, 0), kPage);
}

TEST(BitmapButtonDraw, PushLookTakesTheSizeOfItsImagePlusTheEdges) {
  // The stored rectangle is much larger than the 10 x 6 image: the frame is 14 x 10.
  CPageObject button = ImageObject(kKindBitmapButton, {20, 30, 110, 75}, Solid(10, 6, kRed));
  button.kindValue[0] = 1;
  const CSurface normal = Draw(button, 0);
  EXPECT_EQ(normal.Colour(20, 30), GetSysColour(SysColour::kButtonHighlight));
  EXPECT_EQ(normal.Colour(33, 39), GetSysColour(SysColour::k3dDarkShadow));
  EXPECT_EQ(normal.Colour(34, 39), kPage);
  EXPECT_EQ(normal.Colour(33, 40), kPage);
  EXPECT_EQ(normal.Colour(22, 32), kRed);
  EXPECT_EQ(normal.Colour(31, 37), kRed);

  // Pressed: sunken frame, black frame one pixel outside, image one pixel down and right.
  const CSurface pressed = Draw(button, 2);
  EXPECT_EQ(pressed.Colour(19, 29), kBlack);
  EXPECT_EQ(pressed.Colour(34, 40), kBlack);
  EXPECT_EQ(pressed.Colour(20, 30), GetSysColour(SysColour::k3dDarkShadow));
  EXPECT_NE(pressed.Colour(22, 32), kRed);
  EXPECT_EQ(pressed.Colour(32, 38), kRed);
  EXPECT_EQ(pressed.Colour(35, 41), kPage);

  // Hovered: raised frame with the black frame; the focus rectangle inverts
  // every other pixel of the border three pixels in.
  const CSurface hover = Draw(button, 1);
  EXPECT_EQ(hover.Colour(19, 29), kBlack);
  EXPECT_EQ(hover.Colour(20, 30), GetSysColour(SysColour::kButtonHighlight));
  EXPECT_EQ(hover.Colour(23, 33), Rgb(0, 255, 255));
  EXPECT_EQ(hover.Colour(24, 33), kRed);
}

TEST(BitmapButtonDraw, OneFacePerStateAtItsOffsetWithItsKeyColour) {
  CPageObject button = ImageObject(kKindBitmapButton, {10, 10, 20, 20}, Solid(2, 2, kRed));
  button.image[1].image = Solid(2, 2, kGreen);
  button.image[2].image = Solid(2, 2, kBlue);
  SetPixel(button.image[1].image, 0, 0, kBlack);
  button.image2Offset = {5, 0};
  button.image3Offset = {0, 5};
  button.transparent[1] = 1;
  button.colour[1] = kBlack;
  const CSurface normal = Draw(button, 0);
  EXPECT_EQ(normal.Colour(10, 10), kRed);
  EXPECT_EQ(normal.Colour(15, 10), kPage);
  const CSurface hover = Draw(button, 1);
  EXPECT_EQ(hover.Colour(10, 10), kPage);
  EXPECT_EQ(hover.Colour(15, 10), kPage);  // the key colour of image 2
  EXPECT_EQ(hover.Colour(16, 10), kGreen);
  const CSurface pressed = Draw(button, 2);
  EXPECT_EQ(pressed.Colour(10, 15), kBlue);
  EXPECT_EQ(pressed.Colour(10, 10), kPage);
  // A missing face draws nothing.
  button.image[2].Reset();
  EXPECT_EQ(Draw(button, 2).Colour(10, 15), kPage);
}

}  // namespace
}  // namespace pictorun
