/*
 * Column sample points are computed once and shared by all rows. Each destination row then blends
 * two source rows, first across into buffers of doubles, then down into bytes. Nothing is rounded
 * to whole values before that last step.
 */
#include "player/imaging/image_resample.h"

#include <algorithm>
#include <vector>

#include "player/imaging/image_error.h"

namespace pictorun {
namespace {

// Where destination position i falls in a source of the given length: the
// two neighbouring source positions and the weight of the second.
struct CSamplePoint {
  int32_t first;
  int32_t second;
  double weight;
};

CSamplePoint SamplePoint(int32_t i, int32_t source_length, int32_t destination_length) {
  const double scale = double(source_length) / double(destination_length);
  // Enlarging 2 pixels to 4 gives positions 0, 0.5, 1 and 1.5; the last is capped at 1, so the
  // edge pixel repeats and no read passes the end.
  const double position = std::min(i * scale, double(source_length - 1));
  const auto first = int32_t(position);
  return {first, std::min(first + 1, source_length - 1), position - first};
}

// One source row resampled to the destination width, kept in floating point.
void ResampleRow(const uint8_t* row, const std::vector<CSamplePoint>& columns, std::vector<double>& out) {
  for (size_t i = 0; i < columns.size(); ++i) {
    const CSamplePoint& p = columns[i];
    for (int c = 0; c < 3; ++c) {
      out[i * 3 + c] = (1 - p.weight) * row[p.first * 3 + c] + p.weight * row[p.second * 3 + c];
    }
  }
}

}  // namespace

bool ResampleImage(const CImageBuffer& source, CImageBuffer& destination) {
  // The buffers must differ because destination rows are written while later rows still read the
  // source.
  if (!source.Valid() || !destination.Valid() || &source == &destination) {
    SetImageError(ImageError::kArgument);
    return false;
  }
  std::vector<CSamplePoint> columns(size_t(destination.width));
  for (int32_t i = 0; i < destination.width; ++i) columns[i] = SamplePoint(i, source.width, destination.width);
  std::vector<double> upper(destination.RowBytes());
  std::vector<double> lower(destination.RowBytes());
  for (int32_t r = 0; r < destination.height; ++r) {
    const CSamplePoint row = SamplePoint(r, source.height, destination.height);
    ResampleRow(source.Row(row.first), columns, upper);
    ResampleRow(source.Row(row.second), columns, lower);
    uint8_t* out = destination.Row(r);
    for (size_t i = 0; i < upper.size(); ++i) {
      // The two weights sum to 1, so the result stays within a byte; the cast drops the fraction,
      // turning 127.5 into 127.
      out[i] = uint8_t((1 - row.weight) * upper[i] + row.weight * lower[i]);
    }
  }
  SetImageError(ImageError::kNone);
  return true;
}

}  // namespace pictorun
