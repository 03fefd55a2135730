#include "player/draw/region.h"

#include <gtest/gtest.h>

#include <vector>

namespace pictorun {
namespace {

TEST(Region, UnionDifferenceAndIntersectionOfRectangles) {
  const CRegion a(CRect{0, 0, 4, 4}), b(CRect{2, 2, 6, 6});
  EXPECT_EQ(a.Union(b).Rects(), (std::vector<CRect>{{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}));
  EXPECT_EQ(a.Difference(b).Rects(), (std::vector<CRect>{{0, 0, 4, 2}, {0, 2, 2, 4}}));
  EXPECT_EQ(a.Intersect(b).Rects(), (std::vector<CRect>{{2, 2, 4, 4}}));
  EXPECT_EQ(a.Union(b).Box(), (CRect{0, 0, 6, 6}));
  // A hole leaves two spans in its rows; filling it again gives the rectangle back.
  const CRegion holed = CRegion(CRect{0, 0, 6, 6}).Difference(CRegion(CRect{2, 2, 4, 4}));
  EXPECT_FALSE(holed.Contains(2, 2));
  EXPECT_TRUE(holed.Contains(4, 2));
  EXPECT_EQ(holed.RowSpans(3).size(), 2u);
  EXPECT_EQ(holed.Union(CRegion(CRect{2, 2, 4, 4})), CRegion(CRect{0, 0, 6, 6}));
  EXPECT_TRUE(a.Intersect(CRegion(CRect{10, 10, 12, 12})).Empty());
  EXPECT_TRUE(CRegion(CRect{3, 3, 3, 8}).Empty());
}

TEST(Region, PolygonIsInclusiveExclusiveAndFilledByTheAlternateRule) {
  const CRect within{0, 0, 100, 100};
  const std::vector<CPoint> square{{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  EXPECT_EQ(CRegion::FromPolygon(square, within).Rects(), (std::vector<CRect>{{1, 1, 5, 4}}));
  // A five-pointed star drawn in one stroke: its centre is crossed twice.
  const std::vector<CPoint> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  const CRegion region = CRegion::FromPolygon(star, within);
  EXPECT_FALSE(region.Contains(20, 20));
  EXPECT_TRUE(region.Contains(20, 5));
  EXPECT_TRUE(region.Contains(4, 15));
  EXPECT_FALSE(region.Contains(0, 30));
  // Coordinates far outside stay bounded by the area asked for.
  const std::vector<CPoint> huge{{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  EXPECT_EQ(CRegion::FromPolygon(huge, {0, 0, 10, 10}).Box(), (CRect{0, 0, 10, 10}));
  EXPECT_TRUE(CRegion::FromPolygon(std::vector<CPoint>{{0, 0}, {5, 5}}, within).Empty());
}

TEST(Region, ShapeCutToARectangleHoldsTheCommonPixelsInTheUsualForm) {
  // Shapes of several bands and spans, cut to rectangles inside them, across
  // their edges, around them and apart from them, in both orders; the
  // answer must hold exactly the pixels of both and be built as a union of
  // rows builds it, so that equal regions compare equal.
  const std::vector<CPoint> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  const CRegion shapes[] = {
      CRegion::FromPolygon(star, {0, 0, 100, 100}),
      CRegion(CRect{0, 0, 30, 30}).Difference(CRegion(CRect{10, 10, 20, 20})),
      CRegion(CRect{0, 0, 10, 10}).Union(CRegion(CRect{5, 20, 40, 25})),
  };
  const CRect cuts[] = {{12, 12, 18, 18}, {-5, 8, 25, 22}, {8, -3, 50, 50}, {-10, -10, 100, 100}, {60, 0, 70, 40}, {0, 10, 40, 20}};
  for (const CRegion& shape : shapes)
    for (const CRect& cut : cuts) {
      CRegion expected;
      for (int32_t y = -12; y < 102; ++y)
        for (int32_t x = -12; x < 102; ++x)
          if (shape.Contains(x, y) && cut.Contains({x, y})) expected = expected.Union(CRegion(CRect{x, y, x + 1, y + 1}));
      EXPECT_EQ(shape.Intersect(CRegion(cut)), expected) << cut.left << "," << cut.top;
      EXPECT_EQ(CRegion(cut).Intersect(shape), expected) << cut.left << "," << cut.top;
    }
}

TEST(Region, OffsetMovesEveryBand) {
  CRegion region = CRegion(CRect{0, 0, 2, 2}).Union(CRegion(CRect{4, 4, 5, 5}));
  region.Offset(10, -1);
  EXPECT_EQ(region.Rects(), (std::vector<CRect>{{10, -1, 12, 1}, {14, 3, 15, 4}}));
}

}  // namespace
}  // namespace pictorun

namespace pictorun {
namespace {

// Rows are looked up in drawing order, backwards and at random; each answer
// must be the same whatever was asked before.
TEST(Region, RowSpansDoNotDependOnTheRowAskedBefore) {
  const CRegion region = CRegion({0, 0, 10, 2}).Union(CRegion({0, 5, 10, 7})).Union(CRegion({3, 7, 8, 9}));
  const auto expected = [](int32_t y) -> std::vector<CSpan> {
    if (y == 0 || y == 1 || y == 5 || y == 6) return {{0, 10}};
    if (y == 7 || y == 8) return {{3, 8}};
    return {};
  };
  std::vector<int32_t> rows;
  for (int32_t y = -2; y <= 11; ++y) rows.push_back(y);
  for (int32_t y = 11; y >= -2; --y) rows.push_back(y);
  for (int32_t y : {8, 0, 6, 3, 7, 1, 9, 5, -1, 2}) rows.push_back(y);
  for (int32_t y : rows) {
    const std::span<const CSpan> spans = region.RowSpans(y);
    EXPECT_EQ(std::vector<CSpan>(spans.begin(), spans.end()), expected(y)) << "row " << y;
  }
}

}  // namespace
}  // namespace pictorun
