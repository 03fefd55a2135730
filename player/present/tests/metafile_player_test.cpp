#include "player/present/metafile_player.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/imaging/png_io.h"
#include "player/present/metafile_object.h"
#include "player/present/tests/metafile_writer.h"
#include "player/present/tests/surface_probe.h"
#include "tests/test_dirs.h"

namespace pictorun {
namespace {

using testing::BoxOf;
using testing::CountOf;

constexpr ColorRef kWhite = Rgb(255, 255, 255), kBlack = 0, kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255),
                   kGreen = Rgb(0, 255, 0);
constexpr uint32_t kSolid = 0;

CMetafileResult Play(CSurface& s, const std::vector<uint8_t>& emf, CRect rect) {
  CDC dc(s);
  return PlayEnhMetaFile(dc, emf, rect);
}

// A picture of w x h painted all over in one colour, without a pen selected after.
CEmfWriter PaintedPicture(int32_t w, int32_t h, ColorRef colour) {
  CEmfWriter emf(w, h);
  emf.Record(kEmrSelectObject, {kStockObjectFlag | kNullPen}).Brush(1, kSolid, colour).Rect(kEmrRectangle, 0, 0, w + 1, h + 1);
  return emf;
}

// A red square filling the top-left quarter of a 100 x 100 picture.
std::vector<uint8_t> QuarterSquare() {
  return CEmfWriter(100, 100).Pen(1, 0, kRed).Brush(2, kSolid, kRed).Rect(kEmrRectangle, 0, 0, 50, 50).Finish();
}

TEST(MetafilePlayer, ScalesTheFrameOntoTheRectangleWithAThinOutlineInside) {
  CSurface s(300, 300);
  const auto emf = CEmfWriter(100, 100).Pen(1, 0, kBlack).Brush(2, kSolid, kRed).Rect(kEmrRectangle, 10, 10, 50, 30).Finish();
  const CMetafileResult result = Play(s, emf, {0, 0, 200, 200});
  EXPECT_TRUE(result.played);
  EXPECT_EQ(result.skipped.Total(), 0);
  EXPECT_EQ(BoxOf(s, kBlack), (CRect{20, 20, 100, 60}));
  EXPECT_EQ(BoxOf(s, kRed), (CRect{21, 21, 99, 59}));
}

TEST(MetafilePlayer, ObjectOptionValueFlipsThePicture) {
  const struct {
    int32_t option;
    CRect red;
  } cases[] = {
      {0, {10, 20, 60, 70}}, {1, {10, 70, 60, 120}}, {2, {60, 20, 110, 70}}, {3, {60, 70, 110, 120}},
  };
  for (const auto& c : cases) {
    CSurface s(150, 150);
    CDC dc(s);
    CPageObject object;
    object.kind = kKindMetafile;
    object.optionValue = c.option;
    object.metafile.bits = QuarterSquare();
    DrawMetafileObject(dc, object, {10, 20, 110, 120});
    EXPECT_EQ(BoxOf(s, kRed), c.red) << c.option;
  }
}

// As on Windows, a picture is not cut off at its rectangle: what it draws
// beyond its frame shows as far as the context's own clip.
TEST(MetafilePlayer, DrawingBeyondTheFrameShowsUpToTheContextsClip) {
  CSurface s(100, 100);
  CDC dc(s);
  dc.IntersectClipRgn(CRegion(CRect{5, 10, 90, 95}));
  const auto emf = CEmfWriter(10, 10).Pen(1, 0, kRed).Brush(2, kSolid, kRed).Rect(kEmrRectangle, -50, -50, 500, 500).Finish();
  PlayEnhMetaFile(dc, emf, {20, 30, 40, 50});
  EXPECT_EQ(BoxOf(s, kRed), (CRect{5, 10, 90, 95}));
}

TEST(MetafilePlayer, PolygonsFillByTheChosenRule) {
  // Two squares, the inner one inside the outer, both drawn the same way round.
  const std::vector<uint32_t> twoSquares{0, 0, 0, 0, 2, 8, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90,
                                         30, 30, 70, 30, 70, 70, 30, 70};
  for (const uint32_t mode : {1u, 2u}) {
    CSurface s(100, 100);
    const auto emf = CEmfWriter(100, 100)
                         .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                         .Brush(1, kSolid, kBlue)
                         .Record(kEmrSetPolyFillMode, {mode})
                         .Record(kEmrPolyPolygon, twoSquares)
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0);
    EXPECT_EQ(s.Colour(20, 20), kBlue);
    EXPECT_EQ(s.Colour(50, 50), mode == 1 ? kWhite : kBlue) << "fill mode " << mode;
  }
  CSurface s(100, 100);
  Play(s, CEmfWriter(100, 100).Pen(1, 0, kBlack).Brush(2, kSolid, kGreen).Poly(kEmrPolygon, {{10, 10}, {90, 10}, {10, 90}}).Finish(),
       {0, 0, 100, 100});
  EXPECT_EQ(s.Colour(20, 20), kGreen);
  EXPECT_EQ(s.Colour(80, 80), kWhite);
  EXPECT_EQ(s.Colour(50, 10), kBlack);
}

