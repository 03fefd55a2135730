#pragma once
// The cells of a matrix object: columns (style value) x rows (option value),
// each holding which of the object's three images it shows (other values show
// nothing). The map is made on first use with the initial cell value.

#include <cstdint>
#include <optional>

#include "player/platform/geometry.h"
#include "player/project/page_object.h"

namespace pictorun {

int32_t MatrixColumns(const CPageObject& matrix);
int32_t MatrixRows(const CPageObject& matrix);

// Creates the map when it does not exist yet (or no longer fits the size).
void EnsureCellMap(CPageObject& matrix);

// Cells are counted from 1, as "MXCOL" and "MXROW" count them; a cell outside
// the matrix reads as nothing and is never written.
std::optional<int32_t> MatrixCell(CPageObject& matrix, int32_t column, int32_t row);
bool SetMatrixCell(CPageObject& matrix, int32_t column, int32_t row, int32_t value);

// The cell under a page point, counted from 1; -1 for a coordinate outside
// the matrix or when the cells have no size (image 1 gives the cell size).
struct MatrixCellPosition {
  int32_t column = -1, row = -1;
};
MatrixCellPosition MatrixCellAt(const CPageObject& matrix, CPoint point);

}  // namespace pictorun
