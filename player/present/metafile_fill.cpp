#include "player/present/metafile_fill.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pictorun {
namespace {

struct Edge {
  int32_t top, bottom;  // rows [top, bottom) whose centres the edge crosses
  double x0, y0, slope;  // x at y0 and the change of x per row
  int direction;
};

// An edge the current row crosses, and where.
struct Crossing {
  double x;
  const Edge* edge;
};

// Puts the crossings in order of x. They keep last row's order, which edges
// that do not cross each other keep too, so sorting by insertion mostly only
// checks; once the moves pass what a full sort costs, a full sort takes over.
// Returns the work: the checks and moves made.
int64_t OrderCrossings(std::vector<Crossing>& crossings) {
  const int64_t n = int64_t(crossings.size());
  const int64_t fullSort = n * (1 + std::bit_width(crossings.size()));
  int64_t moves = 0;
  for (size_t i = 1; i < crossings.size(); ++i) {
    const Crossing c = crossings[i];
    size_t j = i;
    for (; j > 0 && crossings[j - 1].x > c.x; --j) crossings[j] = crossings[j - 1];
    crossings[j] = c;
    moves += int64_t(i - j);
    if (moves > fullSort) {
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      return n + moves + fullSort;
    }
  }
  return n + moves;
}

}  // namespace

int64_t FillRings(const std::vector<std::vector<CPoint>>& rings, bool winding, const CRect& within, int64_t limit,
                  const SpanSink& sink) {
  std::vector<Edge> edges;
  int32_t minY = INT32_MAX, maxY = INT32_MIN;
  for (const std::vector<CPoint>& ring : rings) {
    for (size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
      const CPoint& p = ring[i];
      const CPoint& q = ring[(i + 1) % ring.size()];
      if (p.y == q.y) continue;
      const CPoint& upper = p.y < q.y ? p : q;
      const CPoint& lower = p.y < q.y ? q : p;
      // A centre y + 0.5 is crossed when upper.y <= y + 0.5 < lower.y.
      edges.push_back({upper.y, lower.y, double(upper.x), double(upper.y),
                       (double(lower.x) - upper.x) / (double(lower.y) - upper.y), p.y < q.y ? 1 : -1});
      minY = std::min(minY, upper.y);
      maxY = std::max(maxY, lower.y);
    }
  }
  if (edges.empty()) return 0;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
  const int32_t top = std::max(minY, within.top), bottom = std::min(maxY, within.bottom);
  int64_t work = 0;
  size_t next = 0;
  std::vector<Crossing> crossings;
  for (int32_t y = top; y < bottom && work <= limit; ++y) {
    while (next < edges.size() && edges[next].top <= y) crossings.push_back({0, &edges[next++]});
    std::erase_if(crossings, [y](const Crossing& c) { return c.edge->bottom <= y; });
    const double sy = y + 0.5;
    for (Crossing& c : crossings) c.x = c.edge->x0 + (sy - c.edge->y0) * c.edge->slope;
    work += OrderCrossings(crossings) + 1;
    int count = 0;
    double from = 0;
    for (const Crossing& c : crossings) {
      const bool wasInside = winding ? count != 0 : (count & 1) != 0;
      count += winding ? c.edge->direction : 1;
      const bool inside = winding ? count != 0 : (count & 1) != 0;
      if (!wasInside && inside) from = c.x;
      if (wasInside && !inside) {
        // Pixel x is inside when its centre x + 0.5 lies in [from, to).
        const double left = std::clamp(std::ceil(from - 0.5), double(within.left), double(within.right));
        const double right = std::clamp(std::ceil(c.x - 0.5), double(within.left), double(within.right));
        if (right > left) sink(y, int32_t(left), int32_t(right));
      }
    }
  }
  return work;
}

}  // namespace pictorun
