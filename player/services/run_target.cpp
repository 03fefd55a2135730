/*
 * Sorts run requests by spelling or by content. The name and address tests look at the text alone
 * and touch no file; the host program test needs the file's mode bits and first bytes.
 */
#include "player/services/run_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "player/platform/text_compare.h"

namespace pictorun {

bool IsWindowsProgramName(std::string_view file) {
  size_t dot = file.rfind('.');
  // A separator after the last dot puts that dot in a folder name, so "C:\a.exe\tool" does not
  // match.
  if (dot == std::string_view::npos || file.find_first_of("\\/", dot) != std::string_view::npos) return false;
  std::string_view extension = file.substr(dot);
  return EqualsNoCase(extension, ".exe") || EqualsNoCase(extension, ".com") ||
         EqualsNoCase(extension, ".bat");
}

bool IsAddress(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool IsHostProgram(const std::string& hostPath) {
  struct stat info;
  if (::stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(hostPath.c_str(), X_OK) != 0)
    return false;
  // Zeroed so that a short or unreadable file is compared with zeros, not leftover bytes.
  char magic[4] = {};
  std::ifstream(hostPath, std::ios::binary).read(magic, sizeof magic);
  return std::string_view(magic, 4) == "\x7f" "ELF" || std::string_view(magic, 2) == "#!";
}

}  // namespace pictorun
