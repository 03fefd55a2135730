/*
 * Cuts the text from front to back into views of the caller's characters, which must outlive the
 * result.
 */
#include "player/present/text_lines.h"

namespace pictorun {

std::vector<std::string_view> SplitTextObjectLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    // A later line feed wins over an earlier backslash and n, which stay in the line.
    if (const size_t p = text.find('\n'); p != std::string_view::npos) {
      lines.push_back(text.substr(0, p == 0 ? 0 : p - 1));
      text = text.substr(p + 1);
    } else if (const size_t q = text.find("\\n"); q != std::string_view::npos) {
      lines.push_back(text.substr(0, q));
      text = text.substr(q + 2);
    } else {
      lines.push_back(text);
      return lines;
    }
  }
}

}  // namespace pictorun
