#include "player/script/evaluator_parser.h"

#include <vector>

#include "player/script/builtin_functions.h"
#include "player/script/evaluator_lexer.h"
#include "player/script/evaluator_numeric_steps.h"
#include "player/script/evaluator_text.h"

namespace pictorun {

namespace {

// Good for one Compile. The lexer holds views into the program's expression and resume points, so
// the program must stay in place and keep both unchanged while it is parsed.
class CExpressionParser {
 public:
  CExpressionParser(CExpressionProgram& program)
      : program_(program), lexer_(program.expression), condition_(program.mode == EvaluationMode::kCondition) {}

  void Compile() {
    lexer_.Next();
    if (program_.mode == EvaluationMode::kText) {
      Text();
    } else {
      Expression();
      // Only a leftover ")" is reported; another leftover token, such as a stray "]", ends the
      // reading without an error.
      if (lexer_.Is(')')) Report(EvaluatorMessage::kSurplusCloseParenthesis);
    }
    // The state in which reading stopped is kept in the program, as ResumedAfter may let an outer
    // expression go on from here. The mode comes from condition_ and not from the program, since a
    // resume can change it midway.
    program_.endSource = source_;
    program_.endPosition = lexer_.Position();
    program_.endToken = lexer_.Token();
    program_.endAtEnd = lexer_.AtEnd();
    program_.endMode = condition_ ? EvaluationMode::kCondition : EvaluationMode::kStatement;
  }

 private:
  // The reference is valid only until the next Emit, which may move the steps. Callers therefore
  // emit the operands first and take the reference last.
  ExpressionStep& Emit(ExpressionOp op) {
    program_.steps.push_back(ExpressionStep{});
    program_.steps.back().op = op;
    return program_.steps.back();
  }
  void PushNumber(double value) { Emit(ExpressionOp::kPushNumber).number = value; }
  void PushText(std::string text) { Emit(ExpressionOp::kPushText).text = std::move(text); }
  void Binary(BinaryOperator op) { Emit(ExpressionOp::kBinary).binary = op; }
  void Report(EvaluatorMessage message) {
    ExpressionStep& step = Emit(ExpressionOp::kReportError);
    step.message = message;
    step.source = source_;
    // Counts the characters read so far, the current token included; the evaluator cuts the source
    // text here to show where the error happened.
    step.argument = int32_t(lexer_.Position());
  }
  // There is no implied multiplication: in 2(3) the "(" right after the number is an error, a
  // missing operand.
  bool NameOrParenthesisFollows() const { return lexer_.IsNameCharacter() || lexer_.Is('('); }

  // expression := relation { ("&" | "|") relation }
  void Expression() {
    // Bounds the recursion through parentheses, indexes and assignments. The -1 gives the
    // enclosing operator its operand, and no token is consumed.
    if (depth_ >= kMaxExpressionNesting) {
      Report(EvaluatorMessage::kSyntaxError);
      PushNumber(-1);
      return;
    }
    ++depth_;
    Relation();
    // "&" and "|" share one level and group from the left: 1|0&0 is (1|0)&0 and gives 0. Both
    // sides are always evaluated.
    while (lexer_.IsOneOf("&|")) {
      BinaryOperator op = lexer_.Is('&') ? BinaryOperator::kAnd : BinaryOperator::kOr;
      lexer_.Next();
      Relation();
      Binary(op);
    }
    --depth_;
  }

  static BinaryOperator RelationOperator(char first, char second) {
    if (second == 0) {
      if (first == '<') return BinaryOperator::kLess;
      if (first == '>') return BinaryOperator::kGreater;
      return BinaryOperator::kEqual;
    }
    const char pair[2] = {first, second};
    // The length is given because the pair has no terminating NUL.
    std::string_view op(pair, 2);
    if (op == "<=" || op == "=<") return BinaryOperator::kLessOrEqual;
    if (op == ">=" || op == "=>") return BinaryOperator::kGreaterOrEqual;
    if (op == "==") return BinaryOperator::kEqual;
    if (op == "<>" || op == "><") return BinaryOperator::kNotEqual;
    // Only "<<" and ">>" get here; 3<<5 gives 3.
    return BinaryOperator::kKeepLeft;
  }

