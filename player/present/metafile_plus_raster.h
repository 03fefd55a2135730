#pragma once
// How much of each pixel filled rings of device points cover. Anti-aliased,
// a pixel is sampled on four rows of sixteen points; aliased, it is covered
// whole when its centre is inside, as aliased drawing fills. Rings fill by
// the winding or the alternate rule.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "player/platform/geometry.h"
#include "player/present/metafile_geometry.h"

namespace pictorun {

// One row's coverage: cover[i], from 0 to 1, belongs to pixel left + i.
using CoverageSink = std::function<void(int32_t y, int32_t left, std::span<const float> cover)>;

// Hands the covered pixels within `within` to the sink, a row at a time from
// the top, and stops after the row whose work passes `limit`. Pixel x covers
// [x, x + 1) when `centred` is false, and [x - 0.5, x + 0.5) when pixel
// centres lie on whole coordinates. Returns the work done, for the caller's
// budget.
int64_t CoverRings(const std::vector<std::vector<CPointD>>& rings, bool winding, bool antialias, bool centred,
                   const CRect& within, int64_t limit, const CoverageSink& sink);

}  // namespace pictorun
