#pragma once
// A buffered byte source over a file or a block of memory. Reads past the end
// throw ArchiveTruncated, so a damaged file can never be read beyond its data.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace pictorun {

struct ArchiveTruncated : std::runtime_error {
  ArchiveTruncated() : std::runtime_error("data ends in the middle of a record") {}
};

class CInputStream {
 public:
  static constexpr size_t kBufferSize = 4096;

  // Reads [offset, offset + length) of an open file; takes ownership of it.
  CInputStream(std::FILE* file, uint64_t offset, uint64_t length);
  // Reads the bytes of a memory block that outlives the stream.
  explicit CInputStream(std::span<const uint8_t> memory);
  ~CInputStream();
  CInputStream(const CInputStream&) = delete;
  CInputStream& operator=(const CInputStream&) = delete;

  void Read(void* out, size_t n);
  // The next n bytes without copying them when the stream is in memory; a
  // file stream reads them into a buffer of its own. Valid until the next call.
  std::span<const uint8_t> View(size_t n);
  void Skip(uint64_t n);
  uint64_t Remaining() const { return length_ - position_; }
  uint64_t Position() const { return position_; }

 private:
  void Fill();

  std::FILE* file_ = nullptr;
  const uint8_t* memory_ = nullptr;
  uint64_t offset_ = 0;
  uint64_t length_ = 0;
  uint64_t position_ = 0;  // bytes consumed by the reader
  std::vector<uint8_t> buffer_;
  std::vector<uint8_t> viewBuffer_;
  size_t bufferPos_ = 0, bufferLen_ = 0;
};

}  // namespace pictorun
