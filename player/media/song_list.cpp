/*
 * Looks up entries by number and publishes the list's state to script variables.
 */
#include "player/media/song_list.h"

namespace pictorun {

const std::string* CSongList::Item(int64_t n) const {
  // Checked before the cast to size_t: with two entries, 2 reads index 1 and 3 gives nullptr.
  if (n < 1 || n > int64_t(entries_.size())) return nullptr;
  return &entries_[size_t(n - 1)];
}

void CSongList::Reset() {
  entries_.clear();
  currentItem_ = 0;
}

void CSongList::Publish(CVariableStore& store, IValueDisplay* display) const {
  PublishNumber(store, display, BuiltinValue::kCurItemList, currentItem_);
  PublishNumber(store, display, BuiltinValue::kNumInList, double(entries_.size()));
  PublishText(store, display, BuiltinValue::kTotalList, "");
  PublishNumber(store, display, BuiltinValue::kTotalListSec, 0);
}

}  // namespace pictorun
