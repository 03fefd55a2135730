#include "player/script/script_format.h"

#include "player/script/command_table.h"

namespace pictorun {
namespace {

std::string FormatFor(const CScriptLine& line) {
  // The compiler splits at the first " To ", so an initial assignment ending
  // in " To" would swallow the separator; a tab keeps them apart and is
  // trimmed away again.
  std::string_view init = line.argumentText;
  const char* separator = init.ends_with(" To") ? "\t To " : " To ";
  return "For " + line.argumentText + separator + line.limitText;
}

std::string FormatCommand(const CommandRow& row, const CScriptLine& line) {
  std::string text(row.name);
  text += '(';
  if (line.argumentCount >= 1) text += '"' + line.objectText + '"';
  if (line.argumentCount >= 2) text += ",\"" + line.argumentText + '"';
  text += ')';
  return text;
}

}  // namespace

std::string FormatScriptLine(const CScriptLine& line) {
  switch (line.opcode) {
    case kOpStatement:
    case kOpComment:
      return line.argumentText;
    case kOpIf:
      return "If (" + line.argumentText + ") Then";
    case kOpEnd:
      return "End";
    case kOpElse:
      return "Else";
    case kOpFor:
      return FormatFor(line);
    case kOpNext:
      return line.argumentText.empty() ? "Next" : "Next " + line.argumentText;
  }
  if (const CommandRow* row = CommandByOpcode(line.opcode)) return FormatCommand(*row, line);
  return "<opcode " + std::to_string(line.opcode) + ">";
}

}  // namespace pictorun
