/*
 * Passes each notice to the error sink and, when one is set, the trace, remembering kinds so that
 * repeats stay silent.
 */
#include "player/platform/notices.h"

#include <cstdio>

namespace pictorun {

CNotices::CNotices(OutputLines out) : out_(std::move(out)) {
  if (!out_.error)
    out_.error = [](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fputc('\n', stderr);
    };
}

void CNotices::Notice(std::string_view kind, std::string_view text) {
  // A repeated kind is dropped even with different text.
  if (!given_.insert(std::string(kind)).second) return;
  const std::string line = "notice: " + std::string(text);
  out_.error(line);
  if (out_.trace) out_.trace(line);
}

}  // namespace pictorun
