#include "player/platform/text_compare.h"

namespace pictorun {

std::string ToLowerHostText(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = LowerAscii(out[i]);
    // U+00C0..U+00DE are 0xC3 0x80..0x9E; their small letters are 0x20 further on.
    if (static_cast<unsigned char>(out[i]) == 0xC3 && i + 1 < out.size()) {
      const unsigned char next = static_cast<unsigned char>(out[++i]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i] = char(next + 0x20);
    }
  }
  return out;
}

bool HostNamesEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToLowerHostText(a) == ToLowerHostText(b);
}

}  // namespace pictorun
