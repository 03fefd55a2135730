// Path macros and the mapping between the project's Windows paths and this machine.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/shell/path_macros.h"
#include "player/shell/path_mapper.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

TEST(PathMacros, Expansion) {
  PathMacroValues values{"C:\\Show\\show.exe", "", "report.txt", "C:\\Temp\\VLMPlayer", "C:\\windows",
                         "C:\\windows\\system32"};
  CPathMacros macros(values);
  // One macro is replaced per text: in "<Temp>\\<SrcDir>\\a" the first one stays as it is. <File>
  // takes the place of the whole text, and a missing backslash after a folder is put in. Blanks at
  // the ends are cut only when a macro was found.
  struct Row {
    const char* in;
    const char* out;
  } rows[] = {
      {"<SrcDir>\\Flash.swf", "C:\\Show\\Flash.swf"},
      {"<SrcDir>Flash.swf", "C:\\Show\\Flash.swf"},
      {"<SrcDir>", "C:\\Show\\"},
      {"  <Temp>\\a.wav  ", "C:\\Temp\\VLMPlayer\\a.wav"},
      {"  plain.wav  ", "  plain.wav  "},
      {"<CD>\\Intro.avi", "\\Intro.avi"},
      {"x<File>y", "report.txt"},
      {"<Temp>\\<SrcDir>\\a", "<Temp>\\C:\\Show\\a"},
      {"<SrcDrive>\\x", "C:\\x"},
      {"<System>", "C:\\windows\\system32\\"},
      {"<srcdir>\\x", "<srcdir>\\x"},  // case-sensitive
  };
  for (const auto& row : rows) EXPECT_EQ(macros.Expand(row.in), row.out) << row.in;
  // The change reaches the existing macros object, which therefore reads these values at each call
  // and needs them to stay alive. A share has no drive letter, so the drive part is empty.
  values.modulePath = "\\\\server\\share\\show.exe";
  EXPECT_EQ(macros.Expand("<SrcDrive>x"), "\\x");
}

TEST(PathMapper, BothDirections) {
  // The process id keeps runs at the same time out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("pictorun-paths-" + std::to_string(::getpid()));
  fs::create_directories(root / "Show" / "Media");
  std::ofstream(root / "Show" / "Media" / "Intro.AVI") << "x";
  std::string show = (root / "Show").string();
  // The first folder becomes drive D: and the second C:. Other paths of this machine are written
  // under Z:, which stands for its root.
  CPathMapper mapper(show, (root / "drive_c").string());
  EXPECT_EQ(mapper.CdRoot(), show);
  EXPECT_EQ(mapper.ToProjectPath(show + "/Media/Intro.AVI"), "D:\\Media\\Intro.AVI");
  EXPECT_EQ(mapper.ToProjectPath(show), "D:\\");
  EXPECT_EQ(mapper.ToProjectPath("/home/ann/show/menu.vld"), "Z:\\home\\ann\\show\\menu.vld");
  EXPECT_EQ(mapper.ToProjectPath((root / "drive_c" / "windows").string()), "C:\\windows");

  // File names here can differ by case alone, so the mapper looks for the spelling on disk and
  // returns that one.
  EXPECT_EQ(mapper.ToHostPath("D:\\MEDIA\\intro.avi"), show + "/Media/Intro.AVI");
  EXPECT_EQ(mapper.ToHostPath("d:/media/INTRO.avi"), show + "/Media/Intro.AVI");
  // A path with a leading backslash and no drive belongs to the show's folder, like one on D:.
  EXPECT_EQ(mapper.ToHostPath("\\media\\intro.avi"), show + "/Media/Intro.AVI");
  EXPECT_EQ(mapper.ToHostPath("Z:\\" + (show.substr(1)) + "\\media\\Intro.avi"), show + "/Media/Intro.AVI");
  EXPECT_EQ(mapper.ToHostPath(show + "/MEDIA/intro.avi"), show + "/Media/Intro.AVI");
  // This file does not exist, and the path is still returned, with its parts spelled as given.
  EXPECT_EQ(mapper.ToHostPath("C:\\windows\\win.ini"), (root / "drive_c" / "windows" / "win.ini").string());
  EXPECT_FALSE(mapper.ToHostPath("Q:\\nothing"));
  EXPECT_FALSE(mapper.ToHostPath("\\\\server\\share\\x"));
  EXPECT_FALSE(mapper.ToHostPath(""));

  // Names on this machine are UTF-8, the project's are in its code page.
  std::ofstream(root / "Show" / "\xC3\x9C" "bersicht.txt") << "x";
  // The byte DC and the UTF-8 pair C3 9C are the same letter. The literals are split because the b
  // that follows would be read as one more hex digit.
  EXPECT_EQ(mapper.ToHostPath("D:\\\xDC" "bersicht.TXT"), show + "/\xC3\x9C" "bersicht.txt");
  EXPECT_EQ(mapper.ToProjectPath(show + "/\xC3\x9C" "bersicht.txt"), "D:\\\xDC" "bersicht.txt");
  fs::remove_all(root);
}

TEST(PathMapper, AConfinedRunNamesNoFileOutsideItsFolder) {
  fs::path root = fs::temp_directory_path() / ("pictorun-confined-" + std::to_string(::getpid()));
  fs::create_directories(root / "show");
  std::string show = (root / "show").string();
  CPathMapper mapper(show, (root / "drive_c").string());
  mapper.ConfineTo(root.string() + "/");
  EXPECT_EQ(mapper.ToHostPath("D:\\a.txt"), show + "/a.txt");
  // A ".." is allowed while the path stays within the folder, and it is left in the result.
  EXPECT_EQ(mapper.ToHostPath("C:\\w\\..\\b.ini"), (root / "drive_c" / "w" / ".." / "b.ini").string());
  EXPECT_EQ(mapper.ToHostPath(show + "/x"), show + "/x");
  // Two steps up from D: or C: leave the root. The last path begins with the root's own characters
  // but is a sibling folder, so the comparison must end at a whole folder name. A relative name is
  // refused too.
  for (const std::string& outside : std::vector<std::string>{"Z:\\etc\\passwd", "/etc/passwd", "D:\\..\\..\\x", "C:\\..\\..\\y",
                                                               "relative.txt", "Z:\\", root.string() + "-other/z"})
    EXPECT_FALSE(mapper.ToHostPath(outside)) << outside;
  fs::remove_all(root);
}

}  // namespace
}  // namespace pictorun
