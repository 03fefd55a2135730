// Evaluates arbitrary lines as statements, conditions, text expressions and
// command arguments in one evaluator, with a player whose files are out of reach
// and which evaluates object indexes in the same evaluator, as the player does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "player/script/evaluator.h"

namespace {

class CSandboxHost final : public pictorun::IEvaluatorHost {
 public:
  pictorun::CEvaluator* evaluator = nullptr;

  pictorun::CPoint CursorPosition() override { return {1, 2}; }
  bool IsMouseButtonDown(pictorun::MouseButton) override { return false; }
  pictorun::WindowMetrics Window() override { return {}; }
  pictorun::ScreenMetrics Screen() override { return {}; }
  std::optional<double> ObjectValue(std::string_view reference, pictorun::ObjectQuery) override {
    size_t open = reference.find('[');
    size_t close = reference.rfind(']');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
      return evaluator->EvaluateStatement(reference.substr(open + 1, close - open - 1));
    if (reference.empty()) return std::nullopt;
    return double(reference.size());
  }
  std::string LocalFilePath(std::string_view) override { return "/nonexistent/pictorun-fuzz"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pictorun::CScriptRandom random;
  static CSandboxHost host;
  pictorun::CEvaluator evaluator(random);
  host.evaluator = &evaluator;
  evaluator.SetHost(&host);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  int mode = 0;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    switch (mode++ % 4) {
      case 0: evaluator.EvaluateStatement(line); break;
      case 1: evaluator.EvaluateCondition(line); break;
      case 2: evaluator.EvaluateText(line); break;
      case 3: evaluator.ExpandArgument(line); break;
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return 0;
}
