#include "player/script/evaluator.h"

#include <span>

#include "player/script/builtin_functions.h"
#include "player/script/evaluator_arithmetic.h"
#include "player/script/evaluator_parser.h"
#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"

namespace pictorun {

namespace {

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

CEvaluator::RunStacks& CEvaluator::Begin(EvaluationMode mode, std::string_view text) {
  // Past the nesting bound the text is not compiled at all.
  if (depth_ >= kMaxEvaluationNesting) return Begin(nullptr);
  return Begin(cache_.Get(text, mode));
}

CEvaluator::RunStacks& CEvaluator::Begin(const std::shared_ptr<const CExpressionProgram>& program) {
  StartEvaluation();
  if (stacks_.size() <= depth_) stacks_.push_back(std::make_unique<RunStacks>());
  RunStacks& stacks = *stacks_[depth_];
  stacks.numbers.clear();
  stacks.texts.clear();
  if (depth_ >= kMaxEvaluationNesting) {
    // A reference whose index names itself would evaluate forever.
    errorReported_ = true;
    errorText_ = "Syntax Error ";
    errorLocation_ = " ?????";
    lastProgram_.reset();
    stacks.numbers.push_back(-1);
    stacks.texts.emplace_back();
    return stacks;
  }
  ++depth_;
  Run(program, stacks);
  --depth_;
  return stacks;
}

double CEvaluator::EvaluateProgram(const std::shared_ptr<const CExpressionProgram>& program) {
  if (program->numericStack != 0 && depth_ < kMaxEvaluationNesting) return RunNumeric(program);
  RunStacks& stacks = Begin(program);
  return stacks.numbers.empty() ? 0 : stacks.numbers.back();
}

double CEvaluator::EvaluateNumber(EvaluationMode mode, std::string_view text) {
  // Past the nesting bound the text is not compiled at all.
  if (depth_ >= kMaxEvaluationNesting) return Begin(nullptr).numbers.back();
  return EvaluateProgram(cache_.Get(text, mode));
}

double CEvaluator::EvaluateStatement(std::string_view text) { return EvaluateNumber(EvaluationMode::kStatement, text); }

double CEvaluator::EvaluateCondition(std::string_view text) { return EvaluateNumber(EvaluationMode::kCondition, text); }

std::string CEvaluator::EvaluateText(std::string_view text) {
  RunStacks& stacks = Begin(EvaluationMode::kText, text);
  return stacks.texts.empty() ? std::string() : std::move(stacks.texts.back());
}

void CEvaluator::Run(const std::shared_ptr<const CExpressionProgram>& start, RunStacks& stacks) {
  // The handle is copied only when a nested evaluation makes a resumed program.
  std::shared_ptr<const CExpressionProgram> resumed;
  const CExpressionProgram* program = start.get();
  std::vector<double>& numbers = stacks.numbers;
  for (size_t i = 0; i < program->steps.size(); ++i) {
    const ExpressionStep& step = program->steps[i];
    // The numeric steps of arithmetic loops are handled here, without the
    // call into Step, whenever the stack holds what they need; every other
    // case takes the general path with the same effect.
    switch (step.op) {
      case ExpressionOp::kPushNumber:
        numbers.push_back(step.number);
        continue;
      case ExpressionOp::kBinary:
        if (numbers.size() >= 2) {
          double right = numbers.back();
          numbers.pop_back();
          numbers.back() = Apply(step.binary, numbers.back(), right);
          continue;
        }
        break;
      case ExpressionOp::kCheckOverflow:
        if (numbers.empty() || !(numbers.back() > kOverflowBound)) continue;
        break;
      case ExpressionOp::kLoadNumber:
        if (!step.indexed) {
          const CVariable* variable = variables_.Find(step.key, step.slot);
          numbers.push_back(variable ? variable->number : 0);
          continue;
        }
        break;
      case ExpressionOp::kStoreNumber:
        if (!step.indexed && !numbers.empty()) {
          variables_.SetNumber(step.key, numbers.back(), step.slot);
          continue;
        }
        break;
      case ExpressionOp::kCallBuiltin: {
        uint64_t before = evaluations_;
        CallBuiltin(step.argument, stacks);
        if (evaluations_ != before) {
          resumed = ResumedAfter(*program, step.call);
          program = resumed.get();
        }
        continue;
      }
      default:
        break;
    }
    Step(*program, step, stacks);
  }
  const std::shared_ptr<const CExpressionProgram>& last = resumed ? resumed : start;
  if (lastProgram_ != last) lastProgram_ = last;
}

ReadingState CEvaluator::LastReading() const {
  if (!lastProgram_) return {};
  const CExpressionProgram& p = *lastProgram_;
  return ReadingState{p.SourceText(p.endSource), p.endPosition, p.endToken, p.endAtEnd, p.endMode};
}

std::shared_ptr<const CExpressionProgram> CEvaluator::ResumedAfter(const CExpressionProgram& program,
                                                                  int32_t call) const {
  std::vector<ResumePoint> resumes = program.resumes;
  resumes.push_back(ResumePoint{call, LastReading()});
  return std::make_shared<const CExpressionProgram>(
      CompileExpression(program.expression, program.mode, std::move(resumes)));
}

void CEvaluator::Report(const CExpressionProgram& program, const ExpressionStep& step, EvaluatorMessage message) {
  if (errorReported_) return;
  errorReported_ = true;
  EvaluatorMessageText text = MessageText(message);
  errorText_ = std::string(text.base) + " " + text.detail;
  errorLocation_ = program.SourceText(step.source).substr(0, size_t(step.argument)) + " ?????";
}

namespace {

// A text key ending in "]$" has its index resolved when read (see GetText).
bool ResolvesIndex(std::string_view key) { return key.ends_with("]$"); }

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

std::string CEvaluator::PopKey(const ExpressionStep& step, bool text, RunStacks& stacks) {
  if (step.indexed) return ElementKey(step.text, Pop(stacks.numbers), text);
  return text ? step.text + "$" : step.text;
}

const CVariable* CEvaluator::FindText(const ExpressionStep& step) const {
  if (step.indexed || ResolvesIndex(step.key)) return nullptr;
  return variables_.Find(step.key, step.slot);
}

std::string CEvaluator::BuiltinValueText(std::string_view name) const {
  const CVariable* value = variables_.Find(name);
  if (!value) return {};
  if (!value->text.empty()) return value->text;
  if (value->number == kStringMarker) return {};
  return FormatNumber(value->number);
}

void CEvaluator::Step(const CExpressionProgram& program, const ExpressionStep& step, RunStacks& stacks) {
  std::vector<double>& numbers = stacks.numbers;
  std::vector<std::string>& texts = stacks.texts;
  switch (step.op) {
    case ExpressionOp::kPushNumber:
      numbers.push_back(step.number);
      break;
    case ExpressionOp::kDropNumber:
      Pop(numbers);
      break;
    case ExpressionOp::kBinary: {
      double right = Pop(numbers);
      double left = Pop(numbers);
      numbers.push_back(Apply(step.binary, left, right));
      break;
    }
    case ExpressionOp::kCheckOverflow:
      if (!numbers.empty() && numbers.back() > kOverflowBound) {
        numbers.back() = kOverflowBound;
        Report(program, step, EvaluatorMessage::kOverflow);
      }
      break;
    case ExpressionOp::kReportError:
      Report(program, step, step.message);
      break;
    case ExpressionOp::kLoadNumber: {
      if (step.indexed) {
        numbers.push_back(variables_.GetNumber(PopKey(step, false, stacks)).value_or(0));
      } else {
        const CVariable* variable = variables_.Find(step.key, step.slot);
        numbers.push_back(variable ? variable->number : 0);
      }
      break;
    }
    case ExpressionOp::kStoreNumber: {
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
    case ExpressionOp::kConcatenate: {
      size_t count = std::min(size_t(step.argument), texts.size());
      if (count == 0) {
        texts.emplace_back();
        break;
      }
      // Joined into the first part, which already holds its own text.
      std::span<std::string> parts(texts.end() - ptrdiff_t(count), texts.end());
      size_t total = 0;
      for (const std::string& part : parts) total += part.size();
      std::string& joined = parts.front();
      if (total <= kMaxTextLength) {
        joined.reserve(total);
        for (const std::string& part : parts.subspan(1)) joined += part;
      } else {
        joined = std::string();
      }
      texts.resize(texts.size() - count + 1);
      break;
    }
    case ExpressionOp::kLoadText:
      if (const CVariable* variable = FindText(step)) {
        texts.push_back(variable->text);
      } else if (step.indexed || ResolvesIndex(step.key)) {
        texts.push_back(variables_.GetText(PopKey(step, true, stacks)).value_or(std::string()));
      } else {
        texts.emplace_back();
      }
      break;
    case ExpressionOp::kLoadBuiltinValue:
      texts.push_back(BuiltinValueText(step.text));
      break;
    case ExpressionOp::kAssignText: {
      std::string text = Pop(texts);
      lastTextResult_ = text;
      if (step.indexed)
        variables_.SetText(PopKey(step, true, stacks), text);
      else
        variables_.SetText(step.key, text, step.slot);
      numbers.push_back(1);
      break;
    }
    case ExpressionOp::kCompareText: {
      std::string text = Pop(texts);
      static const std::string kEmpty;
      if (const CVariable* variable = FindText(step)) {
        numbers.push_back(Compare(step.comparison, variable->text, text));
      } else if (step.indexed || ResolvesIndex(step.key)) {
        std::string variable = variables_.GetText(PopKey(step, true, stacks)).value_or(std::string());
        numbers.push_back(Compare(step.comparison, variable, text));
      } else {
        numbers.push_back(Compare(step.comparison, kEmpty, text));
      }
      break;
    }
    case ExpressionOp::kCallBuiltin:
      CallBuiltin(step.argument, stacks);
      break;
    case ExpressionOp::kPushNeutral:
      if (BuiltinFunctions()[size_t(step.argument)].kind == BuiltinKind::kNumber)
        numbers.push_back(0);
      else
        texts.emplace_back();
      break;
  }
}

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
      textArgument = Pop(texts);
      context.text = textArgument;
      break;
    case BuiltinArguments::kRaw:
      rawCount = std::min(size_t(function.rawCount), texts.size());
      context.raw = std::span<const std::string>(texts.data() + texts.size() - rawCount, rawCount);
      break;
  }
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
