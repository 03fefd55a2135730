#pragma once
// Run: starting programs and opening documents from scripts.

#include <cstdint>
#include <string>

#include "player/script/builtin_values.h"
#include "player/script/command_dispatch.h"

namespace pictorun {

class IProgramCommandHost {
 public:
  virtual ~IProgramCommandHost() = default;
  // The run-and-open service (a RunMode): the program's exit code when the
  // run waited for it, else 0.
  virtual uint32_t RunAndOpen(const std::string& file, const std::string& parameters, int32_t mode) = 0;
  // The objects that show built-in values.
  virtual IValueDisplay& Values() = 0;
};

void BindProgramCommands(CCommandDispatch& commands, IProgramCommandHost& host);

}  // namespace pictorun
