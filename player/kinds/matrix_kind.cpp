// Matrix objects: a grid of cells, each showing one of three images; a press
// and a click tell the scripts which cell ("MXCOL", "MXROW").

#include "player/kinds/kinds.h"
#include "player/present/image_object_draw.h"
#include "player/present/matrix_cells.h"

namespace pictorun {
namespace {

void SetCellNumbers(IKindHost& host, const CPageObject& matrix, CPoint point) {
  const MatrixCellPosition cell = MatrixCellAt(matrix, point);
  host.SetNumber("MXCOL", cell.column);
  host.SetNumber("MXROW", cell.row);
}

class CMatrixKind final : public IObjectKind {
 public:
  void Draw(CDC& dc, CPageObject& object, const CRect& r) const override { DrawMatrixObject(dc, object, r); }
  bool ShowsCursor() const override { return true; }
  void MouseDown(IKindHost& host, CPageObject& object, CPoint point) const override {
    SetCellNumbers(host, object, point);
  }
  void Clicked(IKindHost& host, CPageObject& object, CPoint point) const override {
    SetCellNumbers(host, object, point);
  }
  std::optional<int32_t> ReadCell(CPageObject& object, int32_t column, int32_t row) const override {
    return MatrixCell(object, column, row).value_or(0);
  }
  bool WriteCell(CPageObject& object, int32_t column, int32_t row, int32_t value) const override {
    SetMatrixCell(object, column, row, value);
    return true;
  }
};

}  // namespace

const IObjectKind& MatrixKind() { return TheKind<CMatrixKind>(); }

}  // namespace pictorun