TEST(MetafilePlayer, LinesLeaveOutTheirEndPointAndWidePensScale) {
  CSurface s(100, 100);
  Play(s, CEmfWriter(100, 100).Pen(1, 0, kBlack).Record(kEmrMoveToEx, {10, 10}).Record(kEmrLineTo, {50, 10}).Finish(),
       {0, 0, 100, 100});
  EXPECT_EQ(BoxOf(s, kBlack), (CRect{10, 10, 50, 11}));

  // A pen 4 units wide in a picture drawn at twice its size is 8 pixels wide.
  CSurface wide(200, 200);
  Play(wide, CEmfWriter(100, 100).Pen(1, 4, kBlack).Record(kEmrMoveToEx, {20, 50}).Record(kEmrLineTo, {80, 50}).Finish(),
       {0, 0, 200, 200});
  const CRect box = BoxOf(wide, kBlack);
  EXPECT_EQ(box.Height(), 8);
  EXPECT_EQ(box.top, 96);
  // Round ends reach half the width past the end points.
  EXPECT_EQ(box.left, 36);
  EXPECT_EQ(box.right, 164);
}

// The row of a 1 x 48 surface after a line across it: '#' where the pen painted.
std::string DrawnRow(const std::vector<uint8_t>& emf) {
  CSurface s(48, 1);
  Play(s, emf, {0, 0, 48, 1});
  std::string row;
  for (int32_t x = 0; x < 48; ++x) row += s.Colour(x, 0) == kWhite ? '.' : '#';
  return row;
}

TEST(MetafilePlayer, DashedPensRunTheirPatternAlongTheLine) {
  constexpr uint32_t kGeometric = 0x10000, kFlatEnds = 0x200;
  const struct {
    const char* name;
    uint32_t type, style, width;
    std::vector<uint32_t> entries;
    std::string row;
  } cases[] = {
      {"dash", kEmrCreatePen, 1, 0, {}, "##################......##################......"},
      {"dot", kEmrExtCreatePen, 2, 1, {}, "###...###...###...###...###...###...###...###..."},
      {"dash dot", kEmrExtCreatePen, 3, 1, {}, "#########......###......#########......###......"},
      {"dash dot dot", kEmrExtCreatePen, 4, 1, {}, "#########...###...###...#########...###...###..."},
      {"alternate", kEmrExtCreatePen, 8, 1, {}, "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},
      {"own dashes", kEmrExtCreatePen, 7, 1, {2, 1, 4, 3}, "##.####...##.####...##.####...##.####...##.####."},
      // An odd number of entries swaps dashes and gaps on each round.
      {"odd dashes", kEmrExtCreatePen, 7, 1, {5, 2, 1}, "#####..#.....##.#####..#.....##.#####..#.....##."},
      // Geometric dashes are three widths long with gaps of one.
      {"wide dash", kEmrExtCreatePen, kGeometric | kFlatEnds | 1, 2, {}, "######..######..######..######..######..######.."},
      {"wide pen of CreatePen", kEmrCreatePen, 1, 2, {}, "################################################"},
  };
  for (const auto& c : cases) {
    CEmfWriter emf(48, 1);
    if (c.type == kEmrCreatePen)
      emf.Record(kEmrCreatePen, {1, c.style, c.width, 0, kBlack}).Select(1);
    else
      emf.ExtPen(1, c.style, c.width, 0, kBlack, 0, c.entries);
    EXPECT_EQ(DrawnRow(emf.Record(kEmrMoveToEx, {0, 0}).Record(kEmrLineTo, {48, 0}).Finish()), c.row) << c.name;
  }
}

// A wide L-shaped line, 10 wide: the outer corner is square with a miter,
// cut off with a bevel, rounded with a round join; ends are flat at the end
// points, square half a width past them, or round.
TEST(MetafilePlayer, WidePensEndAndJoinAsTheirStyleSays) {
  constexpr uint32_t kGeometric = 0x10000;
  const struct {
    const char* name;
    uint32_t style;
    bool outerCorner, nearCorner, pastEnd, pastEndSide;
  } cases[] = {
      {"miter, flat", kGeometric | 0x2000 | 0x200, true, true, false, false},
      {"bevel, square", kGeometric | 0x1000 | 0x100, false, false, true, true},
      {"round, round", kGeometric, false, true, true, false},
  };
  for (const auto& c : cases) {
    CSurface s(60, 60);
    const auto emf = CEmfWriter(60, 60)
                         .ExtPen(1, c.style, 10, 0, kBlue)
                         .Poly(kEmrPolyline, {{10, 40}, {40, 40}, {40, 10}})
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 60, 60}).skipped.Total(), 0) << c.name;
    EXPECT_EQ(s.Colour(40, 40), kBlue) << c.name;
    EXPECT_EQ(s.Colour(44, 44) == kBlue, c.outerCorner) << c.name;  // the miter's tip
    EXPECT_EQ(s.Colour(43, 42) == kBlue, c.nearCorner) << c.name;
    EXPECT_EQ(s.Colour(7, 40) == kBlue, c.pastEnd) << c.name;
    EXPECT_EQ(s.Colour(7, 44) == kBlue, c.pastEndSide) << c.name;
    EXPECT_EQ(s.Colour(12, 40), kBlue) << c.name;
  }
  // A miter longer than the limit is cut off.
  CSurface s(60, 60);
  Play(s, CEmfWriter(60, 60).Record(kEmrSetMiterLimit, {1}).ExtPen(1, kGeometric | 0x2000, 10, 0, kBlue)
              .Poly(kEmrPolyline, {{10, 40}, {40, 40}, {40, 10}}).Finish(),
       {0, 0, 60, 60});
  EXPECT_EQ(s.Colour(44, 44), kWhite);
}

