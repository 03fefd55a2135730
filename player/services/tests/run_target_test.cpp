/*
 * Pins down how a launch target is sorted: a Windows program by its name, an address by its
 * scheme, a host program by the file on disk. The first two tests hand over plain strings; the
 * last builds real files, since content and mode decide there.
 */
#include "player/services/run_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pictorun {
namespace {

namespace fs = std::filesystem;

TEST(RunTarget, WindowsProgramsGoByTheirExtensionInAnyCase) {
  for (const char* name : {"setup.exe", "D:\\TOOLS\\RUN.EXE", "x.Com", "go.bat", "C:\\a.b\\c.exe"})
    EXPECT_TRUE(IsWindowsProgramName(name)) << name;
  // The extension must end the last path component: the folder x.exe does not make readme a
  // program, and a bare "exe" has no dot.
  for (const char* name : {"readme.txt", "exe", "C:\\x.exe\\readme", "setup.exe.txt", "/usr/bin/wine", "a.cmdx"})
    EXPECT_FALSE(IsWindowsProgramName(name)) << name;
}

TEST(RunTarget, AddressesHaveASchemeLongerThanADriveLetter) {
  for (const char* text : {"http://example.com", "ftp://host/x", "mailto:ann@example.com", "file:///tmp/x",
                           "ms-help:x", "svn+ssh://h"})
    EXPECT_TRUE(IsAddress(text)) << text;
  for (const char* text : {"C:\\readme.txt", "readme.txt", ":x", "1http://x", "a b:c", "\\\\server\\share"})
    EXPECT_FALSE(IsAddress(text)) << text;
}

TEST(RunTarget, OnlyCompiledProgramsAndScriptsRunHere) {
  const fs::path dir = fs::temp_directory_path() / ("pictorun-target-" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder");
  auto write = [&](const char* name, const char* text, mode_t mode) {
    // The unnamed stream closes with this statement, so the text is on file before the mode is set
    // and the check reads it.
    std::ofstream(dir / name) << text;
    ::chmod((dir / name).c_str(), mode);
    return (dir / name).string();
  };
  EXPECT_TRUE(IsHostProgram("/bin/true"));
  EXPECT_TRUE(IsHostProgram(write("script", "#!/bin/sh\n", 0755)));
  // Same text as above, so the missing execute bit alone decides.
  EXPECT_FALSE(IsHostProgram(write("plain-script", "#!/bin/sh\n", 0644)));
  EXPECT_FALSE(IsHostProgram(write("readme.txt", "hello", 0755)));  // a document on a FAT stick
  EXPECT_FALSE(IsHostProgram(write("empty", "", 0755)));
  EXPECT_FALSE(IsHostProgram((dir / "folder").string()));
  EXPECT_FALSE(IsHostProgram((dir / "missing").string()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pictorun
