/*
 * Checks where an object stands after each step of a move between two points, for three kinds of
 * motion, and how the word that picks the motion is read. The functions are called directly, with
 * no window or clock.
 */
#include "player/shell/move_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace pictorun {
namespace {

std::vector<int32_t> Xs(int32_t steps, MoveEasing easing) {
  std::vector<int32_t> xs;
  for (int32_t k = 1; k <= steps; ++k) xs.push_back(MoveStepPosition({0, 0}, {100, 50}, k, steps, easing).x);
  return xs;
}

TEST(MoveSteps, ThreeModesOverFourSteps) {
  EXPECT_EQ(Xs(4, MoveEasing::kLinear), (std::vector<int32_t>{25, 50, 75, 100}));
  // Ease to: big steps first (sin), ease from: small steps first (1 - cos).
  EXPECT_EQ(Xs(10, MoveEasing::kEaseTo), (std::vector<int32_t>{10, 30, 40, 50, 70, 80, 80, 90, 90, 100}));
  // The eased share is cut to whole tenths here: at step 5, 1 - cos(45 degrees) is 0.293 and gives
  // 20, not 29.
  EXPECT_EQ(Xs(10, MoveEasing::kEaseFrom), (std::vector<int32_t>{0, 0, 10, 10, 20, 40, 50, 60, 80, 100}));
}

TEST(MoveSteps, OneStepArrivesAndPositionsTruncateTowardZero) {
  EXPECT_EQ(MoveStepPosition({10, 10}, {-20, 40}, 1, 1, MoveEasing::kLinear), (CPoint{-20, 40}));
  // 1/3 of the way from 0 to -10 is -3.33: truncated toward zero.
  EXPECT_EQ(MoveStepPosition({0, 0}, {-10, 10}, 1, 3, MoveEasing::kLinear), (CPoint{-3, 3}));
}

TEST(MoveSteps, ModeWordIsUpperCasedAndTrimmed) {
  EXPECT_EQ(ParseMoveEasing("easyto"), MoveEasing::kEaseTo);
  EXPECT_EQ(ParseMoveEasing(" EasyFrom "), MoveEasing::kEaseFrom);
  // A word that is neither of the two, the empty one included, falls back to linear motion.
  EXPECT_EQ(ParseMoveEasing("easy"), MoveEasing::kLinear);
  EXPECT_EQ(ParseMoveEasing(""), MoveEasing::kLinear);
}

}  // namespace
}  // namespace pictorun
