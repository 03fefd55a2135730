#pragma once
// Filling rings of device pixels by the alternate (even-odd) or the winding
// rule: a pixel is inside when its centre is, as GDI fills polygons.

#include <cstdint>
#include <functional>
#include <vector>

#include "player/platform/geometry.h"

namespace pictorun {

using SpanSink = std::function<void(int32_t y, int32_t left, int32_t right)>;

// Hands every run of inside pixels within `within` to the sink, row by row.
// Returns the work done (rows times edges crossed), for the caller's budget.
int64_t FillRings(const std::vector<std::vector<CPoint>>& rings, bool winding, const CRect& within,
                  const SpanSink& sink);

}  // namespace pictorun
