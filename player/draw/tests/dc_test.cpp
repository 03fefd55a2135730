/*
 * Drives a device context over surfaces a few pixels wide and checks what lands on them, pixel by
 * pixel. Each test builds its own surface and context, so nothing carries over between tests.
 * Within a test the order matters: pen, brush, position, clip, origin and mixing mode stay in the
 * context until changed, while the pixels live in the surface. Results are read back from the
 * surface, either as single colours or as rows of characters.
 */
#include "player/draw/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/draw/frame.h"

namespace pictorun {
namespace {

constexpr ColorRef kWhite = Rgb(255, 255, 255), kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);

// The surface as rows of characters: '.' white, 'r' red, 'b' blue, '?' other.
std::vector<std::string> Picture(const CSurface& s) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < s.Width(); ++x) {
      const ColorRef c = s.Colour(x, y);
      row += c == kWhite ? '.' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// The painted pixels are listed in drawing order, without the end point and without anything off
// the surface.
struct LineCase {
  CPoint from, to;
  std::vector<CPoint> painted;
};

TEST(DeviceContext, LinesLeaveOutTheirEndPoint) {
  // The case to (4, 2) fixes how halves round: at x = 1 the exact y is 0.5 and row 1 is painted,
  // at x = 3 it is 1.5 and row 2 is painted. A line whose ends coincide paints nothing.
  const LineCase cases[] = {
      {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{4, 1}, {0, 1}, {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
      {{1, 0}, {1, 3}, {{1, 0}, {1, 1}, {1, 2}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}}},
      {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {{2, 2}, {2, 2}, {}},
      // Rows and columns that start or end off the surface, both ways.
      {{-2, 4}, {3, 4}, {{0, 4}, {1, 4}, {2, 4}}},
      {{8, 5}, {2, 5}, {{5, 5}, {4, 5}, {3, 5}}},
      {{4, 5}, {4, 1}, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
      {{3, -3}, {3, 2}, {{3, 0}, {3, 1}}},
  };
  for (const LineCase& c : cases) {
    CSurface s(6, 6);
    CDC dc(s);
    dc.SelectPen(CPen::Solid(kRed));
    dc.MoveTo(c.from.x, c.from.y);
    dc.LineTo(c.to.x, c.to.y);
    std::vector<CPoint> painted;
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 6; ++x)
        if (s.Colour(x, y) == kRed) painted.push_back({x, y});
    std::vector<CPoint> expected = c.painted;
    // The scan above finds pixels by row, then column, so the expected ones are put in that order;
    // which pixels are painted is checked, not the order of painting.
    std::sort(expected.begin(), expected.end(), [](CPoint a, CPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EXPECT_EQ(painted, expected) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    // The position moves to the end although that pixel is left unpainted, so a following line
    // would start by painting it.
    EXPECT_EQ(dc.GetCurrentPosition(), c.to);
  }
}

TEST(DeviceContext, LinesFromFarAwayStillCrossTheSurface) {
  CSurface s(4, 4);
  CDC dc(s);
  dc.SelectPen(CPen::Solid(kRed));
  // The ends lie 4,000,000,000 apart, more than an int32_t holds, so the line's length needs wider
  // arithmetic.
  dc.MoveTo(-2000000000, 2);
  dc.LineTo(2000000000, 2);
  EXPECT_EQ(Picture(s)[2], "rrrr");
}

TEST(DeviceContext, RectangleEdgesAreInclusiveExclusive) {
  CSurface s(8, 7);
  CDC dc(s);
  dc.SelectPen(CPen::Solid(kRed));
  dc.SelectBrush(CBrush::Solid(kBlue));
  // Columns 1 to 5 and rows 1 to 4 are covered; the border takes one pixel on each side and leaves
  // 3 by 2 for the brush.
  dc.Rectangle({1, 1, 6, 5});
  EXPECT_EQ(Picture(s), (std::vector<std::string>{"........", ".rrrrr..", ".rbbbr..", ".rbbbr..", ".rrrrr..",
                                                  "........", "........"}));
  // Without a pen only the fill is drawn, one pixel smaller; FillRect covers the whole.
  s.Fill(kWhite);
  // Filling the surface leaves the brush selected, so blue still applies. The box of 3 by 2 pixels
  // shrinks to 2 by 1 here.
  dc.SelectPen(CPen::Null());
  dc.Rectangle({1, 1, 4, 3});
  dc.FillSolidRect({5, 4, 7, 6}, kRed);
  EXPECT_EQ(Picture(s), (std::vector<std::string>{"........", ".bb.....", "........", "........", ".....rr.",
                                                  ".....rr.", "........"}));
}

TEST(DeviceContext, EllipseTouchesItsBoxInsideTheRightAndBottomEdges) {
  CSurface s(12, 12);
  CDC dc(s);
  dc.SelectPen(CPen::Solid(kRed));
  dc.SelectBrush(CBrush::Solid(kBlue));
  dc.Ellipse({1, 1, 11, 11});
  const std::vector<std::string> expected{
      "............", "....rrrr....", "..rr....rr..", "..r......r..", ".r........r.", ".r........r.",
      ".r........r.", ".r........r.", "..r......r..", "..rr....rr..", "....rrrr....", "............"};
  // Blanking the fill lets the picture test the outline alone; single points below test the fill,
  // (4, 2) being the first pixel inside the outline on its row.
  std::vector<std::string> outline = Picture(s);
  for (std::string& row : outline)
    for (char& c : row)
      if (c == 'b') c = '.';
  EXPECT_EQ(outline, expected);
  EXPECT_EQ(s.Colour(6, 6), kBlue);
  EXPECT_EQ(s.Colour(4, 2), kBlue);

  // A damaged, enormous rectangle still fills what it covers, without a row table of its height.
  dc.Ellipse({-2000000000, -2000000000, 2000000000, 2000000000});
  // The first ellipse left this corner white, so the blue can only come from the enormous one.
  EXPECT_EQ(s.Colour(0, 0), kBlue);
}

TEST(DeviceContext, PolygonFillsByTheAlternateRuleAndOutlinesEveryVertex) {
  CSurface s(9, 6);
  CDC dc(s);
  dc.SelectPen(CPen::Solid(kRed));
  dc.SelectBrush(CBrush::Solid(kBlue));
  // Two squares in one outline, the second drawn over the first: where they
  // overlap the alternate rule leaves a hole.
  const std::vector<CPoint> points{{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}, {3, 0}, {3, 3}, {0, 3}};
  dc.Polygon(points);
  // (1, 1) lies in both squares and is crossed an even number of times, so it stays white; (4, 4)
  // lies in the larger one only.
  EXPECT_EQ(s.Colour(1, 1), kWhite);
  EXPECT_EQ(s.Colour(4, 4), kBlue);
  // The fill stops before column and row 5, so this corner is red only because the outline's next
  // edge starts on it.
  EXPECT_EQ(s.Colour(5, 5), kRed);
  EXPECT_EQ(s.Colour(6, 2), kWhite);
  EXPECT_EQ(dc.GetCurrentPosition(), (CPoint{0, 0}));
}

TEST(DeviceContext, ClipRegionLimitsDrawingAndRestoreBringsItBack) {
  CSurface s(6, 3);
  CDC dc(s);
  // Saved before any clip is set, so restoring lifts both clips at once.
  const int saved = dc.SaveDC();
  const CRegion clip = CRegion(CRect{0, 0, 6, 3}).Difference(CRegion(CRect{2, 0, 4, 3}));
  dc.SelectClipRgn(&clip);
  dc.IntersectClipRgn(CRegion(CRect{0, 1, 6, 3}));
  // The box encloses both remaining spans, [0, 2) and [4, 6), and so includes the gap between
  // them.
  EXPECT_EQ(dc.GetClipBox(), (CRect{0, 1, 6, 3}));
  dc.FillSolidRect({0, 0, 6, 3}, kRed);
  EXPECT_EQ(Picture(s), (std::vector<std::string>{"......", "rr..rr", "rr..rr"}));
  dc.RestoreDC(saved);
  dc.FillSolidRect({0, 0, 6, 1}, kBlue);
  EXPECT_EQ(Picture(s)[0], "bbbbbb");
}

// Every binary mixing mode, by its GDI definition, for the pen P over the
// destination D; lines, shapes and spans follow it, plain fills and pixels do not.
TEST(DeviceContext, LinesAndShapesMixWithTheSurfaceByTheMixingMode) {
  // The red bytes 0xF0 and 0xAA pair every pen bit with every destination bit, so that byte alone
  // tells all sixteen modes apart: and gives 0xA0, exclusive or gives 0x5A.
  constexpr ColorRef P = Rgb(0xF0, 0xCC, 0x0F), D = Rgb(0xAA, 0x55, 0xFF), Other = Rgb(1, 2, 3);
  const struct {
    uint8_t mode;
    // Complements are masked to 24 bits, since a colour read from the surface has a zero top byte.
    ColorRef expected;
  } cases[] = {
      {kR2Black, 0},
      {kR2NotMergePen, ~(P | D) & 0xFFFFFF},
      {kR2MaskNotPen, ~P & D & 0xFFFFFF},
      {kR2NotCopyPen, ~P & 0xFFFFFF},
      {kR2MaskPenNot, P & ~D & 0xFFFFFF},
      {kR2Not, ~D & 0xFFFFFF},
      {kR2XorPen, P ^ D},
      {kR2NotMaskPen, ~(P & D) & 0xFFFFFF},
      {kR2MaskPen, P & D},
      {kR2NotXorPen, ~(P ^ D) & 0xFFFFFF},
      {kR2Nop, D},
      {kR2MergeNotPen, (~P | D) & 0xFFFFFF},
      {kR2CopyPen, P},
      {kR2MergePenNot, (P | ~D) & 0xFFFFFF},
      {kR2MergePen, P | D},
      {kR2White, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    CSurface s(40, 10, D);
    CDC dc(s);
    // The call returns the mode it replaces, and a new context starts by copying the pen. A
    // refused value returns the current mode and leaves it set.
    EXPECT_EQ(dc.SetROP2(c.mode), kR2CopyPen);
    EXPECT_EQ(dc.SetROP2(0), c.mode);  // refused
    EXPECT_EQ(dc.SetROP2(17), c.mode);
    // One colour for pen and brush gives borders and insides the same expected value.
    dc.SelectPen(CPen::Solid(P));
    dc.SelectBrush(CBrush::Solid(P));
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0);
    dc.Rectangle({0, 2, 4, 6});
    dc.Ellipse({6, 2, 12, 8});
    dc.FillSpan(9, 0, 5, P);
    dc.Polygon(std::vector<CPoint>{{14, 2}, {20, 2}, {20, 8}, {14, 8}});
    dc.FillSolidRect({30, 0, 32, 2}, Other);
    dc.SetPixel(34, 0, Other);
    // These points take in line ends, opposite corners, borders and insides. A corner mixed twice
    // would show under exclusive or, where the second mix brings D back.
    const CPoint mixed[] = {{0, 0}, {4, 0}, {0, 2}, {3, 5}, {1, 3}, {9, 2}, {9, 5}, {0, 9}, {4, 9}, {16, 4}};
    for (const CPoint& p : mixed) EXPECT_EQ(s.Colour(p.x, p.y), c.expected) << int(c.mode) << " at " << p.x << "," << p.y;
    EXPECT_EQ(s.Colour(5, 0), D);  // the line's end
    EXPECT_EQ(s.Colour(30, 0), Other);
    EXPECT_EQ(s.Colour(34, 0), Other);
    EXPECT_EQ(s.Colour(25, 5), D);
  }
  // Drawn twice by exclusive or, a shape leaves the surface as it was.
  CSurface s(20, 20, D);
  CDC dc(s);
  dc.SetROP2(kR2XorPen);
  dc.SelectPen(CPen::Solid(P));
  dc.SelectBrush(CBrush::Solid(Other));
  // Both passes must touch the same pixels, since (D ^ P) ^ P = D holds only where each is mixed
  // again.
  for (int i = 0; i < 2; ++i) {
    dc.Rectangle({1, 1, 9, 9});
    dc.Ellipse({10, 10, 19, 17});
    dc.MoveTo(0, 19);
    dc.LineTo(19, 0);
  }
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) ASSERT_EQ(s.Colour(x, y), D) << x << "," << y;
}

TEST(DeviceContext, ViewportOriginMovesLogicalCoordinates) {
  CSurface s(4, 4);
  CDC dc(s);
  // The origin is added to logical coordinates: (11, 22) becomes (1, 2). The clip box goes the
  // other way, so the surface's corner (0, 0) reads as (10, 20).
  dc.SetViewportOrg({-10, -20});
  dc.SetPixel(11, 22, kRed);
  EXPECT_EQ(s.Colour(1, 2), kRed);
  EXPECT_EQ(dc.GetPixel(11, 22), kRed);
  EXPECT_EQ(dc.GetClipBox(), (CRect{10, 20, 14, 24}));
}

TEST(DeviceContext, FocusRectangleInvertsEveryOtherBorderPixelAndUndoesItself) {
  CSurface s(5, 4);
  CDC dc(s);
  // Border pixels with an even x + y are inverted; white turns black, which the picture shows as
  // '?'.
  dc.DrawFocusRect({0, 0, 5, 4});
  EXPECT_EQ(Picture(s), (std::vector<std::string>{"?.?.?", ".....", "?...?", ".?.?."}));
  EXPECT_EQ(s.Colour(0, 0), Rgb(0, 0, 0));
  dc.DrawFocusRect({0, 0, 5, 4});
  EXPECT_EQ(Picture(s), (std::vector<std::string>(4, ".....")));
}

TEST(Frames, EdgesAndButtonFramesUseTheClassicColours) {
  const ColorRef light = GetSysColour(SysColour::k3dLight), dark = GetSysColour(SysColour::k3dDarkShadow),
                 high = GetSysColour(SysColour::kButtonHighlight), shadow = GetSysColour(SysColour::kButtonShadow),
                 face = GetSysColour(SysColour::kButtonFace);
  struct Case {
    const char* name;
    // Lambdas without captures convert to this pointer, so functions with different parameters fit
    // one table.
    void (*draw)(CDC&, const CRect&);
    ColorRef outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
  };
  const Case cases[] = {
      {"raised", [](CDC& dc, const CRect& r) { DrawEdge(dc, r, EdgeKind::kRaised); }, light, dark, high, shadow},
      {"sunken", [](CDC& dc, const CRect& r) { DrawEdge(dc, r, EdgeKind::kSunken); }, shadow, high, dark, light},
      {"button", [](CDC& dc, const CRect& r) { DrawPushButtonFrame(dc, r, false); }, high, dark, light, shadow},
      {"pushed", [](CDC& dc, const CRect& r) { DrawPushButtonFrame(dc, r, true); }, dark, high, shadow, light},
  };
  for (const Case& c : cases) {
    CSurface s(10, 8);
    CDC dc(s);
    c.draw(dc, {0, 0, 10, 8});
    EXPECT_EQ(s.Colour(0, 0), c.outerTopLeft) << c.name;
    EXPECT_EQ(s.Colour(8, 0), c.outerTopLeft) << c.name;
    // The top right and bottom left corners belong to the bottom and right colour, so the top
    // edge's own colour ends at column 8.
    EXPECT_EQ(s.Colour(9, 0), c.outerBottomRight) << c.name;
    EXPECT_EQ(s.Colour(0, 7), c.outerBottomRight) << c.name;
    EXPECT_EQ(s.Colour(1, 1), c.innerTopLeft) << c.name;
    EXPECT_EQ(s.Colour(8, 6), c.innerBottomRight) << c.name;
    // The name's first letter picks the expectation, so renaming a case can change it: push
    // buttons paint their face, edges leave the middle white.
    EXPECT_EQ(s.Colour(5, 4), c.name[0] == 'b' || c.name[0] == 'p' ? face : kWhite) << c.name;
  }
}

}  // namespace
}  // namespace pictorun
