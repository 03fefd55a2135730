// Objects whose stored rectangles, offsets, points and font sizes lie at the
// 32-bit limits are drawn and hit-tested without overflowing (the sanitizer
// build stops at the first overflow) and without drawing outside the surface.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "player/present/hit_test.h"
#include "player/present/object_draw.h"
#include "player/present/tests/picture_fixtures.h"

namespace pictorun {
namespace {

using testing::Solid;

constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;

// One kind of object to draw, with the name shown on failure. setUp fills in what the kind needs;
// the test sets rectangle, move and font height afterwards, so those always come from its own
// tables.
struct Kind {
  const char* name;
  std::function<void(CPageObject&)> setUp;
};

std::vector<Kind> Kinds() {
  // The text has two lines, so that line positions are computed as well as widths.
  const auto text = [](int32_t style, int32_t widthMode, int32_t smooth) {
    return [=](CPageObject& o) {
      o.kind = kKindText;
      o.text = "Hi\r\nthere";
      o.styleValue = style;
      o.widthMode = widthMode;
      o.kindValue[0] = smooth;
    };
  };
  const auto shape = [](int32_t kind, int32_t style) {
    return [=](CPageObject& o) {
      o.kind = kind;
      // The number goes into both fields, so one helper serves the different shapes whichever of
      // the two they read.
      o.styleValue = style;
      o.optionValue = style;
      // Neighbouring points lie up to 2^32 - 1 apart, a difference that doesn't fit in 32 bits.
      o.points = {{0, 0}, {kMax, 3}, {kMin, kMax}, {5, kMin}};
    };
  };
  const auto picture = [](int32_t kind) {
    return [=](CPageObject& o) {
      o.kind = kind;
      // All three images are present, so a kind that turns to its alternate image or mask finds
      // one.
      o.image[0].image = Solid(8, 6, Rgb(10, 20, 30));
      o.image[1].image = Solid(8, 6, Rgb(40, 50, 60));
      o.image[2].image = Solid(8, 6, Rgb(200, 200, 200));
      // The offsets pull towards opposite limits on the two axes, and image2Offset and
      // image3Offset are mirrored, so both directions are tried.
      o.scrollOffset = {kMax, kMin};
      o.clickable = 1;
      o.secondPoints = {{0, 0}, {kMax, kMax}, {kMin, 2}};
      o.image2Offset = {kMax, kMin};
      o.image3Offset = {kMin, kMax};
    };
  };
  return {
      {"text", text(0, 0, 0)},
      {"centred text", text(1, 0, 0)},
      {"right text", text(2, 0, 0)},
      {"text in its width", text(1, 1, 0)},
      {"smooth centred text", text(1, 1, 1)},
      {"smooth right text", text(2, 0, 1)},
      {"rectangle", shape(kKindRectangle, 0)},
      {"raised rectangle", shape(kKindRectangle, 1)},
      {"sunken rectangle", shape(kKindRectangle, 2)},
      {"ellipse", shape(kKindEllipse, 0)},
      {"raised ellipse", shape(kKindEllipse, 1)},
      {"line", shape(kKindLine, 0)},
      {"rising line", shape(kKindLine, 1)},
      {"polygon", shape(kKindPolygon, 0)},
      {"push button", shape(kKindPushButton, 0)},
      {"program window", shape(kKindProgramWindow, 0)},
      {"picture", picture(kKindPicture)},
      {"alpha picture",
       [&](CPageObject& o) {
         picture(kKindPicture)(o);
         o.alphaFlag = 1;
         o.opacity = 0.3;
       }},
      {"video still", picture(kKindVideo)},
      {"bitmap button", picture(kKindBitmapButton)},
      {"shaped bitmap button",
       [&](CPageObject& o) {
         picture(kKindBitmapButton)(o);
         o.kindValue[1] = 1;
       }},
      {"pressed bitmap button",
       [&](CPageObject& o) {
         picture(kKindBitmapButton)(o);
         o.state = 2;
       }},
      {"push-look bitmap button",
       [&](CPageObject& o) {
         picture(kKindBitmapButton)(o);
         o.kindValue[0] = 1;
         o.state = 2;
       }},
      {"matrix",
       [&](CPageObject& o) {
         picture(kKindMatrix)(o);
         o.styleValue = 3;
         o.optionValue = 2;
       }},
      {"hot spot", picture(kKindHotSpot)},
  };
}

TEST(HostileCoordinates, EveryKindDrawsAndHitTestsAtTheLimits) {
  // The first two span the whole range, once with swapped edges; their width of 2^32 - 1 overflows
  // 32 bits. Next come small ones in the two extreme corners, one starting just off the surface
  // and one with a single edge at the limit. The last lies normally on the surface, so that the
  // offsets and font heights are also tried on their own.
  const CRect rects[] = {
      {kMin, kMin, kMax, kMax},         {kMax, kMax, kMin, kMin},      {kMax - 5, kMax - 5, kMax, kMax},
      {kMin, kMin, kMin + 5, kMin + 5}, {-5, -5, kMax, kMax},          {kMin, 2, 9, 7},
      {2, 2, 12, 10},
  };
  // Added to a rectangle already at the limit, the large moves would overflow in plain 32-bit
  // sums.
  const CPoint offsets[] = {{0, 0}, {kMax, kMax}, {kMin, kMin}, {-3, 1}};
  // INT32_MIN is the awkward height: its negation doesn't fit in 32 bits.
  const int32_t fontHeights[] = {20, kMax, kMin, 0};
  const CPoint probes[] = {{0, 0}, {5, 5}, {kMax - 1, kMax - 1}, {kMin, kMin}, {-4, 3}};
  // 25 kinds x 7 rectangles x 4 moves x 4 font heights make 2800 drawings, each followed by five
  // hit tests. A new entry in one table multiplies with all the others.
  for (const Kind& kind : Kinds()) {
    for (const CRect& rect : rects) {
      for (const CPoint& offset : offsets) {
        for (int32_t fontHeight : fontHeights) {
          // Shown with a failed check, this tells which of the combinations it was.
          SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(rect.left) + "," + std::to_string(rect.top) +
                       "," + std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " moved " +
                       std::to_string(offset.x) + "," + std::to_string(offset.y) + " font " +
                       std::to_string(fontHeight));
          // A fresh object each time, because drawing may change it: a text's rectangle is
          // rewritten, which would spoil the next combination.
          CPageObject object;
          kind.setUp(object);
          object.rect = rect;
          object.drawOffset = offset;
          object.font.height = fontHeight;
          // Kept small, so that even a rectangle over the whole range has just 16 x 12 pixels to
          // fill.
          CSurface surface(16, 12, Rgb(255, 255, 255));
          CDC dc(surface);
          DrawObject(dc, object, true);
          // A text takes the size it draws; at the limits its edges stop there instead of wrapping.
          if (object.kind == kKindText && rect.left <= rect.right) {
            // Checked where the edges were in order at the start; a rectangle given with swapped
            // edges makes no such promise.
            EXPECT_LE(object.rect.left, object.rect.right);
          }
          if (object.kind == kKindText && rect.top <= rect.bottom) {
            EXPECT_LE(object.rect.top, object.rect.bottom);
          }
          // The answers are not compared: what counts is that the arithmetic finishes without
          // overflow.
          for (const CPoint& p : probes) HitsShape(object, p);
        }
      }
    }
  }
}

}  // namespace
}  // namespace pictorun
