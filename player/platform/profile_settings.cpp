/*
 * Keeps settings as the raw lines of an INI-style text file, so that comments and unknown lines
 * survive a rewrite. Reads and writes both call Refresh first, which loads the file again only
 * when its stamp has changed, and then Locate to find the line. A write holds the lock from before
 * Refresh until Save is done, and Save puts out the whole file. The lines in memory also serve as
 * the store when there is no file path, so values can still be read back during the run.
 */
#include "player/platform/profile_settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <system_error>

#include "player/platform/notices.h"
#include "player/platform/safe_file.h"
#include "player/platform/text_compare.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// A settings file larger than this is not ours; it is not read.
constexpr uintmax_t kMaxFileSize = 4u << 20;

constexpr std::string_view kBlanks = " \t";

// A text of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Backslashes, control bytes and the given specials become escapes; so do
// blanks at either end, which readers trim.
std::string Escape(std::string_view text, std::string_view specials) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, so that bytes of 0x80 and above, as in UTF-8 text, are not taken for control
    // bytes.
    const unsigned char c = text[i];
    const bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == text.size());
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F || edgeBlank || specials.find(char(c)) != std::string_view::npos) {
      char hex[5];
      // The value " a" is stored as \x20a, which Trim leaves whole and Unescape turns back.
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Unknown escapes stay as written.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[i + 1];
    if (next == '\\' || next == 'n' || next == 'r') {
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
      ++i;
    } else if (next == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
      out += char(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      // Only the backslash is put out here; the next round copies the character after it, so \q
      // stays \q.
      out += '\\';
    }
  }
  return out;
}

// These characters would end a name or change the kind of line, so the name a=b is written as
// a\x3Db.
constexpr std::string_view kNameSpecials = "=[];#";

std::optional<std::string> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line[0] != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // The first bracket is the real end, because one inside a name is written as \x5D. Trimming
  // comes before unescaping, so that escaped blanks at the edges survive.
  return Unescape(Trim(line.substr(1, close - 1)));
}

struct EntryLine {
  std::string name;
  std::string_view value;  // still escaped
};

std::optional<EntryLine> EntryOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') return std::nullopt;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return EntryLine{Unescape(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1))};
}

// Both are empty when the section is missing. A found entry implies that sectionEnd is set too.
struct Position {
  std::optional<size_t> entry;         // the entry's line
  std::optional<size_t> sectionEnd;    // after the section's last entry line
};

// Finds the first matching entry in any block of the section, even when its heading is repeated,
// while sectionEnd follows the first block alone. For the lines [A], x=1, a blank and [B], section
// A gets sectionEnd 2, so a new entry lands before the blank line.
Position Locate(const std::vector<std::string>& lines, std::string_view section, std::string_view entry) {
  Position pos;
  enum { kBefore, kInFirstBlock, kAfterFirstBlock } block = kBefore;  // new entries go to the first block
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (std::optional<std::string> name = SectionOf(lines[i])) {
      inSection = EqualsNoCase(*name, section);
      if (block == kInFirstBlock) block = kAfterFirstBlock;
      if (inSection && block == kBefore) {
        block = kInFirstBlock;
        pos.sectionEnd = i + 1;
      }
      continue;
    }
    if (!inSection) continue;
    if (std::optional<EntryLine> e = EntryOf(lines[i])) {
      if (!pos.entry && EqualsNoCase(e->name, entry)) pos.entry = i;
      if (block == kInFirstBlock) pos.sectionEnd = i + 1;
    }
  }
  return pos;
}

