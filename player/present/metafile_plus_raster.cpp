#include "player/present/metafile_plus_raster.h"

#include <algorithm>
#include <cmath>

#include "player/present/metafile_fill.h"

namespace pictorun {
namespace {

// Samples per pixel across, and rows of samples per pixel row when anti-aliased.
constexpr int32_t kColumns = 16, kRows = 4;
constexpr double kMaxSample = double(int64_t(1) << 28);

// A coordinate on the sample grid. Samples are taken at the centres of its
// cells, so an edge is moved to the cell edge that leaves inside exactly the
// samples whose centres it has inside: halves go down. Coordinates are first
// held to 1/64 of a cell, so that a float's last bit cannot move an edge.
int32_t Sample(double v, int32_t scale) {
  if (std::isnan(v)) return 0;
  const double cells = std::round(std::clamp(v * scale, -kMaxSample, kMaxSample) * 64) / 64;
  return int32_t(std::ceil(cells - 0.5));
}

int32_t FloorDiv(int32_t v, int32_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Sums the samples of the sample rows of one pixel row: pixels an edge
// crosses one by one, runs of whole pixels as a change at each end.
class CRowAccumulator {
 public:
  CRowAccumulator(const CRect& within, bool antialias, const CoverageSink& sink)
      : within_(within), antialias_(antialias), sink_(sink), edgeSamples_(size_t(within.Width()) + 1),
        wholeChanges_(size_t(within.Width()) + 1), cover_(size_t(within.Width())) {}

  // Sample columns [left, right) of a sample row inside pixel row y.
  void Add(int32_t y, int32_t left, int32_t right) {
    if (y != row_) {
      Flush();
      row_ = y;
    }
    if (!antialias_) {
      // Whole pixels whose centre column lies in the run.
      const int32_t first = FloorDiv(left + kColumns / 2 - 1, kColumns);
      const int32_t last = FloorDiv(right + kColumns / 2 - 1, kColumns);
      AddWhole(first, last, kColumns);
      return;
    }
    const int32_t first = FloorDiv(left, kColumns), last = FloorDiv(right - 1, kColumns);
    if (first == last) {
      AddEdge(first, right - left);
      return;
    }
    AddEdge(first, (first + 1) * kColumns - left);
    AddWhole(first + 1, last, kColumns);
    AddEdge(last, right - last * kColumns);
  }

  void Flush() {
    if (touchedLeft_ >= touchedRight_) return;
    const size_t from = size_t(touchedLeft_ - within_.left), to = size_t(touchedRight_ - within_.left);
    const float samples = float(kColumns * (antialias_ ? kRows : 1));
    int32_t whole = 0;
    for (size_t i = from; i < to; ++i) {
      whole += wholeChanges_[i];
      cover_[i - from] = std::min(1.0f, float(edgeSamples_[i] + whole) / samples);
      edgeSamples_[i] = wholeChanges_[i] = 0;
    }
    wholeChanges_[to] = 0;
    sink_(row_, touchedLeft_, std::span<const float>(cover_.data(), to - from));
    touchedLeft_ = INT32_MAX, touchedRight_ = INT32_MIN;
  }

 private:
  void AddEdge(int32_t x, int32_t samples) {
    if (x < within_.left || x >= within_.right || samples <= 0) return;
    edgeSamples_[size_t(x - within_.left)] += samples;
    Touch(x, x + 1);
  }
  void AddWhole(int32_t first, int32_t last, int32_t samples) {
    first = std::max(first, within_.left);
    last = std::min(last, within_.right);
    if (first >= last) return;
    wholeChanges_[size_t(first - within_.left)] += samples;
    wholeChanges_[size_t(last - within_.left)] -= samples;
    Touch(first, last);
  }
  void Touch(int32_t left, int32_t right) {
    touchedLeft_ = std::min(touchedLeft_, left);
    touchedRight_ = std::max(touchedRight_, right);
  }

  CRect within_;
  bool antialias_;
  const CoverageSink& sink_;
  std::vector<int32_t> edgeSamples_, wholeChanges_;
  std::vector<float> cover_;
  int32_t row_ = INT32_MIN;
  int32_t touchedLeft_ = INT32_MAX, touchedRight_ = INT32_MIN;
};

}  // namespace

int64_t CoverRings(const std::vector<std::vector<CPointD>>& rings, bool winding, bool antialias, bool centred,
                   const CRect& within, int64_t limit, const CoverageSink& sink) {
  if (within.IsEmpty()) return 0;
  const int32_t rows = antialias ? kRows : 1;
  const double shift = centred ? 0.5 : 0;
  std::vector<std::vector<CPoint>> samples;
  samples.reserve(rings.size());
  for (const std::vector<CPointD>& ring : rings) {
    std::vector<CPoint>& out = samples.emplace_back();
    out.reserve(ring.size());
    for (const CPointD& p : ring) out.push_back({Sample(p.x + shift, kColumns), Sample(p.y + shift, rows)});
  }
  const CRect sampleBox{within.left * kColumns, within.top * rows, within.right * kColumns, within.bottom * rows};
  CRowAccumulator rowSum(within, antialias, sink);
  const int64_t work = FillRings(samples, winding, sampleBox, limit, [&](int32_t y, int32_t left, int32_t right) {
    rowSum.Add(FloorDiv(y, rows), left, right);
  });
  rowSum.Flush();
  return work;
}

}  // namespace pictorun
