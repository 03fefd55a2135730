/*
 * Implements the script commands that exchange values with the settings store and the clipboard,
 * and the one that adds a font. Each handler returns early on missing arguments, expands or
 * evaluates the script text, and calls the host for the outside work. Failures let the script go
 * on; only a clipboard wait that is cut short ends the run.
 */
#include "player/shell/settings_commands.h"

#include "player/platform/codepage.h"
#include "player/platform/text_compare.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_text.h"
#include "player/script/script_executor.h"
#include "player/script/value_format.h"
#include "player/shell/pumped_wait.h"

namespace pictorun {
namespace {

// A busy clipboard is tried again this often, this long apart.
constexpr int kClipboardRetries = 10;
constexpr uint32_t kClipboardRetryMs = 101;

// The settings entry SaveVariable and LoadVariable use.
std::string VariableKey(CommandContext& c) {
  // The fallback is tested after expansion, so a name that expands to nothing also uses "Default".
  std::string key = c.evaluator.ExpandArgument(c.line.objectText);
  return key.empty() ? "Default" : key;
}

// A text variable keeps its text; anything else is kept as a whole number.
CommandOutcome SaveVariable(CommandContext& c, ISettingsCommandHost& host) {
  const std::string& argument = c.line.argumentText;
  if (argument.empty()) return CommandOutcome::kContinue;
  const std::string section = host.SettingsSection();
  std::string expanded = c.evaluator.ExpandArgument(argument);
  // The kind is decided by whether expansion changed the argument, not by its last character as in
  // LoadVariable. An unchanged argument is evaluated as a statement.
  if (expanded != argument)
    host.Settings().WriteProfileString(section, VariableKey(c), expanded);
  else
    host.Settings().WriteProfileInt(section, VariableKey(c), TruncateToInt32(c.evaluator.EvaluateStatement(argument)));
  return CommandOutcome::kContinue;
}

// A name ending in "$" receives text, any other a number. When the entry does not exist, the
// variable is overwritten with the default, "" or 0. The empty check must come first, since back()
// needs at least one character.
CommandOutcome LoadVariable(CommandContext& c, ISettingsCommandHost& host) {
  const std::string& argument = c.line.argumentText;
  if (argument.empty()) return CommandOutcome::kContinue;
  const std::string section = host.SettingsSection();
  if (argument.back() == '$')
    c.evaluator.SetText(argument, host.Settings().GetProfileString(section, VariableKey(c), ""));
  else
    c.evaluator.SetNumber(argument, host.Settings().GetProfileInt(section, VariableKey(c), 0));
  return CommandOutcome::kContinue;
}

CommandOutcome Clipboard(CommandContext& c, ISettingsCommandHost& host) {
  const std::string& argument = c.line.argumentText;
  if (c.line.objectText.empty() || argument.empty()) return CommandOutcome::kContinue;
  IClipboard& clipboard = host.Clipboard();
  // Case and surrounding blanks are ignored, so " SEND " sends; any other non-empty word reads the
  // clipboard.
  if (ToLowerAscii(TrimBoth(c.line.objectText)) == "send") {
    std::string text = argument.back() == '$' ? c.evaluator.ExpandArgument(argument)
                                              : FormatTruncated(c.evaluator.EvaluateStatement(argument));
    // Another program may hold the clipboard for a moment.
    for (int attempt = 0; !clipboard.SetText(Cp1252ToUtf8(text)); ++attempt) {
      // Attempts 0 to 10 make eleven tries with ten waits of 101 ms, so the command gives up
      // silently after about a second.
      if (attempt == kClipboardRetries) return CommandOutcome::kContinue;
      // The wait handles messages, so the page may change or the player stop meanwhile; the rest
      // of this script must then not run.
      if (!WaitSince(c.executor, c.executor.Host().TickCount(), kClipboardRetryMs)) return CommandOutcome::kEndRun;
    }
    return CommandOutcome::kContinue;
  }
  // Reading is tried once, and without text the variable keeps its value.
  std::optional<std::string> text = clipboard.GetText();
  if (!text) return CommandOutcome::kContinue;
  std::string value = Utf8ToCp1252(*text);
  if (argument.back() == '$')
    c.evaluator.SetText(argument, value);
  else
    c.evaluator.SetNumber(argument, TextToDouble(value));
  return CommandOutcome::kContinue;
}

CommandOutcome InstallFont(CommandContext& c, ISettingsCommandHost& host) {
  if (c.line.objectText.empty()) return CommandOutcome::kContinue;
  const CommandFiles files = host.Files();
  // Script expansion runs before macro expansion, so macros that come out of a variable's text are
  // expanded too.
  std::string file = files.macros.Expand(c.evaluator.ExpandArgument(c.line.objectText));
  std::optional<std::string> hostPath = files.paths.ToHostPath(file);
  if (!hostPath || !host.InstallFont(*hostPath)) {
    c.executor.Host().ShowMessage("Error, Cannot create Font resource \n" + file);
    return CommandOutcome::kContinue;
  }
  // Texts in that face look different now.
  c.executor.Host().InvalidateAll();
  return CommandOutcome::kContinue;
}

}  // namespace

void BindSettingsCommands(CCommandDispatch& commands, ISettingsCommandHost& host) {
#define PICTORUN_BIND_Settings(name) commands.Bind<name>(Op::name, host);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
