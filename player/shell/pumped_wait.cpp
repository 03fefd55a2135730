#include "player/shell/pumped_wait.h"

namespace pictorun {

bool WaitSince(CScriptExecutor& executor, uint32_t start, uint32_t ms) {
  IScriptHost& host = executor.Host();
  while (uint32_t(host.TickCount() - start) < ms) {
    if (executor.State().stop || !executor.PumpMessages()) return false;
    host.YieldTimeSlice();
    // The player handles what falls due while it yields: a page change then
    // counts as if the pump had seen it.
    if (executor.State().navigation || executor.State().stop) return false;
  }
  return true;
}

}  // namespace pictorun
