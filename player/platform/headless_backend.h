#pragma once
// The backend of --headless runs: no display, no audio device, a virtual
// clock driven by the events file, and a window that is only a record.

#include "player/platform/platform.h"

namespace pictorun {

// SDL's own video and audio drivers are set to "dummy" so that nothing in the
// process can reach a display or a sound device.
CPlatform::Backend MakeHeadlessBackend(const PlatformOptions& options, CNotices& notices);

}  // namespace pictorun
