#pragma once
// A player window for executor tests: pages and an evaluator of its own, a
// virtual clock that advances with each message dispatch, and a log of what
// the executor asked of it.

#include <functional>
#include <string>
#include <vector>

#include "player/project/page_manager.h"
#include "player/script/evaluator.h"
#include "player/script/script_host.h"
#include "player/script/script_run_state.h"
#include "player/script/tests/evaluator_test_support.h"

namespace pictorun::testing {

class CFakeScriptHost final : public IScriptHost {
 public:
  CPageManager pages;
  CEvaluator evaluator{FixedRandom()};
  CScriptRunState state;

  // Every message box in order; Yes/No questions start with "?".
  std::vector<std::string> messages;
  bool answerYes = true;
  // Notices, as "kind: text".
  std::vector<std::string> notices;
  // Timers, repaints and closing, in order: "start 4 1000", "stop 0",
  // "invalidate 9,19,31,41", "invalidate all", "close".
  std::vector<std::string> log;

  uint32_t now = 0;
  uint32_t msPerDispatch = 10;
  int dispatches = 0;
  // A quit message arrives with this dispatch (counting from 1); 0 never.
  int quitAtDispatch = 0;
  // Runs inside each dispatch, as a message handler would.
  std::function<void()> onDispatch;
  bool windowExists = true;

  bool WindowExists() override { return windowExists; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    messages.push_back("?" + text);
    return answerYes;
  }
  bool DispatchMessages() override {
    ++dispatches;
    now += msPerDispatch;
    if (onDispatch) onDispatch();
    return dispatches != quitAtDispatch;
  }
  void YieldTimeSlice() override {}
  void Notice(std::string_view kind, std::string_view text) override {
    notices.push_back(std::string(kind) + ": " + std::string(text));
  }
  uint32_t TickCount() override { return now; }
  void StartTimer(int32_t id, uint32_t periodMs) override {
    log.push_back("start " + std::to_string(id) + " " + std::to_string(periodMs));
  }
  void StopTimer(int32_t id) override { log.push_back("stop " + std::to_string(id)); }
  void Invalidate(const CRect& r) override {
    log.push_back("invalidate " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                  std::to_string(r.right) + "," + std::to_string(r.bottom));
  }
  void InvalidateAll() override { log.push_back("invalidate all"); }
  void CloseAsOk() override {
    log.push_back("close");
    state.stop = true;
    state.Navigated();
  }
  CPageManager& PageManager() override { return pages; }
  CEvaluator& Evaluator() override { return evaluator; }
};

}  // namespace pictorun::testing
