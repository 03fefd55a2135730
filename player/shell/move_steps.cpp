/*
 * Computes each position from the fixed start point rather than the previous step, so rounding
 * does not add up.
 */
#include "player/shell/move_steps.h"

#include <cmath>

#include "player/platform/text_compare.h"
#include "player/script/evaluator_text.h"

namespace pictorun {

MoveEasing ParseMoveEasing(std::string_view word) {
  const std::string upper = ToUpperAscii(TrimBoth(word));
  if (upper == "EASYTO") return MoveEasing::kEaseTo;
  if (upper == "EASYFROM") return MoveEasing::kEaseFrom;
  return MoveEasing::kLinear;
}

CPoint MoveStepPosition(CPoint from, CPoint to, int32_t k, int32_t steps, MoveEasing easing) {
  // Widened to double before subtracting, so distant coordinates cannot overflow.
  const double dx = (double(to.x) - from.x) / steps, dy = (double(to.y) - from.y) / steps;
  const double quarterTurnStep = 1.570796327 / steps;
  double p = k;
  // At step 50 of 100 this gives 70, the ease-from line gives 29, and linear stays at 50.
  if (easing == MoveEasing::kEaseTo) p = std::trunc(std::sin(k * quarterTurnStep) * steps);
  if (easing == MoveEasing::kEaseFrom) p = std::trunc(steps - std::cos(k * quarterTurnStep) * steps);
  return CPoint{TruncateToInt32(p * dx + from.x), TruncateToInt32(p * dy + from.y)};
}

}  // namespace pictorun
