// Compiles arbitrary script text and runs it as the click script of two
// objects, with a player whose clock runs fast, whose message queue closes
// after a few dispatches and fires the script timers a run has started, and
// whose commands change the page and replace the project under running
// scripts. A line budget bounds counted loops, which never wait.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "player/project/page_manager.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/script_compiler.h"
#include "player/script/script_executor.h"

namespace {

using namespace pictorun;

constexpr int kDispatches = 64;
constexpr uint64_t kLines = 1000;

class CSandboxHost final : public IScriptHost, public IEvaluatorHost {
 public:
  explicit CSandboxHost(CScriptRandom& random) : evaluator(random) { evaluator.SetHost(this); }

  CPageManager pages;
  CEvaluator evaluator;
  CScriptExecutor* executor = nullptr;
  int32_t pendingTimer = -1;
  int dispatches = 0;
  uint32_t now = 0;
  bool answer = false;

  bool WindowExists() override { return true; }
  void ShowMessage(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return answer = !answer; }
  bool DispatchMessages() override {
    now += 40;
    if (++dispatches > kDispatches) return false;
    // A script timer that a run started fires while the run waits.
    int32_t timer = pendingTimer;
    pendingTimer = -1;
    if (timer >= 0) executor->RunTimerScript(timer);
    return true;
  }
  void YieldTimeSlice() override { now += 1; }
  void Notice(std::string_view, std::string_view) override {}
  uint32_t TickCount() override { return now; }
  void StartTimer(int32_t id, uint32_t) override {
    if (id != kPageTimerId) pendingTimer = id;
  }
  void StopTimer(int32_t) override {}
  void Invalidate(const CRect&) override {}
  void InvalidateAll() override {}
  void CloseAsOk() override {
    executor->State().stop = true;
    executor->State().Navigated();
  }
  CPageManager& PageManager() override { return pages; }
  CEvaluator& Evaluator() override { return evaluator; }

  CPoint CursorPosition() override { return {1, 2}; }
  bool IsMouseButtonDown(MouseButton) override { return false; }
  WindowMetrics Window() override { return {}; }
  ScreenMetrics Screen() override { return {}; }
  std::optional<double> ObjectValue(std::string_view reference, ObjectQuery) override {
    CPageObject* object = executor->FindObject(reference, true);
    return object ? std::optional<double>(object->rect.left) : std::nullopt;
  }
  std::string LocalFilePath(std::string_view) override { return "/nonexistent/pictorun-fuzz"; }
};

void BuildProject(CPageManager& pages, const CScript& script) {
  pages.Reset();
  for (const char* name : {"Menu", "Help"}) {
    CPage& page = *pages.pages.emplace_back(std::make_unique<CPage>(name));
    for (const char* objectName : {"A", "B"}) {
      CPageObject& object = *page.objects.emplace_back(std::make_unique<CPageObject>());
      object.name = objectName;
      object.rect = CRect{1, 2, 30, 40};
      object.script[1] = script;
    }
  }
  pages.masterLayer->objects.emplace_back(std::make_unique<CPageObject>())->name = "CBK_Time";
  pages.currentPage = pages.pages[0].get();
}

void RegisterSandboxCommands(CSandboxHost& host, CScriptExecutor& executor) {
  CCommandDispatch& commands = executor.Commands();
  commands.Register(Op::Show, [](CommandContext& context) {
    if (context.object) context.AddDirty(context.object->rect);
    return CommandOutcome::kContinue;
  });
  commands.Register(Op::Page, [&host, &executor](CommandContext& context) {
    executor.State().Navigated();
    if (CPage* page = host.pages.FindPage(context.reference, true)) host.pages.currentPage = page;
    return CommandOutcome::kContinue;
  });
  // Loading another project frees every page under the running scripts.
  commands.Register(Op::RunVLD, [&host](CommandContext&) {
    host.pages.Reset();
    return CommandOutcome::kContinue;
  });
  commands.Register(Op::Exit, [&host](CommandContext&) {
    host.CloseAsOk();
    return CommandOutcome::kContinue;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Scratch evaluators reseed from the clock; a fixed clock keeps runs repeatable.
  static CScriptRandom random = [] {
    CScriptRandom r;
    r.SetClockSeed([] { return 1u; });
    return r;
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  EvaluatorExpressionChecker checker(random);
  CScriptCompiler compiler(checker, [](const std::string&) {});
  CScript script;
  compiler.Compile(script, text);

  CSandboxHost host(random);
  CScriptRunState state;
  CScriptExecutor executor(host, state);
  host.executor = &executor;
  executor.SetLineLimit(kLines);
  RegisterSandboxCommands(host, executor);
  BuildProject(host.pages, script);

  executor.ExecuteScript(script);
  state.stop = false;
  executor.SetLineLimit(kLines);
  executor.RunScriptText(text);
  if (state.runScripts.depth != 0 || state.runScripts.refused) abort();
  return 0;
}
