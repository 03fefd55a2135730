/*
 * Runs a table of command lines through ClassifyCommandLine and compares all four texts of each
 * result, so a path put in the wrong field fails its row.
 */
#include <gtest/gtest.h>

#include "player/shell/command_line.h"

namespace pictorun {
namespace {

// The project path and media paths come out in lower case while the page keeps its case, and É
// stays as it is. A folder named "a.wavs" is enough to make a line a sound, but ".mp3" at the very
// start is not.
TEST(CommandLine, Classification) {
  struct Row {
    const char* line;
    const char* project;
    const char* page;
    const char* sound;
    const char* video;
  } rows[] = {
      {"show.vld$#Menu", "show.vld", "Menu", "", ""},
      {"Show.VLD  $#Main Menu ", "show.vld", "Main Menu ", "", ""},
      {"$#Menu", "", "Menu", "", ""},
      {"c:\\media\\song.MP3", "", "", "c:\\media\\song.mp3", ""},
      {".mp3", ".mp3", "", "", ""},
      {"c:\\a.wavs\\show.vld", "", "", "c:\\a.wavs\\show.vld", ""},
      {"clip.mpg", "", "", "clip.mpg", ""},
      {"c:\\films\\a.AVI", "", "", "", "c:\\films\\a.avi"},
      {"movie.asf", "", "", "movie.asf", ""},
      {"show.vld ", "show.vld ", "", "", ""},  // no "$#": trailing space kept
      {"", "", "", "", ""},
      {"/home/Ann/Éte.vld", "/home/ann/éte.vld", "", "", ""},
  };
  for (const auto& row : rows) {
    StartupRequest r = ClassifyCommandLine(row.line);
    EXPECT_EQ(r.projectPath, row.project) << row.line;
    EXPECT_EQ(r.startPage, row.page) << row.line;
    EXPECT_EQ(r.soundPath, row.sound) << row.line;
    EXPECT_EQ(r.videoPath, row.video) << row.line;
  }
}

}  // namespace
}  // namespace pictorun
