#pragma once
// An ordered, owning list of script lines. Copies are deep.

#include <string_view>
#include <vector>

#include "player/project/script_line.h"

namespace pictorun {

class CScript {
 public:
  std::vector<CScriptLine> lines;

  bool Empty() const { return lines.empty(); }
  void Clear() { lines.clear(); }
  void Append(CScriptLine line) { lines.push_back(std::move(line)); }
};

}  // namespace pictorun
