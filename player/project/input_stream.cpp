/*
 * Serves bytes from a window that is either a whole memory block or the latest buffer pulled from
 * a source. Refill replaces a used-up window, which is why spans handed out earlier expire. Since
 * delivered_ counts up to the window's end, Position subtracts what is still unread there, and the
 * length checks rest on that.
 */
#include "player/project/input_stream.h"

#include <algorithm>

namespace pictorun {
namespace {

class CFileStreamSource final : public CStreamSource {
 public:
  CFileStreamSource(std::FILE* file, uint64_t offset) : file_(file), offset_(offset) {}
  ~CFileStreamSource() override { std::fclose(file_); }
  bool Seek() { return std::fseek(file_, static_cast<long>(offset_), SEEK_SET) == 0; }
  size_t Pull(uint8_t* out, size_t max) override {
    const size_t got = std::fread(out, 1, max, file_);
    offset_ += got;
    return got;
  }
  bool Skip(uint64_t n) override {
    // Pull advances offset_ too, so it matches the file position and an absolute seek lands n
    // bytes further on.
    offset_ += n;
    return Seek();
  }

 private:
  std::FILE* file_;
  uint64_t offset_;
};

}  // namespace

bool CStreamSource::Skip(uint64_t n) {
  uint8_t scratch[4096];
  while (n > 0) {
    const size_t got = Pull(scratch, size_t(std::min<uint64_t>(n, sizeof scratch)));
    if (got == 0) return false;
    n -= got;
  }
  return true;
}

CInputStream::CInputStream(std::FILE* file, uint64_t offset, uint64_t length) : length_(length) {
  auto source = std::make_unique<CFileStreamSource>(file, offset);
  // If the start cannot be reached, a zero length makes the first read of a byte throw instead of
  // returning bytes from elsewhere in the file.
  if (!source->Seek()) length_ = 0;
  source_ = source.get();
  ownedSource_ = std::move(source);
}

// All bytes count as delivered from the start, so nothing remains once the window is empty and the
// null source is never asked for more.
CInputStream::CInputStream(std::span<const uint8_t> memory)
    : length_(memory.size()), next_(memory.data()), end_(memory.data() + memory.size()), delivered_(memory.size()) {}

CInputStream::CInputStream(CStreamSource& source, uint64_t length) : source_(&source), length_(length) {}

CInputStream::~CInputStream() = default;

void CInputStream::Refill() {
  if (buffer_.empty()) buffer_.resize(kBufferSize);
  // Capped by the stream's length, so bytes that follow its range in the file never enter the
  // window.
  const size_t want = size_t(std::min<uint64_t>(kBufferSize, length_ - delivered_));
  const size_t got = want == 0 ? 0 : source_->Pull(buffer_.data(), want);
  if (got == 0) throw ArchiveTruncated();
  next_ = buffer_.data();
  end_ = next_ + got;
  delivered_ += got;
}

void CInputStream::ReadBeyondWindow(void* out, size_t n) {
  if (n == 0) return;
  if (n > Remaining()) throw ArchiveTruncated();
  auto* dst = static_cast<uint8_t*>(out);
  while (n > 0) {
    // Only an empty window may be bypassed, or its bytes would be lost. With 1000 bytes left, a
    // read of 300000 copies those first, then pulls 299000 directly.
    if (next_ == end_ && n >= kBufferSize) {
      // Large blocks go straight to the caller instead of through the buffer.
      const size_t got = source_->Pull(dst, n);
      delivered_ += got;
      if (got != n) throw ArchiveTruncated();
      return;
    }
    const std::span<const uint8_t> some = Some(n);
    std::memcpy(dst, some.data(), some.size());
    dst += some.size();
    n -= some.size();
  }
}

std::span<const uint8_t> CInputStream::Some(size_t max) {
  if (next_ == end_) {
    if (Remaining() == 0) throw ArchiveTruncated();
    Refill();
  }
  const size_t take = std::min(max, size_t(end_ - next_));
  const std::span<const uint8_t> some(next_, take);
  next_ += take;
  return some;
}

void CInputStream::Gather(std::vector<uint8_t>& out, size_t n) {
  out.clear();
  out.reserve(n);
  while (out.size() < n) {
    const std::span<const uint8_t> some = Some(n - out.size());
    out.insert(out.end(), some.begin(), some.end());
  }
}

std::vector<uint8_t> CInputStream::ReadVector(size_t n) {
  if (n > Remaining()) throw ArchiveTruncated();
  std::vector<uint8_t> bytes;
  Gather(bytes, n);
  return bytes;
}

std::span<const uint8_t> CInputStream::View(size_t n) {
  if (n > Remaining()) throw ArchiveTruncated();
  if (n <= size_t(end_ - next_)) {
    const std::span<const uint8_t> view(next_, n);
    next_ += n;
    return view;
  }
  Gather(viewBuffer_, n);
  return std::span<const uint8_t>(viewBuffer_.data(), n);
}

void CInputStream::Skip(uint64_t n) {
  if (n > Remaining()) throw ArchiveTruncated();
  const uint64_t inWindow = uint64_t(end_ - next_);
  if (n <= inWindow) {
    next_ += n;
    return;
  }
  next_ = end_;
  n -= inWindow;
  // With 100 bytes in the window, skipping 250 leaves 150 for the source; adding them here moves
  // Position by the full 250.
  delivered_ += n;
  if (!source_->Skip(n)) throw ArchiveTruncated();
}

}  // namespace pictorun
