#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "player/platform/file_lookup.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

TEST(FileLookup, ResolvesEachComponentWithoutRegardToCase) {
  fs::path root = fs::temp_directory_path() / ("pictorun-lookup-" + std::to_string(::getpid()));
  fs::create_directories(root / "Show" / "Media");
  std::ofstream(root / "Show" / "Media" / "Intro.AVI") << "x";
  std::ofstream(root / "Show" / "menu.vld") << "x";
  std::ofstream(root / "Show" / "\xC3\x89t\xC3\xA9.vld") << "x";  // named on a command line, it arrives lowered
  fs::create_directories(root / "Both" / "a");
  fs::create_directories(root / "Both" / "A");
  std::string r = root.string();
  struct Row {
    std::string in, out;
  } rows[] = {
      {r + "/show/media/intro.avi", r + "/Show/Media/Intro.AVI"},
      {r + "/SHOW/MENU.VLD", r + "/Show/menu.vld"},
      {r + "/show/\xC3\xA9t\xC3\xA9.vld", r + "/Show/\xC3\x89t\xC3\xA9.vld"},  // accented Latin capitals fold too
      {r + "/show/new.txt", r + "/Show/new.txt"},            // a file about to be created
      {r + "/show/nope/Deep.txt", r + "/Show/nope/Deep.txt"},  // missing folders kept as written
      {r + "/both/a", r + "/Both/a"},                          // "a" and "A" both exist: exact wins
      {r + "/Both/a", r + "/Both/a"},
      {r + "/show/media/", r + "/Show/Media/"},
  };
  for (const auto& row : rows) EXPECT_EQ(ResolveCaseInsensitive(row.in), row.out) << row.in;
  fs::remove_all(root);
}

}  // namespace
}  // namespace pictorun
