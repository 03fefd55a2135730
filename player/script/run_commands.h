#pragma once
// The commands that steer the run itself: Return, Pause, Refresh, RunScript.

#include "player/script/command_dispatch.h"

namespace pictorun {

void BindRunCommands(CCommandDispatch& commands);

}  // namespace pictorun