  // relation := sum { ("<" | ">" | "=") ["=" | "<" | ">"] sum }
  void Relation() {
    Sum();
    // Comparisons group from the left and yield 1 or 0: 3>2>1 becomes 1>1, which is 0.
    while (lexer_.IsOneOf("<>=")) {
      char first = lexer_.Token();
      char second = 0;
      // Next skips blanks, so "< =" is read the same as "<=".
      lexer_.Next();
      if (lexer_.IsOneOf("=<>")) {
        second = lexer_.Token();
        lexer_.Next();
      }
      Sum();
      Binary(RelationOperator(first, second));
    }
  }

  // sum := term { ("+" | "-") term }
  void Sum() {
    Term();
    while (lexer_.IsOneOf("+-")) {
      BinaryOperator op = lexer_.Is('+') ? BinaryOperator::kAdd : BinaryOperator::kSubtract;
      lexer_.Next();
      Term();
      Binary(op);
    }
  }

  // term := power { ("*" | "/") power }, then the overflow check
  void Term() {
    Power();
    while (lexer_.IsOneOf("*/")) {
      BinaryOperator op = lexer_.Is('*') ? BinaryOperator::kMultiply : BinaryOperator::kDivide;
      lexer_.Next();
      Power();
      Binary(op);
    }
    // Emitted for a lone factor too. A sum in parentheses is therefore checked by the term around
    // it, while a bare sum is not checked as a whole.
    ExpressionStep& check = Emit(ExpressionOp::kCheckOverflow);
    check.source = source_;
    check.argument = int32_t(lexer_.Position());
  }

  // power := factor [ "^" factor ]
  void Power() {
    Factor();
    if (lexer_.Is('^')) {
      lexer_.Next();
      Factor();
      Binary(BinaryOperator::kPower);
    }
  }

  // factor := number | "-" | "(" expression ")" | identifier
  void Factor() {
    // As a leading "-" is left for the sum, the power in -2^2 is taken before the subtraction.
    if (lexer_.IsDigit() || lexer_.Is('-')) {
      Number();
    } else if (lexer_.Is('(')) {
      Parenthesised();
    } else if (lexer_.IsNameCharacter()) {
      Identifier();
    } else {
      Report(EvaluatorMessage::kSyntaxError);
      // "3*" thus still multiplies by something: the error is reported and -1 serves as the right
      // operand.
      PushNumber(-1);
    }
  }

  // number := { digit | "." | e | E | d | D | "-" after an exponent letter }
  // A leading "-" collects nothing and stays for the sum to subtract.
  void Number() {
    std::string digits;
    auto exponentLetter = [](char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; };
    // Next drops blanks between digits, so "1 2" is the number 12. A "-" is taken only after an
    // exponent letter: 1e-3 is one number, while 1-3 stops at the "-".
    while (lexer_.IsDigit() || lexer_.IsOneOf(".eEdD") ||
           (lexer_.Is('-') && !digits.empty() && exponentLetter(digits.back()))) {
      digits += lexer_.Token();
      lexer_.Next();
    }
    PushNumber(TextToDouble(digits));
    if (NameOrParenthesisFollows()) Report(EvaluatorMessage::kOperandMissing);
  }

  // "(" expression ")"
  void Parenthesised() {
    lexer_.Next();
    Expression();
    if (!lexer_.Is(')')) Report(EvaluatorMessage::kMissingCloseParenthesis);
    // Runs even when the ")" was missing, so the token found in its place is skipped.
    lexer_.Next();
    if (NameOrParenthesisFollows()) Report(EvaluatorMessage::kOperandMissing);
  }

