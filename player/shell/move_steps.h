#pragma once
// The positions MoveTo passes through: straight steps, or eased so that the
// object slows down towards the target (ease to) or speeds up from the start
// (ease from).

#include <cstdint>
#include <string_view>

#include "player/platform/geometry.h"

namespace pictorun {

enum class MoveEasing { kLinear = 0, kEaseTo = 1, kEaseFrom = 2 };

// "EASYTO" and "EASYFROM" in any case, spaces around allowed; anything else is linear.
MoveEasing ParseMoveEasing(std::string_view word);

// Where the object stands after step k of `steps` (1 <= k <= steps) on its way
// from `from` to `to`.
CPoint MoveStepPosition(CPoint from, CPoint to, int32_t k, int32_t steps, MoveEasing easing);

}  // namespace pictorun
