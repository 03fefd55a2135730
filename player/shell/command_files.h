#pragma once
// What the command families need to reach the files a project names.

#include "player/shell/path_macros.h"
#include "player/shell/path_mapper.h"

namespace pictorun {

struct CommandFiles {
  // Project paths to files of this machine, and back.
  const CPathMapper& paths;
  // "<SrcDir>" and the other path macros.
  const CPathMacros& macros;
  // Where the macros point; "<File>" is the file commands' current file name.
  PathMacroValues& macroValues;
};

}  // namespace pictorun
