#pragma once
// Fixtures shared by the evaluator, variable and built-in tests.

#include <map>
#include <string>

#include "player/script/evaluator.h"

namespace pictorun::testing {

// A player with fixed readings.
class CFakeHost : public IEvaluatorHost {
 public:
  CPoint cursor{12, 34};
  bool leftDown = true;
  WindowMetrics window{CRect{100, 50, 740, 530}, 632, 453, false};
  ScreenMetrics screen{1920, 1080, 1920, 1040, 24};
  // reference → {visible, left, top, width, height, ...} by query
  std::map<std::string, std::map<ObjectQuery, double>> objects;
  std::string fileRoot;  // prefixed to every project path

  CPoint CursorPosition() override { return cursor; }
  bool IsMouseButtonDown(MouseButton button) override { return button == MouseButton::kLeft && leftDown; }
  WindowMetrics Window() override { return window; }
  ScreenMetrics Screen() override { return screen; }
  std::optional<double> ObjectValue(std::string_view reference, ObjectQuery query) override {
    auto object = objects.find(std::string(reference));
    if (object == objects.end()) return std::nullopt;
    auto value = object->second.find(query);
    return value == object->second.end() ? 0 : value->second;
  }
  std::string LocalFilePath(std::string_view projectPath) override { return fileRoot + std::string(projectPath); }
  MemoryStatus Memory() override { return {uint64_t(512) << 20, (uint64_t(200) << 20) + 12345}; }
  std::string ProcessorDescription() override { return "Test CPU"; }
  int32_t ProcessorFrequencyMhz() override { return 2400; }
};

// Replaces <SrcDir> by C:\Show, with the separator rules of the real table.
class CFakeMacros : public IPathMacros {
 public:
  std::string Expand(std::string_view text) const override {
    std::string s(text);
    size_t at = s.find("<SrcDir>");
    if (at == std::string::npos) return s;
    std::string suffix = s.substr(at + 8);
    std::string value = "C:\\Show";
    if (suffix.empty() || suffix[0] != '\\') value += "\\";
    return s.substr(0, at) + value + suffix;
  }
};

// A generator with a fixed clock seed, so that rnd is repeatable.
inline CScriptRandom& FixedRandom() {
  static CScriptRandom random = [] {
    CScriptRandom r;
    r.SetClockSeed([] { return 1u; });
    return r;
  }();
  return random;
}

}  // namespace pictorun::testing
