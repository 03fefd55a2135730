#pragma once
// Per-user settings (GetProfileString/Int, WriteProfileString/Int) in an INI
// file: "[Section]" lines and "Entry=Value" lines. Sections and entries match
// without regard to ASCII case; texts are kept as the bytes given, with line
// breaks, backslashes and other control bytes written as escapes so that any
// value survives. Every write rewrites the file through a temporary file and a
// rename, so a crash never leaves half a file; lines this reader does not
// understand are kept as they are and otherwise ignored.
//
// Several players may share the file: each write reads, changes and replaces
// it while holding a lock on "settings.ini.lock" beside it, so no player's
// values are lost to another's. A file that exists but cannot be read is
// never written over: its values would be lost.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pictorun {

class CNotices;

class CProfileSettings {
 public:
  // An empty path keeps the settings in memory only (for this run). When
  // `notices` is given, a write that could not be saved says why there, once.
  explicit CProfileSettings(std::filesystem::path file, CNotices* notices = nullptr);

  std::string GetProfileString(std::string_view section, std::string_view entry,
                               std::string_view defaultValue = {});
  // The entry read as a decimal integer (leading sign allowed); the default
  // when it is missing or is not one.
  int32_t GetProfileInt(std::string_view section, std::string_view entry, int32_t defaultValue);
  // False when the file could not be written, or was not because it could
  // not be read or locked (the value is then kept for this run only).
  bool WriteProfileString(std::string_view section, std::string_view entry, std::string_view value);
  bool WriteProfileInt(std::string_view section, std::string_view entry, int32_t value);

  const std::filesystem::path& File() const { return file_; }

 private:
  // Which file was last read or written: another player's write replaces
  // the file, so a new file or a changed one shows here.
  struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp StampOf(const struct stat& info);

  // Rereads the file when it changed since it was last read or written.
  void Refresh();
  // Reads the file; unreadable_ says why it could not be.
  void Read();
  // Writes lines_ through a temporary file and a rename, under the write
  // lock; `lockFailure` says why the lock could not be taken.
  bool Save(const std::string& lockFailure);
  bool Refuse(const std::string& why);

  std::filesystem::path file_;
  CNotices* notices_;
  std::vector<std::string> lines_;  // the file as last read or written
  bool read_ = false;
  bool oversized_ = false;  // the file was too large to be settings; it is moved aside on write
  std::string unreadable_;  // why the file could not be read; empty when it was
  FileStamp stamp_;
};

// <configDir>/Solvantix/Velmarine Player/settings.ini, where configDir is the
// given folder or else $XDG_CONFIG_HOME or else ~/.config. Empty when there
// is no home folder to put it in.
std::filesystem::path SettingsFilePath(const std::filesystem::path& configDir);

}  // namespace pictorun
