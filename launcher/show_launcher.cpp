/*
 * Puts a copy of the player program into each chapter folder that lacks one, then hands the show
 * program's path to the environment to run. A missing source or a failed copy shows a message and
 * returns before the show starts. Copies made by then stay, so a later run skips them.
 */
#include "launcher/show_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "player/platform/file_lookup.h"

namespace pictorun {

const std::vector<std::string> kChapterFolders = {"ReadMe", "Text",       "Static World", "World", "BigFlash",
                                                  "Pan",    "Zoomout",    "PanAndZoom",   "End"};

namespace {

// Takes `relative` by value to turn its backslashes into slashes: "World\Pictorun.exe" is looked
// up as folder + "/World/Pictorun.exe", ignoring case.
std::string HostPath(const std::string& folder, std::string relative) {
  for (char& c : relative)
    if (c == '\\') c = '/';
  return ResolveCaseInsensitive(folder + "/" + relative);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Copies `from` to `to`, failing when `to` exists already.
bool CopyNew(const std::string& from, const std::string& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // O_EXCL makes an existing target fail here, leaving `out` negative, so the unlink below can't
  // delete a file this call didn't create.
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
  bool ok = out >= 0;
  char buffer[65536];
  ssize_t n;
  while (ok && (n = ::read(in, buffer, sizeof buffer)) > 0) ok = ::write(out, buffer, n) == n;
  ::close(in);
  if (out >= 0) {
    // close() comes first in the condition so that it runs even after a failed write; its own
    // error also fails the copy.
    ok = ::close(out) == 0 && ok;
    // A partial file left here would pass RunLauncher's Exists() check next time and never be
    // replaced.
    if (!ok) ::unlink(to.c_str());
  }
  return ok;
}

std::string Format(const char* pattern, const std::string& a, const std::string& b = "") {
  std::string out = pattern;
  size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, a);
  // Searches past the inserted text, so a "%s" within `a` isn't taken for the second placeholder.
  at = out.find("%s", at == std::string::npos ? 0 : at + a.size());
  if (at != std::string::npos) out.replace(at, 2, b);
  return out;
}

}  // namespace

void RunLauncher(const LauncherEnvironment& env) {
  const std::string source = HostPath(env.folder, kPlayerSource);
  if (!Exists(source)) {
    env.showMessage(Format("File %s not found. Impossible to start the show !\n"
                           "Please reinstall the files from original archive.",
                           kPlayerSource));
    return;
  }
  for (const auto& chapter : kChapterFolders) {
    std::string target = chapter + "\\Pictorun.exe";
    std::string host = HostPath(env.folder, target);
    if (Exists(host)) continue;
    if (!CopyNew(source, host)) {
      env.showMessage(Format("Cannot copy %s in %s. Impossible to start the show !\n"
                             "Please reinstall all the files from original archive.",
                             kPlayerSource, target));
      return;
    }
  }
  // The desktop's panel cannot be hidden portably; the show simply runs.
  env.runShowAndWait(HostPath(env.folder, kShowProgram));
}

}  // namespace pictorun
