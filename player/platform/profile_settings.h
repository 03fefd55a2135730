#pragma once
// Per-user settings (GetProfileString/Int, WriteProfileString/Int) in an INI
// file: "[Section]" lines and "Entry=Value" lines. Sections and entries match
// without regard to ASCII case; texts are kept as the bytes given, with line
// breaks, backslashes and other control bytes written as escapes so that any
// value survives. Every write rewrites the file through a temporary file and a
// rename, so a crash never leaves half a file; lines this reader does not
// understand are kept as they are and otherwise ignored.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pictorun {

class CProfileSettings {
 public:
  // An empty path keeps the settings in memory only (for this run).
  explicit CProfileSettings(std::filesystem::path file);

  std::string GetProfileString(std::string_view section, std::string_view entry,
                               std::string_view defaultValue = {});
  // The entry read as a decimal integer (leading sign allowed); the default
  // when it is missing or is not one.
  int32_t GetProfileInt(std::string_view section, std::string_view entry, int32_t defaultValue);
  // False when the file could not be written (the value is then kept for
  // this run only).
  bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
  bool WriteProfileInt(std::string_view section, std::string_view entry, int32_t value);

  const std::filesystem::path& File() const { return file_; }

 private:
  // Rereads the file when it changed since it was last read or written.
  void Refresh();
  // Writes lines_ through a temporary file and a rename.
  bool Save();

  std::filesystem::path file_;
  std::vector<std::string> lines_;  // the file as last read or written
  bool read_ = false;
  bool oversized_ = false;  // the file was too large to be settings; it is moved aside on write
  std::filesystem::file_time_type stamp_{};
  uintmax_t size_ = 0;
};

// <configDir>/Solvantix/Velmarine Player/settings.ini, where configDir is the
// given folder or else $XDG_CONFIG_HOME or else ~/.config. Empty when there
// is no home folder to put it in.
std::filesystem::path SettingsFilePath(const std::filesystem::path& configDir);

}  // namespace pictorun
