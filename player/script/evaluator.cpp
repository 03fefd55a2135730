#include "player/script/evaluator.h"

#include <cmath>
#include <span>

#include "player/script/builtin_functions.h"
#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"

namespace pictorun {

namespace {

// The base multiplied by itself once for each whole step up to the exponent;
// an exponent below 1 gives 1. Past a bound the remaining steps are taken at
// once, so a huge exponent cannot stall the player.
double RepeatedPower(double base, double exponent) {
  double result = 1;
  if (!(exponent >= 1)) return result;
  double steps = std::floor(exponent);
  constexpr double kExactSteps = 65536;
  double done = 0;
  for (; done < steps && done < kExactSteps; done += 1) result *= base;
  if (done < steps) result *= std::pow(base, steps - done);
  return result;
}

double Apply(BinaryOperator op, double left, double right) {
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

}  // namespace

CEvaluator::CEvaluator(CScriptRandom& random) : random_(random) {
  random_.SeedFromClock();
  for (int i = 0; i < 3; ++i) random_.Next();
}

void CEvaluator::Begin(EvaluationMode mode, std::string_view text) {
  conditionMode_ = mode == EvaluationMode::kCondition;
  errorText_.clear();
  lastTextResult_.clear();
  errorReported_ = false;
  errorLocation_.clear();
  numbers_.clear();
  texts_.clear();
  std::shared_ptr<const CExpressionProgram> program = cache_.Get(text, mode);
  Run(*program);
}

double CEvaluator::EvaluateStatement(std::string_view text) {
  Begin(EvaluationMode::kStatement, text);
  return numbers_.empty() ? 0 : numbers_.back();
}

double CEvaluator::EvaluateCondition(std::string_view text) {
  Begin(EvaluationMode::kCondition, text);
  return numbers_.empty() ? 0 : numbers_.back();
}

std::string CEvaluator::EvaluateText(std::string_view text) {
  Begin(EvaluationMode::kText, text);
  return texts_.empty() ? std::string() : std::move(texts_.back());
}

void CEvaluator::Run(const CExpressionProgram& program) {
  for (const ExpressionStep& step : program.steps) Step(program, step);
}

void CEvaluator::Report(const CExpressionProgram& program, EvaluatorMessage message, int32_t position) {
  if (errorReported_) return;
  errorReported_ = true;
  EvaluatorMessageText text = MessageText(message);
  errorText_ = std::string(text.base) + " " + text.detail;
  errorLocation_ = program.expression.substr(0, size_t(position)) + " ?????";
}

double CEvaluator::PopNumber() {
  if (numbers_.empty()) return 0;
  double value = numbers_.back();
  numbers_.pop_back();
  return value;
}

std::string CEvaluator::PopText() {
  if (texts_.empty()) return {};
  std::string text = std::move(texts_.back());
  texts_.pop_back();
  return text;
}

std::string CEvaluator::PopKey(const ExpressionStep& step, bool text) {
  if (step.indexed) return ElementKey(step.text, PopNumber(), text);
  return text ? step.text + "$" : step.text;
}

std::string CEvaluator::BuiltinValueText(std::string_view name) const {
  const CVariable* value = variables_.Find(name);
  if (!value) return {};
  if (!value->text.empty()) return value->text;
  if (value->number == kStringMarker) return {};
  return FormatNumber(value->number);
}

void CEvaluator::Step(const CExpressionProgram& program, const ExpressionStep& step) {
  switch (step.op) {
    case ExpressionOp::kPushNumber:
      numbers_.push_back(step.number);
      break;
    case ExpressionOp::kDropNumber:
      PopNumber();
      break;
    case ExpressionOp::kBinary: {
      double right = PopNumber();
      double left = PopNumber();
      numbers_.push_back(Apply(step.binary, left, right));
      break;
    }
    case ExpressionOp::kCheckOverflow:
      if (!numbers_.empty() && numbers_.back() > 1e301) {
        numbers_.back() = 1e301;
        Report(program, EvaluatorMessage::kOverflow, step.argument);
      }
      break;
    case ExpressionOp::kReportError:
      Report(program, step.message, step.argument);
      break;
    case ExpressionOp::kLoadNumber: {
      std::optional<double> value =
          step.indexed ? variables_.GetNumber(PopKey(step, false)) : variables_.GetNumber(step.text);
      numbers_.push_back(value.value_or(0));
      break;
    }
    case ExpressionOp::kStoreNumber: {
      double value = PopNumber();
      if (step.indexed)
        variables_.SetNumber(PopKey(step, false), value);
      else
        variables_.SetNumber(step.text, value);
      numbers_.push_back(value);
      break;
    }
    case ExpressionOp::kPushText:
      texts_.push_back(step.text);
      break;
    case ExpressionOp::kExpandMacros:
      if (!texts_.empty()) texts_.back() = macros_->Expand(texts_.back());
      break;
    case ExpressionOp::kConcatenate: {
      size_t count = std::min(size_t(step.argument), texts_.size());
      std::span<std::string> parts(texts_.end() - ptrdiff_t(count), texts_.end());
      size_t total = 0;
      for (const std::string& part : parts) total += part.size();
      std::string joined;
      if (total <= kMaxTextLength) {
        joined.reserve(total);
        for (const std::string& part : parts) joined += part;
      }
      texts_.resize(texts_.size() - count);
      texts_.push_back(std::move(joined));
      break;
    }
    case ExpressionOp::kLoadText:
      texts_.push_back(variables_.GetText(PopKey(step, true)).value_or(std::string()));
      break;
    case ExpressionOp::kLoadBuiltinValue:
      texts_.push_back(BuiltinValueText(step.text));
      break;
    case ExpressionOp::kAssignText: {
      std::string text = PopText();
      std::string key = PopKey(step, true);
      lastTextResult_ = text;
      variables_.SetText(key, text);
      numbers_.push_back(1);
      break;
    }
    case ExpressionOp::kCompareText: {
      std::string text = PopText();
      std::string variable = variables_.GetText(PopKey(step, true)).value_or(std::string());
      numbers_.push_back(Compare(step.comparison, variable, text));
      break;
    }
    case ExpressionOp::kCallBuiltin:
      CallBuiltin(step.argument);
      break;
    case ExpressionOp::kPushNeutral:
      if (BuiltinFunctions()[size_t(step.argument)].kind == BuiltinKind::kNumber)
        numbers_.push_back(0);
      else
        texts_.emplace_back();
      break;
  }
}

void CEvaluator::CallBuiltin(int32_t row) {
  const BuiltinFunction& function = BuiltinFunctions()[size_t(row)];
  BuiltinContext context{variables_, host_, *macros_, random_, 0, {}, {}};
  std::string textArgument;
  size_t rawCount = 0;
  switch (function.arguments) {
    case BuiltinArguments::kExpression:
      context.number = PopNumber();
      break;
    case BuiltinArguments::kTextExpression:
      textArgument = PopText();
      context.text = textArgument;
      break;
    case BuiltinArguments::kRaw:
      rawCount = std::min(size_t(function.rawCount), texts_.size());
      context.raw = std::span<const std::string>(texts_.data() + texts_.size() - rawCount, rawCount);
      break;
  }
  bool neutral = function.needs == BuiltinNeeds::kPlayer && host_ == nullptr;
  if (function.kind == BuiltinKind::kNumber) {
    double value = neutral ? 0 : function.number(context);
    texts_.resize(texts_.size() - rawCount);
    numbers_.push_back(value);
  } else {
    std::string value = neutral ? std::string() : function.text(context);
    texts_.resize(texts_.size() - rawCount);
    texts_.push_back(std::move(value));
  }
}

std::string CEvaluator::ExpandArgument(std::string_view argument) {
  std::string_view trimmed = TrimBoth(argument);
  if (trimmed.empty()) return std::string(argument);
  if (trimmed.back() == '$') {
    std::optional<std::string> text = variables_.GetText(trimmed);
    return text ? *text : std::string(argument);
  }
  size_t dollar = trimmed.find('$');
  if (trimmed.back() == ']' && dollar != std::string_view::npos) {
    std::string name(trimmed.substr(0, dollar));
    std::string_view rest = trimmed.substr(dollar + 1);
    if (!rest.empty() && rest.front() == '[') {
      std::string index(rest.substr(1, rest.size() >= 2 ? rest.size() - 2 : 0));
      double value = EvaluateStatement(index);
      std::optional<std::string> text = variables_.GetText(ElementKey(name, value, true));
      if (text) return *text;
    }
  }
  return std::string(argument);
}

}  // namespace pictorun
