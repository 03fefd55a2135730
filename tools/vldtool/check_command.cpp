/*
 * Compiles a script twice: line by line, to give each message a line number, and then as a whole,
 * for the result and the block balance. Both passes collect messages through the same compiler
 * callback, and the count from the first tells where the new messages of the second begin.
 * CheckCommand reads the file and converts it to code page 1252 before handing it over.
 */
#include "tools/vldtool/check_command.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "player/platform/codepage.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/script_compiler.h"

namespace pictorun {

namespace {

std::string_view TrimmedLine(std::string_view line) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!line.empty() && space(line.front())) line.remove_prefix(1);
  while (!line.empty() && space(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

int CheckScriptText(std::string_view text, std::ostream& out) {
  std::vector<std::string> lines;
  // The <= also takes the text after the last newline as a line, so "a\n" gives "a" and an empty
  // line.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }

  EvaluatorExpressionChecker checker;
  std::vector<std::string> shown;
  CScriptCompiler compiler(checker, [&shown](const std::string& message) { shown.push_back(message); });
  auto print = [&out](size_t lineNumber, const std::string& message) {
    out << lineNumber << ": " << Cp1252ToUtf8(message) << "\n";
  };

  // Each line on its own, as the compiler's first pass reads it, so that its
  // messages can be numbered.
  size_t lastLine = 0;
  size_t lineMessages = 0;
  CScriptLine scratch;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view piece = TrimmedLine(lines[i]);
    // Blank lines are skipped but still counted by i, so the printed numbers match the file.
    if (piece.empty()) continue;
    lastLine = i + 1;
    shown.clear();
    // A refused line can leave its reason in errorText; it is then shown with the line's text
    // below it.
    if (!compiler.Parse(scratch, piece) && !scratch.errorText.empty())
      shown.push_back(scratch.errorText + "\n" + std::string(piece));
    for (const std::string& message : shown) print(i + 1, message);
    lineMessages += shown.size();
  }

  // The whole text, for the result and the If/End and For/Next balance,
  // which the compiler reports after the messages of the lines.
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";
  shown.clear();
  CScript script;
  bool passed = compiler.Compile(script, joined);
  // The messages of the lines come first again, so they are passed over: after 3 of them, printing
  // starts at index 3.
  for (size_t i = lineMessages; i < shown.size(); ++i) print(lastLine, shown[i]);
  return passed ? 0 : 1;
}

int CheckCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vldtool check FILE\n";
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::cerr << "vldtool: cannot read " << args[0] << "\n";
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return CheckScriptText(Utf8ToCp1252(text), std::cout);
}

}  // namespace pictorun
