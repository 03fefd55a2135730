#pragma once
// The interactive backend on SDL2: one window with a streaming texture, SDL's
// event queue as input, SDL's millisecond clock, SDL message boxes and the
// desktop clipboard. Everything runs on the calling thread; no SDL timer
// threads are used.

#include <optional>
#include <string>

#include "player/platform/platform.h"

namespace pictorun {

// Nothing, with SDL's reason in `error`, when video cannot start.
std::optional<CPlatform::Backend> MakeSdlBackend(std::string* error);

// The Windows virtual-key code of an SDL key, or 0 when it has none.
uint8_t VirtualKeyFromSdl(int32_t keycode, int32_t scancode);

}  // namespace pictorun
