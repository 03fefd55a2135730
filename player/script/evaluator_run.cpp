// The evaluator's general path: programs of any kind on the stacks of their
// nesting level, and the built-in calls they make.

#include <span>

#include "player/script/builtin_functions.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_arithmetic.h"

namespace pictorun {

namespace {

// The variable is the left side, so kGreater with variable "b" and text "a" gives 1. The order is
// by character codes, case included: "B" comes before "a".
double Compare(TextComparison comparison, const std::string& variable, const std::string& text) {
  int order = variable.compare(text);
  switch (comparison) {
    case TextComparison::kEqual: return order == 0;
    case TextComparison::kLess: return order < 0;
    case TextComparison::kGreater: return order > 0;
    case TextComparison::kNotEqual: return order != 0;
  }
  return 0;
}

// A join longer than a text may be gives an empty text.
void AppendWithinLimit(std::string& left, const std::string& right) {
  if (left.size() + right.size() <= kMaxTextLength)
    left += right;
  else
    left = std::string();
}

// An empty stack yields 0 instead of failing, so a step whose operands are missing still runs.
double Pop(std::vector<double>& numbers) {
  if (numbers.empty()) return 0;
  double value = numbers.back();
  numbers.pop_back();
  return value;
}

std::string Pop(std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  std::string text = std::move(texts.back());
  texts.pop_back();
  return text;
}

}  // namespace

// An indexed step takes its index off the number stack here, so this must be called exactly once
// per step, and after anything lying above the index has been popped.
std::string CEvaluator::PopKey(const ExpressionStep& step, bool text, RunStacks& stacks) {
  if (step.indexed) return ElementKey(step.text, Pop(stacks.numbers), text);
  return text ? step.text + "$" : step.text;
}

// Null has two meanings: the key must first be resolved through PopKey, or no such variable
// exists. Callers tell them apart by repeating the test below. The number stack is not touched, so
// PopKey can still take the index afterwards.
const CVariable* CEvaluator::FindText(const ExpressionStep& step) const {
  if (step.indexed || ResolvesIndex(step.key)) return nullptr;
  return variables_.Find(step.key, step.slot);
}

// Runs the steps in order over two separate stacks, numbers and texts, and leaves whatever remains
// on them to the caller. No step ends the loop early, reported errors included.
void CEvaluator::Run(const std::shared_ptr<const CExpressionProgram>& start, RunStacks& stacks) {
  // The handle is copied only when a nested evaluation makes a resumed program.
  std::shared_ptr<const CExpressionProgram> resumed;
  const CExpressionProgram* program = start.get();
  std::vector<double>& numbers = stacks.numbers;
  std::vector<std::string>& texts = stacks.texts;
  // A built-in call can swap the program under this loop. The index simply carries on, because a
  // resumed program has the same steps up to the resume, and the size is read afresh on each pass.
  for (size_t i = 0; i < program->steps.size(); ++i) {
    const ExpressionStep& step = program->steps[i];
    switch (step.op) {
      case ExpressionOp::kPushNumber:
        numbers.push_back(step.number);
        break;
      case ExpressionOp::kDropNumber:
        Pop(numbers);
        break;
      case ExpressionOp::kBinary:
        // A missing operand counts as 0.
        if (numbers.size() >= 2) {
          // The right operand was pushed last: for 7 - 2 the stack holds 7, 2, and the result 5
          // overwrites the 7.
          double right = numbers.back();
          numbers.pop_back();
          numbers.back() = Apply(step.binary, numbers.back(), right);
        } else {
          double right = Pop(numbers);
          double left = Pop(numbers);
          numbers.push_back(Apply(step.binary, left, right));
        }
        break;
      case ExpressionOp::kCheckOverflow:
        // Only the upper side is capped: large negative values pass, and so does NaN, for which
        // the comparison is false.
        if (!numbers.empty() && numbers.back() > kOverflowBound) {
          numbers.back() = kOverflowBound;
          Report(*program, step, EvaluatorMessage::kOverflow);
        }
        break;
      case ExpressionOp::kReportError:
        Report(*program, step, step.message);
        break;
      case ExpressionOp::kLoadNumber:
        if (step.indexed) {
          numbers.push_back(variables_.GetNumber(PopKey(step, false, stacks)).value_or(0));
        } else {
          const CVariable* variable = variables_.Find(step.key, step.slot);
          numbers.push_back(variable ? variable->number : 0);
        }
        break;
      case ExpressionOp::kStoreNumber: {
        // The value lies above the index, so it has to be popped before PopKey. It is pushed back
        // as the result of the assignment, which lets an outer assignment store it too.
        double value = Pop(numbers);
        if (step.indexed)
          variables_.SetNumber(PopKey(step, false, stacks), value);
        else
          variables_.SetNumber(step.key, value, step.slot);
        numbers.push_back(value);
        break;
      }
      case ExpressionOp::kPushText:
        texts.push_back(step.text);
        break;
      case ExpressionOp::kExpandMacros:
        if (!texts.empty()) texts.back() = macros_->Expand(texts.back());
        break;
      case ExpressionOp::kConcatenate:
        Concatenate(texts);
        break;
      case ExpressionOp::kAppendText:
        // As pushing the constant and joining: alone it stays as it is.
        if (texts.empty())
          texts.push_back(step.text);
        else
          AppendWithinLimit(texts.back(), step.text);
        break;
      case ExpressionOp::kLoadText:
        if (const CVariable* variable = FindText(step)) {
          texts.push_back(variable->text);
        } else if (step.indexed || ResolvesIndex(step.key)) {
          texts.push_back(variables_.GetText(PopKey(step, true, stacks)).value_or(std::string()));
        } else {
          // A plain name that the store does not know reads as an empty text, so the step still
          // pushes exactly one value.
          texts.emplace_back();
        }
        break;
      case ExpressionOp::kLoadBuiltinValue:
        texts.push_back(BuiltinValueText(step.text));
        break;
      case ExpressionOp::kAssignText: {
        // The text is used where it stands and then dropped; none is empty.
        if (texts.empty()) texts.emplace_back();
        const std::string& text = texts.back();
        if (step.indexed)
          variables_.SetText(PopKey(step, true, stacks), text);
        else
          variables_.SetText(step.key, text, step.slot);
        // Moving empties the stack entry that the reference above names, so this must follow the
        // store.
        lastTextResult_ = std::move(texts.back());
        texts.pop_back();
        numbers.push_back(1);
        break;
      }
      case ExpressionOp::kCompareText: {
        if (texts.empty()) texts.emplace_back();
        const std::string& text = texts.back();
        double result;
        if (const CVariable* variable = FindText(step)) {
          result = Compare(step.comparison, variable->text, text);
        } else if (step.indexed || ResolvesIndex(step.key)) {
          std::string variable = variables_.GetText(PopKey(step, true, stacks)).value_or(std::string());
          result = Compare(step.comparison, variable, text);
        } else {
          // An unknown variable compares as an empty text: kEqual against "" gives 1, against "a"
          // 0.
          result = Compare(step.comparison, std::string(), text);
        }
        texts.pop_back();
        numbers.push_back(result);
        break;
      }
      case ExpressionOp::kCompareWithText: {
        static const std::string kEmpty;
        const CVariable* variable = variables_.Find(step.key, step.slot);
        numbers.push_back(Compare(step.comparison, variable ? variable->text : kEmpty, step.text));
        break;
      }
      case ExpressionOp::kCallBuiltin: {
        // A changed counter after the call shows that the built-in evaluated another expression
        // here, so the remaining steps must come from a program that resumes where that one
        // stopped reading.
        uint64_t before = evaluations_;
        CallBuiltin(step.argument, stacks);
        if (evaluations_ != before) {
          // The step reference points into the old program, which this assignment may free when
          // that was itself a resumed one. Nothing after it in this pass may use the step.
          resumed = ResumedAfter(*program, step.call);
          program = resumed.get();
        }
        break;
      }
      case ExpressionOp::kPushNeutral:
        // The kind decides which stack receives the value, 0 or an empty text, so later steps find
        // it where a real call would have put it.
        if (BuiltinFunctions()[size_t(step.argument)].kind == BuiltinKind::kNumber)
          numbers.push_back(0);
        else
          texts.emplace_back();
        break;
    }
  }
  // Begin has counted this evaluation's level, so a nested one is above 1.
  if (depth_ > 1) RememberReading(resumed ? resumed : start);
}

void CEvaluator::Concatenate(std::vector<std::string>& texts) {
  // A missing part is empty: one text stays as it is, none gives an empty one.
  if (texts.size() < 2) {
    if (texts.empty()) texts.emplace_back();
    return;
  }
  // The lower entry is the left part: "ab" below "cd" becomes "abcd". When the limit is exceeded
  // an empty text still remains in its place, so the stack always shrinks by one.
  AppendWithinLimit(texts[texts.size() - 2], texts.back());
  texts.pop_back();
}

// Takes the arguments off the stacks, makes the call and pushes one result on the stack that
// matches the function's kind.
void CEvaluator::CallBuiltin(int32_t row, RunStacks& stacks) {
  std::vector<double>& numbers = stacks.numbers;
  std::vector<std::string>& texts = stacks.texts;
  const BuiltinFunction& function = BuiltinFunctions()[size_t(row)];
  BuiltinContext context{variables_, host_, *macros_, random_, 0, {}, {}};
  std::string textArgument;
  size_t rawCount = 0;
  switch (function.arguments) {
    case BuiltinArguments::kExpression:
      context.number = Pop(numbers);
      break;
    case BuiltinArguments::kTextExpression:
      // The text is kept in a local outside the switch so that it outlives the call that reads it
      // through the context.
      textArgument = Pop(texts);
      context.text = textArgument;
      break;
    case BuiltinArguments::kRaw:
      // Raw arguments are not popped yet: the span looks straight into the stack, so this vector
      // must not change until the call returns. With 5 texts and a rawCount of 2 it covers entries
      // 3 and 4, and the resize afterwards leaves 3. A shorter stack passes fewer.
      rawCount = std::min(size_t(function.rawCount), texts.size());
      context.raw = std::span<const std::string>(texts.data() + texts.size() - rawCount, rawCount);
      break;
  }
  // Without a host, a function that needs the player is not called, yet its arguments are still
  // removed and a neutral value pushed, which keeps the stacks balanced.
  bool neutral = function.needs == BuiltinNeeds::kPlayer && host_ == nullptr;
  if (function.kind == BuiltinKind::kNumber) {
    double value = neutral ? 0 : function.number(context);
    texts.resize(texts.size() - rawCount);
    numbers.push_back(value);
  } else {
    std::string value = neutral ? std::string() : function.text(context);
    texts.resize(texts.size() - rawCount);
    texts.push_back(std::move(value));
  }
}

}  // namespace pictorun
