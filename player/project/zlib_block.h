#pragma once
// Inflation of the zlib blocks of a project, refusing announced sizes that the
// compressed bytes could never produce: in one go, or as a stream read on
// demand (a container's layer, which holds the whole project).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "player/project/input_stream.h"

namespace pictorun {

// zlib cannot expand data by more than about 1032 to 1.
inline constexpr uint64_t kMaxInflateRatio = 1032;

// True when `inflated` bytes could come from `compressed` bytes of zlib data.
bool PlausibleInflatedSize(uint64_t compressed, uint64_t inflated);

// Inflates to exactly `size` bytes; nullopt on any error or size mismatch.
std::optional<std::vector<uint8_t>> InflateExactly(std::span<const uint8_t> compressed, uint64_t size);

// The bytes `stored` bytes of a stream inflate to, announced as `size`, read
// as they are needed: the layer is never held whole, packed or inflated.
// Where the data is damaged the bytes end early.
class CInflateSource final : public CStreamSource {
 public:
  CInflateSource(CInputStream& packed, uint64_t stored, uint64_t size);
  ~CInflateSource() override;
  CInflateSource(const CInflateSource&) = delete;
  CInflateSource& operator=(const CInflateSource&) = delete;

  size_t Pull(uint8_t* out, size_t max) override;
  // Inflates what was not read yet: true when the stored bytes are one whole
  // zlib stream of exactly the announced size, as InflateExactly requires.
  bool Whole();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pictorun
