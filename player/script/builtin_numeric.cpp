// Numeric built-ins that need nothing but their arguments.

#include <cmath>

#include "player/script/builtin_functions.h"
#include "player/script/evaluator_text.h"

namespace pictorun {

double BuiltinNumber_rnd(const BuiltinContext& c) {
  double r = c.random.Next();
  // Adding 0.5 before the cut rounds a positive product to the nearest whole number. With an
  // argument of 10, a draw of 32767 gives 10.5 and so 10, while a draw of 1000 gives about 0.81
  // and so 0.
  return TruncateToInt32(r / 32767.0 * c.number + 0.5);
}

double BuiltinNumber_int(const BuiltinContext& c) { return TruncateToInt32(c.number); }

double BuiltinNumber_abs(const BuiltinContext& c) { return TruncateToInt32(std::fabs(c.number)); }

double BuiltinNumber_val(const BuiltinContext& c) { return TextToDouble(c.text); }

double BuiltinNumber_ord(const BuiltinContext& c) {
  std::string text = c.TextOrLiteral(0);
  // The byte is read as signed, so codes from 0x80 up come out negative: 0xE9 gives -23.
  return text.empty() ? 0 : double(static_cast<signed char>(text[0]));
}

double BuiltinNumber_len(const BuiltinContext& c) { return double(c.TextOrLiteral(0).size()); }

double BuiltinNumber_pos(const BuiltinContext& c) {
  std::string needle = c.TextOrLiteral(0);
  if (needle.empty()) return 0;
  size_t at = c.TextOrLiteral(1).find(needle);
  return at == std::string::npos ? 0 : double(at + 1);
}

namespace {

// "0x" and hexadecimal digits stand for the character of that code.
std::string Separator(const std::string& text) {
  if (!text.starts_with("0x")) return text;
  unsigned code = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    char ch = text[i];
    int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
    if (digit < 0) break;
    // Only the low 16 bits are kept, so a long run of digits cannot overflow.
    code = ((code << 4) | unsigned(digit)) & 0xFFFFu;
  }
  // "0x2C" gives a comma. "0x100" has a zero low byte and gives the empty text, for which
  // getarraynum answers 0.
  char byte = char(code & 0xFF);
  return byte == 0 ? std::string() : std::string(1, byte);
}

}  // namespace

double BuiltinNumber_getarraynum(const BuiltinContext& c) {
  if (!c.raw[0].ends_with('$')) return 0;
  std::optional<std::string> list = c.variables.GetText(c.raw[0]);
  std::string separator = Separator(c.raw[1]);
  if (!list || separator.empty()) return 0;
  double count = 0;
  // This counts separators, not items: "a;b;c" gives 2. The search moves on by one character, so
  // overlapping matches count too.
  for (size_t at = list->find(separator); at != std::string::npos; at = list->find(separator, at + 1)) ++count;
  return count;
}

}  // namespace pictorun