// Wide pens painted with a hatch or a bitmap show it along the line.
TEST(MetafilePlayer, WidePensArePaintedWithTheirBrush) {
  constexpr uint32_t kGeometric = 0x10000, kFlatEnds = 0x200;
  const auto checks = CEmfWriter::MakeDib(2, 2, 32, {0xFF0000, 0x00FF00, 0x00FF00, 0xFF0000});
  const auto mono = CEmfWriter::MakeDib(2, 2, 1, {0, 1, 1, 0});
  const struct {
    const char* name;
    uint32_t brushStyle, colour, hatch;
    const CEmfWriter::Dib* dib;
    std::vector<ColorRef> colours;  // what the line is made of
  } cases[] = {
      {"hatched", 2, kBlue, 4, nullptr, {kBlue, kGreen}},  // the background shows between the hatch lines
      {"bitmap", 6, 0, 0, &checks, {kRed, kGreen}},
      {"monochrome bitmap", 3, 0, 0, &mono, {kBlack, kGreen}},  // text and background colours
  };
  for (const auto& c : cases) {
    CSurface s(40, 40);
    const auto emf = CEmfWriter(40, 40)
                         .Record(kEmrSetBkColor, {kGreen})
                         .ExtPen(1, kGeometric | kFlatEnds, 20, c.brushStyle, c.colour, c.hatch, {}, c.dib)
                         .Record(kEmrMoveToEx, {0, 20})
                         .Record(kEmrLineTo, {40, 20})
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 40, 40}).skipped.Total(), 0) << c.name;
    int64_t line = 0;
    for (ColorRef colour : c.colours) {
      EXPECT_GT(CountOf(s, colour), 40) << c.name;
      line += CountOf(s, colour);
    }
    EXPECT_EQ(line, 40 * 20) << c.name;
  }
}

TEST(MetafilePlayer, BeziersAndPathsAreFlattenedAndFilled) {
  CSurface s(100, 100);
  const auto emf = CEmfWriter(100, 100)
                       .Pen(1, 0, kBlack)
                       .Brush(2, kSolid, kRed)
                       .Record(kEmrBeginPath, {})
                       .Record(kEmrMoveToEx, {10, 90})
                       .Poly(kEmrPolyBezierTo, {{10, 10}, {90, 10}, {90, 90}})
                       .Record(kEmrCloseFigure, {})
                       .Record(kEmrEndPath, {})
                       .Record(kEmrStrokeAndFillPath, {0, 0, 0, 0})
                       .Finish();
  EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0);
  EXPECT_EQ(s.Colour(50, 60), kRed);
  EXPECT_EQ(s.Colour(50, 20), kWhite);  // above the curve's top (y = 30)
  EXPECT_EQ(s.Colour(50, 90), kBlack);  // the closing line
}

TEST(MetafilePlayer, PiesRunCounterClockwiseUnlessTurnedRound) {
  // From the right (100, 50) to the top (50, 0): the upper right quarter, or
  // clockwise the other three.
  for (const uint32_t direction : {1u, 2u}) {
    CSurface s(100, 100);
    const auto emf = CEmfWriter(100, 100)
                         .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                         .Brush(1, kSolid, kBlue)
                         .Record(kEmrSetArcDirection, {direction})
                         .Record(kEmrPie, {0, 0, 100, 100, 100, 50, 50, 0})
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0);
    const bool clockwise = direction == 2;
    EXPECT_EQ(s.Colour(70, 30), clockwise ? kWhite : kBlue) << direction;
    EXPECT_EQ(s.Colour(30, 30), clockwise ? kBlue : kWhite) << direction;
    EXPECT_EQ(s.Colour(30, 70), clockwise ? kBlue : kWhite) << direction;
  }
}

TEST(MetafilePlayer, MappingModesAndTheWorldTransformPlaceShapes) {
  CSurface s(100, 100);
  const auto emf = CEmfWriter(100, 100)
                       .Pen(1, 0, kBlue)
                       .Brush(2, kSolid, kBlue)
                       .Record(kEmrSetMapMode, {kMmAnisotropic})
                       .Record(kEmrSetWindowExtEx, {1000, 1000})
                       .Record(kEmrSetViewportExtEx, {100, 100})
                       .Record(kEmrSetWindowOrgEx, {500, 0})
                       // Moves every shape 100 units (10 pixels) down.
                       .Record(kEmrSetWorldTransform, {0x3F800000, 0, 0, 0x3F800000, 0, 0x42C80000})
                       .Rect(kEmrRectangle, 500, 0, 801, 201)
                       .Finish();
  EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0);
  EXPECT_EQ(BoxOf(s, kBlue), (CRect{0, 10, 30, 30}));
}

TEST(MetafilePlayer, SavedStatesAndClipsComeBack) {
  CSurface s(100, 100);
  const auto emf = CEmfWriter(100, 100)
                       .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                       .Brush(1, kSolid, kRed)
                       .Record(kEmrSaveDc, {})
                       .Brush(2, kSolid, kBlue)
                       .Rect(kEmrIntersectClipRect, 0, 0, 50, 100)
                       .Rect(kEmrExcludeClipRect, 0, 0, 10, 10)
                       .Rect(kEmrRectangle, 0, 0, 101, 51)
                       .Record(kEmrRestoreDc, {uint32_t(-1)})
                       .Rect(kEmrRectangle, 0, 50, 101, 101)
                       .Finish();
  EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0);
  EXPECT_EQ(BoxOf(s, kBlue), (CRect{0, 0, 50, 50}));
  EXPECT_EQ(s.Colour(5, 5), kWhite);  // excluded
  EXPECT_EQ(BoxOf(s, kRed), (CRect{0, 50, 100, 100}));
}

