#pragma once
// The script compiler's expression check, done by the evaluator: each check runs
// in a scratch evaluator of its own, with an empty variable store and no
// player, so nothing a check assigns reaches the next one.

#include "player/script/evaluator_random.h"
#include "player/script/expression_checker.h"

namespace pictorun {

class EvaluatorExpressionChecker final : public IExpressionChecker {
 public:
  // The generator the scratch evaluators reseed, as every new evaluator does.
  explicit EvaluatorExpressionChecker(CScriptRandom& random = CScriptRandom::Shared()) : random_(random) {}

  std::optional<ExpressionError> CheckStatement(std::string_view text) override;
  std::optional<ExpressionError> CheckCondition(std::string_view text) override;

 private:
  CScriptRandom& random_;
};

}  // namespace pictorun
