#pragma once
// The EMF+ records that comment records of a metafile carry, read in place as
// the classic records are: every size is checked against the comment's own
// bytes, and reads past a record's data give 0.

#include <cstdint>
#include <span>

#include "player/present/metafile_reader.h"

namespace pictorun {

struct CEmfPlusRecord {
  uint16_t type = 0, flags = 0;
  CEmfRecord data;  // offsets count from the start of the record's data
  // The object an object record defines or a drawing record uses.
  uint8_t ObjectId() const { return uint8_t(flags & 0xFF); }
};

bool IsEmfPlusComment(const CEmfRecord& record);

// Reads fields one after another. Once a field would pass the end of the
// data, it and every later one read as 0 and Ok() is false.
class CPlusCursor {
 public:
  explicit CPlusCursor(const CEmfRecord& data, size_t at = 0) : data_(data), at_(at) {}
  uint8_t U8() { return Take(1) ? data_.U8(at_ - 1) : 0; }
  int16_t I16() { return Take(2) ? data_.I16(at_ - 2) : 0; }
  uint32_t U32() { return Take(4) ? data_.U32(at_ - 4) : 0; }
  int32_t I32() { return int32_t(U32()); }
  double F32() { return Take(4) ? double(data_.F32(at_ - 4)) : 0.0; }
  bool Skip(uint64_t bytes) { return Take(bytes); }
  bool Ok() const { return ok_; }
  size_t At() const { return at_; }
  size_t Left() const { return ok_ && at_ <= data_.Size() ? data_.Size() - at_ : 0; }

 private:
  bool Take(uint64_t bytes) {
    if (!ok_ || !data_.Fits(at_, bytes, 1)) return ok_ = false;
    at_ += size_t(bytes);
    return true;
  }

  CEmfRecord data_;
  size_t at_;
  bool ok_ = true;
};

// Walks the EMF+ records of one comment record. The walk ends at the end of
// the comment's data or at a record whose sizes cannot be right (then
// Broken() is true); a comment holding something else has no records.
class CEmfPlusWalker {
 public:
  explicit CEmfPlusWalker(const CEmfRecord& comment);
  bool Next(CEmfPlusRecord& record);
  bool Broken() const { return broken_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool broken_ = false;
};

// Whether a metafile's picture is drawn from its EMF+ records. A file whose
// EMF+ header says it holds EMF+ only is. A dual file also holds classic
// records drawing the same picture, and those are drawn, as the platform's
// classic playback draws them, with the EMF+ comments left aside: the
// corpus' dual pictures look right that way, while drawn from their EMF+
// records they gain smoother edges but lose what those records hold as
// embedded metafiles, and some draw slower. Yet a file may call itself dual
// and hold no classic drawing at all; its EMF+ records are then all there is.
bool DrawsEmfPlus(std::span<const uint8_t> bits);

}  // namespace pictorun
