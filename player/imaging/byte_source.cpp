/*
 * Implements the memory and file byte sources, where a request that cannot be met in full is
 * reported as a failure.
 */
#include "player/imaging/byte_source.h"

#include <cstring>

namespace pictorun {

bool CMemorySource::Read(void* out, size_t size) {
  // position_ never passes size_, so this subtraction cannot wrap, whereas adding size to the
  // position could.
  if (size > size_ - position_) return false;
  if (size > 0) std::memcpy(out, data_ + position_, size);
  position_ += size;
  return true;
}

bool CMemorySource::Seek(uint64_t offset) {
  if (offset > size_) return false;
  position_ = size_t(offset);
  return true;
}

bool CFileSource::Read(void* out, size_t size) {
  return std::fread(out, 1, size, file_) == size;
}

bool CFileSource::Seek(uint64_t offset) {
  return offset <= size_ && fseeko(file_, off_t(offset), SEEK_SET) == 0;
}

}  // namespace pictorun
