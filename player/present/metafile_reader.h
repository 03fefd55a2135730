#pragma once
// The record walk of an enhanced metafile. Every size is checked against the
// bytes that are there: a record is a view into the metafile's own bytes, and
// reads past its end give 0, so a short record can never read a neighbour.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace pictorun {

struct CRectL {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class CEmfRecord {
 public:
  CEmfRecord() = default;
  CEmfRecord(uint32_t type, std::span<const uint8_t> bytes) : type_(type), bytes_(bytes) {}

  uint32_t Type() const { return type_; }
  // The whole record, type and size included; offsets count from its start.
  size_t Size() const { return bytes_.size(); }
  std::span<const uint8_t> Bytes() const { return bytes_; }

  // True when `count` items of `itemSize` bytes from `offset` lie inside the record.
  bool Fits(uint64_t offset, uint64_t count, uint64_t itemSize) const {
    if (itemSize != 0 && count > bytes_.size() / itemSize) return false;
    return offset <= bytes_.size() && count * itemSize <= bytes_.size() - offset;
  }

  uint8_t U8(size_t offset) const { return Fits(offset, 1, 1) ? bytes_[offset] : 0; }
  uint16_t U16(size_t offset) const { return uint16_t(Little(offset, 2)); }
  int16_t I16(size_t offset) const { return int16_t(U16(offset)); }
  uint32_t U32(size_t offset) const { return uint32_t(Little(offset, 4)); }
  int32_t I32(size_t offset) const { return int32_t(U32(offset)); }
  float F32(size_t offset) const {
    const uint32_t word = U32(offset);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
  }
  CRectL Rect(size_t offset) const { return {I32(offset), I32(offset + 4), I32(offset + 8), I32(offset + 12)}; }

 private:
  uint64_t Little(size_t offset, size_t n) const {
    if (!Fits(offset, n, 1)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(bytes_[offset + i]) << (8 * i);
    return v;
  }

  uint32_t type_ = 0;
  std::span<const uint8_t> bytes_;
};

// What the header record says about the picture.
struct CEmfHeader {
  CRectL bounds;  // device pixels of the reference device, inclusive
  CRectL frame;   // hundredths of a millimetre, the picture's placement
  uint32_t handles = 0;  // size of the object table, entry 0 unused
  int32_t deviceWidth = 0, deviceHeight = 0;  // reference device in pixels
  int32_t deviceMmWidth = 0, deviceMmHeight = 0;  // and in millimetres
};

// The header of the metafile's first record, or nothing when the bytes do
// not start with an enhanced metafile header.
std::optional<CEmfHeader> ReadEmfHeader(std::span<const uint8_t> bits);

// Walks the records from the header on. The walk ends after the end-of-file
// record, at the end of the bytes, or at a record whose size is not a
// multiple of 4, is below 8 or passes the end (then Broken() is true).
class CEmfRecordWalker {
 public:
  explicit CEmfRecordWalker(std::span<const uint8_t> bits) : bits_(bits) {}
  bool Next(CEmfRecord& record);
  bool Broken() const { return broken_; }

 private:
  std::span<const uint8_t> bits_;
  size_t position_ = 0;
  bool ended_ = false, broken_ = false;
};

}  // namespace pictorun
