/*
 * Inflates zlib data whose unpacked size is announced beforehand, either in one call or piece by
 * piece from a stream. The one-call form checks the result before returning it. The streaming form
 * hands out bytes before the end is known, so its caller learns from Whole whether the size and
 * the stream were right. Pull and Whole advance the same zlib state, so what Whole inflates is
 * gone for later pulls.
 */
#include "player/project/zlib_block.h"

#include <zlib.h>

#include <algorithm>

namespace pictorun {

// For 100 compressed bytes the limit is 100 * 1032 + 64 = 103264.
bool PlausibleInflatedSize(uint64_t compressed, uint64_t inflated) {
  // The slack covers zlib's header and the smallest streams.
  return inflated <= compressed * kMaxInflateRatio + 64;
}

std::optional<std::vector<uint8_t>> InflateExactly(std::span<const uint8_t> compressed, uint64_t size) {
  // Checked before the vector is allocated, so an absurd announced size costs no memory.
  if (!PlausibleInflatedSize(compressed.size(), size) || size > UINT32_MAX) return std::nullopt;
  std::vector<uint8_t> out(size);
  uLongf produced = static_cast<uLongf>(size);
  // uncompress() wants a non-null destination even for empty output.
  Bytef dummy = 0;
  int rc = uncompress(size ? out.data() : &dummy, &produced, compressed.data(),
                      static_cast<uLong>(compressed.size()));
  if (rc != Z_OK || produced != size) return std::nullopt;
  return out;
}

struct CInflateSource::State {
  CInputStream& packed;
  uint64_t storedLeft;
  uint64_t size;
  z_stream zlib{};
  bool ended = false;
  bool failed = false;

  State(CInputStream& in, uint64_t stored, uint64_t announced) : packed(in), storedLeft(stored), size(announced) {
    failed = inflateInit(&zlib) != Z_OK;
  }
  ~State() { inflateEnd(&zlib); }

  size_t Inflate(uint8_t* out, size_t max) {
    zlib.next_out = out;
    zlib.avail_out = uInt(std::min<size_t>(max, UINT32_MAX));
    const uInt wanted = zlib.avail_out;
    while (zlib.avail_out > 0 && !ended && !failed) {
      // zlib keeps pointing into the span between calls, so it is refilled only once used up, and
      // storedLeft keeps the reading within the block.
      if (zlib.avail_in == 0 && storedLeft > 0) {
        const std::span<const uint8_t> in = packed.Some(size_t(std::min<uint64_t>(storedLeft, UINT32_MAX)));
        storedLeft -= in.size();
        zlib.next_in = const_cast<Bytef*>(in.data());
        zlib.avail_in = uInt(in.size());
      }
      const int rc = inflate(&zlib, Z_NO_FLUSH);
      if (rc == Z_STREAM_END)
        ended = true;
      else if (rc != Z_OK)
        failed = true;  // damaged, or the stored bytes end before the stream does
      if (zlib.total_out > size) failed = true;
    }
    return wanted - zlib.avail_out;
  }
};

CInflateSource::CInflateSource(CInputStream& packed, uint64_t stored, uint64_t size)
    : state_(std::make_unique<State>(packed, stored, size)) {}

CInflateSource::~CInflateSource() = default;

size_t CInflateSource::Pull(uint8_t* out, size_t max) { return state_->Inflate(out, max); }

bool CInflateSource::Whole() {
  State& s = *state_;
  uint8_t scratch[4096];
  // Even when all output was pulled, one more call may be needed: it yields 0 bytes but lets zlib
  // check the end of the stream, which sets ended.
  while (!s.ended && !s.failed && s.Inflate(scratch, sizeof scratch) > 0) {
  }
  return s.ended && !s.failed && s.zlib.total_out == s.size;
}

}  // namespace pictorun
