#pragma once
// The script text compiler: turns script text into script lines, one line per
// text line, and checks each on the way. A line that fails is kept as a
// comment beginning with "** Error ", so the script can still run; the
// messages go to the caller, who shows them in OK message boxes.

#include <functional>
#include <string>
#include <string_view>

#include "player/platform/message_sink.h"
#include "player/script/expression_checker.h"
#include "player/project/script.h"
#include "player/project/script_line.h"

namespace pictorun {

class CScriptCompiler {
 public:
  // `checker` must outlive the compiler.
  CScriptCompiler(IExpressionChecker& checker, MessageSink show);

  // Fills `line` afresh from one text line (trimmed here) and reports whether
  // it passed. On failure either a message has been shown already or the
  // line's errorText holds one, for the caller to show followed by "\n" and
  // the line; the opcode then tells what the line was taken for.
  bool Parse(CScriptLine& line, std::string_view text);

  // Replaces the script's lines with the lines of `text` (cut at "\r\n").
  // True when every line passed and If/End and For/Next balance; the lines
  // stay in the script either way.
  bool Compile(CScript& script, std::string_view text);

 private:
  bool ParseFor(CScriptLine& line, std::string_view text);
  bool ParseStatement(CScriptLine& line, std::string_view text);
  bool ParseIf(CScriptLine& line, std::string_view text);
  bool ParseCommand(CScriptLine& line, std::string_view text);
  bool Passes(const std::optional<ExpressionError>& error);
  void Show(const std::string& message);

  IExpressionChecker& checker_;
  MessageSink show_;
};

}  // namespace pictorun
