/*
 * Tests the song list's bounds, its two ways of emptying, and what publishing writes to the
 * variable store and to a fake display.
 */
#include "player/media/song_list.h"

#include <gtest/gtest.h>

#include <map>

namespace pictorun {
namespace {

// Objects of some built-in value names exist; what they are shown is kept.
class CShownValues final : public IValueDisplay {
 public:
  bool HasObject(std::string_view name) override { return shown.count(std::string(name)) != 0; }
  void ShowValue(std::string_view name, std::string_view text) override {
    // The check keeps operator[] from inserting an unknown name, which would make HasObject true
    // for it afterwards.
    if (HasObject(name)) shown[std::string(name)] = std::string(text);
  }
  // The "?" texts differ from what is expected after publishing, so a value that was not shown
  // fails the test.
  std::map<std::string, std::string> shown{{"CBK_NumInList", "?"}, {"CBK_TotalListSec", "?"}};
};

TEST(SongList, ItemsCountFromOne) {
  CSongList list;
  list.Add("a.mp3");
  list.Add("b.mp3");
  EXPECT_EQ(list.Item(0), nullptr);
  EXPECT_EQ(*list.Item(1), "a.mp3");
  EXPECT_EQ(*list.Item(2), "b.mp3");
  EXPECT_EQ(list.Item(3), nullptr);
  EXPECT_EQ(list.Item(-1), nullptr);
}

TEST(SongList, ClearKeepsTheCurrentItemAndResetDoesNot) {
  CSongList list;
  list.Add("a");
  list.SetCurrentItem(1);
  list.Clear();
  EXPECT_EQ(list.Size(), 0u);
  // The current item still says 1 though no entry is left, so Item(1) would be nullptr here.
  EXPECT_EQ(list.CurrentItem(), 1);
  list.Add("b");
  list.Reset();
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_EQ(list.CurrentItem(), 0);
}

TEST(SongList, PublishWritesTheFourValuesAndTheirObjects) {
  CSongList list;
  list.Add("a");
  list.Add("b");
  list.Add("c");
  // A current item of 1 against three entries tells the two published numbers apart.
  list.SetCurrentItem(1);
  CVariableStore store;
  CShownValues display;
  list.Publish(store, &display);
  EXPECT_EQ(store.GetNumber("CBK_CurItemList"), 1);
  EXPECT_EQ(store.GetNumber("CBK_NumInList"), 3);
  EXPECT_EQ(store.GetText("CBK_TotalList"), "");
  EXPECT_EQ(store.GetNumber("CBK_TotalListSec"), 0);
  EXPECT_EQ(display.shown["CBK_NumInList"], "3");
  EXPECT_EQ(display.shown["CBK_TotalListSec"], "");  // shown as the empty text
  EXPECT_EQ(display.shown.count("CBK_CurItemList"), 0u);
}

}  // namespace
}  // namespace pictorun
