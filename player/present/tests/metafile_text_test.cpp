// Metafile text: turned baselines and glyphs, alignment, advances, the
// background, sizes through the mapping, and the other text records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/present/metafile_player.h"
#include "player/present/tests/metafile_writer.h"
#include "player/present/tests/surface_probe.h"

namespace pictorun {
namespace {

using testing::BoxOf;
using testing::CountOf;

constexpr ColorRef kBlue = Rgb(0, 0, 255), kGreen = Rgb(0, 255, 0);
constexpr uint32_t kEtoOpaque = 0x2, kEtoClipped = 0x4, kEtoGlyphIndex = 0x10, kEtoSmallChars = 0x200;
constexpr uint32_t kAlignUpdateCp = 1, kAlignRight = 2, kAlignCentre = 6, kAlignBottom = 8, kAlignBaseline = 24;

CLogFont Arial(int32_t height, int32_t escapement = 0, int32_t orientation = 0) {
  CLogFont font;
  font.height = height;
  font.escapement = escapement;
  font.orientation = orientation;
  font.faceName = "Arial";
  return font;
}

// A size x size picture with the font selected and blue transparent text.
CEmfWriter Page(int32_t size, const CLogFont& font, uint32_t align = 0) {
  CEmfWriter emf(size, size);
  emf.Font(1, font).Record(kEmrSetTextColor, {kBlue}).Record(kEmrSetBkMode, {1}).Record(kEmrSetTextAlign, {align});
  return emf;
}

CSurface Drawn(CEmfWriter emf, int32_t width, int32_t height, CRect rect) {
  CSurface s(width, height);
  CDC dc(s);
  EXPECT_EQ(PlayEnhMetaFile(dc, emf.Finish(), rect).skipped.Total(), 0);
  return s;
}

CSurface Drawn(CEmfWriter emf, int32_t size) { return Drawn(std::move(emf), size, size, {0, 0, size, size}); }

// A box relative to `about` turned by quarter turns counter-clockwise on the screen.
CRect Turned(const CRect& box, CPoint about, int quarters) {
  CRect r{box.left - about.x, box.top - about.y, box.right - about.x, box.bottom - about.y};
  for (int i = 0; i < quarters; ++i) r = {r.top, -r.right, r.bottom, -r.left};
  return {r.left + about.x, r.top + about.y, r.right + about.x, r.bottom + about.y};
}

void ExpectNear(const CRect& got, const CRect& want, const std::string& what) {
  EXPECT_NEAR(got.left, want.left, 2) << what;
  EXPECT_NEAR(got.top, want.top, 2) << what;
  EXPECT_NEAR(got.right, want.right, 2) << what;
  EXPECT_NEAR(got.bottom, want.bottom, 2) << what;
}

// Text with an escapement is the level text turned about its reference
// point, whatever its alignment and advances: alignment is measured along
// the turned baseline and the advances run along it.
TEST(MetafileText, TurnedTextIsTheLevelTextTurnedAboutItsReferencePoint) {
  const struct {
    uint32_t align;
    std::vector<int32_t> dx;
  } texts[] = {
      {kAlignBaseline, {}},           {0, {}},        {kAlignBottom | kAlignRight, {}},
      {kAlignCentre, {}},             {kAlignBaseline, {40, 40, 40, 40}},
      {kAlignRight, {30, 10, 30, 10}},
  };
  const CPoint reference{150, 150};
  for (const auto& t : texts) {
    const CRect level = BoxOf(Drawn(Page(300, Arial(-24), t.align).Text(150, 150, u"Ab|g", t.dx), 300), kBlue);
    for (int quarters = 1; quarters < 4; ++quarters) {
      const std::string what = "align " + std::to_string(t.align) + ", " + std::to_string(t.dx.size()) +
                               " advances, turned " + std::to_string(quarters * 90);
      const CSurface turned = Drawn(Page(300, Arial(-24, 900 * quarters, 900 * quarters), t.align).Text(150, 150, u"Ab|g", t.dx), 300);
      ExpectNear(BoxOf(turned, kBlue), Turned(level, reference, quarters), what);
      // The advanced graphics mode turns the same way.
      CEmfTextHow advanced;
      advanced.graphicsMode = 2;
      const CSurface again = Drawn(Page(300, Arial(-24, 900 * quarters, 900 * quarters), t.align)
                                       .Text(150, 150, u"Ab|g", t.dx, advanced), 300);
      EXPECT_EQ(BoxOf(again, kBlue), BoxOf(turned, kBlue)) << what << ", advanced";
    }
  }
}

// Charts count y upwards and give their vertical axis titles an escapement
// of 270 degrees: on the screen the title reads upwards, glyphs upright.
TEST(MetafileText, AFlippedMappingTurnsTextTheOtherWayAndKeepsItReadable) {
  const CRect level = BoxOf(Drawn(Page(300, Arial(-24), kAlignBaseline).Text(150, 150, u"Ab|g"), 300), kBlue);
  auto upwards = [](int32_t escapement) {
    CEmfWriter emf(300, 300);
    emf.Record(kEmrSetMapMode, {kMmAnisotropic})
        .Record(kEmrSetWindowExtEx, {300, uint32_t(-300)})
        .Record(kEmrSetViewportExtEx, {300, 300})
        .Record(kEmrSetWindowOrgEx, {0, 300})
        .Font(1, Arial(-24, escapement, escapement))
        .Record(kEmrSetTextColor, {kBlue})
        .Record(kEmrSetBkMode, {1})
        .Record(kEmrSetTextAlign, {kAlignBaseline})
        .Text(150, 150, u"Ab|g");
    return BoxOf(Drawn(emf, 300), kBlue);
  };
  ExpectNear(upwards(2700), Turned(level, {150, 150}, 1), "270 degrees in a mapping up");
  ExpectNear(upwards(0), level, "level in a mapping up");
}

// In the advanced graphics mode the orientation turns each glyph apart from
// the baseline: upright glyphs stacked up a turned baseline.
TEST(MetafileText, OrientationTurnsTheGlyphsAndEscapementTheBaseline) {
  CEmfTextHow advanced;
  advanced.graphicsMode = 2;
  const CSurface level = Drawn(Page(300, Arial(-24), kAlignBaseline).Text(150, 150, u"l"), 300);
  const CRect glyph = BoxOf(level, kBlue);
  const CSurface stacked =
      Drawn(Page(300, Arial(-24, 900, 0), kAlignBaseline).Text(150, 150, u"lll", {30, 30, 30}, advanced), 300);
  const CRect box = BoxOf(stacked, kBlue);
  EXPECT_EQ(box.left, glyph.left);
  EXPECT_EQ(box.right, glyph.right);
  EXPECT_NEAR(box.top, glyph.top - 60, 1);
  EXPECT_EQ(box.bottom, glyph.bottom);
  // In the compatible mode the glyphs follow the baseline.
  const CSurface compatible = Drawn(Page(300, Arial(-24, 900, 0), kAlignBaseline).Text(150, 150, u"lll", {30, 30, 30}), 300);
  EXPECT_GT(BoxOf(compatible, kBlue).Width(), glyph.Height() - 2);
}

// In the opaque background mode the whole line is filled, along its turned
// baseline, also where the advances leave room between the glyphs.
TEST(MetafileText, OpaqueBackgroundFillsTheWholeTurnedLine) {
  for (const int32_t escapement : {0, 900}) {
    CEmfWriter emf = Page(200, Arial(-20, escapement, escapement), kAlignBaseline);
    emf.Record(kEmrSetBkMode, {2}).Record(kEmrSetBkColor, {kGreen}).Text(100, 100, u"ii", {40, 40});
    const CSurface s = Drawn(emf, 200);
    const CRect box = BoxOf(s, kGreen);
    const int32_t along = escapement == 0 ? box.Width() : box.Height();
    EXPECT_NEAR(along, 80, 1) << escapement;
    // Every pixel of the box is background or ink.
    EXPECT_EQ(CountOf(s, kGreen) + CountOf(s, kBlue), int64_t(box.Width()) * box.Height()) << escapement;
  }
}

// Pens and brushes mix with the picture by the mixing mode; text, its
// background and its underline never do.
TEST(MetafileText, TextPaysNoHeedToTheMixingMode) {
  CLogFont font = Arial(-20, 900, 900);
  font.underline = 1;
  auto draw = [&](uint32_t mode) {
    CEmfWriter emf = Page(200, font, kAlignBaseline);
    emf.Record(kEmrSetRop2, {mode}).Record(kEmrSetBkMode, {2}).Record(kEmrSetBkColor, {kGreen}).Text(100, 150, u"Ab");
    return Drawn(emf, 200);
  };
  const CSurface copy = draw(13), nothing = draw(11);
  EXPECT_GT(CountOf(copy, kGreen), 100);
  EXPECT_EQ(CountOf(nothing, kGreen), CountOf(copy, kGreen));
  EXPECT_EQ(CountOf(nothing, kBlue), CountOf(copy, kBlue));
}

TEST(MetafileText, ClippedTextStaysInItsRectangleWhenTurned) {
  CEmfTextHow clipped;
  clipped.options = kEtoClipped | kEtoOpaque;
  clipped.rect = {90, 60, 130, 100};
  CEmfWriter emf = Page(200, Arial(-30, 900, 900), kAlignBaseline);
  emf.Record(kEmrSetBkColor, {kGreen}).Text(100, 150, u"HHHHHH", {}, clipped);
  const CSurface s = Drawn(emf, 200);
  EXPECT_EQ(BoxOf(s, kGreen), (CRect{90, 60, 130, 100}));
  const CRect ink = BoxOf(s, kBlue);
  EXPECT_GE(ink.left, 90);
  EXPECT_GE(ink.top, 60);
  EXPECT_LE(ink.right, 130);
  EXPECT_LE(ink.bottom, 100);
  EXPECT_GT(CountOf(s, kBlue), 50);
}

// Glyphs are as high as the font height mapped to the device and as wide as
// the mapping stretches them: a picture stretched to twice its width shows
// its text as high as before and as wide as at twice the size.
TEST(MetafileText, GlyphsStretchWithThePicture) {
  auto box = [](CRect rect) { return BoxOf(Drawn(Page(100, Arial(-10)).Text(10, 10, u"HH"), 400, 400, rect), kBlue); };
  const CRect plain = box({0, 0, 200, 200}), wide = box({0, 0, 400, 200}), large = box({0, 0, 400, 400});
  EXPECT_EQ(wide.Height(), plain.Height());
  EXPECT_NEAR(wide.Width(), large.Width(), 1);
  EXPECT_GT(wide.Width(), plain.Width() * 3 / 2);
}

// A chart's font gives its average character width, which for Arial is
// 88/199 of its height: the text is as wide as without a width.
TEST(MetafileText, AnAverageWidthOfTheFaceKeepsItsProportions) {
  auto width = [](int32_t average) {
    CLogFont font = Arial(-199);
    font.width = average;
    CEmfWriter emf(200, 200);
    emf.Record(kEmrSetMapMode, {kMmAnisotropic})
        .Record(kEmrSetWindowExtEx, {2000, 2000})
        .Record(kEmrSetViewportExtEx, {200, 200})
        .Font(1, font)
        .Record(kEmrSetTextColor, {kBlue})
        .Record(kEmrSetBkMode, {1})
        .Text(100, 1000, u"Dimension");
    return BoxOf(Drawn(emf, 200), kBlue).Width();
  };
  EXPECT_GT(width(0), 80);
  EXPECT_NEAR(width(88), width(0), 3);
}

// SmallTextOut and text given as glyph numbers draw as the same characters
// given as text.
TEST(MetafileText, SmallTextAndGlyphNumbersDrawLikeText) {
  const CSurface text = Drawn(Page(120, Arial(-20)).Text(10, 10, u"AH"), 120);
  CEmfTextHow numbers, small, wide;
  numbers.options = kEtoGlyphIndex;
  small.options = kEtoSmallChars;
  ASSERT_GT(CountOf(text, kBlue), 50);
  // Arial and its stand-in number A 36 and H 43.
  const struct {
    const char* name;
    CEmfWriter emf;
  } cases[] = {
      {"glyph numbers", Page(120, Arial(-20)).Text(10, 10, u"\x24\x2B", {}, numbers)},
      {"small characters", Page(120, Arial(-20)).SmallText(10, 10, u"AH", small)},
      {"small wide characters", Page(120, Arial(-20)).SmallText(10, 10, u"AH", wide)},
      {"small glyph numbers", Page(120, Arial(-20)).SmallText(10, 10, u"\x24\x2B", numbers)},
  };
  for (const auto& c : cases) {
    const CSurface s = Drawn(c.emf, 120);
    EXPECT_EQ(CountOf(s, kBlue), CountOf(text, kBlue)) << c.name;
    EXPECT_EQ(BoxOf(s, kBlue), BoxOf(text, kBlue)) << c.name;
  }
}

// Text that starts at the current position moves it past the text, or back
// to where right-aligned text starts: two pieces draw as the whole.
TEST(MetafileText, TextFromTheCurrentPositionContinuesWhereTheLastEnded) {
  const CSurface whole = Drawn(Page(200, Arial(-20)).Text(20, 20, u"ABCD"), 200);
  CEmfWriter left = Page(200, Arial(-20), kAlignUpdateCp);
  left.Record(kEmrMoveToEx, {20, 20}).Text(0, 0, u"AB").Text(0, 0, u"CD");
  CEmfWriter right = Page(200, Arial(-20), kAlignUpdateCp | kAlignRight);
  const int32_t end = 20 + BoxOf(whole, kBlue).right;  // far enough for the right edge
  right.Record(kEmrMoveToEx, {uint32_t(end), 20}).Text(0, 0, u"CD").Text(0, 0, u"AB");
  const CSurface fromLeft = Drawn(left, 200), fromRight = Drawn(right, 200);
  EXPECT_EQ(CountOf(fromLeft, kBlue), CountOf(whole, kBlue));
  EXPECT_EQ(BoxOf(fromLeft, kBlue), BoxOf(whole, kBlue));
  EXPECT_EQ(CountOf(fromRight, kBlue), CountOf(whole, kBlue));
  EXPECT_EQ(BoxOf(fromRight, kBlue).Width(), BoxOf(whole, kBlue).Width());
}

}  // namespace
}  // namespace pictorun
