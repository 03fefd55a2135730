#pragma once
// SysCommand: the player window's size, position and stacking, and copying files.

#include "player/platform/window.h"
#include "player/script/command_dispatch.h"
#include "player/shell/command_files.h"

namespace pictorun {

class IWindowCommandHost {
 public:
  virtual ~IWindowCommandHost() = default;
  virtual CWindow& PlayerWindow() = 0;
  virtual CommandFiles Files() = 0;
};

void BindWindowCommands(CCommandDispatch& commands, IWindowCommandHost& host);

}  // namespace pictorun
