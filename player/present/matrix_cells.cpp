/*
 * Keeps the cell values of a matrix object as one byte per cell in a row-by-row map, and finds the
 * cell under a point. Reads and writes both pass through EnsureCellMap, so a map exists before it
 * is indexed; a matrix of unusable size has an empty map.
 */
#include "player/present/matrix_cells.h"

namespace pictorun {

namespace {

// A hostile project must not make a huge map: larger matrices show nothing.
constexpr int64_t kMaxCells = 1 << 20;

// The product is taken in 64 bits so that it cannot wrap; two negative sizes give a positive
// product, hence the separate tests.
bool ValidSize(const CPageObject& m) {
  int64_t cells = int64_t(MatrixColumns(m)) * MatrixRows(m);
  return MatrixColumns(m) > 0 && MatrixRows(m) > 0 && cells <= kMaxCells;
}

}  // namespace

int32_t MatrixColumns(const CPageObject& matrix) { return matrix.styleValue; }
int32_t MatrixRows(const CPageObject& matrix) { return matrix.optionValue; }

void EnsureCellMap(CPageObject& matrix) {
  if (!ValidSize(matrix)) {
    matrix.cellMap.clear();
    return;
  }
  size_t cells = size_t(MatrixColumns(matrix)) * size_t(MatrixRows(matrix));
  if (matrix.cellMap.size() != cells) matrix.cellMap.assign(cells, uint8_t(matrix.widthMode & 0xFF));
}

std::optional<int32_t> MatrixCell(CPageObject& matrix, int32_t column, int32_t row) {
  EnsureCellMap(matrix);
  if (matrix.cellMap.empty() || column < 1 || row < 1 || column > MatrixColumns(matrix) || row > MatrixRows(matrix))
    return std::nullopt;
  // With 5 columns, column 2 of row 3 is index 2 * 5 + 1 = 11.
  return matrix.cellMap[size_t(row - 1) * size_t(MatrixColumns(matrix)) + size_t(column - 1)];
}

bool SetMatrixCell(CPageObject& matrix, int32_t column, int32_t row, int32_t value) {
  // The read also makes the map and checks the range, which the index below relies on.
  if (!MatrixCell(matrix, column, row)) return false;
  matrix.cellMap[size_t(row - 1) * size_t(MatrixColumns(matrix)) + size_t(column - 1)] = uint8_t(value & 0xFF);
  return true;
}

MatrixCellPosition MatrixCellAt(const CPageObject& matrix, CPoint point) {
  const CImageBuffer& cell = matrix.image[0].image;
  MatrixCellPosition at;
  if (cell.width <= 0 || cell.height <= 0) return at;
  // Integer division as the original: points left of or above the matrix by
  // less than a cell still land in cell 1.
  int64_t column = (int64_t(point.x) + matrix.drawOffset.x - matrix.rect.left) / cell.width + 1;
  // With cells 20 high, 15 above the top gives -15 / 20 + 1 = 1, but 20 above gives 0, which
  // leaves -1.
  int64_t row = (int64_t(point.y) + matrix.drawOffset.y - matrix.rect.top) / cell.height + 1;
  if (column >= 1 && column <= MatrixColumns(matrix)) at.column = int32_t(column);
  if (row >= 1 && row <= MatrixRows(matrix)) at.row = int32_t(row);
  return at;
}

}  // namespace pictorun
