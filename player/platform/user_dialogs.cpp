/*
 * Puts each request to the backend's driver first and answers it here when there is no driver or
 * the driver has no such dialog. A message box then becomes a line on standard error with a ready
 * answer; a file or colour dialog becomes a notice and counts as cancelled.
 */
#include "player/platform/user_dialogs.h"

namespace pictorun {

std::string EscapeMessageText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string MessageErrorLine(std::string_view text) { return "message: " + EscapeMessageText(text); }

CUserDialogs::CUserDialogs(std::unique_ptr<IDialogDriver> driver, CNotices& notices,
                           MessageBoxResult fallbackAnswer)
    : driver_(std::move(driver)), notices_(notices), fallbackAnswer_(fallbackAnswer) {}

MessageBoxResult CUserDialogs::MessageBox(std::string_view text, std::string_view caption,
                                          MessageBoxButtons buttons) {
  // Traced before the driver is asked, so the line is there while a box is still open. The trace
  // output may be unset; the error output below is called without a check and must be set.
  if (notices_.Out().trace) notices_.Out().trace("message " + EscapeMessageText(text));
  if (driver_)
    if (std::optional<MessageBoxResult> answer = driver_->ShowMessageBox(text, caption, buttons)) return *answer;
  // No box can be shown: say it where a headless run says it, and answer at once.
  notices_.Out().error(MessageErrorLine(text));
  return buttons == MessageBoxButtons::kOk ? MessageBoxResult::kOk : fallbackAnswer_;
}

std::optional<std::string> CUserDialogs::ChooseFile(const FileDialogRequest& request) {
  // Only the outer optional is tested. A cancelled dialog has an empty inner one, which is
  // returned as it is, without the notice.
  if (driver_)
    if (auto answer = driver_->ChooseFile(request)) return *answer;
  notices_.Notice("file-dialog", "file and folder dialogs are not available; the dialog counts as cancelled");
  return std::nullopt;
}

std::optional<ColorRef> CUserDialogs::ChooseColour(ColorRef initial) {
  if (driver_)
    if (auto answer = driver_->ChooseColour(initial)) return *answer;
  notices_.Notice("colour-dialog", "the colour dialog is not available; the dialog counts as cancelled");
  return std::nullopt;
}

}  // namespace pictorun
