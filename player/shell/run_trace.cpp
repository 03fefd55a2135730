/*
 * Writes timestamped trace lines to a file or standard error, or drops them when no trace was
 * opened.
 */
#include "player/shell/run_trace.h"

#include "player/platform/codepage.h"

namespace pictorun {

CRunTrace::~CRunTrace() {
  // Standard error is borrowed, so it must stay open here.
  if (ownsFile_) std::fclose(file_);
}

bool CRunTrace::Open(const std::string& path, Clock clock) {
  clock_ = std::move(clock);
  if (path.empty()) return true;
  if (path == "-") {
    file_ = stderr;
    return true;
  }
  file_ = std::fopen(path.c_str(), "w");
  ownsFile_ = file_ != nullptr;
  return file_ != nullptr;
}

std::string CRunTrace::Text(std::string_view projectText) { return Cp1252ToUtf8(projectText); }

void CRunTrace::Line(std::string_view text) {
  if (!file_) return;
  std::fprintf(file_, "%lld %.*s\n", static_cast<long long>(clock_ ? clock_() : 0), int(text.size()), text.data());
  // Flushing each line keeps the trace so far if the player crashes.
  std::fflush(file_);
}

}  // namespace pictorun
