#pragma once
// The headless events file: one line per event, parsed up front into input
// events on the virtual time line plus the queued answers of message boxes and
// dialogs. A malformed line makes the whole file an error "line N: reason".
//
//   at MS | wait MS | move X Y | down X Y | up X Y | click X Y | dblclick X Y
//   rdown X Y | rup X Y | key [shift+|ctrl+|alt+]NAME | key ...vk:N
//   type TEXT | close | answer yes|no | dialog TEXT
//
// Command words and key names are read in any case; blank lines and lines
// starting with '#' are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/platform/platform_event.h"

namespace pictorun {

// A line that queues a reply for a later box or dialog.
struct ScriptedReply {
  int64_t time = 0;  // usable by boxes and dialogs shown at or after this time
  std::string text;  // "yes"/"no" for answers; a path, "R G B" or "cancel" for dialogs
};

struct EventScript {
  // What the window receives, in delivery order (times never decrease; one
  // line's events share its time and keep their order).
  std::vector<PlatformEvent> inputs;
  std::vector<ScriptedReply> answers;
  std::vector<ScriptedReply> dialogs;
  // The time the last line reaches ("wait" and "at" included); 0 for an empty
  // file. Without --run-for the run ends here.
  int64_t endTime = 0;
};

struct EventScriptParse {
  EventScript script;
  std::string error;  // "line N: reason", empty on success
  bool ok() const { return error.empty(); }
};

EventScriptParse ParseEventScript(std::string_view text);

}  // namespace pictorun
