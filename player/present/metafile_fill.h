#pragma once
// Filling rings of device pixels by the alternate (even-odd) or the winding
// rule: a pixel is inside when its centre is, as GDI fills polygons.

#include <cstdint>
#include <functional>
#include <vector>

#include "player/platform/geometry.h"

namespace pictorun {

using SpanSink = std::function<void(int32_t y, int32_t left, int32_t right)>;

// Hands every run of inside pixels within `within` to the sink, row by row,
// and stops after the row whose work passes `limit`. Returns the work done
// (per row the edges crossed and the cost of ordering them), for the caller's
// budget: a ring of thousands of edges costs far more per row than a square.
int64_t FillRings(const std::vector<std::vector<CPoint>>& rings, bool winding, const CRect& within, int64_t limit,
                  const SpanSink& sink);

}  // namespace pictorun
