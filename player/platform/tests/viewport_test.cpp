/*
 * Checks where FitPage places a page on a screen and how Viewport::ToPage maps screen points back
 * through that placement.
 */
#include "player/platform/viewport.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

TEST(FitPage, WholeScalesWhenTheyFitElseShrinkKeepingTheAspect) {
  struct Case {
    int32_t pw, ph, sw, sh;
    CRect target;
  };
  // In the first case 1920 / 640 allows x3 but 1080 / 480 only x2, so the page covers 1280 x 960
  // and the borders are 320 and 60.
  const Case cases[] = {
      {640, 480, 1920, 1080, {320, 60, 1600, 1020}},  // x2, height limits
      {700, 448, 1920, 1080, {260, 92, 1660, 988}},   // x2
      {800, 600, 800, 600, {0, 0, 800, 600}},         // x1
      {700, 448, 1024, 768, {162, 160, 862, 608}},    // x1 with borders, never stretched by 1.46
      {2000, 1000, 1000, 800, {0, 150, 1000, 650}},   // larger than the screen: letterbox
      {1000, 2000, 800, 1000, {150, 0, 650, 1000}},   // pillarbox
  };
  for (const Case& c : cases) EXPECT_EQ(FitPage(c.pw, c.ph, c.sw, c.sh).target, c.target) << c.pw << "x" << c.ph;
}

TEST(FitPage, ScreenPointsMapBackToPagePixelsClampedToThePage) {
  const Viewport v = FitPage(640, 480, 1920, 1080);  // x2 at (320, 60)
  EXPECT_EQ(v.ToPage({320, 60}), (CPoint{0, 0}));
  EXPECT_EQ(v.ToPage({321, 61}), (CPoint{0, 0}));
  // Two screen pixels make one page pixel: (322 - 320) / 2 = 1 and (63 - 60) / 2 = 1, rounded
  // down.
  EXPECT_EQ(v.ToPage({322, 63}), (CPoint{1, 1}));
  EXPECT_EQ(v.ToPage({1599, 1019}), (CPoint{639, 479}));
  EXPECT_EQ(v.ToPage({0, 0}), (CPoint{0, 0}));
  EXPECT_EQ(v.ToPage({1919, 1079}), (CPoint{639, 479}));
  const Viewport shrunk = FitPage(2000, 1000, 1000, 800);
  // The page covers 1000 x 500 from y = 150, so y = 400 gives (400 - 150) * 1000 / 500 = 500.
  EXPECT_EQ(shrunk.ToPage({500, 400}), (CPoint{1000, 500}));
}

}  // namespace
}  // namespace pictorun
