// Rectangle arithmetic and the saturating helpers it rests on: at the 32-bit
// limits results stop there instead of wrapping.
#include "player/platform/geometry.h"

#include <gtest/gtest.h>

#include <climits>

#include "player/platform/saturating.h"

namespace pictorun {
namespace {

constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;

TEST(Saturating, SumsDifferencesProductsAndMidpointsStopAtTheLimits) {
  // Midpoint drops the fraction toward zero: 3 and 4 give 3, and kMin and kMax, whose sum is -1,
  // give 0. The last two rows overflow in the product alone: 65536 * 65536 is 2^32, far past kMax,
  // while the sum and difference still fit.
  struct Case {
    int32_t a, b, sum, difference, product, midpoint;
  } const cases[] = {
      {3, 4, 7, -1, 12, 3},
      {-3, 4, 1, -7, -12, 0},
      {kMax, 1, kMax, kMax - 1, kMax, kMax / 2 + 1},
      {kMin, -1, kMin, kMin + 1, kMax, kMin / 2},
      {kMin, kMax, -1, kMin, kMin, 0},
      {kMax, kMax, kMax, 0, kMax, kMax},
      {kMin, kMin, kMin, 0, kMax, kMin},
      {65536, 65536, 131072, 0, kMax, 65536},
      {-65536, 65536, 0, -131072, kMin, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(SaturatedAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatedSub(c.a, c.b), c.difference);
    EXPECT_EQ(SaturatedMul(c.a, c.b), c.product);
    EXPECT_EQ(Midpoint(c.a, c.b), c.midpoint);
  }
  EXPECT_EQ(CentredStart(0, 10, 4), 3);
  // CentredStart rounds differently from Midpoint, which gives 0 for this same pair.
  EXPECT_EQ(CentredStart(kMin, kMax, 0), -1);  // the middle of the whole range
  EXPECT_EQ(CentredStart(kMax - 2, kMax, kMax), kMax / 2);
  // Half of kMax before kMin lies outside the range, so the start stays at kMin.
  EXPECT_EQ(CentredStart(kMin, kMin, kMax), kMin);
}

TEST(Rect, SizesOffsetsAndInflationStopAtTheLimits) {
  // Edges saturate separately, so an offset at the limit can change a rectangle's size: in the
  // last row left kMax - 1 and right kMax both end at kMax, and width 1 becomes 0.
  struct Case {
    CRect rect;
    int32_t width, height;
    CRect inflated, offset;  // by 2; by (5, -5)
  } const cases[] = {
      {{0, 0, 10, 20}, 10, 20, {-2, -2, 12, 22}, {5, -5, 15, 15}},
      {{kMin, kMin, kMax, kMax}, kMax, kMax, {kMin, kMin, kMax, kMax}, {kMin + 5, kMin, kMax, kMax - 5}},
      {{kMax, kMax, kMin, kMin}, kMin, kMin, {kMax - 2, kMax - 2, kMin + 2, kMin + 2}, {kMax, kMax - 5, kMin + 5, kMin}},
      {{kMax - 1, 0, kMax, 1}, 1, 1, {kMax - 3, -2, kMax, 3}, {kMax, -5, kMax, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top));
    EXPECT_EQ(c.rect.Width(), c.width);
    EXPECT_EQ(c.rect.Height(), c.height);
    EXPECT_EQ(c.rect.Inflated(2), c.inflated);
    EXPECT_EQ(c.rect.Offset(5, -5), c.offset);
  }
  // A negative amount shrinks. Left is 0 - kMin, one more than kMax, so it stops at kMax; right is
  // 10 + kMin, which fits.
  EXPECT_EQ((CRect{0, 0, 10, 10}.Inflated(kMin)), (CRect{kMax, kMax, kMin + 10, kMin + 10}));
}

}  // namespace
}  // namespace pictorun