// Holds an exclusive lock between players for as long as it lives. The lock is on a file beside
// the settings file, since Save may rename the settings file itself. An empty path takes no lock
// and is no error; a failure is kept as text for Save to report.
class CWriteLock {
 public:
  explicit CWriteLock(const fs::path& file) {
    if (file.empty()) return;
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    fd_ = ::open(fs::path(file).concat(".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = std::strerror(errno);
      return;
    }
    int result;
    do result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
      // Taken before the close, which could change errno.
      error_ = std::strerror(errno);
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~CWriteLock() {
    // Closing the descriptor gives up the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  CWriteLock(const CWriteLock&) = delete;
  CWriteLock& operator=(const CWriteLock&) = delete;

  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Files with CR LF line ends are accepted; Save writes plain line feeds.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

CProfileSettings::CProfileSettings(std::filesystem::path file, CNotices* notices)
    : file_(std::move(file)), notices_(notices) {}

CProfileSettings::FileStamp CProfileSettings::StampOf(const struct stat& info) {
  // The inode shows a file replaced by another, and the change time shows a rewrite that kept size
  // and modification time.
  return {info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

void CProfileSettings::Refresh() {
  if (file_.empty()) return;
  struct stat info {};
  if (::stat(file_.c_str(), &info) != 0) {
    if (errno == ENOENT) {  // no file (yet): what was written this run stays
      if (!read_) lines_.clear();
      read_ = true;
      oversized_ = false;
      unreadable_.clear();
      // With an empty stamp, a file that appears later counts as changed and is read.
      stamp_ = {};
      return;
    }
    // Such as a folder on the way that may not be entered: values written
    // this run stay for this run.
    if (unreadable_.empty()) lines_.clear();
    unreadable_ = std::strerror(errno);
    read_ = true;
    stamp_ = {};
    return;
  }
  const FileStamp stamp = StampOf(info);
  if (read_ && stamp == stamp_) return;
  // The stamp was taken before reading, so a change made during the read shows up as a new stamp
  // next time.
  stamp_ = stamp;
  read_ = true;
  Read();
}

// Replaces the lines with the file's content. On failure they stay empty and unreadable_ or
// oversized_ says why, which Save checks before it writes.
void CProfileSettings::Read() {
  lines_.clear();
  oversized_ = false;
  unreadable_.clear();
  // Not blocking: a pipe in the file's place must not stall the player.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    unreadable_ = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    unreadable_ = "it is not a file";
  } else {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0 && !oversized_;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        unreadable_ = std::strerror(errno);
        break;
      }
      text.append(buffer, size_t(n));
      oversized_ = text.size() > kMaxFileSize;
    }
    if (unreadable_.empty() && !oversized_) lines_ = SplitLines(text);
  }
  if (fd >= 0) ::close(fd);
}

bool CProfileSettings::Refuse(const std::string& why) {
  // The kind is the same for every reason, so only the first refusal of a run is reported.
  if (notices_) notices_->Notice("settings-unsaved", "values are not saved in " + file_.string() + ": " + why);
  return false;
}

bool CProfileSettings::Save(const std::string& lockFailure) {
  // Without a path, memory is the only store and the write counts as done.
  if (file_.empty()) return true;
  if (!unreadable_.empty())
    return Refuse("it cannot be read (" + unreadable_ + "), and writing it would lose what it holds");
  if (!lockFailure.empty()) return Refuse("it cannot be locked (" + lockFailure + ")");
  std::error_code ec;
  // Nothing of an oversized file was loaded, so it is moved aside and the new file starts from the
  // lines written since.
  if (oversized_) {
    fs::rename(file_, fs::path(file_).concat(".damaged"), ec);
    oversized_ = false;
  }
  std::string data;
  for (const std::string& line : lines_) data += line + "\n";
  std::string error;
  if (!WriteFileSafely(file_, data, &error)) return Refuse("it cannot be written (" + error + ")");
  struct stat info {};
  // Without the new stamp, the next Refresh would take this write for someone else's and read the
  // file again.
  if (::stat(file_.c_str(), &info) == 0) stamp_ = StampOf(info);
  return true;
}

std::string CProfileSettings::GetProfileString(std::string_view section, std::string_view entry,
                                               std::string_view defaultValue) {
  Refresh();
  const Position pos = Locate(lines_, section, entry);
  if (!pos.entry) return std::string(defaultValue);
  // Locate accepted this line through EntryOf, so parsing it again cannot come back empty.
  return Unescape(EntryOf(lines_[*pos.entry])->value);
}

// The whole text must be a decimal number: 12x, an empty value and a missing entry all give the
// default.
int32_t CProfileSettings::GetProfileInt(std::string_view section, std::string_view entry, int32_t defaultValue) {
  const std::string text = GetProfileString(section, entry, {});
  std::string_view digits = text;
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  int64_t value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  // Registry integers are 32-bit words: values up to 0xFFFFFFFF read back as negative numbers.
  if (digits.empty() || ec != std::errc() || ptr != end || value < INT32_MIN || value > int64_t(UINT32_MAX))
    return defaultValue;
  // 4294967295 comes back as -1, while 4294967296 is out of range and gives the default.
  return int32_t(uint32_t(value));
}

bool CProfileSettings::WriteProfileString(std::string_view section, std::string_view entry,
                                          std::string_view value) {
  // Read, change and write in one turn, so that another player's write in
  // between is not lost.
  const CWriteLock lock(file_);
  // Must run under the lock, so that the change is made to the newest content.
  Refresh();
  const Position pos = Locate(lines_, section, entry);
  if (pos.entry) {  // the entry keeps its name as first written, as registry values do
    std::string& old = lines_[*pos.entry];
    // The first = ends the name, since one inside a name is escaped. The name is copied still
    // escaped and must not be escaped again.
    old = std::string(Trim(old.substr(0, old.find('=')))) + "=" + Escape(value, {});
    return Save(lock.Error());
  }
  const std::string line = Escape(entry, kNameSpecials) + "=" + Escape(value, {});
  if (pos.sectionEnd) {
    lines_.insert(lines_.begin() + ptrdiff_t(*pos.sectionEnd), line);
  } else {
    // A blank line sets the new section apart, unless the file is empty or already ends with one.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
    lines_.push_back("[" + Escape(section, kNameSpecials) + "]");
    lines_.push_back(line);
  }
  // The change stays in memory even when saving is refused and false is returned.
  return Save(lock.Error());
}

bool CProfileSettings::WriteProfileInt(std::string_view section, std::string_view entry, int32_t value) {
  return WriteProfileString(section, entry, std::to_string(value));
}

// A relative XDG_CONFIG_HOME is ignored in favour of the home folder. An empty result means
// settings live in memory only.
fs::path SettingsFilePath(const fs::path& configDir) {
  fs::path base = configDir;
  if (base.empty()) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg == '/')
      base = xdg;
    else if (home && *home)
      base = fs::path(home) / ".config";
    else
      return {};
  }
  return base / "Solvantix" / "Velmarine Player" / "settings.ini";
}

}  // namespace pictorun