TEST(MetafilePlayer, TextIsDrawnInTheTextColourFromItsReferencePoint) {
  CSurface plain(200, 100), spaced(200, 100);
  CEmfWriter start(200, 100);
  start.Font(1, -20, u"Arial")
      .Record(kEmrSetTextColor, {kBlue})
      .Record(kEmrSetBkMode, {1});
  CEmfWriter second = start;
  Play(plain, start.Text(10, 20, u"Hi").Finish(), {0, 0, 200, 100});
  const CRect box = BoxOf(plain, kBlue);
  EXPECT_GE(box.left, 10);
  EXPECT_GE(box.top, 20);
  EXPECT_LT(box.bottom, 45);
  EXPECT_GT(CountOf(plain, kBlue), 20);
  EXPECT_EQ(CountOf(plain, kBlue) + CountOf(plain, kWhite), 200 * 100);
  // Advances given by the record place each character.
  Play(spaced, second.Text(10, 20, u"Hi", {100, 10}).Finish(), {0, 0, 200, 100});
  EXPECT_GE(BoxOf(spaced, kBlue).right, 110);
}

// Wide text in a symbol font carries its codes as they are or moved to U+F000
// and up; both draw the same pictures.
TEST(MetafilePlayer, SymbolFontCodesInWideTextDrawTheirPictures) {
  auto draw = [](const std::u16string& text) {
    CSurface s(200, 60);
    Play(s,
         CEmfWriter(200, 60)
             .Font(1, -30, u"Wingdings", kSymbolCharSet)
             .Record(kEmrSetTextColor, {kBlue})
             .Record(kEmrSetBkMode, {1})
             .Text(10, 10, text)
             .Finish(),
         {0, 0, 200, 60});
    return s;
  };
  const CSurface plain = draw(u"lnG"), moved = draw(u"\uF06C\uF06E\uF047");
  EXPECT_GT(CountOf(plain, kBlue), 200);
  EXPECT_EQ(CountOf(moved, kBlue), CountOf(plain, kBlue));
  EXPECT_EQ(BoxOf(moved, kBlue), BoxOf(plain, kBlue));
}

TEST(MetafilePlayer, BitmapsAreStretchedOntoTheirDestination) {
  const std::vector<uint32_t> quarters{0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
  for (const uint16_t bits : {24, 32}) {
    CSurface s(100, 100);
    const auto emf = CEmfWriter(100, 100).StretchDib(10, 10, 20, 20, 2, 2, bits, quarters).Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0) << bits;
    EXPECT_EQ(BoxOf(s, kRed), (CRect{10, 10, 20, 20})) << bits;
    EXPECT_EQ(BoxOf(s, kGreen), (CRect{20, 10, 30, 20})) << bits;
    EXPECT_EQ(BoxOf(s, kBlue), (CRect{10, 20, 20, 30})) << bits;
    EXPECT_EQ(BoxOf(s, kBlack), (CRect{20, 20, 30, 30})) << bits;
  }
  // Palette entries are blue, green, red, reserved.
  CSurface s(100, 100);
  const auto emf = CEmfWriter(100, 100).StretchDib(0, 0, 10, 10, 2, 1, 8, {1, 0}, {0x0000FF, 0x00FF00}).Finish();
  EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0);
  EXPECT_EQ(BoxOf(s, kGreen), (CRect{0, 0, 5, 10}));
  EXPECT_EQ(BoxOf(s, kBlue), (CRect{5, 0, 10, 10}));
}

// A block transfer record with an optional 1 x 1 32-bit source pixel;
// `operation` is the raster operation, or the blend or transparent colour.
std::vector<uint32_t> BlockTransfer(uint32_t type, uint32_t operation, std::optional<uint32_t> pixel) {
  const uint32_t one = 0x3F800000;  // 1.0f
  const bool stretch = type != kEmrBitBlt;
  const uint32_t bmiAt = stretch ? 108 : 100;
  std::vector<uint32_t> words{0, 0, 0, 0, 10, 10, 20, 20, operation, 0, 0, one, 0, 0, one, 0, 0, 0, 0};
  if (pixel) {
    words.insert(words.end(), {bmiAt, 40, bmiAt + 40, 4});
  } else {
    words.insert(words.end(), {0, 0, 0, 0});
  }
  if (stretch) words.insert(words.end(), {1, 1});
  if (pixel) words.insert(words.end(), {40, 1, 1, 1u | (32u << 16), 0, 4, 0, 0, 0, 0, *pixel});
  return words;
}

