/*
 * Converts text between code page 1252, UTF-8 and UTF-16, one character at a time with a code
 * point as the middle step. NextCodePoint and AppendUtf8 handle the UTF-8 side, and kHighControls
 * serves both directions of the 1252 side. Bad input does not stop a conversion; it yields a
 * replacement character.
 */
#include "player/platform/codepage.h"

namespace pictorun {
namespace {

// 0x80..0x9F of code page 1252; 0 marks the undefined bytes.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The leading byte tells the length and each further byte carries six bits: U+20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 character at text[i]; advances i. Returns U+FFFD for bad input.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  // The caller must ensure i < text.size(). At least one byte is consumed, so loops over a text
  // always end.
  unsigned char c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c > 0xF4) return 0xFFFD;
  // Keeps the payload of the leading byte: five bits with one byte to follow, four with two, three
  // with three.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    unsigned char cc = static_cast<unsigned char>(text[i]);
    // The unexpected byte is not consumed, so it starts the next character: E2 41 gives U+FFFD and
    // then 'A'.
    if ((cc & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (cc & 0x3F);
    ++i;
  }
  // Refuses characters written with more bytes than they need, such as C0 80 for 0.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  char16_t mapped = kHighControls[byte - 0x80];
  return mapped ? mapped : byte;
}

unsigned char CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 32; ++k) {
    // Undefined bytes stand for their own value, so U+0081 gives 0x81; U+0080 gives '?' because
    // byte 0x80 is taken by U+20AC.
    char32_t mapped = kHighControls[k] ? kHighControls[k] : char32_t(0x80 + k);
    if (mapped == cp) return static_cast<unsigned char>(0x80 + k);
  }
  return '?';
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out += static_cast<char>(CodePointToCp1252(NextCodePoint(text, i)));
  return out;
}

bool Utf8FitsCp1252(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp = NextCodePoint(text, i);
    // A real '?' also converts to '?', so it must not count as a failure.
    if (cp != '?' && CodePointToCp1252(cp) == '?') return false;
  }
  return true;
}

std::string Utf16ToCp1252(const std::u16string& units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Skipping the second unit makes the
      // pair one '?' instead of two.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = '?';
    }
    out += static_cast<char>(CodePointToCp1252(cp));
  }
  return out;
}

}  // namespace pictorun
