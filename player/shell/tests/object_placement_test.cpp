/*
 * Checks how objects are moved, sized and found on their pages. Moving a group shifts the members
 * it names by the same distance, and the area of a group takes in its members too. The tests build
 * bare pages by hand, without a window or a script.
 */
#include "player/shell/object_placement.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

// The page owns the object through a pointer, so the returned reference stays good when later
// calls make the vector grow.
CPageObject& Add(CPage& page, const std::string& name, CRect rect, int32_t kind = kKindRectangle) {
  auto object = std::make_unique<CPageObject>();
  object->name = name;
  object->rect = rect;
  object->kind = kind;
  page.objects.push_back(std::move(object));
  return *page.objects.back();
}

TEST(ObjectPlacement, GroupCarriesEachMemberOnceEvenInACycle) {
  CPage page;
  CPageObject& outer = Add(page, "Outer", {0, 0, 100, 100}, kKindGroup);
  CPageObject& inner = Add(page, "Inner", {10, 10, 50, 50}, kKindGroup);
  CPageObject& box = Add(page, "Box", {20, 20, 30, 30});
  // Member names match without regard to case. Box is named by both groups, yet it must shift
  // once: its left goes from 20 to 25, not 30.
  outer.stringList = {"inner", "BOX"};
  inner.stringList = {"Outer", "Box", "Missing"};
  MoveObjectTo(&page, outer, {5, 7});
  EXPECT_EQ(outer.rect, (CRect{5, 7, 105, 107}));
  EXPECT_EQ(inner.rect, (CRect{15, 17, 55, 57}));
  EXPECT_EQ(box.rect, (CRect{25, 27, 35, 37}));
  EXPECT_EQ(ObjectArea(&page, inner), (CRect{5, 7, 105, 107}));  // the cycle brings Outer in
}

TEST(ObjectPlacement, CoordinatesStopAtTheLimits) {
  CPage page;
  CPageObject& box = Add(page, "Box", {0, 0, 100, 100});
  // The left edge is kept and the right one, 100 further, stops at INT32_MAX, so the width shrinks
  // to 10.
  MoveObjectTo(&page, box, {INT32_MAX - 10, INT32_MIN});
  EXPECT_EQ(box.rect, (CRect{INT32_MAX - 10, INT32_MIN, INT32_MAX, INT32_MIN + 100}));
  // A negative height is taken as it is and leaves the bottom above the top.
  PlaceObject(box, INT32_MAX, 0, 50, -5);
  EXPECT_EQ(box.rect, (CRect{INT32_MAX, 0, INT32_MAX, -5}));
}

TEST(ObjectPlacement, PageHoldingPrefersTheNamedPageThenLooksEverywhere) {
  CPageManager pages;
  pages.pages.push_back(std::make_unique<CPage>("One"));
  pages.pages.push_back(std::make_unique<CPage>("Two"));
  pages.currentPage = pages.pages[0].get();
  CPageObject& onTwo = Add(*pages.pages[1], "X", {});
  CPageObject& onLayer = Add(*pages.masterLayer, "CBK_Y", {});
  EXPECT_EQ(PageHolding(pages, pages.pages[1].get(), onTwo), pages.pages[1].get());
  EXPECT_EQ(PageHolding(pages, nullptr, onLayer), pages.masterLayer.get());
  // Page One does not hold the object, so the search goes on and finds it on Two.
  EXPECT_EQ(PageHolding(pages, pages.pages[0].get(), onTwo), pages.pages[1].get());
  CPageObject stray;
  EXPECT_EQ(PageHolding(pages, nullptr, stray), nullptr);
}

}  // namespace
}  // namespace pictorun
