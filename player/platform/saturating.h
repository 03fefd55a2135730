#pragma once
// Arithmetic on coordinates and sizes. Projects and scripts may hold any 32-bit
// value, so sums, differences and products are taken in 64 bits and stop at
// the 32-bit limits instead of overflowing.

#include <cstdint>
#include <limits>

namespace pictorun {

constexpr int32_t Saturated(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return int32_t(v < lo ? lo : v > hi ? hi : v);
}

constexpr int32_t SaturatedAdd(int32_t a, int32_t b) { return Saturated(int64_t(a) + b); }
constexpr int32_t SaturatedSub(int32_t a, int32_t b) { return Saturated(int64_t(a) - b); }
constexpr int32_t SaturatedMul(int32_t a, int32_t b) { return Saturated(int64_t(a) * b); }

// Halfway from a to b, rounded toward zero; never out of range.
constexpr int32_t Midpoint(int32_t a, int32_t b) { return int32_t((int64_t(a) + b) / 2); }

// Where something `size` long starts when centred between `start` and `end`.
constexpr int32_t CentredStart(int32_t start, int32_t end, int32_t size) {
  return Saturated(int64_t(start) + (int64_t(end) - start - size) / 2);
}

}  // namespace pictorun
