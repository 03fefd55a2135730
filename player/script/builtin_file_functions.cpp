// Built-ins that read and write text files: nol, strtofile, strfromfile. Files
// are read in blocks of 4096 bytes, and a CR LF pair counts as a line break
// only when both bytes lie in the same block.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "player/platform/safe_file.h"
#include "player/script/builtin_functions.h"
#include "player/script/evaluator_text.h"

namespace pictorun {

namespace {

constexpr size_t kBlockSize = 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A folder is never taken for a file.
File OpenFile(const BuiltinContext& c, const std::string& projectPath, const char* mode) {
  std::string path = c.host->LocalFilePath(projectPath);
  if (IsFolder(path)) return nullptr;
  return File(std::fopen(path.c_str(), mode));
}

bool IsTrue(const std::string& text) { return text == "true" || text == "TRUE"; }

}  // namespace

double BuiltinNumber_nol(const BuiltinContext& c) {
  std::string name = c.TextOrLiteral(0);
  if (name.empty()) return 0;
  File file = OpenFile(c, name, "rb");
  if (!file) return 0;
  double lines = 1;
  char block[kBlockSize];
  while (size_t n = std::fread(block, 1, kBlockSize, file.get()))
    for (size_t i = 0; i + 1 < n; ++i)
      if (block[i] == '\r' && block[i + 1] == '\n') ++lines;
  return lines;
}

double BuiltinNumber_strtofile(const BuiltinContext& c) {
  std::string name = c.macros.Expand(c.TextOrLiteral(0));
  if (name.empty()) return 0;
  std::string text = c.TextOrLiteral(1);
  bool append = IsTrue(c.TextOrLiteral(2));
  bool newLine = IsTrue(c.TextOrLiteral(3));
  long length = 0;
  if (File existing = OpenFile(c, name, "rb")) {
    if (std::fseek(existing.get(), 0, SEEK_END) == 0) length = std::ftell(existing.get());
  }
  if (!append) {
    // A new file replaces the old one whole, or not at all.
    const std::string path = c.host->LocalFilePath(name);
    if (IsFolder(path)) return 0;
    CSafeFileWriter file(path);
    if (!file.Ok()) return 0;
    file.Write(text);
    file.Commit();  // the show learns only whether the file could be opened, as before
    return 1;
  }
  File file = OpenFile(c, name, "ab");
  if (!file) return 0;
  if (newLine && length > 0) std::fwrite("\r\n", 1, 2, file.get());
  std::fwrite(text.data(), 1, text.size(), file.get());
  return 1;
}

std::string BuiltinText_strfromfile(const BuiltinContext& c) {
  std::string name = c.macros.Expand(c.TextOrLiteral(0));
  int64_t first = c.Integer(1);
  int64_t count = c.Integer(2);
  int64_t last = INT64_MAX;
  if (count == -1) {
    first = std::max<int64_t>(first, 1);
  } else {
    if (first < 1) return {};
    last = first + count - 1;
  }
  if (name.empty()) return {};
  File file = OpenFile(c, name, "rb");
  if (!file) return {};
  std::string result;
  int64_t line = 1;
  char block[kBlockSize];
  bool done = false;
  while (!done) {
    size_t n = std::fread(block, 1, kBlockSize, file.get());
    if (n == 0) break;
    std::string part;
    for (size_t i = 0; i < n; ++i) {
      bool capturing = line >= first && line <= last;
      if (block[i] == '\r' && i + 1 < n && block[i + 1] == '\n') {
        if (line >= last) {
          done = true;
          break;
        }
        if (capturing) part += "\r\n";
        ++line;
        ++i;
        continue;
      }
      if (capturing) part += block[i];
    }
    std::string_view contribution = UpToNul(part);
    if (result.size() + contribution.size() > kMaxTextLength) return {};
    result += contribution;
  }
  return result;
}

}  // namespace pictorun
