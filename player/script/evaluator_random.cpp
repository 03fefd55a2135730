/*
 * Advances a 32-bit linear congruential state, wrapping on overflow, and hands out bits 16 to 30
 * of each new state.
 */
#include "player/script/evaluator_random.h"

#include <ctime>

namespace pictorun {

CScriptRandom::CScriptRandom()
    : clockSeed_([] { return uint32_t(std::time(nullptr)); }) {}

int32_t CScriptRandom::Next() {
  state_ = state_ * 214013u + 2531011u;
  return int32_t((state_ >> 16) & 0x7FFF);
}

CScriptRandom& CScriptRandom::Shared() {
  static CScriptRandom shared;
  return shared;
}

}  // namespace pictorun
