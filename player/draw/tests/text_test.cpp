/*
 * Checks font lookup, font metrics and text output by drawing on small surfaces and reading the
 * pixels back. The drawing tests start from a new surface, which they expect to be white, then
 * select a font on a device context, draw, and compare pixels directly or through InkBox. Expected
 * positions are computed from the measured text width and the font's metrics, so measuring and
 * drawing are held against each other. The font must outlive the device context's use of it, since
 * SelectFont is given a pointer.
 */
#include "player/draw/text.h"

#include <gtest/gtest.h>

#include <string>

#include "player/draw/font_catalog.h"
#include "player/draw/tests/log_font_fixture.h"

namespace pictorun {
namespace {

// The ink is not black, the text colour a fresh context uses in the underline test, so InkBox also
// notices a text colour that was not applied.
constexpr ColorRef kWhite = Rgb(255, 255, 255), kInk = Rgb(0, 0, 128);

using testing::Face;

// The box of every non-white pixel; checks on the way that text is monochrome.
CRect InkBox(const CSurface& s) {
  // The box starts inside out, so the first ink pixel sets all four edges. A blank 200 by 40
  // surface returns {200, 40, 0, 0}.
  CRect box{s.Width(), s.Height(), 0, 0};
  for (int32_t y = 0; y < s.Height(); ++y)
    for (int32_t x = 0; x < s.Width(); ++x) {
      const ColorRef c = s.Colour(x, y);
      if (c == kWhite) continue;
      EXPECT_EQ(c, kInk) << "at " << x << "," << y;
      // Right and bottom are exclusive: a single ink pixel at (5, 7) gives {5, 7, 6, 8}.
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  return box;
}

// The unknown face appears three times with different pitch and family bytes, so only that byte
// can choose between serif, mono and sans. The lower-case entry shows that names match regardless
// of case, and the empty name with a zero byte ends at the sans family.
TEST(FontCatalog, WindowsFacesResolveToTheirStandInsAndUnknownFacesByFamily) {
  struct Case {
    const char* face;
    uint8_t pitchAndFamily;
    const char* family;
  } const cases[] = {
      {"Arial", 0x22, "Liberation Sans"},          {"times new roman", 0x12, "Liberation Serif"},
      {"Courier New", 0x31, "Liberation Mono"},    {"MS Sans Serif", 0x22, "MS Sans Serif"},
      {"Tahoma", 0x22, "Tahoma"},                  {"Small Fonts", 0x22, "Small Fonts"},
      {"No Such Face", 0x12, "Liberation Serif"},  {"No Such Face", 0x01, "Liberation Mono"},
      {"No Such Face", 0x22, "Liberation Sans"},   {"", 0x00, "Liberation Sans"},
      {"Calibri", 0x22, "Carlito"},                {"Cambria", 0x12, "Caladea"},
      {"Arial Narrow", 0x22, "Liberation Sans Narrow"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindFontFile(c.face, false, false, c.pitchAndFamily).family, c.family) << c.face;
  EXPECT_TRUE(FindFontFile("Arial", true, false, 0x22).bold);
}

TEST(FontCatalog, InstallingOrDroppingFontsTellsWhatWasKeptThatItIsOutOfDate) {
  // Fonts, their faces and the ink of smooth texts are kept by the
  // generation they were found in; installed fonts may change what a face
  // name finds, and so may dropping them.
  const CFont before(Face("Arial", -16));
  const uint64_t found = FontFilesGeneration();
  uint64_t installed = found;
  {
    // The inner scope matters: the fonts are dropped when this object is destroyed at the closing
    // brace, and the check after it expects a further change of generation.
    CApplicationFonts fonts;
    ASSERT_TRUE(fonts.Add("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));
    installed = FontFilesGeneration();
    // Only inequality is asked for, so the generation serves as a tag to compare and not as a
    // count.
    EXPECT_NE(installed, found);
    const CFont after(Face("Arial", -16));
    // The installed file belongs to the family Arial already resolves to, so a font made
    // afterwards has to measure the same as the one made before.
    EXPECT_EQ(after.TextWidth("Width"), before.TextWidth("Width"));
  }
  EXPECT_NE(FontFilesGeneration(), installed);
  EXPECT_EQ(CFont(Face("Arial", -16)).TextWidth("Width"), before.TextWidth("Width"));
}

TEST(Font, PositiveHeightIsTheCellAndNegativeHeightTheCharacter) {
  const CFont cell(Face("Arial", 20));
  ASSERT_TRUE(cell.Valid());
  EXPECT_EQ(cell.Metrics().height, 20);
  const CFont character(Face("Arial", -20));
  // A height of -20 sizes the characters alone, so the cell, which is ascent plus descent, comes
  // out taller than 20.
  EXPECT_GT(character.Metrics().height, 20);
  EXPECT_EQ(character.Metrics().height, character.Metrics().ascent + character.Metrics().descent);
  // Bitmap faces take their nearest size.
  EXPECT_EQ(CFont(Face("MS Sans Serif", 13)).Metrics().height, 13);
  // Bold is wider even where the face has no bold file.
  for (const char* face : {"Arial", "MS Sans Serif"})
    EXPECT_GT(CFont(Face(face, 16, 700)).TextWidth("MMMM"), CFont(Face(face, 16)).TextWidth("MMMM")) << face;
  // An excessive height still constructs an object, but one that reports itself as not valid;
  // TextOut draws nothing with such a font.
  EXPECT_FALSE(CFont(Face("Arial", 100000)).Valid());
}

TEST(Text, DrawnTextStaysInsideItsMeasuredCellForEveryAlignment) {
  for (uint32_t align : {kTaLeft, kTaCenter, kTaRight}) {
    CSurface s(200, 40);
    CDC dc(s);
    const CFont font(Face("Arial", 20));
    dc.SelectFont(&font);
    dc.SetTextColor(kInk);
    dc.SetBkMode(BkMode::kTransparent);
    dc.SetTextAlign(align);
    // The hex escape ends at the l, which is no hex digit, so it yields the single byte E9. As a
    // signed char that byte is negative, which exercises the glyph look-up beyond ASCII.
    const std::string text = "Hello, W\xE9lt";  // 1252 e acute
    const CSize size = GetTextExtent(dc, text);
    EXPECT_EQ(size.cy, 20);
    TextOut(dc, 100, 10, text);
    // This repeats TextOut's arithmetic, including the truncated half: a width of 81 centred on
    // 100 starts at 60, and right-aligned it starts at 19.
    const int32_t left = align == kTaLeft ? 100 : align == kTaCenter ? 100 - size.cx / 2 : 100 - size.cx;
    const CRect ink = InkBox(s);
    EXPECT_GE(ink.left, left) << align;
    // Glyphs need not touch the edges of their cells, so up to 3 blank pixels are accepted on
    // either side.
    EXPECT_LE(ink.left, left + 3) << align;
    EXPECT_LE(ink.right, left + size.cx) << align;
    EXPECT_GE(ink.right, left + size.cx - 3) << align;
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 30);
  }
}

// Glyphs cut by the surface's edges or by a clip show exactly the pixels of
// the same text drawn whole, inside what is left.
TEST(Text, CutGlyphsKeepThePixelsOfWholeOnes) {
  const CFont font(Face("Arial", 20));
  // Each call makes its own context, so a clip set for one drawing cannot reach the next.
  const auto draw = [&](CSurface& s, CPoint at, const CRect* clip) {
    CDC dc(s);
    if (clip) dc.IntersectClipRgn(CRegion(*clip));
    dc.SelectFont(&font);
    dc.SetTextColor(kInk);
    dc.SetBkMode(BkMode::kTransparent);
    TextOut(dc, at.x, at.y, "Wg Wg");
  };
  CSurface whole(120, 40);
  draw(whole, {20, 10}, nullptr);
  // The same text 25 pixels further left and 13 up, cut by the surface's edges.
  CSurface cut(120, 40);
  draw(cut, {-5, -3}, nullptr);
  CSurface clipped(120, 40);
  // The text's cell covers rows 10 to 29, so this clip cuts through glyphs at the top and bottom
  // as well as at the sides.
  const CRect clip{25, 12, 60, 25};
  draw(clipped, {20, 10}, &clip);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 120; ++x) {
      // Pixels whose counterpart would lie beyond the whole picture are skipped; x up to 94 and y
      // up to 26 are compared.
      if (x + 25 < 120 && y + 13 < 40) {
        ASSERT_EQ(cut.Colour(x, y), whole.Colour(x + 25, y + 13)) << x << "," << y;
      }
      const bool inside = clip.Contains({x, y});
      // Outside the clip the surface must still be white, so stray ink fails here too.
      ASSERT_EQ(clipped.Colour(x, y), inside ? whole.Colour(x, y) : kWhite) << x << "," << y;
    }
}

TEST(Text, OpaqueBackgroundFillsTheCellAndUnderlineRunsUnderTheText) {
  CSurface s(100, 30);
  CDC dc(s);
  CLogFont logFont = Face("Arial", 20);
  logFont.underline = 1;
  const CFont font(logFont);
  dc.SelectFont(&font);
  dc.SetBkColor(Rgb(0, 255, 0));
  // No background mode, text colour or alignment is set, so this also pins the defaults: opaque,
  // black, and placed by the top left corner.
  TextOut(dc, 5, 5, "ab");
  const int32_t width = font.TextWidth("ab");
  EXPECT_EQ(s.Colour(5, 5), Rgb(0, 255, 0));
  // The cell is 20 high from row 5, so 24 is its last row; the column at 5 + width is the first
  // one outside.
  EXPECT_EQ(s.Colour(5 + width - 1, 24), Rgb(0, 255, 0));
  EXPECT_EQ(s.Colour(5 + width, 5), kWhite);
  const int32_t underline = 5 + font.Metrics().ascent + font.UnderlineOffset();
  // The line has to span the full measured width, including the blank columns beside and between
  // the glyphs.
  for (int32_t x = 5; x < 5 + width; ++x) EXPECT_EQ(s.Colour(x, underline), Rgb(0, 0, 0)) << x;
}

TEST(Text, DrawTextCentresSingleLinesAndBreaksWords) {
  const CFont font(Face("Arial", 20));
  {
    CSurface s(120, 60);
    CDC dc(s);
    dc.SelectFont(&font);
    dc.SetTextColor(kInk);
    dc.SetBkMode(BkMode::kTransparent);
    CRect rect{0, 0, 120, 60};
    EXPECT_EQ(DrawText(dc, "Mid", rect, kDtCenter | kDtVCenter | kDtSingleLine), 20);
    const CRect ink = InkBox(s);
    const int32_t width = font.TextWidth("Mid");
    EXPECT_NEAR(ink.left, (120 - width) / 2, 2);
    // A 20-pixel line centred in 60 rows starts at (60 - 20) / 2 = 20 and ends before row 40.
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 40);
  }
  CSurface s(60, 100);
  CDC dc(s);
  dc.SelectFont(&font);
  dc.SetTextColor(kInk);
  // Four spare pixels leave room for one word but not for two, so each word needs a line of its
  // own.
  CRect narrow{0, 0, font.TextWidth("word") + 4, 100};
  CRect measured = narrow;
  // Three words make three lines of 20. The double space must not produce an empty fourth line.
  EXPECT_EQ(DrawText(dc, "word word  word", measured, kDtWordBreak | kDtCalcRect), 60);
  // Measuring pulls the right edge in from the word's width plus 4 to the widest line.
  EXPECT_EQ(measured, (CRect{0, 0, font.TextWidth("word"), 60}));
  // The return and line feed pair counts as one break; counted as two it would give 80.
  EXPECT_EQ(DrawText(dc, "one\r\ntwo\nthree", measured, kDtCalcRect), 60);
  EXPECT_EQ(DrawText(dc, "unbreakablewordhere", narrow, kDtWordBreak | kDtCalcRect), 20);
  // Clipped to its rectangle.
  CRect small{10, 10, 20, 15};
  // The measuring calls drew nothing, so all ink here comes from this call. The background mode is
  // still opaque, so InkBox passes only if the default background colour is white.
  DrawText(dc, "MMMMMM", small, kDtLeft);
  const CRect ink = InkBox(s);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 20);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 15);
}

}  // namespace
}  // namespace pictorun