  // [ "[" expression "]" ]; true when an index was pushed
  bool Index() {
    if (!lexer_.Is('[')) return false;
    lexer_.Next();
    // The index value stays on the stack below whatever follows it; the step emitted later takes
    // it when its indexed flag is set.
    Expression();
    if (!lexer_.Is(']')) Report(EvaluatorMessage::kMissingCloseBracket);
    lexer_.Next();
    if (NameOrParenthesisFollows()) Report(EvaluatorMessage::kOperandMissing);
    return true;
  }

  // name := name-character { name-character | digit }
  std::string Name() {
    std::string name(1, lexer_.Token());
    lexer_.Next();
    while (lexer_.IsNameCharacter() || lexer_.IsDigit()) {
      name += lexer_.Token();
      lexer_.Next();
    }
    return name;
  }

  void Identifier() {
    std::string name = Name();
    // The "$" is tested first, so TRUE$ is a text variable although TRUE alone is the number 1.
    if (lexer_.Is('$')) return TextVariableInNumber(std::move(name));
    if (name == "TRUE") return PushNumber(1);
    if (name == "FALSE") return PushNumber(0);
    if (lexer_.Is('(')) {
      int32_t row = FindBuiltin(name, BuiltinKind::kNumber);
      if (row >= 0) return Builtin(row);
    }
    // A name before "(" that is no numeric built-in also ends here, as a variable, with the "("
    // left unread.
    NumericVariable(std::move(name));
  }

  // name [index] [ "=" expression ]
  void NumericVariable(std::string name) {
    bool indexed = Index();
    ExpressionOp op = ExpressionOp::kLoadNumber;
    // The right side is a whole expression, so 1+a=2+3 stores 5 in a and yields 6. In a condition
    // the "=" is left for Relation to compare.
    if (!condition_ && lexer_.Is('=')) {
      lexer_.Next();
      Expression();
      op = ExpressionOp::kStoreNumber;
    }
    ExpressionStep& step = Emit(op);
    step.text = std::move(name);
    step.indexed = indexed;
  }

  // name "$" [index] ( "=" text | "<" | ">" | "<>" text in conditions )
  void TextVariableInNumber(std::string name) {
    lexer_.Next();
    // Tested before any index or operator is looked for: a text variable as the last thing in a
    // numeric expression has nothing to be compared with or assigned.
    if (lexer_.AtEnd()) {
      Report(EvaluatorMessage::kStringVariableAtEnd);
      return PushNumber(0);
    }
    bool indexed = Index();
    ExpressionOp op;
    TextComparison comparison = TextComparison::kEqual;
    if (lexer_.Is('=')) {
      lexer_.Next();
      Text();
      op = condition_ ? ExpressionOp::kCompareText : ExpressionOp::kAssignText;
    } else if (condition_ && lexer_.IsOneOf("<>")) {
      comparison = lexer_.Is('<') ? TextComparison::kLess : TextComparison::kGreater;
      lexer_.Next();
      // A second "<" or ">" in either order means not equal, so "><" works like "<>".
      if (lexer_.IsOneOf("<>")) {
        comparison = TextComparison::kNotEqual;
        lexer_.Next();
      }
      Text();
      op = ExpressionOp::kCompareText;
    } else {
      Report(EvaluatorMessage::kStringInNumericExpression);
      // No step will take the index that was pushed, so it is removed before the 0; left there, it
      // would lie under the result.
      if (indexed) Emit(ExpressionOp::kDropNumber);
      return PushNumber(0);
    }
    ExpressionStep& step = Emit(op);
    step.text = std::move(name);
    step.indexed = indexed;
    step.comparison = comparison;
  }

  // text := term { "+" term }; joined as they come, so that no more than two
  // long texts are held at once
  void Text() {
    TextTerm();
    while (lexer_.Is('+')) {
      lexer_.Next();
      TextTerm();
      Emit(ExpressionOp::kConcatenate);
    }
  }

