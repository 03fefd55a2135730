/*
 * Checks the table of object kinds: looking up a row's code returns that row, codes without a row
 * give null, and a few rows carry the expected support, facility and name.
 */
#include "player/project/object_kinds.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

TEST(ObjectKinds, EveryCodeHasItsRowAndTheUnusedCodesNone) {
  EXPECT_EQ(AllObjectKinds().size(), 27u);
  // Comparing addresses also catches two rows that share a code, since the lookup can return only
  // one of them.
  for (const ObjectKindRow& row : AllObjectKinds()) EXPECT_EQ(FindObjectKind(row.code), &row) << row.name;
  for (int32_t code : {0, 8, 9, 26, 31, -1}) EXPECT_EQ(FindObjectKind(code), nullptr) << code;
  EXPECT_EQ(FindObjectKind(kKindVideo)->support, KindSupport::kPartly);
  EXPECT_EQ(FindObjectKind(kKindVideo)->facility, Facility::kVideo);
  EXPECT_EQ(FindObjectKind(kKindListBox)->name, "list box");
  EXPECT_EQ(FindObjectKind(kKindPolygonHotSpot)->support, KindSupport::kShown);
}

}  // namespace
}  // namespace pictorun
