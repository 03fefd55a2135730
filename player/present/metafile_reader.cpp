/*
 * Cuts a metafile's bytes into records one after another and takes the picture's measures from the
 * first of them. ReadEmfHeader runs a walker of its own, so the first record's size is checked
 * before fields at fixed offsets are read. A walker keeps its place between calls, and once its
 * walk has ended Next goes on returning false.
 */
#include "player/present/metafile_reader.h"

#include "player/present/metafile_records.h"

namespace pictorun {
namespace {

// The header fields up to the reference device's size in millimetres.
constexpr size_t kMinHeaderSize = 88;

}  // namespace

std::optional<CEmfHeader> ReadEmfHeader(std::span<const uint8_t> bits) {
  CEmfRecordWalker walker(bits);
  CEmfRecord first;
  if (!walker.Next(first) || first.Type() != kEmrHeader || first.Size() < kMinHeaderSize) return std::nullopt;
  if (first.U32(40) != kEmfSignature) return std::nullopt;
  CEmfHeader header;
  header.bounds = first.Rect(8);
  header.frame = first.Rect(24);
  header.handles = first.U16(56);
  header.deviceWidth = first.I32(72);
  header.deviceHeight = first.I32(76);
  header.deviceMmWidth = first.I32(80);
  header.deviceMmHeight = first.I32(84);
  return header;
}

bool CEmfRecordWalker::Next(CEmfRecord& record) {
  if (ended_) return false;
  const size_t left = bits_.size() - position_;
  // With 1 to 7 bytes left the walk is broken; with none it has just ended.
  if (left < 8) {
    ended_ = true;
    broken_ = left != 0;
    return false;
  }
  const CEmfRecord head(0, bits_.subspan(position_, 8));
  const uint32_t type = head.U32(0), size = head.U32(4);
  if (size < 8 || size % 4 != 0 || size > left) {
    ended_ = broken_ = true;
    return false;
  }
  record = CEmfRecord(type, bits_.subspan(position_, size));
  position_ += size;
  if (type == kEmrEof) ended_ = true;
  return true;
}

}  // namespace pictorun
