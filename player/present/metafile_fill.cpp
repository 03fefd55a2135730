#include "player/present/metafile_fill.h"

#include <algorithm>
#include <cmath>

namespace pictorun {
namespace {

struct Edge {
  int32_t top, bottom;  // rows [top, bottom) whose centres the edge crosses
  double x0, y0, slope;  // x at y0 and the change of x per row
  int direction;
};

struct Crossing {
  double x;
  int direction;
};

}  // namespace

int64_t FillRings(const std::vector<std::vector<CPoint>>& rings, bool winding, const CRect& within,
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
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  for (int32_t y = top; y < bottom; ++y) {
    while (next < edges.size() && edges[next].top <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
    work += int64_t(active.size()) + 1;
    crossings.clear();
    const double sy = y + 0.5;
    for (const Edge* e : active) crossings.push_back({e->x0 + (sy - e->y0) * e->slope, e->direction});
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int count = 0;
    double from = 0;
    for (const Crossing& c : crossings) {
      const bool wasInside = winding ? count != 0 : (count & 1) != 0;
      count += winding ? c.direction : 1;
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
