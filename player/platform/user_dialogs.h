#pragma once
// Message boxes and the file, folder and colour dialogs. Every message box is
// also written to the trace ("message TEXT", escaped); a backend without
// boxes writes "message: TEXT" to standard error and answers at once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "player/platform/geometry.h"
#include "player/platform/notices.h"

namespace pictorun {

enum class MessageBoxButtons : uint8_t { kOk, kYesNo };
enum class MessageBoxResult : uint8_t { kOk, kYes, kNo };

struct FileDialogRequest {
  enum class Kind : uint8_t { kOpen, kSave, kFolder } kind = Kind::kOpen;
  std::string title;        // UTF-8
  std::string initialPath;  // a path of this machine
  std::string filter;       // Windows form: "Text files|*.txt|All|*.*"
};

// The text with each line feed written as \n and each carriage return as \r.
std::string EscapeMessageText(std::string_view text);
// "message: " and the escaped text: a box as standard error shows it.
std::string MessageErrorLine(std::string_view text);

// A backend's dialog hooks; nothing from a hook means the backend cannot show it.
class IDialogDriver {
 public:
  virtual ~IDialogDriver() = default;
  virtual std::optional<MessageBoxResult> ShowMessageBox(std::string_view text, std::string_view caption,
                                                         MessageBoxButtons buttons) = 0;
  // The answer to a file or folder dialog: a path, or an empty optional inside
  // for cancel. The outer optional is empty when the backend has no dialog.
  virtual std::optional<std::optional<std::string>> ChooseFile(const FileDialogRequest& request) {
    return std::nullopt;
  }
  virtual std::optional<std::optional<ColorRef>> ChooseColour(ColorRef initial) { return std::nullopt; }
};

class CUserDialogs {
 public:
  // `fallbackAnswer` answers Yes/No boxes when no box can be shown.
  CUserDialogs(std::unique_ptr<IDialogDriver> driver, CNotices& notices, MessageBoxResult fallbackAnswer);

  // Texts are UTF-8.
  MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                              MessageBoxButtons buttons = MessageBoxButtons::kOk);
  // Nothing when cancelled or unavailable.
  std::optional<std::string> ChooseFile(const FileDialogRequest& request);
  std::optional<ColorRef> ChooseColour(ColorRef initial);

 private:
  std::unique_ptr<IDialogDriver> driver_;
  CNotices& notices_;
  MessageBoxResult fallbackAnswer_;
};

}  // namespace pictorun
