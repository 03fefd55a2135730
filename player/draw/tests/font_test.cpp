#include "player/draw/font.h"

#include <gtest/gtest.h>

#include <string>

#include "player/draw/tests/log_font_fixture.h"

namespace pictorun {
namespace {

using testing::Face;

int64_t InkCount(const CGlyph& glyph) {
  int64_t n = 0;
  for (const CSpan& run : glyph.ink) n += run.right - run.left;
  return n;
}

// The glyph's inked box relative to the pen, y downwards.
CRect InkBox(const CGlyph& glyph) { return {glyph.left, -glyph.top, glyph.left + glyph.width, glyph.rows - glyph.top}; }

// A turned glyph is the level one turned about the pen: its box goes where
// the turn takes the level box, and it keeps its ink and its advance.
TEST(Font, TurnedGlyphsAreTheLevelGlyphsTurnedAboutThePen) {
  const CFont level(Face("Arial", -40));
  ASSERT_TRUE(level.Valid());
  const CGlyph& upright = level.Glyph('L');
  const CRect box = InkBox(upright);
  ASSERT_GT(box.Height(), box.Width());
  const struct {
    const char* name;
    CGlyphTurn turn;
    CRect expected;  // the level box turned
  } cases[] = {
      {"a quarter turn", {0, -1, -1, 0}, {box.top, -box.right, box.bottom, -box.left}},
      {"a half turn", {-1, 0, 0, 1}, {-box.right, -box.bottom, -box.left, -box.top}},
      {"three quarters", {0, 1, 1, 0}, {-box.bottom, box.left, -box.top, box.right}},
      {"a mirror", {-1, 0, 0, -1}, {-box.right, box.top, -box.left, box.bottom}},
  };
  for (const auto& c : cases) {
    const CFont turned(Face("Arial", -40), c.turn);
    const CGlyph& glyph = turned.Glyph('L');
    const CRect got = InkBox(glyph);
    EXPECT_NEAR(got.left, c.expected.left, 2) << c.name;
    EXPECT_NEAR(got.top, c.expected.top, 2) << c.name;
    EXPECT_NEAR(got.right, c.expected.right, 2) << c.name;
    EXPECT_NEAR(got.bottom, c.expected.bottom, 2) << c.name;
    EXPECT_NEAR(glyph.advance, upright.advance, 1) << c.name;
    EXPECT_NEAR(double(InkCount(glyph)), double(InkCount(upright)), InkCount(upright) * 0.15) << c.name;
  }
  // Stretched along the baseline: twice as wide, as tall as before.
  const CFont wide(Face("Arial", -40), {2, 0, 0, -1});
  EXPECT_NEAR(wide.Glyph('L').advance, 2 * upright.advance, 2);
  EXPECT_EQ(wide.Glyph('L').rows, upright.rows);
  EXPECT_FALSE(CFont(Face("Arial", -40), {1000, 0, 0, -1}).Valid());
}

TEST(Font, GlyphNumbersDrawTheGlyphsOfTheFile) {
  // Arial and its stand-in number the capital A 36.
  for (const CGlyphTurn& turn : {CGlyphTurn{}, CGlyphTurn{0, -1, -1, 0}}) {
    const CFont font(Face("Arial", -30), turn);
    EXPECT_EQ(font.GlyphNumber(36).ink, font.Glyph('A').ink);
    EXPECT_EQ(font.GlyphNumber(36).advance, font.Glyph('A').advance);
    // Numbers beyond the file draw its missing-glyph box.
    EXPECT_EQ(font.GlyphNumber(1u << 20).ink, font.GlyphNumber(0).ink);
    EXPECT_GT(InkCount(font.GlyphNumber(0)), 0);
  }
}

// A width asks for the average character width of the face. A stand-in has
// the widths of the face it replaces but counts its average over all its
// glyphs, so the face's own average is taken: the lowercase letters weighted
// by use, 904 of 2048 units for Arial where Liberation Sans says 1208.
TEST(Font, AWidthStretchesGlyphsToTheAverageOfTheFaceAsked) {
  const struct {
    const char* face;
    double x, average;  // of 2048 units
  } cases[] = {{"Arial", 1024, 904}, {"Times New Roman", 1024, 821}, {"Courier New", 1229, 1229},
               {"Liberation Sans", 1024, 1208}};
  for (const auto& c : cases) {
    const CFont font(Face(c.face, -40, 400, 20));
    // Hinting rounds each advance to a whole pixel.
    EXPECT_NEAR(font.TextWidth(std::string(10, 'x')), 10 * c.x * 20 / c.average, 10) << c.face;
  }
}

}  // namespace
}  // namespace pictorun
