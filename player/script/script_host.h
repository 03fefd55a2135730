#pragma once
// What the script executor needs from the player window. The window implements
// it; tests, tools and the fuzzer use fakes with a virtual clock.

#include <cstdint>
#include <string>
#include <string_view>

#include "player/platform/geometry.h"

namespace pictorun {

class CEvaluator;
class CPageManager;

// The player window's timers that script commands start and stop.
enum ScriptTimerId : int32_t {
  kPageTimerId = 0,    // PageTimer and ExitTimer
  kScriptTimerId = 4,  // ScriptTimer
  kTimerAId = 101,     // ScriptTimer with timera=...
  kTimerBId = 102,
  kTimerCId = 103,
};

class IScriptHost {
 public:
  virtual ~IScriptHost() = default;

  // False once the player window is gone: runs started then do nothing.
  virtual bool WindowExists() = 0;

  // A message box with an OK button and the application's default caption.
  virtual void ShowMessage(const std::string& text) = 0;
  // A message box with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;

  // Removes and dispatches every pending window message, offering keys to the
  // keyboard handling first. Handlers may start nested script runs. False
  // when a quit message arrived (it is posted again for the modal loop).
  virtual bool DispatchMessages() = 0;
  // Gives up the rest of the time slice while a Pause waits. Dispatches
  // nothing: only DispatchMessages runs handlers, so a page change is always
  // seen by the pump that made it.
  virtual void YieldTimeSlice() = 0;
  // Says what the player cannot do, once per kind and run (a notice, never a
  // message box). The text is in the project's code page.
  virtual void Notice(std::string_view kind, std::string_view text) = 0;

  // Milliseconds of a clock that wraps at 2^32, like the tick count.
  virtual uint32_t TickCount() = 0;

  // Starting a running timer restarts it with the new period.
  virtual void StartTimer(int32_t id, uint32_t periodMs) = 0;
  virtual void StopTimer(int32_t id) = 0;

  // Marks an area of the client area, or all of it, for repainting with the
  // background erased.
  virtual void Invalidate(const CRect& rect) = 0;
  virtual void InvalidateAll() = 0;

  // The player's "close as OK" (the Exit command's close).
  virtual void CloseAsOk() = 0;

  virtual CPageManager& PageManager() = 0;
  // The same evaluator for the host's whole life (runs fetch it once).
  virtual CEvaluator& Evaluator() = 0;
};

}  // namespace pictorun
