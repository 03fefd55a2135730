/*
 * Translates paths between project drive letters and host folders by exchanging their leading
 * part. The constructor settles the folders behind D: and C:; ToProjectPath picks the drive whose
 * folder contains the path, and ToHostPath lets Resolve build a host path and then applies the
 * confinement, if one is set. Both directions rest on Below, which compares whole path components
 * and needs roots without a trailing slash. Text is converted to or from code page 1252 at the
 * outer edge, so the steps between work in UTF-8.
 */
#include "player/shell/path_mapper.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "player/platform/codepage.h"
#include "player/platform/file_lookup.h"
#include "player/platform/text_compare.h"

namespace pictorun {
namespace {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// True when `path` is `root` or lies below it; `rest` gets what follows.
bool Below(const std::string& path, const std::string& root, std::string& rest) {
  // The root needs its own case: the general test expects a slash after the root's text, and "/"
  // has already used it up.
  if (root == "/") {
    rest = path.substr(1);
    return true;
  }
  if (path.compare(0, root.size(), root) != 0) return false;
  if (path.size() == root.size()) {
    rest.clear();
    return true;
  }
  // "/media/cd2" starts with "/media/cd" but does not lie below it; the next character has to be a
  // slash.
  if (path[root.size()] != '/') return false;
  rest = path.substr(root.size() + 1);
  return true;
}

std::string Backslashes(std::string text) {
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// Mount points in /proc/self/mountinfo escape spaces and the like as \ooo.
std::string UnescapeMountPath(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "\040" is octal for 32, a space. The three digits are skipped here and the backslash by the
    // loop; a backslash with fewer than three characters after it is kept.
    if (text[i] == '\\' && i + 3 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> OpticalMountPointOf(const std::string& path) {
  std::ifstream in("/proc/self/mountinfo");
  std::string line, best;
  while (std::getline(in, line)) {
    // id parent major:minor root mount-point options ... - fstype source ...
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint;
    fields >> id >> parent >> device >> root >> mountPoint;
    // The number of optional fields before the separator varies, so the type is located from " - "
    // instead of by counting fields.
    size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    std::string type = line.substr(dash + 3, line.find(' ', dash + 3) - dash - 3);
    if (type != "iso9660" && type != "udf") continue;
    mountPoint = UnescapeMountPath(mountPoint);
    std::string rest;
    // Mounts can nest, so the longest mount point containing the path is the one that holds it.
    if (Below(path, mountPoint, rest) && mountPoint.size() > best.size()) best = mountPoint;
  }
  if (best.empty()) return std::nullopt;
  return best;
}

CPathMapper::CPathMapper(std::string showFolder, std::string windowsDrive)
    : showFolder_(WithoutTrailingSlash(std::move(showFolder))),
      windowsDrive_(WithoutTrailingSlash(std::move(windowsDrive))) {
  // Looked up once, from the already trimmed folder; a medium mounted later does not change what
  // D: means.
  cdRoot_ = OpticalMountPointOf(showFolder_).value_or(showFolder_);
}

std::optional<std::string> CPathMapper::DriveRoot(char letter) const {
  switch (letter) {
    case kCdDrive:
      return cdRoot_;
    case kRootDrive:
      return std::string("/");
    case kWindowsDrive:
      // Does nothing when the folder exists, so asking for the drive repeatedly is fine.
      std::filesystem::create_directories(windowsDrive_);
      return windowsDrive_;
    default:
      return std::nullopt;
  }
}

std::string CPathMapper::ToProjectPath(std::string_view hostPath) const {
  std::string path = WithoutTrailingSlash(std::string(hostPath));
  std::string rest;
  // The most specific drive wins: the show's drive, then C:, then the root.
  char drive = kRootDrive;
  for (char letter : {kCdDrive, kWindowsDrive}) {
    const std::string& root = letter == kCdDrive ? cdRoot_ : windowsDrive_;
    if (Below(path, root, rest)) {
      drive = letter;
      break;
    }
  }
  // Called for its effect on `rest`, which the failed tests in the loop left empty.
  if (drive == kRootDrive) Below(path, "/", rest);
  return Utf8ToCp1252(std::string(1, drive) + ":\\" + Backslashes(rest));
}

void CPathMapper::ConfineTo(std::string folder) {
  // The trailing slash goes first because normalising would keep it, and Below needs a root
  // without one.
  confinement_ = std::filesystem::path(WithoutTrailingSlash(std::move(folder))).lexically_normal().string();
}

std::optional<std::string> CPathMapper::ToHostPath(std::string_view projectPath) const {
  std::optional<std::string> host = Resolve(projectPath);
  if (!host || confinement_.empty()) return host;
  std::string rest;
  // Tested in normal form: with confinement "/show", "/show/../etc/x" counts as "/etc/x" and names
  // no file. The path returned is the one Resolve gave.
  if (!Below(std::filesystem::path(*host).lexically_normal().string(), confinement_, rest)) return std::nullopt;
  return host;
}

std::optional<std::string> CPathMapper::Resolve(std::string_view projectPath) const {
  // File names on this machine are UTF-8; the project writes them in its code page.
  std::string text = Cp1252ToUtf8(projectPath);
  if (text.empty()) return std::nullopt;
  // Has to precede the slash conversion, after which "\x" on the current drive would look just
  // like the host path "/x".
  if (text[0] == '/') return ResolveCaseInsensitive(text);
  for (char& c : text)
    if (c == '\\') c = '/';
  std::string host;
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    auto root = DriveRoot(UpperAscii(text[0]));
    if (!root) return std::nullopt;
    // Slashes after the colon are dropped, so "D:\a" and "D:a" both start at the drive's root;
    // drives have no current folder of their own.
    std::string rest = text.substr(2);
    while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    host = *root == "/" ? "/" + rest : (rest.empty() ? *root : *root + "/" + rest);
  } else if (text.rfind("//", 0) == 0) {
    return std::nullopt;  // a network path
  } else if (text[0] == '/') {
    host = cdRoot_ + text;  // the root of the current drive, which is the show's
  } else {
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return std::nullopt;
    host = std::string(cwd) + "/" + text;
  }
  return ResolveCaseInsensitive(host);
}

}  // namespace pictorun
