#pragma once
// Shapes of EMF+ drawing as points: paths flattened into figures of device
// points, arcs of ellipses, and cardinal splines as Bezier paths.

#include <cstddef>
#include <vector>

#include "player/present/metafile_plus_objects.h"
#include "player/present/metafile_state.h"

namespace pictorun {

// The path's figures through the transform, curves flattened; points beyond
// `maxPoints` are left out.
std::vector<CEmfFigure> PlusPathFigures(const CPlusPath& path, const CXform& toDevice, size_t maxPoints);

// Points of the arc of the ellipse in the box, from `start` over `sweep`
// degrees, measured clockwise on the screen from the x axis to the ray
// through the point; `pieces` segments. Sweeps beyond a full turn stop there.
std::vector<CPointD> PlusArcPoints(const CRectD& box, double start, double sweep, int pieces);

// Segments [first, first + count) of the cardinal spline through the points,
// as a path of Bezier curves; a closed spline also runs from the last point
// back to the first. Tension 0 draws straight lines.
CPlusPath PlusCurvePath(const std::vector<CPointD>& points, double tension, bool closed, size_t first, size_t count);

}  // namespace pictorun