TEST(MetafilePlayer, BlockTransfersPaintByTheirOperation) {
  // The destination is 20 x 20 at (10, 10); `far` is its last pixel, which a
  // plain block transfer of one source pixel does not reach.
  const struct {
    uint32_t type, operation;
    std::optional<uint32_t> pixel;
    ColorRef expected, far;
  } cases[] = {
      {kEmrBitBlt, kRopPatCopy, std::nullopt, kRed, kRed},  // the brush
      {kEmrBitBlt, kRopBlackness, std::nullopt, kBlack, kBlack},
      {kEmrBitBlt, kRopSrcCopy, 0x0000FF, kBlue, kWhite},  // 0x00RRGGBB in the bitmap
      {kEmrStretchBlt, kRopNotSrcCopy, 0x00FFFF, kRed, kRed},
      {kEmrAlphaBlend, 128u << 16, 0x000000, Rgb(127, 127, 127), Rgb(127, 127, 127)},  // half of black over white
      {kEmrAlphaBlend, (255u << 16) | (1u << 24), 0x80000000, Rgb(127, 127, 127), Rgb(127, 127, 127)},  // its own alpha
      {kEmrTransparentBlt, kBlue, 0x0000FF, kWhite, kWhite},  // the transparent colour
  };
  for (const auto& c : cases) {
    CSurface s(40, 40);
    const auto emf = CEmfWriter(40, 40).Brush(1, kSolid, kRed).Record(c.type, BlockTransfer(c.type, c.operation, c.pixel)).Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 40, 40}).skipped.Total(), 0) << c.type;
    EXPECT_EQ(s.Colour(10, 10), c.expected) << c.type << " " << c.operation;
    EXPECT_EQ(s.Colour(29, 29), c.far) << c.type << " " << c.operation;
    EXPECT_EQ(s.Colour(9, 10), kWhite);
    EXPECT_EQ(s.Colour(30, 30), kWhite);
  }
}

// Any ternary operation, by its definition over the brush P, the bitmap S and
// the picture D.
TEST(MetafilePlayer, BlockTransfersCombineBitmapBrushAndPictureByAnyOperation) {
  constexpr ColorRef P = Rgb(0xF0, 0xCC, 0x0F), S = Rgb(0x35, 0x9A, 0xC3), D = Rgb(0xAA, 0x55, 0xFF);
  constexpr uint32_t kMask = 0xFFFFFF;
  const struct {
    uint32_t rop;
    ColorRef expected;
  } cases[] = {
      {0x00AA0029, D},                      // nothing changes
      {0x00550009, ~D & kMask},             // the destination inverted
      {0x005A0049, P ^ D},                  // the brush inverting
      {0x00440328, S & ~D & kMask},         // source erase
      {0x001100A6, ~(S | D) & kMask},       // not source erase
      {0x00C000CA, P & S},                  // merge copy
      {0x00BB0226, (~S | D) & kMask},       // merge paint
      {0x00FB0A09, (P | ~S | D) & kMask},   // pattern paint
      {kRopSrcInvert, S ^ D},
      {0x00E20746, (S & P) | (~S & D & kMask)},  // the brush where the bitmap's bits are set
      {0x00B8074A, (S & D) | (~S & P & kMask)},  // the brush where they are clear
  };
  for (const auto& c : cases) {
    CSurface s(40, 40);
    const auto emf = PaintedPicture(40, 40, D)
                         .Brush(2, kSolid, P)
                         .StretchBlt(10, 10, 20, 20, c.rop, 1, 1, CEmfWriter::MakeDib(1, 1, 32, {PixelFromColour(S)}))
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 40, 40}).skipped.Total(), 0) << std::hex << c.rop;
    EXPECT_EQ(s.Colour(10, 10), c.expected) << std::hex << c.rop;
    EXPECT_EQ(s.Colour(29, 29), c.expected) << std::hex << c.rop;
    EXPECT_EQ(s.Colour(9, 10), D);
    EXPECT_EQ(s.Colour(30, 29), D);
  }
}

// A black-and-white bitmap of one bit per pixel in a block transfer is a
// monochrome bitmap: its 0 bits take the text colour and its 1 bits the
// background colour. Other colours, and stretched DIBs, keep their own.
TEST(MetafilePlayer, MonochromeBitmapsBlitInTheTextAndBackgroundColours) {
  const std::vector<uint32_t> bits{0, 1};
  const struct {
    std::vector<uint32_t> palette;
    uint32_t rop;
    bool stretchDib;
    ColorRef clear, set;
  } cases[] = {
      {{0x000000, 0xFFFFFF}, kRopSrcCopy, false, kRed, kBlue},
      {{0xFFFFFF, 0x000000}, kRopSrcCopy, false, kBlue, kRed},
      {{0x00FF00, 0x0000FF}, kRopSrcCopy, false, kGreen, kBlue},
      {{0x000000, 0xFFFFFF}, kRopSrcCopy, true, kBlack, kWhite},
      // Text drawn as a bitmap with the brush: the brush where the bits are set.
      {{0x000000, 0xFFFFFF}, 0x00E20746, false, kWhite, kGreen},
  };
  for (const auto& c : cases) {
    CSurface s(20, 10);
    CEmfWriter emf(20, 10);
    emf.Brush(1, kSolid, kGreen);
    if (c.rop == kRopSrcCopy) emf.Record(kEmrSetTextColor, {kRed}).Record(kEmrSetBkColor, {kBlue});
    if (c.stretchDib)
      emf.StretchDib(0, 0, 20, 10, 2, 1, 1, bits, c.palette);
    else
      emf.StretchBlt(0, 0, 20, 10, c.rop, 2, 1, CEmfWriter::MakeDib(2, 1, 1, bits, c.palette));
    EXPECT_EQ(Play(s, emf.Finish(), {0, 0, 20, 10}).skipped.Total(), 0);
    EXPECT_EQ(s.Colour(2, 5), c.clear) << c.palette[0] << " " << c.stretchDib << " " << c.rop;
    EXPECT_EQ(s.Colour(17, 5), c.set) << c.palette[0] << " " << c.stretchDib << " " << c.rop;
  }
}

