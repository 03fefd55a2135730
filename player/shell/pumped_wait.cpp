/*
 * Keeps the player responsive while a script command waits.
 */
#include "player/shell/pumped_wait.h"

namespace pictorun {

bool WaitSince(CScriptExecutor& executor, uint32_t start, uint32_t ms) {
  IScriptHost& host = executor.Host();
  // Unsigned subtraction survives clock wraparound: start 4294967290, now 4, gives 10.
  while (uint32_t(host.TickCount() - start) < ms) {
    if (executor.State().stop || !executor.PumpMessages()) return false;
    host.YieldTimeSlice();
  }
  return true;
}

}  // namespace pictorun
