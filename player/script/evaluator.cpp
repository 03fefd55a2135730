/*
 * Runs compiled expressions and hands back their number or text. The calls that take a text fetch
 * its program from the cache; a numeric one goes to RunNumeric, the others to Begin, which picks
 * the stacks of the current nesting level and calls Run. Results are the top entries of those
 * stacks. The error fields and lastTextResult_ are shared by the levels, so a nested evaluation
 * clears what the outer one left there.
 */
#include "player/script/evaluator.h"

#include "player/script/builtin_functions.h"
#include "player/script/evaluator_parser.h"
#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"

namespace pictorun {

CEvaluator::CEvaluator(CScriptRandom& random) : random_(random) {
  random_.SeedFromClock();
  for (int i = 0; i < 3; ++i) random_.Next();
}

// The null program is never run: the other overload meets the same bound and returns its error
// result first.
CEvaluator::RunStacks& CEvaluator::Begin(EvaluationMode mode, std::string_view text) {
  // Past the nesting bound the text is not compiled at all.
  if (depth_ >= kMaxEvaluationNesting) return Begin(nullptr);
  return Begin(cache_.Get(text, mode));
}

CEvaluator::RunStacks& CEvaluator::Begin(const std::shared_ptr<const CExpressionProgram>& program) {
  StartEvaluation();
  // One push is enough, since depth_ grows one level at a time. The stacks are held by pointer, so
  // the reference taken below stays valid when a nested evaluation grows stacks_.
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
    // One entry on each stack, so a caller that wants a number and one that wants a text both find
    // a result.
    stacks.numbers.push_back(-1);
    stacks.texts.emplace_back();
    return stacks;
  }
  // Raised only while the program runs, so an evaluation started from inside it clears the next
  // level's stacks and not these.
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

ReadingState CEvaluator::LastReading() const {
  if (!lastProgram_) return {};
  const CExpressionProgram& p = *lastProgram_;
  return ReadingState{p.SourceText(p.endSource), p.endPosition, p.endToken, p.endAtEnd, p.endMode};
}

std::shared_ptr<const CExpressionProgram> CEvaluator::ResumedAfter(const CExpressionProgram& program,
                                                                  int32_t call) const {
  // Copied, because the program is const and may be shared through the cache. The new program
  // bypasses the cache, whose key holds only mode and text, not resume points.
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

std::string CEvaluator::BuiltinValueText(std::string_view name) const {
  const CVariable* value = variables_.Find(name);
  if (!value) return {};
  if (!value->text.empty()) return value->text;
  if (value->number == kStringMarker) return {};
  return FormatNumber(value->number);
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
      // For list$[i+1] with i = 1 the name is list and the index text i+1, which evaluates to 2.
      // This is a full evaluation: it clears the previous error, and an "=" in the index assigns.
      std::string index(rest.substr(1, rest.size() >= 2 ? rest.size() - 2 : 0));
      double value = EvaluateStatement(index);
      std::optional<std::string> text = variables_.GetText(ElementKey(name, value, true));
      if (text) return *text;
    }
  }
  return std::string(argument);
}

}  // namespace pictorun