  void TextTerm() {
    if (lexer_.Is('\'')) return QuotedLiteral();
    if (lexer_.Is('<')) return MacroTerm();
    std::string name;
    if (lexer_.IsNameCharacter()) {
      name = Name();
      if (lexer_.Is('$')) {
        lexer_.Next();
        bool indexed = Index();
        ExpressionStep& step = Emit(ExpressionOp::kLoadText);
        step.text = std::move(name);
        step.indexed = indexed;
        return;
      }
      if (lexer_.Is('(')) {
        int32_t row = FindBuiltin(name, BuiltinKind::kText);
        if (row >= 0) return Builtin(row);
        // An unknown function name stands for itself as text, without an error step.
        return PushText(std::move(name));
      }
      if (name.starts_with("CBK_")) {
        Emit(ExpressionOp::kLoadBuiltinValue).text = std::move(name);
        return;
      }
    }
    // Reached by a bare name without "$" and by a token that starts no text; in the second case
    // the name is empty. The push keeps an operand for a following join.
    Report(EvaluatorMessage::kMixedStringAndNumber);
    PushText(std::move(name));
  }

  // "'" raw characters "'"; \' is a quote, \\' a backslash that ends the text
  void QuotedLiteral() {
    std::string text;
    for (;;) {
      // Read raw, so blanks inside the quotes are kept.
      lexer_.NextRaw();
      if (lexer_.AtEnd()) {
        Report(EvaluatorMessage::kMissingEndQuote);
        return PushText({});
      }
      if (lexer_.Is('\'')) {
        // Must come before the single backslash test, which would match here too. In 'it\'s' the
        // backslash becomes the quote and reading goes on, giving it's; 'dir\\' ends at its last
        // quote and gives dir\.
        if (text.ends_with("\\\\")) {
          text.pop_back();
          break;
        }
        if (text.ends_with('\\')) {
          text.back() = '\'';
          continue;
        }
        break;
      }
      text += lexer_.Token();
    }
    lexer_.Next();
    PushExpandedText(std::move(text));
  }

  // "<" characters ">"
  void MacroTerm() {
    std::string macro(1, '<');
    lexer_.Next();
    // Unlike quoted text this is read with Next, so blanks and tabs between "<" and ">" vanish.
    while (!lexer_.AtEnd() && !lexer_.Is('>')) {
      macro += lexer_.Token();
      lexer_.Next();
    }
    if (lexer_.AtEnd()) {
      Report(EvaluatorMessage::kMissingMacroEnd);
      return PushText({});
    }
    macro += '>';
    lexer_.Next();
    PushExpandedText(std::move(macro));
  }

  // Every path macro begins with "<", so other texts need no expansion step.
  void PushExpandedText(std::string text) {
    bool mayHoldMacro = text.find('<') != std::string::npos;
    PushText(std::move(text));
    if (mayHoldMacro) Emit(ExpressionOp::kExpandMacros);
  }

  // Called with the "(" as the current token. The argument steps come first and the call step
  // last, so the arguments are on the stacks when the call runs.
  void Builtin(int32_t row) {
    const BuiltinFunction& function = BuiltinFunctions()[size_t(row)];
    switch (function.arguments) {
      case BuiltinArguments::kExpression:
        Parenthesised();
        break;
      case BuiltinArguments::kTextExpression:
        lexer_.Next();
        Text();
        if (lexer_.Is(')'))
          lexer_.Next();
        else
          Report(EvaluatorMessage::kValUnclosed);
        break;
      case BuiltinArguments::kRaw: {
        std::vector<std::string> pieces;
        if (!RawArguments(function.rawCount, pieces)) {
          Report(EvaluatorMessage::kWrongParameterCount);
          // Stands in for the call, so the surrounding steps still get an operand. It takes no
          // call number.
          Emit(ExpressionOp::kPushNeutral).argument = row;
          return;
        }
        for (std::string& piece : pieces) PushText(std::move(piece));
        break;
      }
    }
    ExpressionStep& call = Emit(ExpressionOp::kCallBuiltin);
    call.argument = row;
    // Calls are numbered in the order they are read, which comes out the same when the text is
    // compiled again; resume points name a call by this number.
    call.call = calls_++;
    ResumeAfter(call.call);
  }

