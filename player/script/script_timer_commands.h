#pragma once
// The timer commands: ScriptTimer (timer 4 and timers A to C), PageTimer and
// ExitTimer (timer 0). The player window handles the ticks.

#include "player/script/command_dispatch.h"

namespace pictorun {

void BindTimerCommands(CCommandDispatch& commands);

}  // namespace pictorun
