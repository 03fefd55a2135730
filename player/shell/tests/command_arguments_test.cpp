/*
 * Checks the helpers that take command argument texts apart, along with the search type match and
 * the colour text. Most cases pin down edge behaviour, such as missing separators, unclosed
 * brackets and letter case, that scripts can run into.
 */
#include "player/shell/command_arguments.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

TEST(CommandArguments, CutAtFirstComma) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
  } cases[] = {
      {"640,480", "640", "480"}, {"640", "640", ""},  {",480", ",480", ""},  // a leading comma cuts nothing
      {"a,b,c", "a", "b,c"},     {"640,", "640", ""}, {"", "", ""},
  };
  // Streaming the input text names the failing row, since all rows share these two checks.
  for (const Case& c : cases) {
    TextPair parts = CutAtFirstComma(c.text);
    EXPECT_EQ(parts.first, c.first) << c.text;
    EXPECT_EQ(parts.second, c.second) << c.text;
  }
}

// Blanks around an index are trimmed but those inside "c + 1" stay, and without a closing bracket
// the index runs to the end of the text. In the nested case the index is cut to "a[1" before the
// comma is reached, which leaves the row empty.
TEST(CommandArguments, MatrixIndexTexts) {
  struct Case {
    const char* reference;
    const char* column;
    const char* row;
  } cases[] = {
      {"Grid[2,3]", "2", "3"}, {"Grid[ c + 1 , r ]", "c + 1", "r"}, {"Grid[2]", "2", ""}, {"Grid", "", ""},
      {"Grid[4,5", "4", "5"},  {"Page::Grid[a[1],b]", "a[1", ""},  // the first "]" ends the index
  };
  for (const Case& c : cases) {
    TextPair index = MatrixIndexTexts(c.reference);
    EXPECT_EQ(index.first, c.column) << c.reference;
    EXPECT_EQ(index.second, c.row) << c.reference;
  }
}

TEST(CommandArguments, SplitChosenPathKeepsTheFolderBackslash) {
  PathParts parts = SplitChosenPath("C:\\data\\song.mp3");
  EXPECT_EQ(parts.name, "song.mp3");
  EXPECT_EQ(parts.folder, "C:\\data\\");
  parts = SplitChosenPath("\\song.mp3");  // a backslash first counts for nothing
  EXPECT_EQ(parts.name, "");
  EXPECT_EQ(parts.folder, "");
  // Without any backslash the name is empty as well, so a bare file name is not returned as the
  // name.
  parts = SplitChosenPath("song.mp3");
  EXPECT_EQ(parts.name, "");
}

TEST(CommandArguments, LoadTextSourceAndListReference) {
  EXPECT_EQ(ParseLoadTextSource("FILE:<SrcDir>a.txt").mode, LoadTextMode::kFile);
  EXPECT_EQ(ParseLoadTextSource("FILE:<SrcDir>a.txt").rest, "<SrcDir>a.txt");
  EXPECT_EQ(ParseLoadTextSource("STRING:C:\\x").mode, LoadTextMode::kText);
  EXPECT_EQ(ParseLoadTextSource("STRING:C:\\x").rest, "C:\\x");
  EXPECT_EQ(ParseLoadTextSource("file:a").mode, LoadTextMode::kAuto);  // the prefixes are upper case

  ListReference list;
  ASSERT_TRUE(ParseListReference("<List+>2", list));
  EXPECT_TRUE(list.append);
  EXPECT_EQ(list.position, "2");
  // Reusing list after an append reference shows that parsing also resets append to false.
  ASSERT_TRUE(ParseListReference("<List>i+1", list));
  EXPECT_FALSE(list.append);
  EXPECT_EQ(list.position, "i+1");
  EXPECT_FALSE(ParseListReference("<list>2", list));
}

// The last three characters of the name are lowercased and looked for anywhere in the list, so "a"
// matches through "wma" or "asf". The list itself is not lowercased, hence ".mp3" misses "MP3".
TEST(CommandArguments, SearchTypesMatchTheLastThreeCharacters) {
  const char* types = "mpg,mp1,mp2,mp3,ogg,wma,asf";
  EXPECT_TRUE(MatchesSearchTypes("Song.MP3", types));
  EXPECT_TRUE(MatchesSearchTypes("clip.mpeg", "mpeg"));  // "peg" is part of "mpeg"
  EXPECT_FALSE(MatchesSearchTypes("notes.txt", types));
  EXPECT_FALSE(MatchesSearchTypes("a.mp3", "MP3"));  // the list is taken as written
  EXPECT_TRUE(MatchesSearchTypes("a", types));       // short names are compared whole
}

// Three different channel values make any swap of the order show up.
TEST(CommandArguments, ColourTextIsRedGreenBlue) { EXPECT_EQ(ColourText(Rgb(255, 128, 0)), "255,128,0"); }

}  // namespace
}  // namespace pictorun
