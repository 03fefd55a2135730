/*
 * Paints page objects onto small in-memory surfaces and reads the pixels back to check what they
 * look like. A test builds an object with Object(), sets the fields it needs, paints it through a
 * CDC bound to a CSurface, then probes the surface with Colour() or with BoxOf(), which bounds the
 * pixels of one colour and has a right edge of 0 when there are none. A surface made without a
 * colour starts white. Painting can write back to the object: text takes its measured size on the
 * first paint, so the order of paints and field changes matters.
 */
#include "player/present/object_draw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/draw/font.h"
#include "player/draw/frame.h"
#include "player/present/tests/surface_probe.h"
#include "player/present/text_lines.h"

namespace pictorun {
namespace {

constexpr ColorRef kWhite = Rgb(255, 255, 255), kBlack = Rgb(0, 0, 0), kRed = Rgb(255, 0, 0),
                   kBlue = Rgb(0, 0, 255), kGrey = Rgb(100, 100, 100);

CPageObject Object(int32_t kind, CRect rect) {
  CPageObject object;
  object.kind = kind;
  object.rect = rect;
  return object;
}

// One line of this font is 20 pixels high, and the expected rectangles rely on it: from a top of
// 5, one line ends at 25, two at 45 and three at 65.
CLogFont Arial20() {
  CLogFont font;
  font.height = 20;
  return font;
}

using testing::BoxOf;

// A line feed takes the character before it along, whichever that is: \r\n loses its carriage
// return, but a lone \n after "ab" costs the b. At the very start there is nothing to take, so the
// first line is empty. A typed backslash and n split without losing a neighbour.
TEST(TextLines, SplitAtLineFeedsOrBackslashN) {
  const std::pair<std::string, std::vector<std::string_view>> cases[] = {
      {"ab\r\ncd", {"ab", "cd"}}, {"ab\\ncd", {"ab", "cd"}}, {"ab\ncd", {"a", "cd"}},
      {"\nx", {"", "x"}},         {"abc", {"abc"}},          {"a\r\nb\\nc", {"a", "b", "c"}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitTextObjectLines(text), lines) << text;
}

// Width mode 0 fits the rectangle to the widest line, so "Hi", "There" and "x" give the width of
// "There". Width mode 1 keeps the width and lets only the bottom follow the text. Empty text
// leaves the 1 by 1 rectangle as it was.
TEST(TextObject, TakesTheSizeOfItsLinesAfterTheFirstPaint) {
  const CFont font(Arial20());
  struct Case {
    const char* text;
    int32_t style, widthMode;
    CRect expected;
  } const cases[] = {
      {"Hello", 0, 0, {10, 5, 10 + font.TextWidth("Hello"), 25}},
      {"Hi\r\nThere", 1, 0, {10, 5, 10 + font.TextWidth("There"), 45}},
      {"Hi\\nThere\\nx", 2, 0, {10, 5, 10 + font.TextWidth("There"), 65}},
      {"Hello", 1, 1, {10, 5, 11, 25}},
      {"", 0, 0, {10, 5, 11, 6}},
  };
  for (const Case& c : cases) {
    CSurface s(120, 80);
    CDC dc(s);
    CPageObject object = Object(kKindText, {10, 5, 11, 6});
    object.font = Arial20();
    object.text = c.text;
    object.styleValue = c.style;
    object.widthMode = c.widthMode;
    object.colour = {kRed, kBlue, kBlack};
    DrawObject(dc, object, false);
    EXPECT_EQ(object.rect, c.expected) << c.text;
    // Empty text has no ink to measure, and in width mode 1 the rectangle stays one pixel wide, so
    // neither can be held to its rectangle.
    if (c.widthMode == 0 && *c.text) {
      // Drawn once more with its new size, the text stays inside it.
      s.Fill(kWhite);
      DrawObject(dc, object, false);
      const CRect ink = BoxOf(s, kRed);
      EXPECT_GE(ink.left, object.rect.left) << c.text;
      EXPECT_LE(ink.right, object.rect.right) << c.text;
      EXPECT_LE(ink.bottom, object.rect.bottom) << c.text;
    }
  }
}

// State 1 picks the second colour. The object lies at the origin, so ink that starts no earlier
// than column 50 and row 10 shows the offset at work.
TEST(TextObject, StateSelectsTheColourAndTheOffsetMovesIt) {
  CSurface s(120, 40);
  CDC dc(s);
  CPageObject object = Object(kKindText, {0, 0, 1, 1});
  object.font = Arial20();
  object.text = "Hi";
  object.colour = {kRed, kBlue, kBlack};
  object.state = 1;
  object.drawOffset = {50, 10};
  DrawObject(dc, object, false);
  const CRect ink = BoxOf(s, kBlue);
  EXPECT_GE(ink.left, 50);
  EXPECT_GE(ink.top, 10);
  EXPECT_EQ(BoxOf(s, kRed).right, 0);
}

// With kindValue[0] set, the text is made at twice its height and each pixel averages four
// samples. Black on white with 1, 2 or 3 samples of ink gives 255 x 3 / 4 = 191, then 127, then
// 63.
TEST(TextObject, SmoothTextAveragesIntoTheBackground) {
  CSurface s(200, 60);
  CDC dc(s);
  CPageObject object = Object(kKindText, {5, 5, 6, 6});
  object.font = Arial20();
  object.text = "Smooth";
  object.kindValue[0] = 1;
  object.colour[0] = kWhite;
  DrawObject(dc, object, false);
  EXPECT_EQ(BoxOf(s, kWhite), (CRect{0, 0, 200, 60}));  // white on white stays white
  CLogFont doubled = Arial20();
  doubled.height = 40;
  const CFont large(doubled);
  // The size comes from the doubled font: half its width and height, plus 2 each. A doubled width
  // of 120 would give 62.
  EXPECT_EQ(object.rect, (CRect{5, 5, 5 + large.TextWidth("Smooth") / 2 + 2, 5 + large.Metrics().height / 2 + 2}));
  object.colour[0] = kBlack;
  DrawObject(dc, object, false);
  int grey = 0, black = 0;
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      const ColorRef c = s.Colour(x, y);
      if (c == kBlack) ++black;
      else if (c != kWhite) {
        ++grey;
        EXPECT_TRUE(c == Rgb(191, 191, 191) || c == Rgb(127, 127, 127) || c == Rgb(63, 63, 63)) << std::hex << c;
      }
    }
  EXPECT_GT(grey, 0);
  EXPECT_GT(black, 0);
}

TEST(TextObject, SmoothTextMixesEachChannelOnlyInsideTheClipAndTheSurface) {
  // The text starts left of the surface and half of it lies outside the clip.
  const ColorRef background = Rgb(10, 100, 200), text = Rgb(250, 20, 0);
  CSurface s(60, 40, background);
  CDC dc(s);
  // The object starts at column -20 and the clip ends at column 30, so the mixing has to begin and
  // stop partway through the text.
  dc.IntersectClipRgn(CRegion(CRect{0, 0, 30, 40}));
  CPageObject object = Object(kKindText, {-20, 5, -19, 6});
  object.font = Arial20();
  object.text = "Smooth";
  object.kindValue[0] = 1;
  object.colour[0] = text;
  DrawObject(dc, object, false);
  int mixed = 0;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 60; ++x) {
      const ColorRef c = s.Colour(x, y);
      if (x >= 30) {
        ASSERT_EQ(c, background) << x << "," << y;
        continue;
      }
      if (c == background) continue;
      // ink samples of the four: each channel (ink x text + (4 - ink) x background) / 4
      bool found = false;
      for (uint32_t ink = 1; ink <= 4; ++ink) {
        // Rgb keeps red in the low byte, hence shifts 0, 8 and 16. One ink sample gives red (250 +
        // 3 x 10) / 4 = 70, green (20 + 3 x 100) / 4 = 80 and blue (0 + 3 x 200) / 4 = 150.
        const auto channel = [&](int shift) {
          return uint8_t((ink * ((text >> shift) & 0xFF) + (4 - ink) * ((background >> shift) & 0xFF)) / 4);
        };
        found = found || c == Rgb(channel(0), channel(8), channel(16));
      }
      EXPECT_TRUE(found) << std::hex << c;
      ++mixed;
    }
  EXPECT_GT(mixed, 0);
}

// A changed and repainted object must match a new one that got the same change before its first
// paint. Each paint has its own surface, so older ink cannot mix in.
TEST(TextObject, SmoothTextChangedBetweenPaintsLooksAsIfDrawnFresh) {
  // The ink kept from the first paint must not outlive what it was made from.
  const auto smooth = [] {
    CPageObject object = Object(kKindText, {10, 5, 11, 6});
    object.font = Arial20();
    object.text = "Smooth";
    object.kindValue[0] = 1;
    // The fixed width is wider than the text and so leaves room for the alignment to move it.
    // Width mode 0 would shrink the rectangle to the text, and one line could not shift.
    object.widthMode = 1;
    object.rect.right = 190;
    object.colour = {kBlack, kBlue, kRed};
    return object;
  };
  const std::pair<const char*, void (*)(CPageObject&)> changes[] = {
      {"text", [](CPageObject& o) { o.text = "Other\\nlines"; }},
      {"height", [](CPageObject& o) { o.font.height = 26; }},
      {"face", [](CPageObject& o) { o.font.faceName = "Courier New"; }},
      {"weight", [](CPageObject& o) { o.font.weight = 700; }},
      {"underline", [](CPageObject& o) { o.font.underline = 1; }},
      {"alignment", [](CPageObject& o) { o.styleValue = 2; }},
      {"state and place", [](CPageObject& o) { o.state = 2, o.drawOffset = {7, 3}; }},
  };
  const auto same = [](const CSurface& a, const CSurface& b) {
    for (int32_t y = 0; y < a.Height(); ++y)
      for (int32_t x = 0; x < a.Width(); ++x)
        if (a.Colour(x, y) != b.Colour(x, y)) return false;
    return true;
  };
  for (const auto& [what, change] : changes) {
    CSurface first(200, 80), painted(200, 80), fresh(200, 80);
    CDC firstDc(first), paintedDc(painted), freshDc(fresh);
    CPageObject object = smooth();
    DrawObject(firstDc, object, false);
    change(object);
    DrawObject(paintedDc, object, false);
    CPageObject other = smooth();
    change(other);
    DrawObject(freshDc, other, false);
    EXPECT_EQ(object.rect, other.rect) << what;
    EXPECT_TRUE(same(painted, fresh)) << what;
    // Without a visible difference, stale ink would pass the comparison above.
    EXPECT_FALSE(same(first, fresh)) << what << " changes nothing that shows";
  }
}

// The two fields are tried one at a time. In the last call hidden is still set, so only the true
// argument can make the rectangle appear.
TEST(Visibility, HiddenAndInvisibleObjectsAreSkippedUnlessForced) {
  CSurface s(10, 10);
  CDC dc(s);
  CPageObject object = Object(kKindRectangle, {0, 0, 5, 5});
  object.colour = {kRed, kRed, kRed};
  object.visible = 0;
  DrawObject(dc, object, false);
  object.visible = 1;
  object.hidden = 1;
  DrawObject(dc, object, false);
  EXPECT_EQ(s.Colour(2, 2), kWhite);
  DrawObject(dc, object, true);
  EXPECT_EQ(s.Colour(2, 2), kRed);
}

// The kind table says which kinds are not shown yet; the drawing must agree.
TEST(KindTable, KindsNotShownYetDrawNothing) {
  // Walking the table covers a kind as soon as it is marked kNotYet. The text, font and colours
  // give such a kind something to show if it did draw.
  for (const ObjectKindRow& kind : AllObjectKinds()) {
    if (kind.support != KindSupport::kNotYet) continue;
    CSurface s(40, 40, kGrey);
    CDC dc(s);
    CPageObject object = Object(kind.code, {5, 5, 35, 35});
    object.text = "Text";
    object.font = Arial20();
    object.colour = {kRed, kBlue, kBlack};
    DrawObject(dc, object, false);
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(s.Colour(x, y), kGrey) << kind.name << " at " << x << "," << y;
  }
}

// The fill keeps to the half-open rectangle, while the outline goes one pixel further, to column 8
// and row 6. Style 3 has no outline, so its paint ends at column 7 and row 5.
TEST(Rectangle, OutlineStylesPaintTheirPens) {
  CSurface s(12, 10);
  CDC dc(s);
  CPageObject object = Object(kKindRectangle, {2, 2, 8, 6});
  object.colour = {kBlue, kRed, kWhite};
  DrawObject(dc, object, false);
  // The outline runs over the right and bottom edges, as its path says.
  for (CPoint p : {CPoint{2, 2}, CPoint{8, 2}, CPoint{8, 6}, CPoint{2, 6}, CPoint{5, 6}}) EXPECT_EQ(s.Colour(p.x, p.y), kRed);
  EXPECT_EQ(s.Colour(3, 3), kBlue);
  EXPECT_EQ(s.Colour(9, 6), kWhite);

  s.Fill(kWhite);
  object.styleValue = 3;
  DrawObject(dc, object, false);
  EXPECT_EQ(BoxOf(s, kBlue), (CRect{2, 2, 8, 6}));
  EXPECT_EQ(BoxOf(s, kRed).right, 0);

  // Both styles draw two nested rings, with light and dark sides exchanged between them. The outer
  // ring takes rows 2 and 6 and the inner one rows 3 and 5, which leaves row 4 as the only place
  // to probe the fill.
  for (int32_t style : {1, 2}) {
    s.Fill(kWhite);
    object.styleValue = style;
    DrawObject(dc, object, false);
    const bool raised = style == 1;
    EXPECT_EQ(s.Colour(4, 3), raised ? Rgb(224, 224, 224) : Rgb(64, 64, 64));     // pen A
    EXPECT_EQ(s.Colour(5, 5), raised ? Rgb(128, 128, 128) : Rgb(224, 224, 224));   // pen B
    EXPECT_EQ(s.Colour(2, 3), raised ? Rgb(255, 255, 255) : Rgb(128, 128, 128));   // pen C
    EXPECT_EQ(s.Colour(8, 4), raised ? Rgb(64, 64, 64) : Rgb(255, 255, 255));      // pen D
    EXPECT_EQ(s.Colour(2, 6), raised ? Rgb(64, 64, 64) : Rgb(255, 255, 255));
    EXPECT_EQ(s.Colour(5, 4), kBlue);
  }
}

// Option 1 rises through (0, 4), (1, 3), (2, 2) and (3, 1) and stops short of (4, 0). Option 0
// falls from (0, 0) and stops short of (4, 4).
TEST(Line, FallingAndRisingDiagonalsLeaveOutTheirEndPoints) {
  for (int32_t option : {0, 1}) {
    CSurface s(6, 6);
    CDC dc(s);
    CPageObject object = Object(kKindLine, {0, 0, 5, 5});
    object.colour[0] = kRed;
    object.optionValue = option;
    DrawObject(dc, object, false);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(s.Colour(i, option ? 4 - i : i), kRed) << option << " " << i;
    EXPECT_EQ(s.Colour(4, option ? 0 : 4), kWhite) << option;
  }
}

// Points count from the rectangle's corner, so {6, 0} lands at (8, 2) and both pen probes lie on
// the top edge. The surface is not cleared between styles, so each outline has to cover the one
// before.
TEST(Polygon, PenRuleAndEmptyPointList) {
  CSurface s(12, 12, kGrey);
  CDC dc(s);
  CPageObject object = Object(kKindPolygon, {2, 2, 10, 10});
  object.colour = {kBlue, kRed, kBlack};
  DrawObject(dc, object, false);
  EXPECT_EQ(BoxOf(s, kGrey), (CRect{0, 0, 12, 12}));
  object.points = {{0, 0}, {6, 0}, {0, 6}};
  const std::pair<int32_t, ColorRef> pens[] = {{0, kRed}, {1, kWhite}, {2, kWhite}, {3, kBlue}, {4, kRed}};
  for (const auto& [style, pen] : pens) {
    object.styleValue = style;
    DrawObject(dc, object, false);
    EXPECT_EQ(s.Colour(2, 2), pen) << style;
    EXPECT_EQ(s.Colour(5, 2), pen) << style;
    EXPECT_EQ(s.Colour(3, 3), kBlue) << style;
  }
}

// The rectangle is half-open: the curve's last column and row are 21, and column 22 stays grey. So
// does (2, 2), a corner of the rectangle that the curve does not reach.
TEST(Ellipse, RaisedLooksLitFromTheTopLeft) {
  CSurface s(24, 24, kGrey);
  CDC dc(s);
  CPageObject object = Object(kKindEllipse, {2, 2, 22, 22});
  object.colour = {kBlue, kRed, kBlack};
  object.styleValue = 1;
  DrawObject(dc, object, false);
  EXPECT_EQ(s.Colour(11, 2), kWhite);               // top, above the diagonal
  EXPECT_EQ(s.Colour(2, 11), kWhite);
  EXPECT_EQ(s.Colour(12, 21), Rgb(64, 64, 64));     // bottom, below it
  EXPECT_EQ(s.Colour(21, 12), Rgb(64, 64, 64));
  EXPECT_EQ(s.Colour(12, 12), kBlue);
  EXPECT_EQ(s.Colour(2, 2), kGrey);
  EXPECT_EQ(s.Colour(22, 12), kGrey);
  // Style 0 outlines with colour 2.
  object.styleValue = 0;
  DrawObject(dc, object, false);
  EXPECT_EQ(s.Colour(11, 2), kRed);
  EXPECT_EQ(s.Colour(12, 21), kRed);
}

// State 1 adds the black frame and the focus dots but leaves the raised edge and the text alone.
// State 2 also reverses the edge and moves the text one pixel right and down.
TEST(PushButton, PressedSystemLookShowsFrameFocusAndShiftedText) {
  CRect inks[3];
  for (int32_t state : {0, 1, 2}) {
    CSurface s(80, 30, kGrey);
    CDC dc(s);
    CPageObject object = Object(kKindPushButton, {0, 0, 80, 30});
    object.text = "OK";
    object.styleValue = 1;
    object.font = Arial20();
    object.colour = {kBlue, kRed, kBlack};
    object.state = state;
    DrawObject(dc, object, false);
    inks[state] = BoxOf(s, kRed);
    // State 0 leaves this outermost pixel to the surface, so the edge starts at (1, 1) with or
    // without the frame.
    EXPECT_EQ(s.Colour(0, 0), state == 0 ? kGrey : kBlack) << state;
    EXPECT_EQ(s.Colour(1, 1), state == 2 ? GetSysColour(SysColour::k3dDarkShadow)
                                         : GetSysColour(SysColour::kButtonHighlight)) << state;
    EXPECT_EQ(s.Colour(78, 28), state == 2 ? GetSysColour(SysColour::kButtonHighlight)
                                           : GetSysColour(SysColour::k3dDarkShadow)) << state;
    EXPECT_EQ(s.Colour(4, 4), state == 0 ? kBlue : Rgb(255, 255, 0)) << state;  // inverted blue: the focus dots
    EXPECT_EQ(s.Colour(5, 5), kBlue) << state;
  }
  EXPECT_EQ(inks[1], inks[0]);
  EXPECT_EQ(inks[2], (CRect{inks[0].left + 1, inks[0].top + 1, inks[0].right + 1, inks[0].bottom + 1}));
}

// Hovering fills with the third colour and takes the text from hoverTextColour; otherwise the
// surface shows through and the text has the second colour.
TEST(PushButton, FlatLookFillsOnlyWhenHovered) {
  for (int32_t state : {0, 1}) {
    CSurface s(80, 30, kGrey);
    CDC dc(s);
    CPageObject object = Object(kKindPushButton, {0, 0, 80, 30});
    object.text = "Go";
    object.optionValue = 1;
    object.colour = {kBlue, kRed, kWhite};
    object.hoverTextColour = kBlack;
    object.state = state;
    DrawObject(dc, object, false);
    EXPECT_EQ(s.Colour(2, 2), state ? kWhite : kGrey);
    const CRect ink = BoxOf(s, state ? kBlack : kRed);
    EXPECT_GE(ink.left, 11);
    EXPECT_LT(ink.left, 20);
  }
}

TEST(ProgramWindow, PlaceholderHasTheButtonFaceAndASizeBox) {
  CSurface s(60, 50, kGrey);
  CDC dc(s);
  CPageObject object = Object(kKindProgramWindow, {5, 5, 55, 45});
  object.transparent[1] = 1;
  object.kindValue[2] = 1;
  DrawObject(dc, object, false);
  EXPECT_EQ(s.Colour(10, 10), GetSysColour(SysColour::kButtonFace));
  // This is two pixels outside the corner at (5, 5): the edge runs around the rectangle, not
  // inside it.
  EXPECT_EQ(s.Colour(3, 3), GetSysColour(SysColour::kButtonHighlight));
  // Size box 16 + 2 from the corner: shadow on its top-left.
  EXPECT_EQ(s.Colour(55 - 18, 45 - 18), GetSysColour(SysColour::kButtonShadow));
  EXPECT_EQ(s.Colour(54, 44), GetSysColour(SysColour::kButtonHighlight));
}

// The three rectangles share one place, so the pixel has the colour drawn last. Blue, once the
// layer is hidden, shows the page lying over the red master page.
TEST(Compose, MasterPageUnderThePageAndMasterLayerOver) {
  CPageManager pages;
  auto page = std::make_unique<CPage>("Page 1");
  // The page owns the object. The returned pointer survives growth of the vector, which holds
  // pointers and not the objects.
  const auto add = [](CPage& p, ColorRef colour) {
    auto object = std::make_unique<CPageObject>(Object(kKindRectangle, {0, 0, 4, 4}));
    object->colour = {colour, colour, colour};
    object->styleValue = 3;
    p.objects.push_back(std::move(object));
    return p.objects.back().get();
  };
  add(*pages.masterPage, kRed);
  add(*page, kBlue);
  CPageObject* top = add(*pages.masterLayer, kBlack);
  // Taken before the move, which leaves page null but does not move the CPage itself.
  pages.currentPage = page.get();
  pages.pages.push_back(std::move(page));
  CSurface s(6, 6);
  CDC dc(s);
  ComposePageObjects(dc, pages);
  EXPECT_EQ(s.Colour(1, 1), kBlack);
  top->hidden = 1;
  ComposePageObjects(dc, pages);
  EXPECT_EQ(s.Colour(1, 1), kBlue);
  // Showing the master page itself draws it once, as the page.
  pages.currentPage = pages.masterPage.get();
  ComposePageObjects(dc, pages);
  EXPECT_EQ(s.Colour(1, 1), kRed);
}

}  // namespace
}  // namespace pictorun
