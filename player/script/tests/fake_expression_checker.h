#pragma once
// An expression checker that rejects the expressions a test names, with a
// recognisable error, and passes everything else.

#include <map>
#include <string>

#include "player/script/expression_checker.h"

namespace pictorun {

class CFakeExpressionChecker final : public IExpressionChecker {
 public:
  std::map<std::string, ExpressionError, std::less<>> badStatements;
  std::map<std::string, ExpressionError, std::less<>> badConditions;

  std::optional<ExpressionError> CheckStatement(std::string_view text) override {
    return Find(badStatements, text);
  }
  std::optional<ExpressionError> CheckCondition(std::string_view text) override {
    return Find(badConditions, text);
  }

 private:
  static std::optional<ExpressionError> Find(const std::map<std::string, ExpressionError, std::less<>>& bad,
                                             std::string_view text) {
    auto it = bad.find(text);
    if (it == bad.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace pictorun
