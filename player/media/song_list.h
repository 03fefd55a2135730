#pragma once
// The player's song list: an ordered list of media file names (or any text)
// that scripts fill and read as "<List>", with a current item. After a change
// its state is published in four built-in values and the objects named after
// them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/script/builtin_values.h"
#include "player/script/variable_store.h"

namespace pictorun {

class CSongList {
 public:
  const std::vector<std::string>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }
  // Entry n counted from 1; nullptr outside 1 to Size().
  const std::string* Item(int64_t n) const;
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  // Removes the entries; the current item stays.
  void Clear() { entries_.clear(); }
  // Removes the entries and sets the current item to 0.
  void Reset();

  int32_t CurrentItem() const { return currentItem_; }
  void SetCurrentItem(int32_t item) { currentItem_ = item; }

  // CBK_CurItemList and CBK_NumInList as numbers, CBK_TotalList as the empty
  // text and CBK_TotalListSec as 0, each shown by its object when there is one.
  void Publish(CVariableStore& store, IValueDisplay* display) const;

 private:
  std::vector<std::string> entries_;
  int32_t currentItem_ = 0;
};

}  // namespace pictorun
