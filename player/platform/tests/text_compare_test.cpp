// The two case rules: project texts fold ASCII letters only, names on this
// machine (UTF-8) also the accented Latin capitals.
#include "player/platform/text_compare.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

TEST(TextCompare, ProjectTextsFoldAsciiLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool equal;
  } const cases[] = {
      {"FirstPage", "firstpage", true},
      {"CBK_PageName", "cbk_pagename", true},
      {"Hide", "Hid", false},
      {"[@]", "[`]", false},           // the neighbours of A-Z and a-z are no letters
      {"{~}", "[^]", false},
      {"\xC9t\xE9", "\xE9t\xE9", false},  // code page letters are compared as written
      {"\xC3\x89" "te", "\xC3\xA9" "te", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal);
  }
  EXPECT_EQ(ToLowerAscii("MoveTo \xC9 [Z]"), "moveto \xC9 [z]");
  EXPECT_EQ(ToUpperAscii("easyto \xE9 {z}"), "EASYTO \xE9 {Z}");
  EXPECT_TRUE(EndsWithNoCase("Pictures\\Logo.BMP", ".bmp"));
  EXPECT_FALSE(EndsWithNoCase("bmp", ".bmp"));
  static_assert(EqualsNoCase("SongListAdd", "songlistADD"));
}

TEST(TextCompare, HostNamesAlsoFoldAccentedLatinCapitals) {
  EXPECT_EQ(ToLowerHostText("/Home/\xC3\x89t\xC3\xA9/\xC3\x9C" "ber \xC3\x97 \xC3\x9F \xC3"),
            "/home/\xC3\xA9t\xC3\xA9/\xC3\xBC" "ber \xC3\x97 \xC3\x9F \xC3");  // the multiplication sign, sharp s and a cut byte stay
  EXPECT_TRUE(HostNamesEqualNoCase("\xC3\x89" "te.VLD", "\xC3\xA9" "te.vld"));
  EXPECT_FALSE(HostNamesEqualNoCase("\xC3\x97", "\xC3\xB7"));  // multiplication and division signs
  EXPECT_FALSE(HostNamesEqualNoCase("\xC4\x80", "\xC4\x81"));  // beyond Latin-1: as written
}

}  // namespace
}  // namespace pictorun
