#pragma once
// A present host for tests: it keeps what was invalidated and which window
// timers run with their periods.

#include <cstdint>
#include <map>
#include <vector>

#include "player/present/present_host.h"

namespace pictorun::testing {

struct RecordingPresentHost : IPresentHost {
  void Invalidate(const CRect& rect) override { invalidated.push_back(rect); }
  void StartTimer(int32_t id, uint32_t periodMs) override { timers[id] = periodMs; }
  void StopTimer(int32_t id) override { timers.erase(id); }
  std::vector<CRect> invalidated;
  std::map<int32_t, uint32_t> timers;
};

}  // namespace pictorun::testing