  void ResumeAfter(int32_t call) {
    // source_ counts the resumes already taken, so it also indexes the next one due. With one
    // resume point for call 0, the first call switches the reading and source_ becomes 1, after
    // which none is left.
    if (size_t(source_) >= program_.resumes.size() || program_.resumes[source_].call != call) return;
    const ReadingState& reading = program_.resumes[source_].reading;
    ++source_;
    // From here on the tokens come from the text where the nested evaluation stopped, and the
    // steps get the new source_, so that error places are cut from that text.
    lexer_ = CEvaluatorLexer(reading.expression, reading.position, reading.token, reading.atEnd);
    condition_ = reading.mode == EvaluationMode::kCondition;
  }

  // The raw text after "(" is cut like strtok: pieces end at "," and the last
  // at ")"; parentheses do not nest and empty pieces vanish.
  bool RawArguments(int32_t count, std::vector<std::string>& pieces) {
    // Taken while "(" is the current token, so it begins right after it; the loop below moves the
    // lexer past the list.
    std::string_view raw = lexer_.Rest();
    do {
      lexer_.Next();
      if (lexer_.AtEnd()) {
        // The caller adds a wrong count error after this one; at run time the first report wins.
        Report(EvaluatorMessage::kRawListUnclosed);
        return false;
      }
    } while (!lexer_.Is(')'));
    lexer_.Next();
    CStrtokCursor cursor(raw);
    std::vector<std::string_view> cut;
    for (int32_t i = 0; i < count; ++i) {
      std::string_view piece;
      // With two arguments, "a, b)" is cut at "," into "a" and at ")" into " b", which is trimmed
      // to "b" below. Too few pieces fail here.
      if (!cursor.Next(i == count - 1 ? ")" : ",", piece)) return false;
      cut.push_back(piece);
    }
    // Quotes are looked at only once the count is right, so a wrong count is not preceded by a
    // quote error.
    for (std::string_view piece : cut) {
      std::string_view value = piece;
      if (piece.front() == '\'') {
        if (piece.size() >= 2 && piece.back() == '\'') {
          value = piece.substr(1, piece.size() - 2);
        } else if (piece.size() == 1) {
          value = {};
        } else {
          Report(EvaluatorMessage::kRawPieceUnclosedQuote);
          value = {};
        }
      }
      // Trimmed after the quotes come off, so blanks just inside them go as well: ' x ' gives x.
      pieces.emplace_back(TrimBoth(value));
    }
    return true;
  }

