// Picture objects and video stills: placement at the scroll offset, key
// colour, alpha with opacity and mask, background fill and drawn scroll bars.

#include <gtest/gtest.h>

#include "player/draw/frame.h"
#include "player/present/image_object_draw.h"
#include "player/present/object_fade.h"
#include "player/present/object_draw.h"
#include "player/present/scroll_bar_art.h"
#include "player/present/tests/picture_fixtures.h"

namespace pictorun {
namespace {

using testing::ImageObject;
using testing::Row;
using testing::Solid;

constexpr ColorRef kPage = Rgb(200, 100, 0), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kGreen = Rgb(0, 255, 0);
constexpr int32_t s = kScrollBarSize;

// A transformable picture gets no scroll bars, so the flag is cleared for the tests that look at
// bars.
CPageObject Picture(CRect rect, CImageBuffer image) {
  CPageObject picture = ImageObject(kKindPicture, rect, std::move(image));
  picture.transformable = false;
  return picture;
}

// Each call starts from a surface filled with kPage, so that colour in a result means a pixel
// nothing painted. The default size leaves room for bars right of and below the rectangle.
CSurface Draw(CPageObject& object, int32_t w = 400, int32_t h = 200) {
  CSurface surface(w, h, kPage);
  CDC dc(surface);
  DrawObject(dc, object, false);
  return surface;
}

// A bar appears on an axis where the sizes differ, even when the image is the smaller one, as in
// "narrower". Centring, transformability or showScrollBars being off suppresses both bars. The
// bars lie outside the rectangle: the horizontal one starts at its bottom, 120, and the vertical
// one at its right, 210.
TEST(PictureDraw, ScrollBarsOnlyWhereImageAndRectangleDiffer) {
  struct Case {
    const char* what;
    int32_t imageW, imageH;
    bool showBars, centre, transformable;
    bool horizontal, vertical;
  } const cases[] = {
      {"same size", 200, 100, true, false, false, false, false},
      {"wider", 300, 100, true, false, false, true, false},
      {"narrower", 150, 100, true, false, false, true, false},
      {"taller", 200, 120, true, false, false, false, true},
      {"both", 300, 120, true, false, false, true, true},
      {"bars off", 300, 120, false, false, false, false, false},
      {"centred", 300, 120, true, true, false, false, false},
      {"transformable", 300, 120, true, false, true, false, false},
  };
  const CRect r{10, 20, 210, 120};
  for (const Case& c : cases) {
    CPageObject picture = Picture(r, Solid(c.imageW, c.imageH, kRed));
    picture.showScrollBars = c.showBars;
    picture.centre = c.centre;
    picture.transformable = c.transformable;
    const PictureScrollBars bars = PictureScrollBarRects(picture);
    EXPECT_EQ(bars.horizontal.has_value(), c.horizontal) << c.what;
    EXPECT_EQ(bars.vertical.has_value(), c.vertical) << c.what;
    if (bars.horizontal) {
      EXPECT_EQ(*bars.horizontal, (CRect{10, 120, 210, 120 + s})) << c.what;
    }
    if (bars.vertical) {
      EXPECT_EQ(*bars.vertical, (CRect{210, 20, 210 + s, 120})) << c.what;
    }
    // The page beside the rectangle shows a bar exactly where one is reported.
    const CSurface out = Draw(picture);
    // The probes sit in the middle of where each bar would be. The third, one bar thickness below
    // the rectangle, is the first row past the bar and must still show the page.
    EXPECT_EQ(out.Colour(100, 120 + s / 2) != kPage, c.horizontal) << c.what;
    EXPECT_EQ(out.Colour(210 + s / 2, 70) != kPage, c.vertical) << c.what;
    EXPECT_EQ(out.Colour(100, 120 + s), kPage) << c.what;
  }
}

// Surface column x shows image column x - 50 + 100. Column 50 is therefore the first blue one
// (100), 149 the last (199), and 249 shows the image's last column, 299.
TEST(PictureDraw, ImageSitsAtTheScrollOffsetCutToTheRectangle) {
  // Columns 0..99 red, 100..199 blue, 200..299 green.
  CImageBuffer image = Solid(300, 40, kRed);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 100; x < 300; ++x) testing::SetPixel(image, x, y, x < 200 ? kBlue : kGreen);
  CPageObject picture = Picture({50, 10, 250, 50}, std::move(image));
  picture.showScrollBars = false;
  picture.scrollOffset = {-100, 0};
  const CSurface out = Draw(picture);
  EXPECT_EQ(out.Colour(49, 20), kPage);
  EXPECT_EQ(out.Colour(50, 20), kBlue);
  EXPECT_EQ(out.Colour(149, 20), kBlue);
  EXPECT_EQ(out.Colour(150, 20), kGreen);
  EXPECT_EQ(out.Colour(249, 49), kGreen);
  EXPECT_EQ(out.Colour(250, 20), kPage);
  EXPECT_EQ(out.Colour(100, 50), kPage);
}

// The offset counts from the rectangle's corner: 50 + 30 = 80 and 10 + 40 = 50, so the 20 by 20
// image ends at (99, 69).
TEST(PictureDraw, ImageSmallerThanTheRectangleLeavesThePageAroundIt) {
  CPageObject picture = Picture({50, 10, 250, 110}, Solid(20, 20, kRed));
  picture.showScrollBars = false;
  picture.scrollOffset = {30, 40};
  const CSurface out = Draw(picture);
  EXPECT_EQ(out.Colour(80, 50), kRed);
  EXPECT_EQ(out.Colour(99, 69), kRed);
  EXPECT_EQ(out.Colour(79, 50), kPage);
  EXPECT_EQ(out.Colour(100, 50), kPage);
}

// The image differs from the rectangle on both axes, so turning the bars on brings up both. The
// filled area then grows by one bar thickness to the right and downwards.
TEST(PictureDraw, FillBackgroundCoversTheRectangleAndTheBars) {
  CPageObject picture = Picture({0, 0, 100, 50}, Solid(20, 20, kRed));
  picture.fillBackground = true;
  picture.backgroundColour = kBlue;
  picture.showScrollBars = false;
  CSurface out = Draw(picture);
  EXPECT_EQ(out.Colour(50, 30), kBlue);
  EXPECT_EQ(out.Colour(100, 30), kPage);
  EXPECT_EQ(out.Colour(50, 50), kPage);
  // With both bars, the corner square between them is filled too.
  picture.showScrollBars = true;
  out = Draw(picture);
  EXPECT_EQ(out.Colour(100 + s / 2, 50 + s / 2), kBlue);
  EXPECT_EQ(out.Colour(100 + s, 50 + s), kPage);
}

TEST(PictureDraw, KeyColourLeavesThePage) {
  for (int32_t kind : {kKindPicture, kKindVideo}) {
    CPageObject picture = Picture({0, 0, 3, 1}, Row({kRed, kBlue, kRed}));
    picture.kind = kind;
    picture.transparent[0] = 1;
    picture.colour[0] = kBlue;
    const CSurface out = Draw(picture);
    EXPECT_EQ(out.Colour(0, 0), kRed) << kind;
    EXPECT_EQ(out.Colour(1, 0), kPage) << kind;
    EXPECT_EQ(out.Colour(2, 0), kRed) << kind;
  }
}

TEST(PictureDraw, AlphaUsesTheOpacityLimitedToZeroToOne) {
  // Page (200, 100, 0) under a picture of (0, 0, 255).
  struct Case {
    double opacity;
    ColorRef expected;
  } const cases[] = {
      {1.5, kBlue},
      {1.0, kBlue},
      {0.5, Rgb(100, 50, 127)},  // trunc(200 x 0.5), trunc(100 x 0.5), trunc(255 x 0.5)
      {0.0, kPage},
      {-0.2, kPage},
  };
  for (const Case& c : cases) {
    CPageObject picture = Picture({5, 5, 15, 15}, Solid(10, 10, kBlue));
    // The opacity counts only with this flag. Other tests here leave it unset and read pure
    // colours, although the fading test shows that a picture starts at 0.5.
    picture.alphaFlag = 1;
    picture.opacity = c.opacity;
    const CSurface out = Draw(picture);
    EXPECT_EQ(out.Colour(5, 5), c.expected) << c.opacity;
    EXPECT_EQ(out.Colour(14, 14), c.expected) << c.opacity;
    EXPECT_EQ(out.Colour(15, 15), kPage) << c.opacity;
  }
}

// The fade needs a host for its repaints and timers. These do nothing, because the test ticks the
// fade by hand and draws for itself.
class NoWindow : public IPresentHost {
 public:
  void Invalidate(const CRect&) override {}
  void StartTimer(int32_t, uint32_t) override {}
  void StopTimer(int32_t) override {}
};

// Starting the fade does not lower the opacity yet, so the first draw still blends at 0.5. After
// one tick the page keeps 0.643: 200 x 0.643 = 128, 100 x 0.643 = 64, and blue is 255 x 0.357 =
// 91, each cut to a whole number.
TEST(PictureDraw, FadingPictureShowsItsFallingOpacity) {
  CPage page;
  page.objects.push_back(std::make_unique<CPageObject>(Picture({0, 0, 4, 4}, Solid(4, 4, kBlue))));
  CPageObject& picture = *page.objects.back();
  picture.alphaFlag = 1;
  NoWindow host;
  StartFadeOut(host, page, picture);
  EXPECT_EQ(Draw(picture).Colour(1, 1), Rgb(100, 50, 127));
  FadeTimerTick(host, page);  // 0.5 x 5/7 = 0.357
  EXPECT_EQ(Draw(picture).Colour(1, 1), Rgb(128, 64, 91));
}

// The mask is 2 by 1 and the picture 5 by 2, so it repeats on both axes: even columns are opaque
// and odd ones show the page. The second mask pixel has full green and blue, which would show if
// they counted.
TEST(PictureDraw, AlphaMaskRepeatsAcrossThePicture) {
  CPageObject picture = Picture({0, 0, 5, 2}, Solid(5, 2, kBlue));
  picture.alphaFlag = 1;
  picture.opacity = 1.0;
  picture.image[2].image = Row({Rgb(255, 0, 0), Rgb(0, 255, 255)});  // only the red byte counts
  const CSurface out = Draw(picture);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(out.Colour(x, y), x % 2 == 0 ? kBlue : kPage) << x << "," << y;
}

// The middle pixel has the key colour and must leave the page alone on both paths, with a mask and
// without one.
TEST(PictureDraw, AlphaMaskScalesTheOpacityAndSkipsTheKeyColour) {
  CPageObject picture = Picture({0, 0, 3, 1}, Row({kBlue, kGreen, kBlue}));
  picture.alphaFlag = 1;
  picture.opacity = 0.5;
  picture.transparent[0] = 1;
  picture.colour[0] = kGreen;
  picture.image[2].image = Solid(1, 1, Rgb(102, 0, 0));  // a = 0.5 x 102 / 255 = 0.2
  const CSurface out = Draw(picture);
  EXPECT_EQ(out.Colour(0, 0), Rgb(160, 80, 51));  // trunc(200 x 0.8), trunc(100 x 0.8), trunc(255 x 0.2)
  EXPECT_EQ(out.Colour(1, 0), kPage);
  // Without a mask the key still keeps the page, the rest blends at the opacity.
  picture.image[2].Reset();
  const CSurface plain = Draw(picture);
  EXPECT_EQ(plain.Colour(0, 0), Rgb(100, 50, 127));
  EXPECT_EQ(plain.Colour(1, 0), kPage);
}

// The offset of -2 brings image columns 2 and 3 into the two columns of the rectangle. Red there
// would mean that the blend read the image from its start.
TEST(PictureDraw, AlphaBlendsWithTheScrolledPartOnly) {
  CPageObject picture = Picture({10, 0, 12, 1}, Row({kRed, kRed, kBlue, kBlue}));
  picture.showScrollBars = false;
  picture.alphaFlag = 1;
  picture.opacity = 1.0;
  picture.scrollOffset = {-2, 0};
  const CSurface out = Draw(picture);
  EXPECT_EQ(out.Colour(9, 0), kPage);
  EXPECT_EQ(out.Colour(10, 0), kBlue);
  EXPECT_EQ(out.Colour(11, 0), kBlue);
  EXPECT_EQ(out.Colour(12, 0), kPage);
}

// styleValue 1 switches to the second image, but the first still decides whether anything is
// drawn.
TEST(PictureDraw, AlternateImageShowsWithStyleOne) {
  CPageObject picture = Picture({0, 0, 4, 4}, Solid(4, 4, kRed));
  picture.image[1].image = Solid(4, 4, kGreen);
  EXPECT_EQ(Draw(picture).Colour(1, 1), kRed);
  picture.styleValue = 1;
  EXPECT_EQ(Draw(picture).Colour(1, 1), kGreen);
  // Image 2 alone is not enough: without image 1 nothing is drawn.
  picture.image[0].Reset();
  EXPECT_EQ(Draw(picture).Colour(1, 1), kPage);
}

// A picture with these settings would get bars and a blue fill. For a video, row 30 below the
// 20-pixel-high image still shows the page, and so does the strip below the rectangle.
TEST(VideoStillDraw, ShowsTheImageWithoutBarsOrFill) {
  CPageObject video = ImageObject(kKindVideo, {0, 0, 100, 50}, Solid(300, 20, kRed));
  video.transformable = false;
  video.fillBackground = true;
  video.backgroundColour = kBlue;
  const CSurface out = Draw(video);
  EXPECT_EQ(out.Colour(10, 10), kRed);
  EXPECT_EQ(out.Colour(10, 30), kPage);
  EXPECT_EQ(out.Colour(50, 50 + s / 2), kPage);
}

// The image is wider than the rectangle but equally high, so there is only a horizontal bar. The
// offset moves it from (0, 20) to (100, 70), and rect itself keeps its values.
TEST(PictureDraw, MasterAliasOffsetMovesImageAndBars) {
  CPageObject picture = Picture({0, 0, 20, 20}, Solid(30, 20, kRed));
  picture.drawOffset = {100, 50};
  const CSurface out = Draw(picture);
  EXPECT_EQ(out.Colour(5, 5), kPage);
  EXPECT_EQ(out.Colour(105, 55), kRed);
  EXPECT_EQ(*PictureScrollBarRects(picture).horizontal, (CRect{100, 70, 120, 70 + s}));
}

}  // namespace
}  // namespace pictorun
