/*
 * Finds the existing path that a name means when only its letter case differs. An exact path
 * returns after one check; otherwise the path is rebuilt from the left, and a folder is read only
 * where the component as written is not there.
 */
#include "player/platform/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "player/platform/text_compare.h"

namespace pictorun {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow symbolic links, so a link counts as existing even when its target is
  // gone.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` equal to `name` without regard to case, or empty.
std::string FindEntry(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  while (dirent* entry = ::readdir(dir)) {
    std::string candidate = entry->d_name;
    // readdir promises no order, so keeping the smallest match makes the choice independent of it.
    if (HostNamesEqualNoCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  ::closedir(dir);
  return best;
}

}  // namespace

std::string ResolveCaseInsensitive(std::string_view hostPath) {
  std::string path(hostPath);
  if (path.empty() || Exists(path)) return path;
  std::string resolved;
  size_t pos = 0;
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  bool missing = false;  // once a folder is missing, the rest is kept as written
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(pos, end - pos);
    // Empty components come from doubled slashes and are dropped: "a//b" is rebuilt as "a/b".
    if (!component.empty()) {
      std::string folder = resolved;
      if (!resolved.empty() && resolved.back() != '/') resolved += '/';
      std::string candidate = resolved + component;
      if (!missing && component != "." && component != ".." && !Exists(candidate)) {
        std::string match = FindEntry(folder.empty() ? "." : folder, component);
        if (match.empty()) missing = true;
        else candidate = resolved + match;
      }
      resolved = candidate;
    }
    if (end == path.size()) break;
    pos = end + 1;
  }
  // Splitting loses a trailing slash, so it is put back.
  if (path.size() > 1 && path.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace pictorun
