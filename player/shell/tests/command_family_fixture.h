#pragma once
// Command families bound to small fake hosts: an executor over the script
// tests' fake window, scripts written as text, and the files of a show in a
// folder of their own ("D:\" to the project).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "player/script/tests/executor_test_support.h"
#include "player/shell/command_files.h"

namespace pictorun::testing {

class CCommandFamilyFixture : public CExecutorFixture {
 public:
  ~CCommandFamilyFixture() { std::filesystem::remove_all(folder_); }

  CommandFiles Files() { return {paths_, macros_, macroValues_}; }

  // A file of the show's folder with these bytes.
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string HostPath(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_ = [] {
    auto folder = std::filesystem::temp_directory_path() / ("pictorun-commands-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
  }();
  CPathMapper paths_{folder_.string(), (folder_ / "drive_c").string()};
  PathMacroValues macroValues_ = [] {
    PathMacroValues values;
    values.modulePath = "D:\\show.vld";
    return values;
  }();
  CPathMacros macros_{macroValues_};
};

}  // namespace pictorun::testing
