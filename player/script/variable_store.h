#pragma once
// The script variable store: numeric and text variables, array elements and the
// built-in values, kept in creation order under their exact keys (x, name$,
// list[3], list[3]$).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pictorun {

// The number a text variable holds when a text operation created it.
inline constexpr double kStringMarker = 1e-99;

struct CVariable {
  std::string name;
  double number = 0;
  std::string text;
};

// Where a lookup found its variable, for the next lookup of the same key: a
// program step run again reaches its variable without hashing or comparing
// the key. It names the store it was found in by that store's stamp, so it is
// never used in another store. One slot serves one key.
struct VariableSlot {
  uint64_t store = 0;  // no store has the stamp 0
  uint32_t index = 0;
};

// A number that no other store, and no earlier content of this one, has had.
// Variables are never removed or moved within a store, so a slot with the
// store's current stamp stays valid; copies and moves of a store (and the
// emptied source of a move) take new stamps.
class CStoreStamp {
 public:
  CStoreStamp() : value_(Next()) {}
  CStoreStamp(const CStoreStamp&) : value_(Next()) {}
  CStoreStamp(CStoreStamp&& other) noexcept : value_(Next()) { other.value_ = Next(); }
  CStoreStamp& operator=(const CStoreStamp&) {
    value_ = Next();
    return *this;
  }
  CStoreStamp& operator=(CStoreStamp&& other) noexcept {
    value_ = Next();
    other.value_ = Next();
    return *this;
  }
  uint64_t Value() const { return value_; }

 private:
  static uint64_t Next();
  uint64_t value_;
};

class CVariableStore {
 public:
  // Bounds against runaway scripts: past them a new variable is not created
  // and a text that would not fit is stored empty, as when memory runs out.
  struct Limits {
    size_t maxVariables = size_t(1) << 20;
    size_t maxTotalTextBytes = size_t(1) << 29;
  };

  CVariableStore() = default;
  explicit CVariableStore(Limits limits) : limits_(limits) {}

  // Creates the variable with an empty text when it does not exist.
  void SetNumber(std::string_view key, double value);
  // Creates the variable with the string marker as its number when it does not exist.
  void SetText(std::string_view key, std::string_view text);

  std::optional<double> GetNumber(std::string_view key) const;
  // A key ending in "]$" has its index resolved first: the text between the
  // first "[" and the final "]$" names a numeric variable, or else is read as
  // a number, so list[i]$ reads list[2]$ while i is 2.
  std::optional<std::string> GetText(std::string_view key) const;

  const CVariable* Find(std::string_view key) const;

  // The same with a remembered slot, tried first and filled in when the
  // variable is found. The slot check is inline: in loops it nearly always hits.
  const CVariable* Find(std::string_view key, VariableSlot& slot) const {
    if (slot.store == stamp_.Value()) return &variables_[slot.index];
    return FindUnremembered(key, slot);
  }
  void SetNumber(std::string_view key, double value, VariableSlot& slot) {
    if (slot.store == stamp_.Value())
      variables_[slot.index].number = value;
    else
      SetUnrememberedNumber(key, value, slot);
  }
  void SetText(std::string_view key, std::string_view text, VariableSlot& slot);
  // The slot check alone, for callers whose key takes work to reach: the
  // variable the slot remembers, or nullptr when it was not filled in this
  // store (then the keyed forms above apply).
  const CVariable* Remembered(const VariableSlot& slot) const {
    return slot.store == stamp_.Value() ? &variables_[slot.index] : nullptr;
  }
  bool SetRememberedNumber(const VariableSlot& slot, double value) {
    if (slot.store != stamp_.Value()) return false;
    variables_[slot.index].number = value;
    return true;
  }
  const std::vector<CVariable>& Variables() const { return variables_; }

  // The key that GetText reads for a key, after index resolution.
  std::string ResolveTextKey(std::string_view key) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  CVariable* FindMutable(std::string_view key);
  CVariable* FindMutable(std::string_view key, VariableSlot& slot);
  // The slot-taking lookups past a missed slot check.
  const CVariable* FindUnremembered(std::string_view key, VariableSlot& slot) const;
  void SetUnrememberedNumber(std::string_view key, double value, VariableSlot& slot);
  void Append(std::string_view key, double number, std::string_view text);
  bool TextFits(size_t oldSize, size_t newSize) const {
    return totalTextBytes_ - oldSize + newSize <= limits_.maxTotalTextBytes;
  }

  Limits limits_;
  std::vector<CVariable> variables_;
  size_t totalTextBytes_ = 0;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> indexOf_;
  CStoreStamp stamp_;
};

// The key of an array element: name[index] or, for text, name[index]$.
std::string ElementKey(std::string_view name, double index, bool text);

}  // namespace pictorun
