#include "player/services/run_prefix.h"

#include <limits>

namespace pictorun {
namespace {

bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// The number of "TOP(n)": decimal after optional blanks, up to the next ")",
// after which the text goes on; a missing number is 0 and a huge one the
// largest limit. Without a ")" the text goes on after the digits.
uint32_t TakeLimit(std::string_view& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint64_t limit = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    limit = std::min<uint64_t>(limit * 10 + static_cast<uint64_t>(text[i] - '0'), std::numeric_limits<uint32_t>::max());
  size_t close = text.find(')');
  text.remove_prefix(close == std::string_view::npos ? i : close + 1);
  return static_cast<uint32_t>(limit);
}

}  // namespace

std::optional<RunPrefix> ParseRunPrefix(std::string_view parameters) {
  RunPrefix prefix;
  std::string_view rest = parameters;
  if (TakePrefix(rest, "TOPMOST(")) {
    prefix.raise = WindowRaise::kTopmost;
    prefix.idleLimitMs = TakeLimit(rest);
  } else if (TakePrefix(rest, "TOPMOST")) {
    prefix.raise = WindowRaise::kTopmost;
  } else if (TakePrefix(rest, "TOP(")) {
    prefix.raise = WindowRaise::kTop;
    prefix.idleLimitMs = TakeLimit(rest);
  } else if (TakePrefix(rest, "TOP")) {
    prefix.raise = WindowRaise::kTop;
  } else if (TakePrefix(rest, "WAIT")) {
    prefix.wait = true;
  } else {
    return std::nullopt;
  }
  if (TakePrefix(rest, ",WAIT")) prefix.wait = true;
  if (rest.empty() || rest.front() != ' ') prefix.commandLine = " ";
  prefix.commandLine += rest;
  return prefix;
}

}  // namespace pictorun
