#pragma once
// An expression compiled for the evaluator's stack machine. The steps are the
// effects the character-level evaluator has, in the order it has them: values
// pushed, operators applied, variables read and written, built-ins called and
// errors reported with the position where they arise. Running a program is
// therefore the same as evaluating its text, and a program can be kept and run
// again for as long as its text and mode stay the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/script/variable_store.h"

namespace pictorun {

enum class EvaluationMode : uint8_t { kStatement, kCondition, kText };

// The error messages, each a base and a detail; the error text is base, one
// space, detail.
enum class EvaluatorMessage : uint8_t {
  kSyntaxError,
  kMissingCloseParenthesis,
  kMissingCloseBracket,
  kSurplusCloseParenthesis,
  kOperandMissing,
  kOverflow,
  kStringVariableAtEnd,
  kStringInNumericExpression,
  kMissingEndQuote,
  kMissingMacroEnd,
  kMixedStringAndNumber,
  kRawListUnclosed,
  kRawPieceUnclosedQuote,
  kWrongParameterCount,
  kValUnclosed,
};

struct EvaluatorMessageText {
  const char* base;
  const char* detail;
};
EvaluatorMessageText MessageText(EvaluatorMessage message);

enum class BinaryOperator : uint8_t {
  kAnd,
  kOr,
  kLess,
  kGreater,
  kLessOrEqual,
  kGreaterOrEqual,
  kEqual,
  kNotEqual,
  kKeepLeft,  // "<<" and ">>": the right side is evaluated and dropped
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kPower,
};

enum class TextComparison : uint8_t { kEqual, kLess, kGreater, kNotEqual };

enum class ExpressionOp : uint8_t {
  kPushNumber,        // number
  kDropNumber,
  kBinary,            // binary
  kCheckOverflow,     // argument: position in source
  kReportError,       // message, argument: position in source
  kLoadNumber,        // text: name; indexed pops the index
  kStoreNumber,       // text: name; pops the value (and the index), pushes the value
  kPushText,          // text
  kExpandMacros,      // replaces the top text by its path-macro expansion
  kConcatenate,       // joins the top two texts
  kLoadText,          // text: name; indexed pops the index
  kLoadBuiltinValue,  // text: the CBK_ name
  kAssignText,        // text: name; pops the text (and the index), pushes 1
  kCompareText,       // text: name; comparison; pops the text (and the index), pushes 0 or 1
  kCallBuiltin,       // argument: row of the built-in table; call; pops its arguments
  kPushNeutral,       // argument: row whose neutral value is pushed
  // A pushed text constant joined to the step that takes it (see JoinTextConstants):
  kAppendText,        // text: the constant; kPushText then kConcatenate
  kCompareWithText,   // text: the constant; comparison; kPushText then kCompareText of an unindexed name
};

// A text key ending in "]$" names an element whose index is a variable, read
// when the key is used.
inline bool ResolvesIndex(std::string_view key) { return key.ends_with("]$"); }

struct ExpressionStep {
  ExpressionOp op = ExpressionOp::kPushNumber;
  bool indexed = false;
  BinaryOperator binary = BinaryOperator::kAdd;
  TextComparison comparison = TextComparison::kEqual;
  EvaluatorMessage message = EvaluatorMessage::kSyntaxError;
  uint16_t source = 0;  // errors: which text the position counts in (0 the expression, k the k-th resume)
  int32_t argument = 0;
  int32_t call = 0;     // built-in calls: their number within the program, from 0
  double number = 0;
  std::string text;
  // Variable steps: the store key of an unindexed variable (name, or name$ for
  // text), and where it was last found. The slot names its store, so a program
  // may run on any store.
  std::string key;
  mutable VariableSlot slot;
};

// Programs of numbers and numeric variables only, whose steps always find the
// operands they pop, also come in a compact form that the evaluator runs on a
// fixed stack: each overflow check is joined to the step before it, and a
// pushed number to the operator that takes it as its right operand.
enum class NumericOp : uint8_t {
  kPushNumber,     // number
  kDropNumber,
  kReportError,    // the message of step `source`
  kCheckOverflow,  // a check that could not be joined: only the check is made
  kLoad,           // the variable of step `source`
  kLoadIndexed,
  kStore,
  kStoreIndexed,
  kAdd,  // the right operand popped
  kSubtract,
  kMultiply,
  kBinary,  // any operator
  kAddNumber,  // the right operand is `number`
  kSubtractNumber,
  kMultiplyNumber,
  kBinaryNumber,
};

struct NumericStep {
  NumericOp op = NumericOp::kPushNumber;
  BinaryOperator binary = BinaryOperator::kAdd;  // kBinary, kBinaryNumber
  // Then the overflow check of step `check` runs on the value on top.
  bool checkOverflow = false;
  uint32_t source = 0;  // the program step it stands for (key, text, message)
  uint32_t check = 0;
  double number = 0;
  mutable VariableSlot slot;  // kLoad and kStore
};

// The deepest stack a numeric program may need to take the fast path.
inline constexpr size_t kMaxNumericStack = 32;

// Where reading stands: the text, the next unread index and the current token.
struct ReadingState {
  std::string expression;
  size_t position = 0;
  char token = 0;
  bool atEnd = true;
  EvaluationMode mode = EvaluationMode::kStatement;
};

// A built-in whose player evaluated another expression in the same evaluator
// (an object reference with an index) leaves the evaluator reading that other
// text: the rest of the outer expression is read from where the inner
// evaluation stopped, in the inner evaluation's mode.
struct ResumePoint {
  int32_t call = 0;
  ReadingState reading;
};

struct CExpressionProgram {
  EvaluationMode mode = EvaluationMode::kStatement;
  std::string expression;  // the text trimmed at both ends
  std::vector<ResumePoint> resumes;
  std::vector<ExpressionStep> steps;
  // Where reading stopped: in the expression (source 0) or in a resume's text.
  uint16_t endSource = 0;
  size_t endPosition = 0;
  char endToken = 0;
  bool endAtEnd = true;
  EvaluationMode endMode = EvaluationMode::kStatement;
  // Numeric programs: their compact form and the most numbers they hold at
  // once. Empty and 0 for all others.
  std::vector<NumericStep> numericSteps;
  uint8_t numericStack = 0;

  const std::string& SourceText(uint16_t source) const {
    return source == 0 ? expression : resumes[source - 1].reading.expression;
  }
};

}  // namespace pictorun