  CExpressionProgram& program_;
  CEvaluatorLexer lexer_;
  bool condition_;
  int depth_ = 0;
  int32_t calls_ = 0;
  uint16_t source_ = 0;  // 0 while reading the expression, k after the k-th resume
};

// A text constant pushed only to be appended, or to be compared with an
// unindexed variable, is joined to the step that takes it, so that it is not
// copied onto the stack first. Joins never reach over a built-in call, so a
// program resumed after a call keeps the steps before it where they were.
void JoinTextConstants(CExpressionProgram& program) {
  // Compacts in place: i reads, kept writes and never passes i. For a$+'x' the load, push and join
  // steps become a load and an append.
  std::vector<ExpressionStep>& steps = program.steps;
  size_t kept = 0;
  for (size_t i = 0; i < steps.size(); ++i, ++kept) {
    ExpressionStep* next = i + 1 < steps.size() && steps[i].op == ExpressionOp::kPushText ? &steps[i + 1] : nullptr;
    if (next && next->op == ExpressionOp::kConcatenate) {
      // The constant's step appends it; the join is dropped.
      steps[i].op = ExpressionOp::kAppendText;
      // Moves the append to the later position, where i points after the increment, so the shared
      // line below carries it to its place.
      std::swap(steps[i], steps[i + 1]);
      ++i;
    } else if (next && next->op == ExpressionOp::kCompareText && !next->indexed && !ResolvesIndex(next->key)) {
      // The comparison takes the constant; the push is dropped.
      next->op = ExpressionOp::kCompareWithText;
      // Overwrites the variable's name, which is why the keys must be filled in before the joins:
      // afterwards only the key names the variable.
      next->text = std::move(steps[i].text);
      ++i;
    }
    // The test avoids moving a step onto itself, which could lose its strings.
    if (kept != i) steps[kept] = std::move(steps[i]);
  }
  steps.resize(kept);
}

}  // namespace

CExpressionProgram CompileExpression(std::string_view text, EvaluationMode mode) { return CompileExpression(text, mode, {}); }

CExpressionProgram CompileExpression(std::string_view text, EvaluationMode mode, std::vector<ResumePoint> resumes) {
  CExpressionProgram program;
  program.mode = mode;
  // Error positions and resume points count in this trimmed copy, not in the text passed in.
  program.expression = std::string(TrimBoth(UpToNul(text)));
  program.resumes = std::move(resumes);
  CExpressionParser(program).Compile();
  // Gives variable steps their lookup key once, with "$" added for texts, so that running an
  // unindexed access builds no string for it.
  for (ExpressionStep& step : program.steps) {
    switch (step.op) {
      case ExpressionOp::kLoadNumber:
      case ExpressionOp::kStoreNumber: step.key = step.text; break;
      case ExpressionOp::kLoadText:
      case ExpressionOp::kAssignText:
      case ExpressionOp::kCompareText: step.key = step.text + "$"; break;
      default: break;
    }
  }
  JoinTextConstants(program);
  // Comes last because numeric steps refer to the full steps by position, so the list must be
  // final.
  AddNumericSteps(program);
  return program;
}

// Report joins the two parts with one space, so a message with an empty first part starts with
// that space and one with an empty second part ends with it.
EvaluatorMessageText MessageText(EvaluatorMessage message) {
  switch (message) {
    case EvaluatorMessage::kSyntaxError: return {"Syntax Error", ""};
    case EvaluatorMessage::kMissingCloseParenthesis: return {"Unmatched braces '()'", " Expected ')'"};
    case EvaluatorMessage::kMissingCloseBracket: return {"Unmatched braces '()'", " Expected ']'"};
    case EvaluatorMessage::kSurplusCloseParenthesis:
      return {"Unmatched braces '()'", " : You have more ')' braces than '('"};
    case EvaluatorMessage::kOperandMissing: return {"Syntax Error - Operand missing", ""};
    case EvaluatorMessage::kOverflow: return {"Overflow ", ""};
    case EvaluatorMessage::kStringVariableAtEnd:
      return {"", "Using String variable in the wrong place \nor as a part of non-string expression.."};
    case EvaluatorMessage::kStringInNumericExpression:
      return {"", "String on wrong place \nor using string in non-string expression."};
    case EvaluatorMessage::kMissingEndQuote: return {"", "Missing ' on the end of constant string."};
    case EvaluatorMessage::kMissingMacroEnd: return {"", "Expecting >"};
    case EvaluatorMessage::kMixedStringAndNumber:
      return {"",
              "Error:You are trying to mix string and non-string variables.\nTo convert a numeric variable to "
              "the string use CHAR(variable)\nTo assign a constant string use: string$='abcdef' not "
              "string$=\"abcdef\""};
    case EvaluatorMessage::kRawListUnclosed: return {"", "Expecting )"};
    case EvaluatorMessage::kRawPieceUnclosedQuote: return {"", "Expecting '"};
    case EvaluatorMessage::kWrongParameterCount: return {"", "Wrong number of parameters."};
    case EvaluatorMessage::kValUnclosed: return {"", "Expecting: ')'"};
  }
  return {"", ""};
}

}  // namespace pictorun
