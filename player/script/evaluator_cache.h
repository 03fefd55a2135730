#pragma once
// Compiled expressions kept per text and mode, so that lines run again (loops,
// timers, clicks) are not read again character by character.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "player/script/evaluator_program.h"

namespace pictorun {

class CExpressionCache {
 public:
  std::shared_ptr<const CExpressionProgram> Get(std::string_view text, EvaluationMode mode);

  size_t Size() const { return programs_.size(); }

  // Bounds: a few hundred lines of ordinary length; longer texts are compiled
  // each time they run.
  static constexpr size_t kMaxPrograms = 512;
  static constexpr size_t kMaxCachedText = 1024;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::shared_ptr<const CExpressionProgram>, KeyHash, std::equal_to<>>
      programs_;
  std::string key_;
};

}  // namespace pictorun
