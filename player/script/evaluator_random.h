#pragma once
// The C library's pseudo-random generator as scripts knew it (rand and srand of
// the platform the projects were made for): one generator shared by every
// evaluator, which each new evaluator reseeds from the clock.

#include <cstdint>
#include <functional>

namespace pictorun {

class CScriptRandom {
 public:
  CScriptRandom();

  void Seed(uint32_t seed) { state_ = seed; }
  // The next value, 0 to 32767.
  int32_t Next();

  // What "seed from the clock" means: the time in seconds by default; headless
  // runs and tests fix it.
  void SetClockSeed(std::function<uint32_t()> source) { clockSeed_ = std::move(source); }
  void SeedFromClock() { Seed(clockSeed_()); }

  // The generator every evaluator uses unless it is given its own.
  static CScriptRandom& Shared();

 private:
  uint32_t state_ = 1;
  std::function<uint32_t()> clockSeed_;
};

}  // namespace pictorun
