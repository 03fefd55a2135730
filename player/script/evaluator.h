#pragma once
// The expression evaluator of scripts: statements (assignments), If conditions
// and text expressions, over the variable store it owns. Only the first error of
// an evaluation is kept, with the place where it happened.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/script/evaluator_cache.h"
#include "player/script/evaluator_host.h"
#include "player/script/evaluator_path_macros.h"
#include "player/script/evaluator_program.h"
#include "player/script/evaluator_random.h"
#include "player/script/variable_store.h"

namespace pictorun {

class CEvaluator {
 public:
  // Evaluations started by built-ins while another runs (object indexes) nest
  // at most this deep; a deeper one is a syntax error yielding -1.
  static constexpr size_t kMaxEvaluationNesting = 32;

  // Reseeds the generator from the clock and draws three values, as every new
  // evaluator always has (so a scratch evaluator reseeds the player's rnd).
  explicit CEvaluator(CScriptRandom& random = CScriptRandom::Shared());

  // "=" after a variable assigns.
  double EvaluateStatement(std::string_view text);
  // "=" compares; text variables compare with "=", "<", ">" and "<>".
  double EvaluateCondition(std::string_view text);
  // A text expression on its own, as on the right of a text assignment.
  std::string EvaluateText(std::string_view text);

  // The compiled form of a text in a mode, for callers that evaluate the same
  // text again and again (the executor, per script line). A program depends
  // only on its text and mode, never on the variables or on this evaluator.
  std::shared_ptr<const CExpressionProgram> Prepare(std::string_view text, EvaluationMode mode) {
    return cache_.Get(text, mode);
  }
  // Runs a statement or condition program: the same as EvaluateStatement or
  // EvaluateCondition of its text.
  double EvaluateProgram(const std::shared_ptr<const CExpressionProgram>& program);

  bool ErrorReported() const { return errorReported_; }
  const std::string& ErrorText() const { return errorText_; }
  // The expression up to where the error happened, then " ?????".
  const std::string& ErrorLocation() const { return errorLocation_; }
  const std::string& LastTextResult() const { return lastTextResult_; }

  // The text of the text variable a command argument names (name$, list[2]$,
  // list$[i+1]), or the argument untouched.
  std::string ExpandArgument(std::string_view argument);

  CVariableStore& Variables() { return variables_; }
  const CVariableStore& Variables() const { return variables_; }
  void SetNumber(std::string_view key, double value) { variables_.SetNumber(key, value); }
  void SetText(std::string_view key, std::string_view text) { variables_.SetText(key, text); }
  std::optional<double> GetNumber(std::string_view key) const { return variables_.GetNumber(key); }
  std::optional<std::string> GetText(std::string_view key) const { return variables_.GetText(key); }

  // The player; without one the built-ins that need it give neutral values.
  void SetHost(IEvaluatorHost* host) { host_ = host; }
  IEvaluatorHost* Host() const { return host_; }
  void SetPathMacros(const IPathMacros& macros) { macros_ = &macros; }

 private:
  struct RunStacks {
    std::vector<double> numbers;
    std::vector<std::string> texts;
  };

  RunStacks& Begin(EvaluationMode mode, std::string_view text);
  RunStacks& Begin(const std::shared_ptr<const CExpressionProgram>& program);
  // Clears what the previous evaluation left: error fields and text result.
  // The error fields are only ever set together with the flag, so an
  // evaluation after one without an error has none to clear.
  void StartEvaluation() {
    ++evaluations_;
    lastTextResult_.clear();
    if (!errorReported_) return;
    errorText_.clear();
    errorReported_ = false;
    errorLocation_.clear();
  }
  double EvaluateNumber(EvaluationMode mode, std::string_view text);
  void Run(const std::shared_ptr<const CExpressionProgram>& start, RunStacks& stacks);
  // A program whose numericStack is set, on a fixed stack of its own: such a
  // program starts no nested evaluation, so it needs no stacks of a level.
  double RunNumeric(const std::shared_ptr<const CExpressionProgram>& program);
  std::shared_ptr<const CExpressionProgram> ResumedAfter(const CExpressionProgram& program, int32_t call) const;
  // Keeps the program of an evaluation nested in a built-in call, where its
  // caller resumes reading (see ResumedAfter). Only nested evaluations are
  // resumed from, so top-level ones need not keep theirs.
  void RememberReading(const std::shared_ptr<const CExpressionProgram>& program) {
    if (lastProgram_ != program) lastProgram_ = program;
  }
  ReadingState LastReading() const;
  // Joins the top two texts into one (an empty text past the length bound).
  static void Concatenate(std::vector<std::string>& texts);
  void Report(const CExpressionProgram& program, const ExpressionStep& step, EvaluatorMessage message);
  void CallBuiltin(int32_t row, RunStacks& stacks);
  // The text variable of an unindexed text step whose key needs no index
  // resolution, through the step's slot; nullptr otherwise or when missing.
  const CVariable* FindText(const ExpressionStep& step) const;
  std::string PopKey(const ExpressionStep& step, bool text, RunStacks& stacks);
  std::string BuiltinValueText(std::string_view name) const;

  CVariableStore variables_;
  CExpressionCache cache_;
  CScriptRandom& random_;
  IEvaluatorHost* host_ = nullptr;
  const IPathMacros* macros_ = &CUnexpandedPathMacros::Instance();

  bool errorReported_ = false;
  std::string errorText_;
  std::string errorLocation_;
  std::string lastTextResult_;

  // Evaluations started so far, and where the latest nested one stopped
  // reading: a built-in whose player evaluates in this evaluator leaves it
  // reading there.
  uint64_t evaluations_ = 0;
  std::shared_ptr<const CExpressionProgram> lastProgram_;
  // One set of stacks per nesting level of evaluations.
  size_t depth_ = 0;
  std::vector<std::unique_ptr<RunStacks>> stacks_;
};

}  // namespace pictorun
