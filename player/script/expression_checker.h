#pragma once
// How the script compiler test-evaluates the expressions of the lines it reads.
// An implementation evaluates each expression in a scratch evaluator of its
// own: an empty variable store and no player, and nothing the check assigns is
// kept for the next check.

#include <optional>
#include <string>
#include <string_view>

namespace pictorun {

struct ExpressionError {
  std::string text;      // the evaluator's error text
  std::string location;  // the expression up to where the error happened
};

class IExpressionChecker {
 public:
  virtual ~IExpressionChecker() = default;
  // Statement lines and the two expressions of a For line.
  virtual std::optional<ExpressionError> CheckStatement(std::string_view text) = 0;
  // The bracketed condition of an If line.
  virtual std::optional<ExpressionError> CheckCondition(std::string_view text) = 0;
};

// Passes every expression; used where no evaluator is at hand, so that only
// the line structure is checked.
class CAcceptAllChecker final : public IExpressionChecker {
 public:
  std::optional<ExpressionError> CheckStatement(std::string_view) override { return std::nullopt; }
  std::optional<ExpressionError> CheckCondition(std::string_view) override { return std::nullopt; }
};

}  // namespace pictorun
