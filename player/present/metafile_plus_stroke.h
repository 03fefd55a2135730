#pragma once
// The outline a pen draws along a line of device points, as rings whose
// union, filled by the winding rule, covers it: a band along each segment,
// joins where segments meet, caps at the ends, and dashes when asked.

#include <cstddef>
#include <vector>

#include "player/present/metafile_geometry.h"
#include "player/present/metafile_plus_objects.h"

namespace pictorun {

struct CPlusStrokeStyle {
  double width = 1;  // device pixels
  PlusCap startCap = PlusCap::kFlat, endCap = PlusCap::kFlat, dashCap = PlusCap::kFlat;
  PlusJoin join = PlusJoin::kMiter;
  double miterLimit = 10;
  std::vector<double> dashes;  // on and off lengths in device pixels; none: solid
  double dashOffset = 0;       // device pixels
};

// Adds the stroke's rings to `rings`. A line whose dashes would pass
// `maxPieces` is drawn solid; false when its rings would pass `maxPieces`.
bool StrokeRings(const std::vector<CPointD>& points, bool closed, const CPlusStrokeStyle& style, size_t maxPieces,
                 std::vector<std::vector<CPointD>>& rings);

}  // namespace pictorun
