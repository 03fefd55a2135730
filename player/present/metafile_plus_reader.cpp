/*
 * Finds the EMF+ records inside a metafile's comments and decides whether the picture is drawn
 * from them. IsEmfPlusComment admits a comment, CEmfPlusWalker steps through its records, and
 * DrawsEmfPlus uses both over the whole file.
 */
#include "player/present/metafile_plus_reader.h"

#include <algorithm>

#include "player/present/metafile_plus_records.h"
#include "player/present/metafile_records.h"

namespace pictorun {
namespace {

// A comment's type and size, its data size and the identifier.
constexpr size_t kCommentHead = 16;
// An EMF+ record's type, flags, size and data size.
constexpr size_t kPlusRecordHead = 12;

}  // namespace

bool IsEmfPlusComment(const CEmfRecord& record) {
  return record.Type() == kEmrGdiComment && record.Size() >= kCommentHead && record.U32(12) == kEmfPlusSignature;
}

CEmfPlusWalker::CEmfPlusWalker(const CEmfRecord& comment) {
  if (!IsEmfPlusComment(comment)) return;
  // The data size counts the identifier too.
  const uint64_t dataSize = comment.U32(8);
  // Added in 64 bits, so a huge data size cannot wrap. A data size of 28 ends at 40, leaving 24
  // bytes of records.
  const uint64_t end = std::min<uint64_t>(comment.Size(), 12 + dataSize);
  if (end > kCommentHead) bytes_ = comment.Bytes().subspan(kCommentHead, size_t(end - kCommentHead));
}

bool CEmfPlusWalker::Next(CEmfPlusRecord& record) {
  if (broken_ || position_ >= bytes_.size()) return false;
  const CEmfRecord head(0, bytes_.subspan(position_));
  const uint32_t size = head.U32(4), dataSize = head.U32(8);
  // The minimum size makes every step move forward and keeps the subtraction below from wrapping.
  if (!head.Fits(0, kPlusRecordHead, 1) || size < kPlusRecordHead || size % 4 != 0 || size > head.Size() ||
      dataSize > size - kPlusRecordHead) {
    broken_ = true;
    return false;
  }
  record.type = head.U16(0);
  record.flags = head.U16(2);
  record.data = CEmfRecord(record.type, bytes_.subspan(position_ + kPlusRecordHead, dataSize));
  // Steps by the full size, so padding after the data is passed over.
  position_ += size;
  return true;
}

bool DrawsEmfPlus(std::span<const uint8_t> bits) {
  CEmfRecordWalker walker(bits);
  CEmfRecord record;
  bool seen = false, plus = false, dual = false, classicDrawing = false;
  while (walker.Next(record)) {
    if (IsEmfPlusComment(record)) {
      // The first EMF+ record of all must be the header.
      CEmfPlusWalker inner(record);
      CEmfPlusRecord first;
      if (!seen && inner.Next(first) && first.type == kPlusHeader) {
        plus = true;
        dual = (first.flags & kPlusHeaderDual) != 0;
      }
      // Set whatever the first record was, so a header in a later EMF+ comment does not count.
      seen = true;
    } else if (record.Type() != kEmrHeader && record.Type() != kEmrEof && record.Type() != kEmrGdiComment) {
      classicDrawing = true;
    }
  }
  return plus && (!dual || !classicDrawing);
}

}  // namespace pictorun
