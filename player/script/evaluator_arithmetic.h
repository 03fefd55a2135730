#pragma once
// The evaluator's binary operators on numbers.

#include <cmath>

#include "player/script/evaluator_program.h"
#include "player/script/evaluator_text.h"

namespace pictorun {

// The base multiplied by itself once for each whole step up to the exponent;
// an exponent below 1 gives 1. Past a bound the remaining steps are taken at
// once, so a huge exponent cannot stall the player.
inline double RepeatedPower(double base, double exponent) {
  double result = 1;
  if (!(exponent >= 1)) return result;
  double steps = std::floor(exponent);
  constexpr double kExactSteps = 65536;
  double done = 0;
  for (; done < steps && done < kExactSteps; done += 1) result *= base;
  if (done < steps) result *= std::pow(base, steps - done);
  return result;
}

inline double Apply(BinaryOperator op, double left, double right) {
  switch (op) {
    case BinaryOperator::kAnd: return double(TruncateToInt32(left) & TruncateToInt32(right));
    case BinaryOperator::kOr: return double(TruncateToInt32(left) | TruncateToInt32(right));
    case BinaryOperator::kLess: return left < right;
    case BinaryOperator::kGreater: return left > right;
    case BinaryOperator::kLessOrEqual: return left <= right;
    case BinaryOperator::kGreaterOrEqual: return left >= right;
    case BinaryOperator::kEqual: return left == right;
    case BinaryOperator::kNotEqual: return left != right;
    case BinaryOperator::kKeepLeft: return left;
    case BinaryOperator::kAdd: return left + right;
    case BinaryOperator::kSubtract: return left - right;
    case BinaryOperator::kMultiply: return left * right;
    case BinaryOperator::kDivide: return right == 0 ? 0 : left / right;
    case BinaryOperator::kPower: return RepeatedPower(left, right);
  }
  return 0;
}

// Values above this are cut to it when a term is complete, with an error.
inline constexpr double kOverflowBound = 1e301;

}  // namespace pictorun
