#include "player/platform/timer_table.h"

#include <algorithm>

namespace pictorun {

void CTimerTable::Set(uint32_t id, int64_t periodMs, int64_t now) {
  const int64_t period = std::max(periodMs, kShortestPeriod);
  timers_[id] = Timer{period, now + period};
}

void CTimerTable::Kill(uint32_t id) { timers_.erase(id); }

std::optional<CTimerTable::Due> CTimerTable::Next() const {
  std::optional<Due> best;
  for (const auto& [id, timer] : timers_)  // ascending ids: the first of equal times wins
    if (!best || timer.due < best->time) best = Due{timer.due, id};
  return best;
}

void CTimerTable::Fired(uint32_t id, int64_t now) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  Timer& timer = it->second;
  timer.due += timer.period;
  // Ticks missed while the player was busy collapse into the one just given.
  if (timer.due <= now) timer.due = now + timer.period;
}

}  // namespace pictorun
