#pragma once
// Sequential reading with seeks over a file or a block of memory, so that one
// decoder serves both.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace pictorun {

class CByteSource {
 public:
  virtual ~CByteSource() = default;
  // Reads exactly size bytes, or fails.
  virtual bool Read(void* out, size_t size) = 0;
  // Moves to an absolute offset; fails beyond the end.
  virtual bool Seek(uint64_t offset) = 0;
  virtual uint64_t Size() const = 0;
};

class CMemorySource final : public CByteSource {
 public:
  CMemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Read(void* out, size_t size) override;
  bool Seek(uint64_t offset) override;
  uint64_t Size() const override { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

class CFileSource final : public CByteSource {
 public:
  CFileSource(std::FILE* file, uint64_t size) : file_(file), size_(size) {}
  bool Read(void* out, size_t size) override;
  bool Seek(uint64_t offset) override;
  uint64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  uint64_t size_;
};

}  // namespace pictorun
