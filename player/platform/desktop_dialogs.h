#pragma once
// File, folder and colour dialogs through the desktop's own dialog programs
// (zenity, else kdialog), started directly and never through a shell.

#include <optional>
#include <string>

#include "player/platform/geometry.h"
#include "player/platform/user_dialogs.h"

namespace pictorun {

// The outer optional is empty when no dialog program is installed; the inner
// one is empty when the user cancelled.
std::optional<std::optional<std::string>> ChooseFileWithDesktop(const FileDialogRequest& request);
std::optional<std::optional<ColorRef>> ChooseColourWithDesktop(ColorRef initial);

}  // namespace pictorun
