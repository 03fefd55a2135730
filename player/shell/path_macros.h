#pragma once
// The eight path macros of project texts ("<SrcDir>", "<CD>", ...), expanded
// one per text, to the Windows paths the project sees.

#include <string>
#include <string_view>

#include "player/script/evaluator_path_macros.h"

namespace pictorun {

// Where the macros point; read afresh at every expansion.
struct PathMacroValues {
  std::string modulePath;     // the show file as the project sees it, e.g. "D:\show.exe"
  std::string cdDrive;        // "D:", or empty
  std::string file;           // the current file name of the file commands
  std::string tempFolder;     // also the folder of extracted embedded files
  std::string windowsFolder;  // "C:\windows"
  std::string systemFolder;   // "C:\windows\system32"
};

class CPathMacros final : public IPathMacros {
 public:
  explicit CPathMacros(const PathMacroValues& values) : values_(values) {}
  std::string Expand(std::string_view text) const override;

 private:
  const PathMacroValues& values_;
};

}  // namespace pictorun
