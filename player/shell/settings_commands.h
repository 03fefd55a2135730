#pragma once
// The commands that keep things beyond the page: SaveVariable and
// LoadVariable in the per-user settings, Clipboard, and InstallFont.

#include <string>

#include "player/platform/clipboard.h"
#include "player/platform/profile_settings.h"
#include "player/script/command_dispatch.h"
#include "player/shell/command_files.h"

namespace pictorun {

class ISettingsCommandHost {
 public:
  virtual ~ISettingsCommandHost() = default;
  virtual CProfileSettings& Settings() = 0;
  // The settings section the project names.
  virtual std::string SettingsSection() = 0;
  virtual IClipboard& Clipboard() = 0;
  // Adds a font file (a path of this machine) for the player's texts; false
  // when it holds no font.
  virtual bool InstallFont(const std::string& hostPath) = 0;
  virtual CommandFiles Files() = 0;
};

void BindSettingsCommands(CCommandDispatch& commands, ISettingsCommandHost& host);

}  // namespace pictorun
