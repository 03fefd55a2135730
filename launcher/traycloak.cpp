// traycloak: starts a packaged show with the player and waits until it ends.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "launcher/show_launcher.h"
#include "player/platform/platform.h"
#include "player/platform/process_spawn.h"

namespace {

// The player beside this program, else the one on the PATH.
std::string PlayerProgram() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (auto candidate : {self.parent_path() / "pictorun", self.parent_path() / "../player/pictorun"})
      if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return "pictorun";
}

bool RunAndWait(const std::string& showPath) {
  const pictorun::SpawnedProgram spawned = pictorun::SpawnProgram({PlayerProgram(), showPath});
  if (spawned.pid < 0) return false;
  pictorun::WaitForProgram(spawned.pid);
  return true;
}

}  // namespace

// A message box on the desktop; without one, the message on standard error.
void ShowMessage(const std::string& text) {
  std::string error;
  std::unique_ptr<pictorun::CPlatform> platform;
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    platform = pictorun::CPlatform::Create(pictorun::PlatformOptions{}, &error);
  if (platform) {
    platform->Dialogs().MessageBox(text, pictorun::kLauncherCaption);
  } else {
    std::fprintf(stderr, "message: %s\n", pictorun::EscapeMessageText(text).c_str());
  }
}

int main() {
  pictorun::LauncherEnvironment env;
  env.showMessage = ShowMessage;
  env.runShowAndWait = RunAndWait;
  pictorun::RunLauncher(env);
  return 0;
}
