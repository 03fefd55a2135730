// The evaluator's fast path for numeric programs (see NumericStep).

#include <array>

#include "player/script/evaluator.h"
#include "player/script/evaluator_arithmetic.h"

namespace pictorun {

// Callers must have seen a nonzero numericStack, as EvaluateProgram does; without one numericSteps
// is empty and the result is just 0.
double CEvaluator::RunNumeric(const std::shared_ptr<const CExpressionProgram>& program) {
  StartEvaluation();
  const std::vector<ExpressionStep>& steps = program->steps;
  // Every step finds its operands and the stack never outgrows this one (see
  // numericStack), so no step checks.
  std::array<double, kMaxNumericStack> stack;
  size_t size = 0;
  // The compact steps hold no names or messages; their source and check fields index the full
  // steps, which do.
  for (const NumericStep& step : program->numericSteps) {
    switch (step.op) {
      case NumericOp::kPushNumber:
        stack[size++] = step.number;
        break;
      case NumericOp::kDropNumber:
        --size;
        break;
      case NumericOp::kReportError:
        Report(*program, steps[step.source], steps[step.source].message);
        break;
      // Nothing to do in the switch: such a step has checkOverflow set, so the test after the
      // switch handles it.
      case NumericOp::kCheckOverflow:
        break;
      case NumericOp::kLoad: {
        const CVariable* variable = variables_.Remembered(step.slot);
        if (!variable) variable = variables_.Find(steps[step.source].key, step.slot);
        stack[size++] = variable ? variable->number : 0;
        break;
      }
      case NumericOp::kLoadIndexed: {
        // The element's value replaces its index on the stack; a missing element reads as 0.
        std::string key = ElementKey(steps[step.source].text, stack[size - 1], false);
        stack[size - 1] = variables_.GetNumber(key).value_or(0);
        break;
      }
      case NumericOp::kStore:
        // The value stays on the stack, as an assignment is itself a value: in a=b=3 the store to
        // b leaves 3 for a.
        if (!variables_.SetRememberedNumber(step.slot, stack[size - 1]))
          variables_.SetNumber(steps[step.source].key, stack[size - 1], step.slot);
        break;
      case NumericOp::kStoreIndexed: {
        // The value is on top of its index; the value stays.
        double value = stack[--size];
        variables_.SetNumber(ElementKey(steps[step.source].text, stack[size - 1], false), value);
        stack[size - 1] = value;
        break;
      }
      case NumericOp::kAdd:
        --size;
        stack[size - 1] += stack[size];
        break;
      case NumericOp::kSubtract:
        // The right operand was on top and is still readable in stack[size] after the decrement:
        // 7-2 holds 7, 2 and leaves 5.
        --size;
        stack[size - 1] -= stack[size];
        break;
      case NumericOp::kMultiply:
        --size;
        stack[size - 1] *= stack[size];
        break;
      case NumericOp::kBinary:
        --size;
        stack[size - 1] = Apply(step.binary, stack[size - 1], stack[size]);
        break;
      case NumericOp::kAddNumber:
        stack[size - 1] += step.number;
        break;
      case NumericOp::kSubtractNumber:
        stack[size - 1] -= step.number;
        break;
      case NumericOp::kMultiplyNumber:
        stack[size - 1] *= step.number;
        break;
      case NumericOp::kBinaryNumber:
        stack[size - 1] = Apply(step.binary, stack[size - 1], step.number);
        break;
    }
    // Only the upper side is tested: 1e300*1e300 gives infinity and is cut to 1e301. The check
    // step supplies the error's place, the end of the term.
    if (step.checkOverflow && stack[size - 1] > kOverflowBound) {
      stack[size - 1] = kOverflowBound;
      Report(*program, steps[step.check], EvaluatorMessage::kOverflow);
    }
  }
  if (depth_ > 0) RememberReading(program);
  return size == 0 ? 0 : stack[size - 1];
}

}  // namespace pictorun
