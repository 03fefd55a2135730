// Filling rings row by row: the inside rule, and the work budget that a ring
// of very many edges must not overrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "player/present/metafile_fill.h"

namespace pictorun {
namespace {

// Rows and their inside runs, as the fill hands them out.
std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> Runs(const std::vector<std::vector<CPoint>>& rings,
                                                                 bool winding, int64_t limit, int64_t* work = nullptr) {
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> runs;
  const int64_t done = FillRings(rings, winding, {0, 0, 100, 100}, limit,
                                 [&](int32_t y, int32_t left, int32_t right) { runs[y].push_back({left, right}); });
  if (work) *work = done;
  return runs;
}

TEST(MetafileFill, PixelCentresInsideByTheEvenOddOrTheWindingRule) {
  const std::vector<CPoint> outer = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
  const std::vector<CPoint> inner = {{2, 1}, {8, 1}, {8, 3}, {2, 3}};  // same direction as the outer ring
  auto evenOdd = Runs({outer, inner}, false, INT64_MAX);
  ASSERT_EQ(evenOdd.size(), 4u);
  EXPECT_EQ(evenOdd[0], (std::vector<std::pair<int32_t, int32_t>>{{0, 10}}));
  EXPECT_EQ(evenOdd[1], (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {8, 10}}));
  auto winding = Runs({outer, inner}, true, INT64_MAX);
  EXPECT_EQ(winding[1], (std::vector<std::pair<int32_t, int32_t>>{{0, 10}}));
}

// Edges that cross each other change places from row to row; every pixel
// whose centre is inside by the crossings left of it must still be filled.
TEST(MetafileFill, SelfCrossingRingsFillExactlyThePixelCentresInside) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> coordinate(-5, 65), points(3, 30);
  for (int round = 0; round < 200; ++round) {
    std::vector<CPoint> ring(size_t(points(random)));
    for (CPoint& p : ring) p = {coordinate(random), coordinate(random)};
    for (bool winding : {false, true}) {
      std::set<std::pair<int32_t, int32_t>> filled, inside;
      FillRings({ring}, winding, {0, 0, 60, 60}, INT64_MAX, [&](int32_t y, int32_t left, int32_t right) {
        for (int32_t x = left; x < right; ++x) EXPECT_TRUE(filled.insert({x, y}).second) << "filled twice";
      });
      for (int32_t y = 0; y < 60; ++y) {
        for (int32_t x = 0; x < 60; ++x) {
          int count = 0;
          for (size_t i = 0; i < ring.size(); ++i) {
            const CPoint p = ring[i], q = ring[(i + 1) % ring.size()];
            const CPoint upper = p.y < q.y ? p : q, lower = p.y < q.y ? q : p;
            if (p.y == q.y || y + 0.5 < upper.y || y + 0.5 >= lower.y) continue;
            // The slope first, as the fill works it out, so that both round alike.
            const double slope = (double(lower.x) - upper.x) / (double(lower.y) - upper.y);
            const double at = upper.x + (y + 0.5 - upper.y) * slope;
            if (at <= x + 0.5) count += winding ? (p.y < q.y ? 1 : -1) : 1;
          }
          if (winding ? count != 0 : count % 2 != 0) inside.insert({x, y});
        }
      }
      std::vector<std::pair<int32_t, int32_t>> wrong;
      std::set_symmetric_difference(filled.begin(), filled.end(), inside.begin(), inside.end(),
                                    std::back_inserter(wrong));
      ASSERT_TRUE(wrong.empty()) << "round " << round << (winding ? " winding" : " even-odd") << ": pixel "
                                 << wrong[0].first << "," << wrong[0].second << " of " << wrong.size()
                                 << (filled.count(wrong[0]) ? " filled" : " missed") << [&] {
                                      std::string text;
                                      for (const CPoint& p : ring) text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
                                      return text;
                                    }();
    }
  }
}

TEST(MetafileFill, AManyEdgedRingStopsOnceItsWorkPassesTheLimit) {
  // A comb of 2000 teeth over the full height: each row crosses 4000 edges.
  std::vector<CPoint> comb;
  for (int32_t i = 0; i < 2000; ++i) {
    comb.push_back({i % 100, 0});
    comb.push_back({i % 100, 100});
  }
  int64_t all = 0, limited = 0;
  Runs({comb}, false, INT64_MAX, &all);
  EXPECT_GE(all, 100 * 4000);
  const auto rows = Runs({comb}, false, all / 10, &limited);
  EXPECT_LT(limited, all / 5);
  EXPECT_LT(rows.size(), 20u);
}

}  // namespace
}  // namespace pictorun
