/*
 * Sorts each line of a script by its form, splits it into the texts the executor needs and has its
 * expressions test-evaluated. Compiling takes two passes over the lines: the first reports faults
 * and rewrites failed lines as comments, the second parses the resulting list into the script and
 * counts its blocks. Both passes use the same parser, which relies on the order of its tests,
 * since one line can fit several forms. Messages travel in two ways: expression, For and If faults
 * are shown at once, while command faults are left in the line for the caller to show.
 */
#include "player/script/script_compiler.h"

#include <cstdint>
#include <vector>

#include "player/platform/text_compare.h"
#include "player/script/command_table.h"

namespace pictorun {
namespace {

constexpr std::string_view kBlank = " \t\n\v\f\r";
// Has to begin with "*", since that makes Parse read a marked line as a comment in the second
// pass.
constexpr std::string_view kErrorPrefix = "** Error ";

constexpr const char* kExpectingTo = "Expecting 'To'\nFormat is (example): For i=1 To 5";
constexpr const char* kForFormat = "Incorrect command format\nFormat is (example): For i=1 To 5";
constexpr const char* kIfNoLeft = "If command - missing left bracket.\nFormat is (example): If (i=1) Then";
constexpr const char* kIfNoRight = "If command - missing right bracket.\nFormat is (example): If (i=1) Then";
constexpr const char* kIfFormat = "Incorrect command format\nFormat is (example): If (i=1) Then";
constexpr const char* kNoFirstQuote = "Missing ' \" ' before first argument: Command(\"Object\"...";
constexpr const char* kNoSecondQuote = "Missing ' \" ' after the first argument: Command(\"Object\"...";
constexpr const char* kNoSecondArgument =
    "This command needs another argument\n Command(\"ObjName\",\"Argument\")";
constexpr const char* kMoreEnd = "Expected 'If' \nYou have more 'End' than 'If' commands.";
constexpr const char* kMoreIf = "Expected 'End' \nYou have more 'If' than 'End' commands.";
constexpr const char* kMoreNext = "Expected 'For' \nYou have more 'Next' than 'For' commands.";
constexpr const char* kMoreFor = "Expected 'Next' \nYou have more 'For' than 'Next' commands.";

std::string_view TrimLeft(std::string_view s) {
  size_t first = s.find_first_not_of(kBlank);
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view TrimRight(std::string_view s) {
  size_t last = s.find_last_not_of(kBlank);
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A statement has an "=" past its first character that comes before any "(".
bool IsStatement(std::string_view s) {
  // "i=Abs(2)" is a statement, while in "If (i=1) Then" the bracket comes first, which leaves the
  // line to the If test.
  size_t equals = s.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  size_t paren = s.find('(');
  return paren == std::string_view::npos || equals < paren;
}

// Calls `use` with each piece of `text` between "\r\n" separators.
template <typename Use>
void ForEachPiece(std::string_view text, Use use) {
  // A lone "\n" does not cut. Text that ends in "\r\n" gives a last empty piece, which Compile
  // skips.
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      use(text.substr(start));
      return;
    }
    use(text.substr(start, end - start));
    start = end + 2;
  }
}

}  // namespace

CScriptCompiler::CScriptCompiler(IExpressionChecker& checker, MessageSink show)
    : checker_(checker), show_(std::move(show)) {}

void CScriptCompiler::Show(const std::string& message) {
  if (show_) show_(message);
}

// Turns a check's result into pass or fail and shows the error on the way, so callers must not
// show it again.
bool CScriptCompiler::Passes(const std::optional<ExpressionError>& error) {
  if (!error) return true;
  Show(error->text + "\n" + error->location);
  return false;
}

bool CScriptCompiler::Parse(CScriptLine& line, std::string_view text) {
  // Compile reuses one line for its whole first pass; without this reset an old errorText or
  // opcode would be taken for the new line's.
  line = CScriptLine{};
  std::string_view s = Trim(text);
  // A blank line fails without any message, so callers that want to ignore blank lines must drop
  // them first.
  if (s.empty()) return false;
  if (s.front() == '*') {
    line.opcode = kOpComment;
    line.argumentText = s;
    return true;
  }
  if (EqualsNoCase(s, "end")) {
    line.opcode = kOpEnd;
    return true;
  }
  if (EqualsNoCase(s, "else")) {
    line.opcode = kOpElse;
    return true;
  }
  // For has to be tested before IsStatement, because "For i=1 To 5" has an "=" and no bracket. The
  // match is case-sensitive, unlike those for End, Else and If.
  if (s.starts_with("For ")) return ParseFor(line, s);
  // NextPage is kept out here so that it reaches ParseCommand.
  if (s.starts_with("Next") && !Contains(s, "NextPage")) {
    line.opcode = kOpNext;
    line.argumentText = Trim(s.substr(4));
    return true;
  }
  if (IsStatement(s)) return ParseStatement(line, s);
  if (s.size() >= 3 && EqualsNoCase(s.substr(0, 3), "if ")) return ParseIf(line, s);
  return ParseCommand(line, s);
}

// For init To limit
bool CScriptCompiler::ParseFor(CScriptLine& line, std::string_view text) {
  // Set before anything can fail, because Compile counts failed For lines by their opcode.
  line.opcode = kOpFor;
  std::string_view rest = TrimLeft(text.substr(4));
  // In "i=1 To 5" the match is at 3, which gives "i=1" before it and, from 3 + 4, the limit "5".
  size_t to = rest.find(" To ");
  if (to == std::string_view::npos) {
    // "For i=1 To" gets here with its "To" present, as trimming took the blank after it, and is
    // told the format is wrong; "For i=1 to 5" is told that "To" is expected.
    Show(Contains(rest, "To") ? kForFormat : kExpectingTo);
    return false;
  }
  line.argumentText = TrimRight(rest.substr(0, to));
  line.limitText = Trim(rest.substr(to + 4));
  // The limit is checked only if the first expression passed, so a line shows at most one message.
  return Passes(checker_.CheckStatement(line.argumentText)) && Passes(checker_.CheckStatement(line.limitText));
}

// name = expression
bool CScriptCompiler::ParseStatement(CScriptLine& line, std::string_view text) {
  line.opcode = kOpStatement;
  line.argumentText = text;
  return Passes(checker_.CheckStatement(text));
}

// If (condition) [Then]
bool CScriptCompiler::ParseIf(CScriptLine& line, std::string_view text) {
  // Set first for the same reason as in ParseFor: a failed If must still be counted as one.
  line.opcode = kOpIf;
  size_t open = text.find('(');
  if (open == std::string_view::npos) {
    Show(kIfNoLeft);
    return false;
  }
  // Taking the last ")" keeps inner brackets whole: "If ((a+b)*2=6) Then" gives "(a+b)*2=6".
  size_t close = text.rfind(')');
  if (close == std::string_view::npos) {
    Show(kIfNoRight);
    return false;
  }
  // A ")" before the "(" leaves nothing between them.
  if (close > open) line.argumentText = text.substr(open + 1, close - open - 1);
  std::optional<ExpressionError> error = checker_.CheckCondition(line.argumentText);
  // A condition that passes is accepted with or without "Then"; the search below only picks the
  // message for one that failed.
  if (!error) return true;
  // Without "Then" the line is more likely malformed than its condition wrong.
  if (text.find("Then", close + 1) != std::string_view::npos)
    Passes(error);
  else
    Show(kIfFormat);
  return false;
}

// Name(["object"[,"argument"]]): the argument runs to the last quote of the line.
bool CScriptCompiler::ParseCommand(CScriptLine& line, std::string_view text) {
  size_t open = text.find('(');
  // The name is lowercased for the lookup but not trimmed, so a blank before "(" stays part of it.
  // A line without "(" has an empty name.
  std::string name = open == std::string_view::npos ? std::string{} : ToLowerAscii(text.substr(0, open));
  const CommandRow* row = FindCommand(name);
  if (!row) {
    line.errorText = "Unknown function " + name;
    return false;
  }
  line.opcode = row->opcode;
  line.argumentCount = row->argumentCount;
  line.objectText.clear();
  // For a command without arguments, whatever stands after the "(" is not looked at.
  if (row->argumentCount == 0) return true;

  size_t first = text.find('"');
  if (first == std::string_view::npos) {
    line.errorText = kNoFirstQuote;
    return false;
  }
  size_t second = text.find('"', first + 1);
  if (second == std::string_view::npos) {
    line.errorText = kNoSecondQuote;
    return false;
  }
  line.objectText = text.substr(first + 1, second - first - 1);
  if (row->argumentCount == 1) return true;

  // The argument may itself hold quotes and commas: Name("Box","say "hi"") gives the object Box
  // and the argument say "hi".
  size_t third = text.find('"', second + 1);
  size_t last = text.rfind('"');
  // The two positions are equal when the argument's opening quote is the last one on the line. An
  // empty argument "" passes, as its closing quote is one further on.
  if (third == std::string_view::npos || last <= third) {
    line.errorText = kNoSecondArgument;
    return false;
  }
  line.argumentText = text.substr(third + 1, last - third - 1);
  return true;
}

bool CScriptCompiler::Compile(CScript& script, std::string_view text) {
  script.Clear();
  if (text.empty()) return true;

  // First pass: check every line and remember failed ones as comments, so
  // that the second pass builds a script that runs around them.
  std::vector<std::string> pieces;
  bool result = true;
  int64_t failedIf = 0;
  int64_t failedFor = 0;
  CScriptLine scratch;
  ForEachPiece(text, [&](std::string_view raw) {
    std::string_view piece = Trim(raw);
    // Blank lines never reach the script, so its line indexes count only the lines that hold
    // something.
    if (piece.empty()) return;
    if (Parse(scratch, piece)) {
      pieces.emplace_back(piece);
      return;
    }
    // Only command faults leave an errorText; for the others the message is already out.
    if (!scratch.errorText.empty()) Show(scratch.errorText + "\n" + std::string(piece));
    pieces.push_back(std::string(kErrorPrefix) + std::string(piece));
    result = false;
    if (scratch.opcode == kOpIf) ++failedIf;
    if (scratch.opcode == kOpFor) ++failedFor;
  });

  // Second pass: build the script and count the blocks it opens and closes.
  int64_t ifBalance = 0;
  int64_t forBalance = 0;
  for (const std::string& piece : pieces) {
    CScriptLine line;
    // The result is not needed: lines that passed are parsed the same way again, and failed ones
    // now read as comments, so their faults are not shown twice.
    Parse(line, piece);
    if (line.opcode == kOpIf) ++ifBalance;
    if (line.opcode == kOpEnd) --ifBalance;
    if (line.opcode == kOpFor) ++forBalance;
    if (line.opcode == kOpNext) --forBalance;
    script.Append(std::move(line));
  }

  // A failed If or For became a comment, so the End or Next that closed it
  // is no further fault.
  if (ifBalance != 0 && ifBalance + failedIf != 0) {
    // Returning here means that an If fault hides a For fault until it is cured.
    Show(ifBalance < 0 ? kMoreEnd : kMoreIf);
    return false;
  }
  if (forBalance != 0 && forBalance + failedFor != 0) {
    Show(forBalance < 0 ? kMoreNext : kMoreFor);
    return false;
  }
  // Still false if any line failed in the first pass, even when the blocks balance.
  return result;
}

}  // namespace pictorun
