#include "player/script/evaluator_numeric_steps.h"

#include <algorithm>
#include <optional>

namespace pictorun {

namespace {

struct StackEffect {
  size_t pops;
  size_t pushes;
};

// What a numeric step takes from the stack and leaves on it; none for others.
std::optional<StackEffect> NumericEffect(const ExpressionStep& step) {
  switch (step.op) {
    case ExpressionOp::kPushNumber: return StackEffect{0, 1};
    case ExpressionOp::kDropNumber: return StackEffect{1, 0};
    case ExpressionOp::kBinary: return StackEffect{2, 1};
    case ExpressionOp::kCheckOverflow: return StackEffect{1, 1};
    case ExpressionOp::kReportError: return StackEffect{0, 0};
    case ExpressionOp::kLoadNumber: return StackEffect{step.indexed ? 1u : 0u, 1};
    case ExpressionOp::kStoreNumber: return StackEffect{step.indexed ? 2u : 1u, 1};
    default: return std::nullopt;
  }
}

// The most numbers the steps hold at once, or 0 when a step is not numeric,
// would pop from an empty stack, or the stack would exceed the fixed one.
uint8_t NumericStackNeed(const std::vector<ExpressionStep>& steps) {
  size_t depth = 0;
  size_t most = 0;
  for (const ExpressionStep& step : steps) {
    std::optional<StackEffect> effect = NumericEffect(step);
    if (!effect || depth < effect->pops) return 0;
    depth = depth - effect->pops + effect->pushes;
    most = std::max(most, depth);
  }
  return most <= kMaxNumericStack ? uint8_t(most) : 0;
}

NumericOp BinaryOp(BinaryOperator binary, bool withNumber) {
  switch (binary) {
    case BinaryOperator::kAdd: return withNumber ? NumericOp::kAddNumber : NumericOp::kAdd;
    case BinaryOperator::kSubtract: return withNumber ? NumericOp::kSubtractNumber : NumericOp::kSubtract;
    case BinaryOperator::kMultiply: return withNumber ? NumericOp::kMultiplyNumber : NumericOp::kMultiply;
    default: return withNumber ? NumericOp::kBinaryNumber : NumericOp::kBinary;
  }
}

}  // namespace

void AddNumericSteps(CExpressionProgram& program) {
  uint8_t need = NumericStackNeed(program.steps);
  if (need == 0) return;
  const std::vector<ExpressionStep>& steps = program.steps;
  std::vector<NumericStep>& out = program.numericSteps;
  out.reserve(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    const ExpressionStep& step = steps[i];
    // A check acts on the value on top, so it may run as part of the step
    // before it, whatever that step was.
    if (step.op == ExpressionOp::kCheckOverflow && !out.empty() && !out.back().checkOverflow) {
      out.back().checkOverflow = true;
      out.back().check = uint32_t(i);
      continue;
    }
    NumericStep& compact = out.emplace_back();
    compact.source = uint32_t(i);
    switch (step.op) {
      case ExpressionOp::kPushNumber:
        compact.number = step.number;
        if (i + 1 < steps.size() && steps[i + 1].op == ExpressionOp::kBinary) {
          ++i;
          compact.op = BinaryOp(steps[i].binary, true);
          compact.binary = steps[i].binary;
          compact.source = uint32_t(i);
        } else {
          compact.op = NumericOp::kPushNumber;
        }
        break;
      case ExpressionOp::kDropNumber:
        compact.op = NumericOp::kDropNumber;
        break;
      case ExpressionOp::kReportError:
        compact.op = NumericOp::kReportError;
        break;
      case ExpressionOp::kCheckOverflow:
        compact.op = NumericOp::kCheckOverflow;
        compact.checkOverflow = true;
        compact.check = uint32_t(i);
        break;
      case ExpressionOp::kLoadNumber:
        compact.op = step.indexed ? NumericOp::kLoadIndexed : NumericOp::kLoad;
        break;
      case ExpressionOp::kStoreNumber:
        compact.op = step.indexed ? NumericOp::kStoreIndexed : NumericOp::kStore;
        break;
      case ExpressionOp::kBinary:
        compact.op = BinaryOp(step.binary, false);
        compact.binary = step.binary;
        break;
      default:
        break;  // not in numeric programs (see NumericStackNeed)
    }
  }
  program.numericStack = need;
}

}  // namespace pictorun
