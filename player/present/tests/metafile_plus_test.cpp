#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "player/imaging/png_io.h"
#include "player/present/metafile_player.h"
#include "player/present/tests/metafile_plus_writer.h"
#include "player/present/tests/surface_probe.h"
#include "tests/test_dirs.h"

namespace pictorun {
namespace {

constexpr ColorRef kWhite = Rgb(255, 255, 255), kBlack = 0, kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255),
                   kGreen = Rgb(0, 255, 0);
constexpr uint32_t kOpaqueRed = 0xFFFF0000, kOpaqueBlue = 0xFF0000FF, kOpaqueGreen = 0xFF00FF00,
                   kOpaqueBlack = 0xFF000000;
using W = CEmfPlusWriter;
using testing::BoxOf;
using testing::CountOf;

CMetafileResult Play(CSurface& s, const std::vector<uint8_t>& emf) {
  CDC dc(s);
  return PlayEnhMetaFile(dc, emf, s.Bounds());
}

int Red(ColorRef c) { return int(c & 0xFF); }
int Blue(ColorRef c) { return int((c >> 16) & 0xFF); }

TEST(MetafilePlus, PicturesOfEmfPlusAloneDrawTheirRecordsAndDualOnesTheirClassicRecords) {
  // A red EMF+ square top left; classic records for a blue one bottom right,
  // after a GetDC record or not.
  const struct {
    const char* name;
    bool dual, classic, getDc;
    bool red, blue;
  } cases[] = {
      {"EMF+ only", false, false, false, true, false},
      {"EMF+ only with classic records after GetDC", false, true, true, true, true},
      {"EMF+ only with classic records elsewhere", false, true, false, true, false},
      {"dual", true, true, false, false, true},
      {"dual in name, yet without classic drawing", true, false, false, true, false},
  };
  for (const auto& c : cases) {
    CSurface s(40, 40);
    W w(40, 40, c.dual);
    if (c.getDc) w.Plus(kPlusGetDc, 0, {});
    if (c.classic) w.Classic().Pen(1, 0, kBlue).Brush(2, 0, kBlue).Rect(kEmrRectangle, 30, 30, 40, 40);
    const CMetafileResult result = Play(s, w.FillRect(kOpaqueRed, 0, 0, 20, 20).Finish());
    EXPECT_EQ(result.skipped.Total(), 0) << c.name;
    EXPECT_EQ(s.Colour(5, 5), c.red ? kRed : kWhite) << c.name;
    EXPECT_EQ(s.Colour(35, 35), c.blue ? kBlue : kWhite) << c.name;
  }
}

TEST(MetafilePlus, WorldAndPageTransformsPlaceShapes) {
  // A 10 x 10 square at (10, 10), after the transform records.
  const struct {
    const char* name;
    std::vector<std::pair<uint16_t, std::pair<uint16_t, std::vector<uint32_t>>>> records;
    CRect red;
  } cases[] = {
      {"none", {}, {10, 10, 20, 20}},
      {"translated", {{kPlusTranslateWorldTransform, {0, {W::F(5), W::F(7)}}}}, {15, 17, 25, 27}},
      {"scaled", {{kPlusScaleWorldTransform, {0, {W::F(2), W::F(3)}}}}, {20, 30, 40, 60}},
      // Prepended, the scale comes first; appended, after the translation.
      {"translated, then scaled first",
       {{kPlusTranslateWorldTransform, {0, {W::F(5), W::F(0)}}}, {kPlusScaleWorldTransform, {0, {W::F(2), W::F(2)}}}},
       {25, 20, 45, 40}},
      {"translated, then scaled after",
       {{kPlusTranslateWorldTransform, {0, {W::F(5), W::F(0)}}},
        {kPlusScaleWorldTransform, {kPlusAppendTransform, {W::F(2), W::F(2)}}}},
       {30, 20, 50, 40}},
      {"rotated a quarter", {{kPlusRotateWorldTransform, {0, {W::F(90)}}}}, {-20, 10, -10, 20}},
      {"set, then reset", {{kPlusSetWorldTransform, {0, {W::F(3), 0, 0, W::F(3), 0, 0}}}, {kPlusResetWorldTransform, {0, {}}}},
       {10, 10, 20, 20}},
      {"multiplied", {{kPlusMultiplyWorldTransform, {0, {W::F(1), 0, 0, W::F(1), W::F(-10), W::F(20)}}}}, {0, 30, 10, 40}},
      // Inches at 96 pixels each, a unit of the world 2 pixels.
      {"page in inches", {{kPlusSetPageTransform, {kPlusUnitInch, {W::F(2.0f / 96)}}}}, {20, 20, 40, 40}},
      {"page in points", {{kPlusSetPageTransform, {kPlusUnitPoint, {W::F(0.75f)}}}}, {10, 10, 20, 20}},
  };
  for (const auto& c : cases) {
    CSurface s(60, 60);
    W w(60, 60);
    for (const auto& [type, data] : c.records) w.Plus(type, data.first, data.second);
    // A quarter turn sends the square off to the left: bring it back.
    if (c.red.left < 0) w.Plus(kPlusTranslateWorldTransform, kPlusAppendTransform, {W::F(50), 0});
    Play(s, w.FillRect(kOpaqueRed, 10, 10, 10, 10).Finish());
    const CRect expected = c.red.left < 0 ? c.red.Offset(50, 0) : c.red;
    EXPECT_EQ(BoxOf(s, kRed), expected) << c.name;
  }
}

TEST(MetafilePlus, EdgesAreSmoothedWhereThePictureAsksForIt) {
  // A black band from x = 10 to 20. Pixel centres lie on whole coordinates
  // unless the picture puts them halfway, so smoothed edges then cover half
  // of pixels 10 and 20.
  const struct {
    bool smooth, halfway;
    int red10, red20;
  } cases[] = {{false, false, 0, 255}, {false, true, 0, 255}, {true, false, 128, 128}, {true, true, 0, 255}};
  for (const auto& c : cases) {
    CSurface s(40, 20);
    W w(40, 20);
    w.Plus(kPlusSetAntiAliasMode, c.smooth ? 1 : 0, {}).Plus(kPlusSetPixelOffsetMode, c.halfway ? 4 : 0, {});
    Play(s, w.FillRect(kOpaqueBlack, 10, 0, 10, 20).Finish());
    EXPECT_NEAR(Red(s.Colour(10, 5)), c.red10, 2) << c.smooth << c.halfway;
    EXPECT_NEAR(Red(s.Colour(20, 5)), c.red20, 2) << c.smooth << c.halfway;
    EXPECT_EQ(s.Colour(15, 5), kBlack);
    EXPECT_EQ(s.Colour(9, 5), kWhite);
  }
  // Translucent colours are blended over what is there.
  CSurface s(20, 20);
  Play(s, W(20, 20).FillRect(0x800000FF, 0, 0, 20, 20).Finish());
  EXPECT_NEAR(Red(s.Colour(5, 5)), 127, 1);
  EXPECT_EQ(Blue(s.Colour(5, 5)), 255);
}

TEST(MetafilePlus, ShapesAreFilledByTheirBrush) {
  const uint8_t start = 0, line = 1, bezier = 3, close = 0x80;
  const struct {
    const char* name;
    std::function<void(W&)> draw;
    CRect red;
  } cases[] = {
      {"polygon", [](W& w) {
         w.Plus(kPlusFillPolygon, kPlusColourBrush, {kOpaqueRed, 3, W::F(10), W::F(10), W::F(30), W::F(10), W::F(10), W::F(30)});
       }, {10, 10, 30, 30}},
      {"polygon of 16-bit points", [](W& w) {
         w.Plus(kPlusFillPolygon, kPlusColourBrush | kPlusShortPoints, {kOpaqueRed, 3, 10 | (10 << 16), 30 | (10 << 16), 10 | (30 << 16)});
       }, {10, 10, 30, 30}},
      // Pixel centres lie on whole coordinates.
      {"ellipse of a brush object", [](W& w) {
         w.SolidBrush(3, kOpaqueRed).Plus(kPlusFillEllipse, 0, {3, W::F(9.5f), W::F(19.5f), W::F(21), W::F(11)});
       }, {10, 20, 31, 31}},
      {"pie: the quarter below and right of the centre", [](W& w) {
         w.Plus(kPlusFillPie, kPlusColourBrush, {kOpaqueRed, W::F(0), W::F(90), W::F(10), W::F(10), W::F(20), W::F(20)});
       }, {20, 20, 30, 30}},
      {"path of a line and a curve", [=](W& w) {
         w.Path(4, {{10, 10}, {30, 10}, {30, 20}, {30, 30}, {10, 30}}, {start, line, bezier, bezier, uint8_t(bezier | close)})
             .Plus(kPlusFillPath, kPlusColourBrush | 4, {kOpaqueRed});
       }, {10, 10, 30, 30}},
      {"closed curve", [](W& w) {
         w.Plus(kPlusFillClosedCurve, kPlusColourBrush,
                {kOpaqueRed, W::F(0), 4, W::F(10), W::F(10), W::F(30), W::F(10), W::F(30), W::F(30), W::F(10), W::F(30)});
       }, {10, 10, 30, 30}},
      {"region of two rectangles", [](W& w) {
         w.Object(5, kPlusRegionObject, {W::kVersion, 3, CPlusRegion::kUnion, CPlusRegion::kRect, W::F(10), W::F(10),
                                         W::F(5), W::F(5), CPlusRegion::kRect, W::F(25), W::F(25), W::F(5), W::F(5)})
             .Plus(kPlusFillRegion, kPlusColourBrush | 5, {kOpaqueRed});
       }, {10, 10, 30, 30}},
  };
  for (const auto& c : cases) {
    CSurface s(40, 40);
    W w(40, 40);
    c.draw(w);
    EXPECT_EQ(Play(s, w.Finish()).skipped.Total(), 0) << c.name;
    EXPECT_EQ(BoxOf(s, kRed), c.red) << c.name;
  }
}

TEST(MetafilePlus, PensOutlineShapesWithTheirWidthCapsAndDashes) {
  // A pen 4 wide along y = 20 from x = 10 to 30.
  const uint32_t caps = 0x02 | 0x04, dashes = 0x20;
  const struct {
    const char* name;
    uint32_t flags;
    std::vector<uint32_t> optional;
    CRect red;
    int64_t count;
  } cases[] = {
      {"flat ends", 0, {}, {10, 18, 30, 22}, 80},
      {"square ends", caps, {1, 1}, {8, 18, 32, 22}, 96},
      {"dashes three widths on, one off", dashes, {1}, {10, 18, 30, 22}, 64},
  };
  for (const auto& c : cases) {
    CSurface s(40, 40);
    W w(40, 40);
    w.Pen(1, 4, kOpaqueRed, c.flags, c.optional).Plus(kPlusDrawLines, 1, {2, W::F(10), W::F(20), W::F(30), W::F(20)});
    EXPECT_EQ(Play(s, w.Finish()).skipped.Total(), 0) << c.name;
    EXPECT_EQ(BoxOf(s, kRed), c.red) << c.name;
    EXPECT_EQ(CountOf(s, kRed), c.count) << c.name;
  }
  // Rectangles are outlined around their edges; a pen thinner than a pixel draws one.
  CSurface s(40, 40);
  Play(s, W(40, 40).Pen(1, 0.1f, kOpaqueBlue).Plus(kPlusDrawRects, 1, {1, W::F(10), W::F(10), W::F(20), W::F(20)}).Finish());
  EXPECT_EQ(BoxOf(s, kBlue), (CRect{10, 10, 31, 31}));
  EXPECT_EQ(s.Colour(20, 20), kWhite);
  EXPECT_EQ(CountOf(s, kBlue), 4 * 20);
}

TEST(MetafilePlus, GradientAndHatchBrushesPaintEachPixel) {
  // Red to blue across x = 0 to 100.
  CSurface s(100, 20);
  W w(100, 20);
  w.Object(1, kPlusBrushObject, {W::kVersion, 4, 0, 0, W::F(0), W::F(0), W::F(100), W::F(20), kOpaqueRed, kOpaqueBlue, 0, 0})
      .Plus(kPlusFillRects, 0, {1, 1, W::F(0), W::F(0), W::F(100), W::F(20)});
  Play(s, w.Finish());
  EXPECT_GT(Red(s.Colour(2, 10)), 245);
  EXPECT_GT(Blue(s.Colour(97, 10)), 245);
  EXPECT_NEAR(Red(s.Colour(50, 10)), 127, 3);
  EXPECT_NEAR(Blue(s.Colour(50, 10)), 127, 3);

  // A horizontal hatch: a foreground line every eighth row.
  CSurface h(16, 16);
  Play(h, W(16, 16)
              .Object(1, kPlusBrushObject, {W::kVersion, 1, 0, kOpaqueBlack, 0xFFFFFF00})
              .Plus(kPlusFillRects, 0, {1, 1, W::F(0), W::F(0), W::F(16), W::F(16)})
              .Finish());
  EXPECT_EQ(CountOf(h, kBlack), 32);
  EXPECT_EQ(h.Colour(3, 8), kBlack);
  EXPECT_EQ(h.Colour(3, 9), Rgb(255, 255, 0));

  // A path gradient: the centre's colour in the middle, the boundary's at the edge.
  CSurface p(40, 40);
  Play(p, W(40, 40)
              .Object(1, kPlusBrushObject, {W::kVersion, 3, 0, 0, kOpaqueRed, W::F(20), W::F(20), 1, kOpaqueBlue, 4,
                                            W::F(0), W::F(0), W::F(40), W::F(0), W::F(40), W::F(40), W::F(0), W::F(40)})
              .Plus(kPlusFillRects, 0, {1, 1, W::F(0), W::F(0), W::F(40), W::F(40)})
              .Finish());
  EXPECT_GT(Red(p.Colour(20, 20)), 240);
  EXPECT_GT(Blue(p.Colour(0, 20)), 240);
}

TEST(MetafilePlus, ClipsSavedStatesAndContainersComeBack) {
  CSurface s(60, 60);
  W w(60, 60);
  w.Plus(kPlusSetClipRect, 0, {W::F(0), W::F(0), W::F(30), W::F(30)})
      .Plus(kPlusSave, 0, {7})
      .Plus(kPlusSetClipRect, 4 << 8, {W::F(0), W::F(0), W::F(10), W::F(10)})  // excluded
      .Plus(kPlusTranslateWorldTransform, 0, {W::F(100), W::F(100)})
      .Plus(kPlusRestore, 0, {7})
      .FillRect(kOpaqueRed, 0, 0, 60, 60)
      .Plus(kPlusResetClip, 0, {})
      // A container maps its source rectangle onto its destination.
      .Plus(kPlusBeginContainer, kPlusUnitPixel << 8,
            {W::F(40), W::F(40), W::F(20), W::F(20), W::F(0), W::F(0), W::F(10), W::F(10), 3})
      .FillRect(kOpaqueBlue, 0, 0, 5, 5)
      .Plus(kPlusEndContainer, 0, {3})
      .FillRect(kOpaqueGreen, 55, 0, 5, 5);
  EXPECT_EQ(Play(s, w.Finish()).skipped.Total(), 0);
  EXPECT_EQ(BoxOf(s, kRed), (CRect{0, 0, 30, 30}));
  EXPECT_EQ(CountOf(s, kRed), 30 * 30);
  EXPECT_EQ(BoxOf(s, kBlue), (CRect{40, 40, 50, 50}));
  EXPECT_EQ(BoxOf(s, kGreen), (CRect{55, 0, 60, 5}));
}

TEST(MetafilePlus, ObjectsArrivingInPiecesArePutTogether) {
  const std::vector<uint32_t> path =
      W::PathWords({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {0, 1, 1, 0x81});
  const uint32_t total = uint32_t(path.size() * 4);
  const std::vector<uint32_t> first(path.begin(), path.begin() + 5), second(path.begin() + 5, path.end());
  auto piece = [&](const std::vector<uint32_t>& words, bool size) {
    std::vector<uint32_t> data;
    if (size) data.push_back(total);
    data.insert(data.end(), words.begin(), words.end());
    return data;
  };
  const uint16_t continued = kPlusObjectContinues | (kPlusPathObject << 8) | 4;
  const struct {
    const char* name;
    bool lastFlagged;
    uint32_t claimed;
    bool drawn;
  } cases[] = {
      {"last piece without the flag", false, total, true},
      {"every piece flagged", true, total, true},
      {"more claimed than the metafile holds", true, 1u << 30, false},
  };
  for (const auto& c : cases) {
    CSurface s(40, 40);
    W w(40, 40);
    std::vector<uint32_t> head = piece(first, true), tail = piece(second, c.lastFlagged);
    head[0] = c.claimed;
    if (c.lastFlagged) tail[0] = c.claimed;
    w.Plus(kPlusObject, continued, head).Plus(kPlusObject, c.lastFlagged ? continued : continued & 0x7FFF, tail);
    const CMetafileResult result = Play(s, w.Plus(kPlusFillPath, kPlusColourBrush | 4, {kOpaqueRed}).Finish());
    EXPECT_EQ(BoxOf(s, kRed), (c.drawn ? CRect{10, 10, 30, 30} : CRect{40, 40, 0, 0})) << c.name;
    EXPECT_EQ(result.skipped.Empty(), c.drawn) << c.name;
  }
}

// An image record of a bitmap given as pixels.
std::vector<uint32_t> PixelImage(int32_t width, int32_t height, const std::vector<uint32_t>& argb) {
  std::vector<uint32_t> words{W::kVersion, 1, uint32_t(width), uint32_t(height), uint32_t(width * 4), 0x0026200A, 0};
  words.insert(words.end(), argb.begin(), argb.end());
  return words;
}

TEST(MetafilePlus, ImagesAreDrawnOntoTheirRectangleOrParallelogram) {
  const std::vector<uint32_t> quarters{kOpaqueRed, kOpaqueGreen, kOpaqueBlue, 0x00000000};
  CSurface s(60, 60);
  W w(60, 60);
  w.Object(1, kPlusImageObject, PixelImage(2, 2, quarters))
      .Plus(kPlusDrawImage, 1, {0, kPlusUnitPixel, 0, 0, W::F(2), W::F(2), W::F(10), W::F(10), W::F(20), W::F(20)});
  EXPECT_EQ(Play(s, w.Finish()).skipped.Total(), 0);
  EXPECT_EQ(BoxOf(s, kRed), (CRect{10, 10, 20, 20}));
  EXPECT_EQ(BoxOf(s, kGreen), (CRect{20, 10, 30, 20}));
  EXPECT_EQ(BoxOf(s, kBlue), (CRect{10, 20, 20, 30}));
  EXPECT_EQ(s.Colour(25, 25), kWhite);  // transparent

  // Three points place the top left, top right and bottom left corners: a
  // mirror image here.
  CSurface m(60, 60);
  W mirrored(60, 60);
  mirrored.Object(1, kPlusImageObject, PixelImage(2, 2, quarters))
      .Plus(kPlusDrawImagePoints, 1,
            {0, kPlusUnitPixel, 0, 0, W::F(2), W::F(2), 3, W::F(30), W::F(10), W::F(10), W::F(10), W::F(30), W::F(30)});
  Play(m, mirrored.Finish());
  EXPECT_EQ(BoxOf(m, kRed), (CRect{20, 10, 30, 20}));
  EXPECT_EQ(BoxOf(m, kGreen), (CRect{10, 10, 20, 20}));

  // A compressed picture decodes with the player's own decoder.
  CImageBuffer picture{2, 1, {0, 0, 255, 0, 255, 0}};
  const std::vector<uint8_t> png = EncodePng(picture).value();
  std::vector<uint32_t> words{W::kVersion, 1, 2, 1, 0, 0x0026200A, 1};
  std::vector<uint8_t> bytes(png);
  bytes.resize((bytes.size() + 3) / 4 * 4);
  for (size_t i = 0; i < bytes.size(); i += 4)
    words.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (uint32_t(bytes[i + 3]) << 24));
  CSurface p(60, 60);
  Play(p, W(60, 60)
              .Object(1, kPlusImageObject, words)
              .Plus(kPlusDrawImage, 1, {0, kPlusUnitPixel, 0, 0, W::F(2), W::F(1), 0, 0, W::F(40), W::F(20)})
              .Finish());
  EXPECT_EQ(BoxOf(p, kBlue), (CRect{0, 0, 20, 20}));
  EXPECT_EQ(BoxOf(p, kGreen), (CRect{20, 0, 40, 20}));
}

// An image record of an enhanced metafile.
std::vector<uint32_t> MetafileImage(std::vector<uint8_t> bits) {
  std::vector<uint32_t> words{W::kVersion, 2, 3, uint32_t(bits.size())};
  bits.resize((bits.size() + 3) / 4 * 4);
  for (size_t i = 0; i < bits.size(); i += 4)
    words.push_back(bits[i] | (bits[i + 1] << 8) | (bits[i + 2] << 16) | (uint32_t(bits[i + 3]) << 24));
  return words;
}

TEST(MetafilePlus, MetafileImagesArePlayedIntoTheirRectangleAFewLevelsDeep) {
  // A red square filling a classic picture, inside EMF+ pictures that each
  // draw the one inside onto their middle half.
  std::vector<uint8_t> picture =
      CEmfWriter(10, 10).Pen(1, 0, kRed).Brush(2, 0, kRed).Rect(kEmrRectangle, 0, 0, 10, 10).Finish();
  for (int depth = 1; depth <= 3; ++depth) {
    picture = W(40, 40)
                  .Object(1, kPlusImageObject, MetafileImage(picture))
                  .Plus(kPlusDrawImage, 1, {0, kPlusUnitPixel, 0, 0, W::F(10), W::F(10), W::F(10), W::F(10), W::F(20), W::F(20)})
                  .Finish();
    CSurface s(80, 80);
    EXPECT_EQ(Play(s, picture).skipped.Total(), 0) << depth;
    // Each level halves the square; the third would be a picture inside a
    // picture inside a picture inside a picture, and is left out.
    const int32_t half = 40 >> depth;
    EXPECT_EQ(BoxOf(s, kRed), (depth < 3 ? CRect{40 - half, 40 - half, 40 + half, 40 + half} : CRect{80, 80, 0, 0}))
        << depth;
  }
}

// UTF-16 text as words, two units to a word.
std::vector<uint32_t> TextWords(const std::u16string& text) {
  std::vector<uint32_t> words;
  for (size_t i = 0; i < text.size(); i += 2) words.push_back(text[i] | (i + 1 < text.size() ? uint32_t(text[i + 1]) << 16 : 0));
  return words;
}

TEST(MetafilePlus, TextIsDrawnInItsLayoutRectangle) {
  const struct {
    const char* name;
    uint32_t align;
    int32_t leftAtLeast, rightAtMost;
  } cases[] = {{"near", 0, 20, 60}, {"far", 2, 90, 180}};
  for (const auto& c : cases) {
    CSurface s(200, 60);
    W w(200, 60);
    std::vector<uint32_t> draw{kOpaqueBlue, 2, 2, W::F(20), W::F(10), W::F(160), W::F(40)};
    for (uint32_t word : TextWords(u"Hi")) draw.push_back(word);
    w.Object(1, kPlusFontObject, {W::kVersion, W::F(24), kPlusUnitPixel, 0, 0, 5, 'A' | ('r' << 16), 'i' | ('a' << 16), 'l'})
        .Object(2, kPlusStringFormatObject, {W::kVersion, 0, 0, c.align, 0})
        .Plus(kPlusDrawString, kPlusColourBrush | 1, draw);
    EXPECT_EQ(Play(s, w.Finish()).skipped.Total(), 0) << c.name;
    const CRect box = BoxOf(s, kBlue);
    EXPECT_GE(box.left, c.leftAtLeast) << c.name;
    EXPECT_LE(box.right, c.rightAtMost) << c.name;
    EXPECT_GE(box.top, 10) << c.name;
    EXPECT_LE(box.bottom, 40) << c.name;
    EXPECT_GT(CountOf(s, kBlue), 20) << c.name;
  }
}

TEST(MetafilePlus, TextTurnsWithTheWorldTransform) {
  // "Hello" along the baseline: wide when level, tall when turned a quarter
  // about its start, and then below and left of that point.
  for (const bool turned : {false, true}) {
    CSurface s(200, 200);
    W w(200, 200);
    std::vector<uint32_t> draw{kOpaqueBlue, 0xFFFFFFFF, 5, 0, 0, 0, 0};
    for (uint32_t word : TextWords(u"Hello")) draw.push_back(word);
    w.Object(1, kPlusFontObject, {W::kVersion, W::F(30), kPlusUnitPixel, 0, 0, 5, 'A' | ('r' << 16), 'i' | ('a' << 16), 'l'})
        .Plus(kPlusTranslateWorldTransform, 0, {W::F(100), W::F(100)});
    if (turned) w.Plus(kPlusRotateWorldTransform, 0, {W::F(90)});
    EXPECT_EQ(Play(s, w.Plus(kPlusDrawString, kPlusColourBrush | 1, draw).Finish()).skipped.Total(), 0);
    const CRect box = BoxOf(s, kBlue);
    EXPECT_GT(CountOf(s, kBlue), 100) << turned;
    if (turned) {
      EXPECT_GT(box.Height(), 2 * box.Width());
      EXPECT_LE(box.right, 101);
      EXPECT_GE(box.top, 99);
    } else {
      EXPECT_GT(box.Width(), 2 * box.Height());
      EXPECT_GE(box.left, 99);
      EXPECT_GE(box.top, 99);
    }
  }
}

TEST(MetafilePlus, RecordsNotDrawnAreNamed) {
  CSurface s(20, 20);
  const CMetafileResult result = Play(s, W(20, 20)
                                             .Plus(kPlusFillPath, kPlusColourBrush | 9, {kOpaqueRed})  // no such path
                                             .Plus(kPlusSetTsClip, 0, {})
                                             .Plus(kPlusFillRects, kPlusColourBrush, {kOpaqueRed, 1000})
                                             .Finish());
  EXPECT_EQ(result.skipped.Describe(),
            "3 records were not drawn: EMF+ FillRects (1), EMF+ FillPath (1), EMF+ SetTSClip (1)");
}

TEST(MetafilePlus, HostileRecordsAreRefusedWithoutHarm) {
  const std::vector<uint32_t> deepRegion = [] {
    std::vector<uint32_t> words{W::kVersion, 0};
    for (int i = 0; i < 200; ++i) words.push_back(CPlusRegion::kUnion);
    return words;
  }();
  const auto wild = W(20, 20)
                        .Object(70, kPlusBrushObject, {W::kVersion, 0, kOpaqueRed})  // beyond the table
                        .Object(1, kPlusRegionObject, deepRegion)
                        .Object(2, kPlusImageObject, {W::kVersion, 1, 100000, 100000, 400000, 0x0026200A, 0})
                        .Object(3, kPlusPathObject, {W::kVersion, 0x7FFFFFFF, 0})
                        .Plus(kPlusObject, kPlusObjectContinues | (kPlusPathObject << 8) | 4, {0xFFFFFFFF, 1, 2})
                        .Plus(kPlusSetWorldTransform, 0, {W::F(1e38f), 0, 0, W::F(1e38f), W::F(-1e38f), 0})
                        .Pen(5, 1e30f, kOpaqueRed)
                        .Plus(kPlusDrawLines, 5, {3, W::F(-1e30f), W::F(0), W::F(1e30f), W::F(5), W::F(0), W::F(1e30f)})
                        .FillRect(kOpaqueRed, -1e30f, -1e30f, 2e30f, 2e30f)
                        .Plus(kPlusDrawEllipse, 5, {W::F(0), W::F(0), W::F(1e30f), W::F(1e30f)})
                        .Plus(kPlusRestore, 0, {99})
                        .Finish();
  // They draw only where the context shows.
  CSurface s(60, 60);
  CDC dc(s);
  dc.IntersectClipRgn(CRegion(CRect{10, 10, 30, 30}));
  const CMetafileResult result = PlayEnhMetaFile(dc, wild, {10, 10, 30, 30});
  EXPECT_TRUE(result.played);
  EXPECT_GE(result.skipped.Total(), 5);
  EXPECT_EQ(s.Colour(5, 5), kWhite);
  EXPECT_EQ(s.Colour(35, 35), kWhite);
  // Work is paid for from the picture's budget, edges wherever they lie
  // included: a path of far more points than its picture has pixels soon
  // spends it, and the records after are left out.
  std::vector<std::pair<float, float>> zigzag;
  for (int i = 0; i < 40000; ++i) zigzag.emplace_back(float(i % 2 ? 1000 : -1000), float(i) / 100);
  W heavy(20, 20);
  heavy.Path(1, zigzag, std::vector<uint8_t>(zigzag.size(), 1));
  for (int i = 0; i < 50; ++i) heavy.Plus(kPlusFillPath, kPlusColourBrush | 1, {kOpaqueRed});
  CSurface small(20, 20);
  EXPECT_GT(Play(small, heavy.Finish()).skipped.Total(), 45);
  // Every truncation plays or is refused, never more.
  const auto good = W(20, 20)
                        .Pen(1, 2, kOpaqueRed)
                        .Path(2, {{0, 0}, {10, 10}, {20, 0}, {20, 20}}, {0, 3, 3, 3})
                        .Plus(kPlusDrawPath, 2, {1})
                        .Object(3, kPlusImageObject, PixelImage(1, 1, {kOpaqueBlue}))
                        .Plus(kPlusDrawImage, 3, {0, kPlusUnitPixel, 0, 0, W::F(1), W::F(1), 0, 0, W::F(5), W::F(5)})
                        .Finish();
  for (size_t n = 0; n < good.size(); n += 3) {
    CSurface cut(30, 30);
    Play(cut, std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(n)));
  }
}

// A picture of EMF+ records alone from a drawing program's test suite: shapes,
// pens, gradients, hatches, clipping, images and text. Its classic records
// draw nothing.
TEST(MetafilePlus, APictureOfEmfPlusRecordsAloneIsDrawn) {
  std::ifstream in(testing::SourceDir() / "player/present/tests/data/emf-plus-only.emf", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(bytes.empty());
  CSurface s(800, 600);
  const CMetafileResult result = Play(s, bytes);
  EXPECT_TRUE(result.skipped.Empty()) << result.skipped.Describe();
  // The page is pale yellow, with black text top right and a red-bordered grid of hatches.
  const ColorRef page = Rgb(255, 255, 0xAD);
  EXPECT_EQ(s.Colour(300, 250), page);
  EXPECT_GT(CountOf(s, page), 800 * 600 / 2);
  int64_t title = 0;
  for (int32_t y = 10; y < 70; ++y)
    for (int32_t x = 550; x < 770; ++x) title += s.Colour(x, y) == kBlack;
  EXPECT_GT(title, 500);
  EXPECT_GT(CountOf(s, kRed), 1000);
  EXPECT_GT(CountOf(s, kBlue), 100);
}

}  // namespace
}  // namespace pictorun
