// The launcher of headless runs: the project's requests are traced by the
// player and answered here as if every program started and ended at once.

#include "player/platform/process_launcher.h"

namespace pictorun {
namespace {

class CHeadlessProcessLauncher final : public IProcessLauncher {
 public:
  std::optional<std::string> FindProgram(std::string_view name) override { return FindProgramOnPath(name); }
  StartResult Start(const std::vector<std::string>&) override { return {ChildProcess{++pretendStarts_}, 0}; }
  uint32_t WaitForExit(ChildProcess, const WaitTick&) override { return 0; }
  void Release(ChildProcess) override {}
  DesktopOpenResult OpenWithDesktop(const std::string&, const WaitTick&) override {
    return DesktopOpenResult::kOpened;
  }

 private:
  int64_t pretendStarts_ = 0;
};

}  // namespace

std::unique_ptr<IProcessLauncher> MakeHeadlessProcessLauncher() {
  return std::make_unique<CHeadlessProcessLauncher>();
}

}  // namespace pictorun
