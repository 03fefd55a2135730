// The commands that keep things beyond the page: SaveVariable and
// LoadVariable in the per-user settings, Clipboard, and InstallFont.

#include "player/platform/codepage.h"
#include "player/platform/text_compare.h"
#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"
#include "player/shell/player_dlg.h"
#include "player/shell/pumped_wait.h"

namespace pictorun {

namespace {

// A busy clipboard is tried again this often, this long apart.
constexpr int kClipboardRetries = 10;
constexpr uint32_t kClipboardRetryMs = 101;

// The settings entry SaveVariable and LoadVariable use.
std::string VariableKey(CommandContext& c) {
  std::string key = c.evaluator.ExpandArgument(c.line.objectText);
  return key.empty() ? "Default" : key;
}

}  // namespace

void CPlayerDlg::RegisterSettingsCommands() {
  CCommandDispatch& commands = executor_.Commands();

  commands.Register(Op::SaveVariable, [this](CommandContext& c) {
    const std::string& argument = c.line.argumentText;
    if (argument.empty()) return CommandOutcome::kContinue;
    const std::string& section = project_->settings.settingsSection;
    std::string expanded = c.evaluator.ExpandArgument(argument);
    // A text variable keeps its text; anything else is kept as a whole number.
    if (expanded != argument)
      platform_.Settings().WriteProfileString(section, VariableKey(c), expanded);
    else
      platform_.Settings().WriteProfileInt(section, VariableKey(c),
                                           TruncateToInt32(c.evaluator.EvaluateStatement(argument)));
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::LoadVariable, [this](CommandContext& c) {
    const std::string& argument = c.line.argumentText;
    if (argument.empty()) return CommandOutcome::kContinue;
    const std::string& section = project_->settings.settingsSection;
    if (argument.back() == '$')
      c.evaluator.SetText(argument, platform_.Settings().GetProfileString(section, VariableKey(c), ""));
    else
      c.evaluator.SetNumber(argument, platform_.Settings().GetProfileInt(section, VariableKey(c), 0));
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::Clipboard, [this](CommandContext& c) {
    const std::string& argument = c.line.argumentText;
    if (c.line.objectText.empty() || argument.empty()) return CommandOutcome::kContinue;
    IClipboard& clipboard = platform_.Clipboard();
    if (ToLowerAscii(TrimBoth(c.line.objectText)) == "send") {
      std::string text = argument.back() == '$' ? c.evaluator.ExpandArgument(argument)
                                                : FormatTruncated(c.evaluator.EvaluateStatement(argument));
      // Another program may hold the clipboard for a moment.
      for (int attempt = 0; !clipboard.SetText(Utf8(text)); ++attempt) {
        if (attempt == kClipboardRetries) return CommandOutcome::kContinue;
        if (!WaitSince(c.executor, TickCount(), kClipboardRetryMs)) return CommandOutcome::kEndRun;
      }
      return CommandOutcome::kContinue;
    }
    std::optional<std::string> text = clipboard.GetText();
    if (!text) return CommandOutcome::kContinue;
    std::string value = Utf8ToCp1252(*text);
    if (argument.back() == '$')
      c.evaluator.SetText(argument, value);
    else
      c.evaluator.SetNumber(argument, TextToDouble(value));
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::InstallFont, [this](CommandContext& c) {
    if (c.line.objectText.empty()) return CommandOutcome::kContinue;
    std::string file = services_.macros.Expand(c.evaluator.ExpandArgument(c.line.objectText));
    std::optional<std::string> host = services_.paths.ToHostPath(file);
    if (!host || !fonts_.Add(*host)) {
      ShowMessage("Error, Cannot create Font resource \n" + file);
      return CommandOutcome::kContinue;
    }
    // Texts in that face look different now.
    InvalidateAll();
    return CommandOutcome::kContinue;
  });
}

}  // namespace pictorun
