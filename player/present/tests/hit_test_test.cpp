// Which object a point finds: shape rules per kind, topmost object, page order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/present/hit_test.h"
#include "player/present/picture_scroll.h"

namespace pictorun {
namespace {

// Fills three bytes per pixel in the order red, green, blue; a ColorRef has red in its low byte,
// hence the shifts.
CImageBuffer Filled(int32_t w, int32_t h, ColorRef c) {
  CImageBuffer image{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
  for (size_t i = 0; i < image.pixels.size(); i += 3) {
    image.pixels[i] = uint8_t(c);
    image.pixels[i + 1] = uint8_t(c >> 8);
    image.pixels[i + 2] = uint8_t(c >> 16);
  }
  return image;
}

void Paint(CImageBuffer& image, int32_t x, int32_t y, ColorRef c) {
  uint8_t* p = image.Row(y) + size_t(x) * 3;
  p[0] = uint8_t(c);
  p[1] = uint8_t(c >> 8);
  p[2] = uint8_t(c >> 16);
}

// Later objects lie above earlier ones, so the order of the Add calls in a test is the stacking
// order. Objects are clickable here unless a test clears the flag.
CPageObject& Add(CPage& page, const std::string& name, int32_t kind, CRect rect) {
  page.objects.push_back(std::make_unique<CPageObject>());
  CPageObject& o = *page.objects.back();
  o.name = name;
  o.kind = kind;
  o.rect = rect;
  o.clickable = 1;
  return o;
}

// Returns "-" where no object is hit, so hits and misses fit in one table.
std::string NameAt(const CPage& page, CPoint p) {
  const CPageObject* o = HitTestPage(page, p);
  return o ? o->name : "-";
}

TEST(HitTest, TopmostCandidateWithRightAndBottomEdgesOutside) {
  CPage page;
  Add(page, "Under", kKindRectangle, {0, 0, 50, 50});
  Add(page, "Over", kKindRectangle, {20, 20, 40, 40});
  Add(page, "Backwards", kKindRectangle, {90, 90, 60, 60});  // edges swapped: normalised
  // Lies above "Under" with the same rectangle, so it would take that object's clicks if hidden
  // objects counted.
  CPageObject& hidden = Add(page, "Hidden", kKindRectangle, {0, 0, 50, 50});
  hidden.hidden = 1;
  CPageObject& undrawn = Add(page, "Undrawn", kKindRectangle, {45, 0, 50, 5});
  undrawn.visible = 0;  // not drawn, still clicked
  // Covers nearly every point of the table and is clickable, yet (50, 10) finds nothing: a group
  // itself is not hit.
  CPageObject& group = Add(page, "Group", kKindGroup, {0, 0, 100, 100});
  group.clickable = 1;
  Add(page, "Inert", kKindRectangle, {0, 0, 10, 10}).clickable = 0;
  page.objects.push_back(std::make_unique<CPageObject>());  // a text box needs no clickable flag
  *page.objects.back() = CPageObject{};
  page.objects.back()->kind = kKindTextBox;
  page.objects.back()->name = "Box";
  page.objects.back()->rect = {0, 60, 10, 70};

  // Points on a right or bottom edge test the half-open rectangles: (40, 30) is just past "Over"
  // and falls to "Under", (50, 10) is just past "Under", and (90, 70) just past "Backwards", which
  // spans 60 to 90 once normalised.
  struct Case {
    CPoint at;
    const char* expected;
  } cases[] = {{{30, 30}, "Over"},      {{40, 30}, "Under"},  {{10, 10}, "Under"},   {{49, 49}, "Under"},
               {{50, 10}, "-"},         {{70, 70}, "Backwards"}, {{90, 70}, "-"},   {{46, 2}, "Undrawn"},
               {{5, 65}, "Box"},        {{200, 200}, "-"}};
  for (const Case& c : cases) EXPECT_EQ(NameAt(page, c.at), c.expected) << c.at.x << "," << c.at.y;
}

TEST(HitTest, PicturePixelsKeyColourMaskAndFill) {
  const ColorRef key = Rgb(255, 0, 255);
  CPage page;
  Add(page, "Beneath", kKindRectangle, {0, 0, 100, 100});
  CPageObject& picture = Add(page, "Picture", kKindPicture, {10, 10, 30, 30});
  // Ten pixels in a rectangle of twenty: drawn from the corner (10, 10), the image covers 10 to 19
  // on both axes.
  picture.image[0].image = Filled(10, 10, Rgb(1, 2, 3));
  // Image pixel (2, 3) is page point (12, 13).
  Paint(picture.image[0].image, 2, 3, key);
  picture.transparent[0] = 1;
  picture.colour[0] = key;

  EXPECT_EQ(NameAt(page, {12, 12}), "Picture");
  EXPECT_EQ(NameAt(page, {12, 13}), "Beneath");  // the key colour lets the click through
  EXPECT_EQ(NameAt(page, {25, 25}), "Beneath");  // inside the rectangle, outside the image
  // With the transparent flag off the key colour is an ordinary colour.
  picture.transparent[0] = 0;
  EXPECT_EQ(NameAt(page, {12, 13}), "Picture");
  // The image now covers 15 to 24, so (12, 12) lies before it and (16, 16) is image pixel (1, 1).
  picture.scrollOffset = {5, 5};  // the image sits further in
  EXPECT_EQ(NameAt(page, {12, 12}), "Beneath");
  EXPECT_EQ(NameAt(page, {16, 16}), "Picture");
  picture.fillBackground = true;  // a filled background takes the whole rectangle
  EXPECT_EQ(NameAt(page, {29, 29}), "Picture");
  picture.fillBackground = false;

  // The alpha mask decides by its red byte, at the scrolled position.
  picture.alphaFlag = 1;
  picture.image[2].image = Filled(10, 10, Rgb(128, 0, 0));
  // Just below the limit: red 127 lets the click through where 128 stops it, and the full green
  // and blue bytes show that they aren't looked at. With the offset of 5 this pixel is page point
  // (16, 16).
  Paint(picture.image[2].image, 1, 1, Rgb(127, 255, 255));
  EXPECT_EQ(NameAt(page, {16, 16}), "Beneath");
  EXPECT_EQ(NameAt(page, {17, 16}), "Picture");
  EXPECT_EQ(NameAt(page, {12, 12}), "Beneath");  // outside the mask

  // A hot spot without an image is hit everywhere in its rectangle.
  Add(page, "Spot", kKindHotSpot, {40, 40, 60, 60});
  EXPECT_EQ(NameAt(page, {59, 59}), "Spot");
}

TEST(HitTest, AlternateImageIsTheOneTested) {
  CPageObject picture;
  picture.kind = kKindPicture;
  picture.rect = {0, 0, 50, 50};
  picture.image[0].image = Filled(40, 40, 0);
  picture.image[1].image = Filled(10, 10, 0);
  // HitsShape asks about the shape alone, so neither the clickable flag nor a page is needed here.
  EXPECT_TRUE(HitsShape(picture, {20, 20}));
  // Selects the second image, 10 x 10, so (20, 20) now lies outside the tested picture although it
  // is inside the rectangle.
  picture.styleValue = 1;
  EXPECT_FALSE(HitsShape(picture, {20, 20}));
  EXPECT_TRUE(HitsShape(picture, {9, 9}));
}

TEST(HitTest, ShapedButtonMaskOfTheCurrentState) {
  // A 4 x 4 composite: its bottom-right 2 x 2 quadrant holds the masks.
  CPageObject button;
  button.kind = kKindBitmapButton;
  // Turns on the shape test by mask.
  button.kindValue[1] = 1;
  button.rect = {100, 100, 104, 104};
  button.image[0].image = Filled(4, 4, 0);
  // Each state reads its own byte, red for 0, green for 1 and blue for 2, and the byte must be
  // above 10 to hit. So 11 and 200 hit at (100, 100), while 10 misses in state 1.
  Paint(button.image[0].image, 2, 2, Rgb(11, 10, 200));  // mask for the point (100, 100)
  // Mask pixel (3, 3) belongs to point (101, 101). Its neighbour for (101, 100) stays 0 and
  // misses, and (103, 103) lies beyond the 2 x 2 mask.
  Paint(button.image[0].image, 3, 3, Rgb(255, 255, 255));
  struct Case {
    int32_t state;
    CPoint at;
    bool hit;
  } cases[] = {{0, {100, 100}, true}, {1, {100, 100}, false}, {2, {100, 100}, true},
               {0, {101, 101}, true}, {0, {101, 100}, false}, {0, {103, 103}, false}};
  for (const Case& c : cases) {
    button.state = c.state;
    EXPECT_EQ(HitsShape(button, c.at), c.hit) << c.state << " " << c.at.x << "," << c.at.y;
  }
}

TEST(HitTest, PolygonFromThePointsListWhenSecondPointsExist) {
  CPageObject polygon;
  polygon.kind = kKindPolygonHotSpot;
  polygon.rect = {10, 10, 30, 30};
  // Points count from the rectangle's corner: (28, 28) becomes (18, 18), beyond the slanted edge
  // where x + y = 20, and (12, 12) becomes (2, 2), inside.
  polygon.points = {{0, 0}, {20, 0}, {0, 20}};  // the upper-left half
  EXPECT_TRUE(HitsShape(polygon, {28, 28}));     // no second points: the rectangle
  polygon.secondPoints = {{0, 0}};
  EXPECT_TRUE(HitsShape(polygon, {12, 12}));
  // Relative to the corner this is (0, 19), on the left edge of the triangle.
  EXPECT_TRUE(HitsShape(polygon, {10, 29}));  // the outline counts
  EXPECT_FALSE(HitsShape(polygon, {28, 28}));
  // The top edge alone is 4,000,000,000 long, more than 32 bits can hold, so the differences and
  // their products need wider numbers.
  polygon.points = {{-2000000000, 0}, {2000000000, 0}, {0, 2000000000}};  // far-off points do not overflow
  EXPECT_TRUE(HitsShape(polygon, {20, 12}));
  polygon.kind = kKindPolygon;
  polygon.points.clear();  // nothing drawn: no pixel
  EXPECT_FALSE(HitsShape(polygon, {20, 12}));
}

TEST(HitTest, DraggablePictureIsACandidateWithoutTheClickableFlag) {
  CPageObject picture;
  picture.kind = kKindPicture;
  // A picture that is neither transformable nor centred can be dragged, and must therefore receive
  // the press. Centring it rules out the drag and with it the reason to be found.
  picture.transformable = false;
  EXPECT_TRUE(IsHitCandidate(picture));
  picture.centre = true;
  EXPECT_FALSE(IsHitCandidate(picture));
}

TEST(HitTest, PagesAskedMasterLayerFirstEachOnce) {
  CPageManager pages;
  pages.pages.push_back(std::make_unique<CPage>("One"));
  pages.currentPage = pages.pages[0].get();
  EXPECT_EQ(PagesByPrecedence(pages),
            (std::vector<CPage*>{pages.masterLayer.get(), pages.currentPage, pages.masterPage.get()}));
  // The master page is now also the current page and must not be asked twice.
  pages.currentPage = pages.masterPage.get();
  EXPECT_EQ(PagesByPrecedence(pages), (std::vector<CPage*>{pages.masterLayer.get(), pages.masterPage.get()}));
}

TEST(PictureScroll, ClampedPerAxisOrCentred) {
  CPageObject picture;
  picture.kind = kKindPicture;
  picture.transformable = false;
  picture.rect = {0, 0, 100, 50};
  // Allowed offsets run between 0 and rectangle minus image, whichever way round: -200 to 0 across
  // (100 - 300) and 0 to 30 down (50 - 20). So (10, 10) gives (0, 10), and (-50, 40) gives (-50,
  // 30).
  picture.image[0].image = Filled(300, 20, 0);  // wider and lower than the rectangle
  struct Case {
    CPoint asked, got;
  } cases[] = {{{10, 10}, {0, 10}}, {{-250, -5}, {-200, 0}}, {{-50, 40}, {-50, 30}}};
  for (const Case& c : cases) {
    SetPictureScrollOffset(picture, c.asked);
    EXPECT_EQ(picture.scrollOffset, c.got) << c.asked.x << "," << c.asked.y;
  }
  picture.centre = true;
  // A centred picture ignores the offset asked for: the 30 spare rows are halved to 15.
  SetPictureScrollOffset(picture, {7, 7});
  EXPECT_EQ(picture.scrollOffset, (CPoint{-99, 15}));
}

}  // namespace
}  // namespace pictorun
