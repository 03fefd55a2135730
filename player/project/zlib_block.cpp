#include "player/project/zlib_block.h"

#include <zlib.h>

namespace pictorun {

bool PlausibleInflatedSize(uint64_t compressed, uint64_t inflated) {
  // The slack covers zlib's header and the smallest streams.
  return inflated <= compressed * kMaxInflateRatio + 64;
}

std::optional<std::vector<uint8_t>> InflateExactly(std::span<const uint8_t> compressed, uint64_t size) {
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

}  // namespace pictorun
