#pragma once
// Waiting inside a script command (MoveTo's steps, clipboard retries): the
// window keeps handling its messages, and the run ends when the window stops
// or the page changes meanwhile.

#include <cstdint>

#include "player/script/script_executor.h"

namespace pictorun {

// Pumps messages and gives up time slices until `ms` milliseconds have passed
// since `start` on the host's clock. False when the run must end: the stop
// flag is set or PumpMessages reports a page change or quit.
bool WaitSince(CScriptExecutor& executor, uint32_t start, uint32_t ms);

}  // namespace pictorun