TEST(MetafilePlayer, HatchedBrushesDrawTheirLinesOverTheBackground) {
  CSurface s(40, 40);
  const auto emf = CEmfWriter(40, 40)
                       .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                       .Record(kEmrSetBkColor, {kGreen})
                       .Brush(1, 2, kBlue, 4)  // hatched, a cross
                       .Rect(kEmrRectangle, 0, 0, 41, 41)
                       .Finish();
  EXPECT_EQ(Play(s, emf, {0, 0, 40, 40}).skipped.Total(), 0);
  EXPECT_EQ(s.Colour(3, 8), kBlue);
  EXPECT_EQ(s.Colour(8, 3), kBlue);
  EXPECT_EQ(s.Colour(3, 3), kGreen);
}

// The picture's mixing mode, by its GDI definition, for pen and brush P over
// the picture D: lines, outlines and fills follow it, bitmaps do not, and a
// restored state brings the mode back.
TEST(MetafilePlayer, PensAndBrushesMixWithThePictureByTheMixingMode) {
  constexpr ColorRef P = Rgb(0xF0, 0xCC, 0x0F), D = Rgb(0xAA, 0x55, 0xFF);
  const struct {
    uint32_t mode;
    ColorRef expected;
  } cases[] = {
      {1, kBlack},  {2, ~(P | D) & 0xFFFFFF}, {4, ~P & 0xFFFFFF}, {6, ~D & 0xFFFFFF},
      {7, P ^ D},   {9, P & D},               {10, ~(P ^ D) & 0xFFFFFF}, {11, D},
      {13, P},      {15, P | D},              {16, kWhite},
  };
  for (const auto& c : cases) {
    CSurface s(60, 40);
    const auto emf = PaintedPicture(60, 40, D)
                         .Record(kEmrSaveDc, {})
                         .Record(kEmrSetRop2, {c.mode})
                         .Pen(2, 0, P)
                         .Brush(3, kSolid, P)
                         .Rect(kEmrRectangle, 2, 2, 12, 12)                       // outline and fill
                         .Rect(kEmrEllipse, 14, 2, 30, 18)
                         .Poly(kEmrPolyline, {{2, 20}, {20, 20}, {20, 30}})
                         .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                         .Poly(kEmrPolygon, {{32, 2}, {50, 2}, {50, 20}})
                         .StretchDib(52, 2, 4, 4, 1, 1, 24, {PixelFromColour(P)})  // copied as it is
                         .Record(kEmrRestoreDc, {uint32_t(-1)})
                         .Rect(kEmrRectangle, 2, 32, 12, 38)  // back to copying
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 60, 40}).skipped.Total(), 0) << c.mode;
    const CPoint mixed[] = {{2, 2}, {11, 11}, {6, 6}, {22, 10}, {14, 10}, {2, 20}, {19, 20}, {20, 25}, {45, 5}};
    for (const CPoint& p : mixed) EXPECT_EQ(s.Colour(p.x, p.y), c.expected) << c.mode << " at " << p.x << "," << p.y;
    EXPECT_EQ(s.Colour(20, 30), D) << c.mode;  // the line's end
    EXPECT_EQ(s.Colour(53, 3), P) << c.mode;
    EXPECT_EQ(s.Colour(5, 35), D) << c.mode;
  }
}

TEST(MetafilePlayer, HatchStylesPastTheLinePatternsPaintOneColour) {
  const struct {
    uint32_t hatch;
    ColorRef expected;
  } cases[] = {{6, kRed}, {7, kRed}, {8, kBlue}, {9, kBlue}, {10, kGreen}, {11, kGreen}};
  for (const auto& c : cases) {
    CSurface s(20, 20);
    const auto emf = CEmfWriter(20, 20)
                         .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                         .Record(kEmrSetTextColor, {kBlue})
                         .Record(kEmrSetBkColor, {kGreen})
                         .Brush(1, 2, kRed, c.hatch)
                         .Rect(kEmrRectangle, 0, 0, 21, 21)
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 20, 20}).skipped.Total(), 0) << c.hatch;
    EXPECT_EQ(CountOf(s, c.expected), 20 * 20) << c.hatch;
  }
}

// A monochrome brush's bits pick the text colour (0) or the background colour
// (1) when it paints, whatever colours its bitmap names; a colour pattern
// paints its own colours.
TEST(MetafilePlayer, PatternBrushesRepeatTheirBitmap) {
  const std::vector<uint32_t> checks{0, 1, 1, 0};
  for (const bool mono : {true, false}) {
    CSurface s(8, 8);
    const auto dib = mono ? CEmfWriter::MakeDib(2, 2, 1, checks, {0xFFFFFF, 0})
                          : CEmfWriter::MakeDib(2, 2, 32, {0xFF0000, 0x00FF00, 0x00FF00, 0xFF0000});
    const auto emf = CEmfWriter(8, 8)
                         .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                         .Record(kEmrSetTextColor, {kRed})
                         .Record(kEmrSetBkColor, {kGreen})
                         .PatternBrush(1, mono, dib)
                         .Rect(kEmrRectangle, 0, 0, 9, 9)
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 8, 8}).skipped.Total(), 0) << mono;
    EXPECT_EQ(CountOf(s, kRed), 32) << mono;
    EXPECT_EQ(CountOf(s, kGreen), 32) << mono;
    EXPECT_NE(s.Colour(0, 0), s.Colour(1, 0)) << mono;
    EXPECT_EQ(s.Colour(0, 0), s.Colour(2, 2)) << mono;
    EXPECT_EQ(s.Colour(0, 0), s.Colour(1, 1)) << mono;
  }
}

