/*
 * Checks a statement or condition by really evaluating it in a throwaway evaluator and passing on
 * the error that evaluator kept, if there was one.
 */
#include "player/script/evaluator_expression_checker.h"

#include "player/script/evaluator.h"

namespace pictorun {

namespace {

std::optional<ExpressionError> ErrorOf(const CEvaluator& evaluator) {
  if (!evaluator.ErrorReported()) return std::nullopt;
  return ExpressionError{evaluator.ErrorText(), evaluator.ErrorLocation()};
}

}  // namespace

std::optional<ExpressionError> EvaluatorExpressionChecker::CheckStatement(std::string_view text) {
  CEvaluator scratch(random_);
  scratch.EvaluateStatement(text);
  return ErrorOf(scratch);
}

std::optional<ExpressionError> EvaluatorExpressionChecker::CheckCondition(std::string_view text) {
  // The resulting number is dropped: a false condition is no error.
  CEvaluator scratch(random_);
  scratch.EvaluateCondition(text);
  return ErrorOf(scratch);
}

}  // namespace pictorun
