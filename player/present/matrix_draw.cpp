#include "player/present/image_buffer_draw.h"
#include "player/present/image_object_draw.h"
#include "player/present/matrix_cells.h"

namespace pictorun {

void DrawMatrixObject(CDC& dc, CPageObject& matrix, const CRect& r) {
  EnsureCellMap(matrix);
  const CImageBuffer& cell = matrix.image[0].image;
  if (matrix.cellMap.empty() || !cell.Valid()) return;
  const int32_t columns = MatrixColumns(matrix), rows = MatrixRows(matrix);
  // Cells start further right and down as they go: those past the clip box
  // cannot show, which also keeps every position within range.
  const CRect clip = dc.GetClipBox();
  for (int32_t i = 0; i < rows; ++i) {
    const int64_t y = r.top + int64_t(i) * cell.height;
    if (y >= clip.bottom) break;
    for (int32_t j = 0; j < columns; ++j) {
      const int64_t x = r.left + int64_t(j) * cell.width;
      if (x >= clip.right) break;
      const int32_t value = matrix.cellMap[size_t(i) * size_t(columns) + size_t(j)];
      if (value < 1 || value > 3) continue;  // an empty cell shows the page
      const std::optional<ColorRef> key = matrix.transparent[value - 1] != 0
                                              ? std::optional<ColorRef>(matrix.colour[value - 1])
                                              : std::nullopt;
      DrawImageBuffer(dc, matrix.image[value - 1].image, {int32_t(x), int32_t(y)}, key);
    }
  }
}

}  // namespace pictorun
