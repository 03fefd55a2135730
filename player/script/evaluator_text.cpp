/*
 * Reads numbers from text and cuts it into pieces much as C's atof, atoi and strtok do, but on
 * string views that need no closing NUL. A double is read in two steps: a filter copies out only
 * the characters that form a decimal number, then strtod_l converts that copy under a fixed "C"
 * locale. The views handed back by the trimming and cutting code point into the caller's text,
 * which must outlive them.
 */
#include "player/script/evaluator_text.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace pictorun {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimBoth(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsCSpace(text[begin])) ++begin;
  while (end > begin && IsCSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string_view UpToNul(std::string_view text) {
  size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of text in the form strtod reads, with d and D
// turned into e; empty when there is none.
std::string DecimalPrefix(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  std::string out;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
  // Counts digits on both sides of the point, so ".5" and "5." are numbers while "." and "-" are
  // not.
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) out += text[i++], ++digits;
  if (i < text.size() && text[i] == '.') {
    out += text[i++];
    while (i < text.size() && IsDigit(text[i])) out += text[i++], ++digits;
  }
  if (digits == 0) return {};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    // The exponent is built apart and kept only if a digit follows: "2d+3" becomes "2e+3", but
    // "2e+" gives just "2".
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      out += exponent;
    }
  }
  return out;
}

// Made once and kept from then on, so the decimal point stays "." whatever locale the program
// sets.
locale_t CLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return locale;
}

}  // namespace

double TextToDouble(std::string_view text) {
  std::string prefix = DecimalPrefix(text);
  if (prefix.empty()) return 0.0;
  return strtod_l(prefix.c_str(), nullptr, CLocale());
}

int32_t TextToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops while the value still fits in 64 bits. 2147483648 has to get past this test, because
    // with a minus sign it is exactly INT32_MIN; without one it is clamped below.
    if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

int32_t TruncateToInt32(double value) {
  // The negated range test also catches NaN, which compares false. The bounds are exclusive
  // because -2147483648.9 still truncates to a value that fits.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

// The piece is left untouched when the result is false. Delimiters may differ from one call to the
// next.
bool CStrtokCursor::Next(std::string_view delimiters, std::string_view& piece) {
  while (position_ < text_.size() && delimiters.find(text_[position_]) != std::string_view::npos)
    ++position_;
  if (position_ >= text_.size()) return false;
  size_t end = text_.find_first_of(delimiters, position_);
  if (end == std::string_view::npos) end = text_.size();
  piece = text_.substr(position_, end - position_);
  // Steps over one delimiter only; in "a,,b" the second comma is skipped at the start of the next
  // call, which then gives "b".
  position_ = end < text_.size() ? end + 1 : end;
  return true;
}

}  // namespace pictorun
