#pragma once
// A buffered byte source over a file, a block of memory or any other source of
// bytes (the zlib layer of a container). Reads past the end throw
// ArchiveTruncated, so a damaged file can never be read beyond its data.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace pictorun {

struct ArchiveTruncated : std::runtime_error {
  ArchiveTruncated() : std::runtime_error("data ends in the middle of a record") {}
};

// Where a stream's bytes come from when they are not all in memory.
class CStreamSource {
 public:
  virtual ~CStreamSource() = default;
  // Up to `max` next bytes into `out`; fewer only where the data ends.
  virtual size_t Pull(uint8_t* out, size_t max) = 0;
  // Passes over n bytes; false when they are not there.
  virtual bool Skip(uint64_t n);
};

class CInputStream {
 public:
  static constexpr size_t kBufferSize = 256 * 1024;

  // Reads [offset, offset + length) of an open file; takes ownership of it.
  CInputStream(std::FILE* file, uint64_t offset, uint64_t length);
  // Reads the bytes of a memory block that outlives the stream.
  explicit CInputStream(std::span<const uint8_t> memory);
  // Reads `length` bytes from a source that outlives the stream.
  CInputStream(CStreamSource& source, uint64_t length);
  ~CInputStream();
  CInputStream(const CInputStream&) = delete;
  CInputStream& operator=(const CInputStream&) = delete;

  // Records are read a few bytes at a time, nearly always from the window.
  void Read(void* out, size_t n) {
    if (n != 0 && n <= size_t(end_ - next_)) {
      std::memcpy(out, next_, n);
      next_ += n;
      return;
    }
    ReadBeyondWindow(out, n);
  }
  // The next n bytes as a vector of their own, never cleared before they are copied.
  std::vector<uint8_t> ReadVector(size_t n);
  // Up to `max` next bytes (at least one), without copying them: valid until the next call.
  std::span<const uint8_t> Some(size_t max);
  // The next n bytes without copying them when they are in memory or in the
  // buffer; otherwise they are gathered in a buffer of the stream's own.
  // Valid until the next call.
  std::span<const uint8_t> View(size_t n);
  void Skip(uint64_t n);
  uint64_t Remaining() const { return length_ - Position(); }
  uint64_t Position() const { return delivered_ - uint64_t(end_ - next_); }

 private:
  void ReadBeyondWindow(void* out, size_t n);
  // Makes the buffer the window, with the source's next bytes in it.
  void Refill();
  // Copies the next n bytes, known to be there, into `out` (cleared first), without clearing its memory.
  void Gather(std::vector<uint8_t>& out, size_t n);

  std::unique_ptr<CStreamSource> ownedSource_;
  CStreamSource* source_ = nullptr;  // null for a memory block
  uint64_t length_ = 0;
  // The window: bytes delivered but not yet consumed, [next_, end_).
  const uint8_t* next_ = nullptr;
  const uint8_t* end_ = nullptr;
  uint64_t delivered_ = 0;  // bytes the window's end stands for
  std::vector<uint8_t> buffer_;
  std::vector<uint8_t> viewBuffer_;
};

}  // namespace pictorun
