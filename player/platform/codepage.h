#pragma once
// Conversions between the Windows ANSI code page of projects (1252) and Unicode.
// Project texts stay in their stored bytes everywhere; they are converted only at
// the edges (glyphs, JSON, messages and trace lines written out).

#include <cstdint>
#include <string>
#include <string_view>

namespace pictorun {

// Every byte maps to one code point; the five bytes that 1252 leaves undefined
// map to the C1 controls of the same value, so the mapping is reversible.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The 1252 byte for a code point, or '?' when the code page has none.
unsigned char CodePointToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view text);

// Invalid UTF-8 sequences and characters outside the code page become '?'.
std::string Utf8ToCp1252(std::string_view text);

// True when every character of the UTF-8 text has a 1252 byte.
bool Utf8FitsCp1252(std::string_view text);

// UTF-16 little-endian code units (as stored) to 1252; unpaired surrogates become '?'.
std::string Utf16ToCp1252(const std::u16string& units);

}  // namespace pictorun
