#pragma once
// The commands of families without handlers yet: each says so in a notice
// once per run, naming the first line that used it. Inert commands stay
// silent; they are meant to do nothing.

#include <bitset>

#include "player/script/command_dispatch.h"

namespace pictorun {

class CUnsupportedCommands {
 public:
  // Binds every such command; a family that gets its handlers binds them
  // over these.
  void Bind(CCommandDispatch& commands);

  // The opcodes already reported in this run.
  std::bitset<kOpcodeIndexSize> reported;
};

}  // namespace pictorun