// Gradients of 16-bit channels: a rectangle shades across or down from its
// first corner's colour to its second's, a triangle between its corners.
TEST(MetafilePlayer, GradientsShadeBetweenTheirCornersColours) {
  constexpr int32_t kFull = 0xFF00;
  auto near = [](ColorRef actual, int r, int g, int b) {
    return std::abs(int(actual & 0xFF) - r) <= 3 && std::abs(int((actual >> 8) & 0xFF) - g) <= 3 &&
           std::abs(int((actual >> 16) & 0xFF) - b) <= 3;
  };
  const struct {
    const char* name;
    uint32_t mode;
    std::vector<std::array<int32_t, 5>> vertices;
    std::vector<uint32_t> shapes;
    struct Probe {
      int32_t x, y;
      int r, g, b;
    };
    std::vector<Probe> probes;
  } cases[] = {
      {"across", 0, {{0, 0, kFull, 0, 0}, {100, 50, 0, 0, kFull}}, {0, 1},
       {{0, 20, 254, 0, 0}, {50, 20, 126, 0, 128}, {99, 20, 1, 0, 253}, {50, 60, 255, 255, 255}}},
      {"down", 1, {{0, 0, 0, kFull, 0}, {100, 50, 0, 0, 0}}, {0, 1}, {{70, 0, 0, 252, 0}, {70, 25, 0, 124, 0}}},
      {"triangle", 2, {{0, 0, kFull, 0, 0}, {100, 0, 0, kFull, 0}, {0, 100, 0, 0, kFull}}, {0, 1, 2},
       {{1, 1, 247, 3, 3}, {97, 1, 2, 248, 3}, {1, 97, 2, 3, 248}, {60, 60, 255, 255, 255}}},
  };
  for (const auto& c : cases) {
    CSurface s(100, 100);
    const auto emf = CEmfWriter(100, 100).Record(kEmrSetRop2, {kR2Not}).Gradient(c.mode, c.vertices, c.shapes).Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 100, 100}).skipped.Total(), 0) << c.name;
    for (const auto& p : c.probes)
      EXPECT_TRUE(near(s.Colour(p.x, p.y), p.r, p.g, p.b)) << c.name << " at " << p.x << "," << p.y << ": " << std::hex
                                                           << s.Colour(p.x, p.y);
  }
  // A corner number past the vertices is refused.
  CSurface s(10, 10);
  EXPECT_EQ(Play(s, CEmfWriter(10, 10).Gradient(0, {{0, 0, 0, 0, 0}}, {0, 1}).Finish(), {0, 0, 10, 10}).skipped.Total(), 1);
}

// A right-to-left layout mirrors the picture, bitmaps too unless their
// orientation is kept. Blue fills 0 to 20, the bitmap red 20 to 30 and green
// 30 to 40 from the left; the probes stay clear of the edges.
TEST(MetafilePlayer, RightToLeftLayoutMirrorsThePicture) {
  const struct {
    uint32_t layout;
    int32_t blue, red, green;  // where each colour is found
  } cases[] = {
      {0, 10, 25, 35},
      {kLayoutRightToLeft, 90, 75, 65},
      {kLayoutRightToLeft | kLayoutBitmapOrientationPreserved, 90, 65, 75},
  };
  for (const auto& c : cases) {
    CSurface s(100, 10);
    const auto emf = CEmfWriter(100, 10)
                         .Record(kEmrSetLayout, {c.layout})
                         .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                         .Brush(1, kSolid, kBlue)
                         .Rect(kEmrRectangle, 0, 0, 21, 11)
                         .StretchDib(20, 0, 20, 10, 2, 1, 24, {0xFF0000, 0x00FF00})
                         .Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 100, 10}).skipped.Total(), 0) << c.layout;
    for (const auto& [x, colour] : {std::pair{c.blue, kBlue}, std::pair{c.red, kRed}, std::pair{c.green, kGreen}}) {
      EXPECT_EQ(s.Colour(x - 3, 5), colour) << c.layout << " at " << x - 3;
      EXPECT_EQ(s.Colour(x + 3, 5), colour) << c.layout << " at " << x + 3;
    }
    EXPECT_EQ(s.Colour(100 - c.blue, 5), kWhite) << c.layout;  // the other side stays empty
  }
}

// StretchDIBits whose bits are a JPEG or PNG file, with no bit count of their own.
TEST(MetafilePlayer, BitmapsStoredAsJpegOrPngFilesAreDecoded) {
  // 16 x 8: the left half red (220, 30, 20), the right half blue (10, 30, 200).
  std::ifstream in(testing::SourceDir() / "player/present/tests/pictures/two_blocks.jpg", std::ios::binary);
  const std::vector<uint8_t> jpeg{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(jpeg.empty());
  const CImageBuffer twoPixels{2, 1, {255, 0, 0, 0, 0, 255}};
  const std::vector<uint8_t> png = EncodePng(twoPixels).value();
  const struct {
    const char* name;
    CEmfWriter::Dib dib;
    int32_t width, height;
    ColorRef left, right;
    int64_t skipped;
  } cases[] = {
      {"jpeg", CEmfWriter::EmbeddedDib(16, 8, 4, jpeg), 16, 8, Rgb(220, 30, 20), Rgb(10, 30, 200), 0},
      {"png", CEmfWriter::EmbeddedDib(2, 1, 5, png), 2, 1, kRed, kBlue, 0},
      {"png of another size", CEmfWriter::EmbeddedDib(3, 1, 5, png), 3, 1, kWhite, kWhite, 1},
      {"damaged", CEmfWriter::EmbeddedDib(16, 8, 4, std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40)), 16, 8, kWhite,
       kWhite, 1},
  };
  for (const auto& c : cases) {
    CSurface s(40, 20);
    const auto emf = CEmfWriter(40, 20).StretchDib(0, 0, 40, 20, c.width, c.height, c.dib).Finish();
    EXPECT_EQ(Play(s, emf, {0, 0, 40, 20}).skipped.Total(), c.skipped) << c.name;
    for (const auto& [x, expected] : {std::pair{5, c.left}, std::pair{35, c.right}}) {
      const ColorRef actual = s.Colour(x, 10);
      for (int shift = 0; shift <= 16; shift += 8)
        EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), 4) << c.name << " at " << x;
    }
  }
}

