#include "player/project/input_stream.h"

#include <cstring>

namespace pictorun {

CInputStream::CInputStream(std::FILE* file, uint64_t offset, uint64_t length)
    : file_(file), offset_(offset), length_(length), buffer_(kBufferSize) {
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) length_ = 0;
}

CInputStream::CInputStream(std::span<const uint8_t> memory)
    : memory_(memory.data()), length_(memory.size()) {}

CInputStream::~CInputStream() {
  if (file_) std::fclose(file_);
}

void CInputStream::Fill() {
  bufferPos_ = 0;
  uint64_t want = std::min<uint64_t>(kBufferSize, length_ - position_);
  bufferLen_ = std::fread(buffer_.data(), 1, want, file_);
  if (bufferLen_ == 0) throw ArchiveTruncated();
}

void CInputStream::Read(void* out, size_t n) {
  if (n == 0) return;
  if (n > Remaining()) throw ArchiveTruncated();
  auto* dst = static_cast<uint8_t*>(out);
  if (memory_) {
    std::memcpy(dst, memory_ + position_, n);
    position_ += n;
    return;
  }
  while (n > 0) {
    if (bufferPos_ == bufferLen_) {
      // Large blocks go straight to the caller instead of through the buffer.
      if (n >= kBufferSize) {
        size_t got = std::fread(dst, 1, n, file_);
        position_ += got;
        if (got != n) throw ArchiveTruncated();
        return;
      }
      Fill();
    }
    size_t take = std::min(n, bufferLen_ - bufferPos_);
    std::memcpy(dst, buffer_.data() + bufferPos_, take);
    bufferPos_ += take;
    position_ += take;
    dst += take;
    n -= take;
  }
}

std::span<const uint8_t> CInputStream::View(size_t n) {
  if (n > Remaining()) throw ArchiveTruncated();
  if (memory_) {
    std::span<const uint8_t> view(memory_ + position_, n);
    position_ += n;
    return view;
  }
  if (viewBuffer_.size() < n) viewBuffer_.resize(n);
  Read(viewBuffer_.data(), n);
  return std::span<const uint8_t>(viewBuffer_.data(), n);
}

void CInputStream::Skip(uint64_t n) {
  if (n > Remaining()) throw ArchiveTruncated();
  if (memory_) {
    position_ += n;
    return;
  }
  uint64_t inBuffer = bufferLen_ - bufferPos_;
  if (n <= inBuffer) {
    bufferPos_ += n;
    position_ += n;
    return;
  }
  position_ += n;
  bufferPos_ = bufferLen_ = 0;
  if (std::fseek(file_, static_cast<long>(offset_ + position_), SEEK_SET) != 0) throw ArchiveTruncated();
}

}  // namespace pictorun
