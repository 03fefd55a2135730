// Matrix objects: a grid of cells, each showing image 1, 2 or 3 by its value.

#include <gtest/gtest.h>

#include "player/present/image_object_draw.h"
#include "player/present/matrix_cells.h"
#include "player/present/object_draw.h"
#include "player/present/tests/picture_fixtures.h"

namespace pictorun {
namespace {

using testing::ImageObject;
using testing::SetPixel;
using testing::Solid;

constexpr ColorRef kPage = Rgb(100, 100, 100), kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0),
                   kBlue = Rgb(0, 0, 255), kWhite = Rgb(255, 255, 255);

// Three columns and two rows of 10 x 8 cells at (20, 30).
CPageObject Matrix(int32_t initialValue) {
  CPageObject matrix = ImageObject(kKindMatrix, {20, 30, 21, 31}, Solid(10, 8, kRed));
  matrix.image[1].image = Solid(10, 8, kGreen);
  matrix.image[2].image = Solid(10, 8, kBlue);
  matrix.styleValue = 3;
  matrix.optionValue = 2;
  matrix.widthMode = 0x100 | initialValue;  // only the low byte is the initial value
  return matrix;
}

CSurface Draw(CPageObject& object) {
  CSurface surface(100, 60, kPage);
  CDC dc(surface);
  DrawObject(dc, object, false);
  return surface;
}

// The colour at the middle of a cell counted from 1.
ColorRef CellColour(const CSurface& s, int32_t column, int32_t row) {
  return s.Colour(20 + (column - 1) * 10 + 5, 30 + (row - 1) * 8 + 4);
}

TEST(MatrixDraw, CellsShowTheirImageAndOtherValuesShowThePage) {
  CPageObject matrix = Matrix(1);
  const CSurface first = Draw(matrix);
  for (int32_t row = 1; row <= 2; ++row)
    for (int32_t column = 1; column <= 3; ++column) EXPECT_EQ(CellColour(first, column, row), kRed);
  EXPECT_EQ(first.Colour(50, 30), kPage);
  EXPECT_EQ(first.Colour(20, 46), kPage);

  ASSERT_TRUE(SetMatrixCell(matrix, 2, 1, 2));
  ASSERT_TRUE(SetMatrixCell(matrix, 3, 1, 3));
  ASSERT_TRUE(SetMatrixCell(matrix, 1, 2, 0));
  ASSERT_TRUE(SetMatrixCell(matrix, 2, 2, 4));
  const CSurface changed = Draw(matrix);
  EXPECT_EQ(CellColour(changed, 1, 1), kRed);
  EXPECT_EQ(CellColour(changed, 2, 1), kGreen);
  EXPECT_EQ(CellColour(changed, 3, 1), kBlue);
  EXPECT_EQ(CellColour(changed, 1, 2), kPage);
  EXPECT_EQ(CellColour(changed, 2, 2), kPage);
  EXPECT_EQ(CellColour(changed, 3, 2), kRed);
}

TEST(MatrixDraw, InitialValueAndKeyColours) {
  CPageObject matrix = Matrix(2);
  SetPixel(matrix.image[1].image, 5, 4, kWhite);
  matrix.transparent[1] = 1;
  matrix.colour[1] = kWhite;
  const CSurface out = Draw(matrix);
  EXPECT_EQ(CellColour(out, 1, 1), kPage);
  EXPECT_EQ(out.Colour(26, 34), kGreen);
}

TEST(MatrixDraw, CellWithoutItsImageStaysEmpty) {
  CPageObject matrix = Matrix(3);
  matrix.image[2].Reset();
  EXPECT_EQ(CellColour(Draw(matrix), 1, 1), kPage);
  // Without image 1 the cells have no size and nothing is drawn.
  matrix = Matrix(2);
  matrix.image[0].Reset();
  EXPECT_EQ(CellColour(Draw(matrix), 1, 1), kPage);
}

}  // namespace
}  // namespace pictorun