TEST(MetafilePlayer, UnknownAndMalformedRecordsAreSkippedAndCounted) {
  CSurface s(100, 100);
  const auto emf = CEmfWriter(100, 100)
                       .Record(999, {1, 2, 3})
                       .Record(kEmrSelectObject, {77})       // never created
                       .Record(kEmrPolygon, {0, 0, 0, 0, 1000})  // more points than bytes
                       .Record(kEmrRectangle, {1, 2})          // too short
                       .Pen(1, 0, kRed)
                       .Brush(2, kSolid, kRed)
                       .Rect(kEmrRectangle, 0, 0, 10, 10)
                       .Finish();
  const CMetafileResult result = Play(s, emf, {0, 0, 100, 100});
  EXPECT_TRUE(result.played);
  EXPECT_EQ(result.skipped.Total(), 4);
  EXPECT_EQ(result.skipped.Describe(),
            "4 records were not drawn: Polygon (1), SelectObject (1), Rectangle (1), record type 999 (1)");
  EXPECT_EQ(BoxOf(s, kRed), (CRect{0, 0, 10, 10}));
}

TEST(MetafilePlayer, ObjectDrawingKeepsTheCountForTheWindow) {
  TakeUndrawnMetafileRecords();
  CSurface s(50, 50);
  CDC dc(s);
  CPageObject object;
  object.metafile.bits = CEmfWriter(10, 10).Record(999, {}).Record(998, {}).Finish();
  DrawMetafileObject(dc, object, {0, 0, 50, 50});
  DrawMetafileObject(dc, object, {0, 0, 50, 50});
  EXPECT_EQ(TakeUndrawnMetafileRecords().Describe(),
            "4 records were not drawn: record type 998 (2), record type 999 (2)");
  EXPECT_TRUE(TakeUndrawnMetafileRecords().Empty());
}

TEST(MetafilePlayer, HostileBytesAreRefusedWithoutHarm) {
  const auto good = CEmfWriter(100, 100)
                        .Pen(1, 3, kRed)
                        .Brush(2, kSolid, kBlue)
                        .Poly(kEmrPolyBezier, {{0, 0}, {50, 100}, {100, 0}, {100, 100}})
                        .Text(5, 5, u"x")
                        .StretchDib(0, 0, 50, 50, 1, 1, 24, {0xFF})
                        .Finish();
  // Every truncation of a good metafile plays or is refused, never more.
  for (size_t n = 0; n < good.size(); ++n) {
    CSurface s(60, 60);
    const std::vector<uint8_t> cut(good.begin(), good.begin() + n);
    const CMetafileResult result = Play(s, cut, {0, 0, 60, 60});
    if (n < 88) {
      EXPECT_FALSE(result.played) << n;
    }
  }
  CSurface s(60, 60);
  EXPECT_FALSE(Play(s, std::vector<uint8_t>(200, 0xFF), {0, 0, 60, 60}).played);
  // A record claiming more bytes than are left ends the walk.
  std::vector<uint8_t> overlong = CEmfWriter(10, 10).Record(kEmrSaveDc, {}).Finish();
  overlong[88 + 4] = 0xF0;
  EXPECT_EQ(Play(s, overlong, {0, 0, 60, 60}).skipped.Total(), 1);
  // A bitmap whose header announces more rows than its bits hold.
  std::vector<uint8_t> tall = CEmfWriter(10, 10).StretchDib(0, 0, 5, 5, 1, 1, 24, {0xFF}).Finish();
  tall[88 + 80 + 8] = 0x7F;  // height byte of the bitmap header
  EXPECT_EQ(Play(s, tall, {0, 0, 60, 60}).skipped.Total(), 1);
  // Huge coordinates and a huge pen draw only where the context shows.
  CSurface big(60, 60);
  CDC dc(big);
  dc.IntersectClipRgn(CRegion(CRect{10, 10, 20, 20}));
  const auto wild = CEmfWriter(10, 10)
                        .Pen(1, 0x7FFFFFFF, kRed)
                        .Brush(2, kSolid, kRed)
                        .Poly(kEmrPolyline, {{INT32_MIN, INT32_MIN}, {INT32_MAX, 5}, {0, INT32_MAX}})
                        .Rect(kEmrEllipse, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)
                        // A scale near the largest float sends the corners beyond any number.
                        .Record(kEmrSetWorldTransform, {0x7F000000, 0, 0, 0x7F000000, 0, 0})
                        .StretchDib(1, 1, 5, 5, 1, 1, 24, {0xFF0000})
                        .Finish();
  EXPECT_EQ(PlayEnhMetaFile(dc, wild, {10, 10, 20, 20}).skipped.Total(), 0);
  EXPECT_EQ(BoxOf(big, kRed), (CRect{10, 10, 20, 20}));
}

}  // namespace
}  // namespace pictorun
