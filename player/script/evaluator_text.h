#pragma once
// The C library's text rules that scripts were written against: trimming,
// decimal conversions, truncation to a 32-bit integer and strtok cutting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pictorun {

// The longest text an expression builds (concatenation, repetition,
// replacement, file reading). Longer results become the empty text, as texts
// do when memory for them cannot be had.
inline constexpr size_t kMaxTextLength = size_t(1) << 24;

bool IsCSpace(char c);

// Trims spaces, tabs, line breaks, vertical tabs and form feeds at both ends.
std::string_view TrimBoth(std::string_view text);

// The part of a text before its first NUL byte: texts passed through the
// engine behave as C strings.
std::string_view UpToNul(std::string_view text);

// atof: leading white space, a sign, digits, a point, digits and an exponent
// introduced by e, E, d or D; stops at the first character it cannot use.
double TextToDouble(std::string_view text);

// atoi: leading white space, a sign and decimal digits; saturates at the
// 32-bit limits instead of overflowing.
int32_t TextToInt(std::string_view text);

// Truncation toward zero as the x86 conversion does it: NaN and values outside
// the 32-bit range give the "integer indefinite" value INT32_MIN.
int32_t TruncateToInt32(double value);

// strtok: pieces of text separated by any of the delimiter characters, with
// leading delimiters skipped; the cursor moves past the delimiter that ended
// the piece. Returns false when only delimiters (or nothing) remain.
class CStrtokCursor {
 public:
  explicit CStrtokCursor(std::string_view text) : text_(text) {}
  bool Next(std::string_view delimiters, std::string_view& piece);

 private:
  std::string_view text_;
  size_t position_ = 0;
};

}  // namespace pictorun
