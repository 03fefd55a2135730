// The player's run-and-open service, behind the Run command and the run
// actions of objects. Headless runs trace each request and start nothing.

#include <filesystem>

#include "player/platform/codepage.h"
#include "player/services/run_open.h"
#include "player/shell/player_dlg.h"

namespace pictorun {
namespace {

// What the run-and-open service sees of the player.
class CPlayerRunOpenHost final : public IRunOpenHost {
 public:
  CPlayerRunOpenHost(const PlayerServices& services, std::function<void(const std::string&)> showError,
                     std::function<void()> whileWaiting)
      : services_(services), showError_(std::move(showError)), whileWaiting_(std::move(whileWaiting)) {}

  std::string ExpandPathMacros(std::string_view projectText) override { return services_.macros.Expand(projectText); }
  std::optional<std::string> HostPath(std::string_view projectPath) override {
    return services_.paths.ToHostPath(projectPath);
  }
  std::string HostText(std::string_view projectText) override { return Cp1252ToUtf8(projectText); }
  void TraceRun(std::string_view program, std::string_view arguments) override {
    services_.trace.Run(program, arguments);
  }
  void ShowError(const std::string& text) override { showError_(text); }
  void WhileWaiting() override { whileWaiting_(); }

 private:
  const PlayerServices& services_;
  std::function<void(const std::string&)> showError_;
  std::function<void()> whileWaiting_;
};

std::string PlayerProgram() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
}

}  // namespace

uint32_t CPlayerDlg::RunAndOpen(const std::string& file, const std::string& parameters, int32_t mode) {
  // While a program is waited for, the window keeps painting and drops
  // everything else, so the show ignores input until the program ends.
  auto whileWaiting = [this] {
    CEventLoop& events = platform_.Events();
    for (PlatformEvent event = events.Poll(); event.kind != EventKind::kNone && event.kind != EventKind::kStop;
         event = events.Poll()) {
    }
    PaintIfNeeded();
  };
  CPlayerRunOpenHost host(services_, [this](const std::string& text) { ShowMessage(text); }, whileWaiting);
  CRunOpen runOpen(host, platform_.Processes(), platform_.Notices(), PlayerProgram(), services_.playerOptions);
  return runOpen.Run(file, parameters, mode);
}

}  // namespace pictorun
