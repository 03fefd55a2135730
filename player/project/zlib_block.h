#pragma once
// One-shot inflation of the zlib blocks of a project, refusing announced sizes
// that the compressed bytes could never produce.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pictorun {

// zlib cannot expand data by more than about 1032 to 1.
inline constexpr uint64_t kMaxInflateRatio = 1032;

// True when `inflated` bytes could come from `compressed` bytes of zlib data.
bool PlausibleInflatedSize(uint64_t compressed, uint64_t inflated);

// Inflates to exactly `size` bytes; nullopt on any error or size mismatch.
std::optional<std::vector<uint8_t>> InflateExactly(std::span<const uint8_t> compressed, uint64_t size);

}  // namespace pictorun
