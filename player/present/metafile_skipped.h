#pragma once
// The metafile records a playback left out, by record type, so that a notice
// can say which kinds of drawing a picture is missing.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace pictorun {

// The name of an enhanced-metafile record type ("StretchBlt"), or of an EMF+
// one ("EMF+ DrawImage"); empty for a number that names none.
std::string_view EmfRecordName(uint32_t type);

class CSkippedRecords {
 public:
  void Add(uint32_t type) { ++byType_[type]; }
  // The walk stopped at a record whose size cannot be right.
  void AddDamaged() { ++damaged_; }
  void Merge(const CSkippedRecords& other);

  int64_t Total() const;
  bool Empty() const { return Total() == 0; }
  // "2 records were not drawn: StretchBlt (1), SetROP2 (1)", the most
  // frequent first.
  std::string Describe() const;

 private:
  std::map<uint32_t, int64_t> byType_;
  int64_t damaged_ = 0;
};

}  // namespace pictorun
