/*
 * Stores variables in a vector in creation order, with a hash index from each key to its position.
 * Writes first try the caller's slot, then the index, and append a record if both miss. A running
 * total of text bytes is kept in step with every text change, because the limit check relies on
 * it.
 */
#include "player/script/variable_store.h"

#include <atomic>

#include "player/script/evaluator_text.h"

namespace pictorun {

const CVariable* CVariableStore::Find(std::string_view key) const {
  auto it = indexOf_.find(key);
  return it == indexOf_.end() ? nullptr : &variables_[it->second];
}

CVariable* CVariableStore::FindMutable(std::string_view key) {
  auto it = indexOf_.find(key);
  return it == indexOf_.end() ? nullptr : &variables_[it->second];
}

// The first stamp is 1, which leaves 0 for unfilled slots. Relaxed order is enough, as only
// uniqueness matters and not the order of other memory accesses.
uint64_t CStoreStamp::Next() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The slot keeps a position and not a pointer, because an append can reallocate the vector. When
// the key is missing the slot stays unfilled, so a later call searches again.
CVariable* CVariableStore::FindMutable(std::string_view key, VariableSlot& slot) {
  if (slot.store == stamp_.Value()) return &variables_[slot.index];
  auto it = indexOf_.find(key);
  if (it == indexOf_.end()) return nullptr;
  slot = VariableSlot{stamp_.Value(), uint32_t(it->second)};
  return &variables_[it->second];
}

// The cast only reuses the lookup, which changes the slot and nothing in the store.
const CVariable* CVariableStore::FindUnremembered(std::string_view key, VariableSlot& slot) const {
  return const_cast<CVariableStore*>(this)->FindMutable(key, slot);
}

void CVariableStore::Append(std::string_view key, double number, std::string_view text) {
  if (variables_.size() >= limits_.maxVariables) return;
  if (!TextFits(0, text.size())) text = {};
  // The size before push_back is the position the new record will take, so this must come first.
  indexOf_.emplace(std::string(key), variables_.size());
  variables_.push_back(CVariable{std::string(key), number, std::string(text)});
  totalTextBytes_ += text.size();
}

void CVariableStore::SetNumber(std::string_view key, double value) {
  VariableSlot slot;
  SetNumber(key, value, slot);
}

void CVariableStore::SetUnrememberedNumber(std::string_view key, double value, VariableSlot& slot) {
  if (CVariable* variable = FindMutable(key, slot))
    variable->number = value;
  else
    Append(key, value, {});
}

void CVariableStore::SetText(std::string_view key, std::string_view text) {
  VariableSlot slot;
  SetText(key, text, slot);
}

void CVariableStore::SetText(std::string_view key, std::string_view text, VariableSlot& slot) {
  if (CVariable* variable = FindMutable(key, slot)) {
    // The old text's size is given back before the check: with 95 of 100 bytes used, replacing 10
    // bytes by 15 just fits. A text that does not fit empties the variable; the old text is not
    // kept.
    if (!TextFits(variable->text.size(), text.size())) text = {};
    // Has to run before the assignment, which overwrites the old size.
    totalTextBytes_ = totalTextBytes_ - variable->text.size() + text.size();
    variable->text.assign(text);
  } else
    Append(key, kStringMarker, text);
}

std::optional<double> CVariableStore::GetNumber(std::string_view key) const {
  const CVariable* variable = Find(key);
  if (!variable) return std::nullopt;
  return variable->number;
}

std::string CVariableStore::ResolveTextKey(std::string_view key) const {
  // The size test comes first because a shorter key would make the subtraction wrap around.
  if (key.size() < 2 || key.substr(key.size() - 2) != "]$") return std::string(key);
  size_t open = key.find('[');
  if (open == std::string_view::npos || open > key.size() - 2) return std::string(key);
  std::string_view indexText = key.substr(open + 1, key.size() - 2 - (open + 1));
  // A variable with that name wins over reading the text as a number: with i at 2.9, "list[i]$"
  // becomes "list[2]$".
  std::optional<double> named = GetNumber(indexText);
  double index = named ? *named : TextToDouble(indexText);
  return ElementKey(key.substr(0, open), index, true);
}

std::optional<std::string> CVariableStore::GetText(std::string_view key) const {
  // Only element keys need resolving; others are looked up as they are.
  const CVariable* variable = key.ends_with("]$") ? Find(ResolveTextKey(key)) : Find(key);
  if (!variable) return std::nullopt;
  return variable->text;
}

// The index is truncated toward zero, so 2.9 and 2 name the same element.
std::string ElementKey(std::string_view name, double index, bool text) {
  std::string key(name);
  key += '[';
  key += std::to_string(TruncateToInt32(index));
  key += text ? "]$" : "]";
  return key;
}

}  // namespace pictorun
