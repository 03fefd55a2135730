#pragma once
// Window timers with Windows semantics: one timer per identifier, setting it
// again replaces the old one (new period, counted from now), and a tick that
// comes late is delivered once, not once per missed period.

#include <cstdint>
#include <map>
#include <optional>

namespace pictorun {

class CTimerTable {
 public:
  // A timer runs at the period asked; a period of 0 ticks every millisecond,
  // the clock's resolution, so that time still moves while it runs.
  static constexpr int64_t kShortestPeriod = 1;

  void Set(uint32_t id, int64_t periodMs, int64_t now);
  void Kill(uint32_t id);
  bool IsSet(uint32_t id) const { return timers_.count(id) != 0; }

  struct Due {
    int64_t time = 0;
    uint32_t id = 0;
  };
  // The earliest due timer; ties go to the lower identifier.
  std::optional<Due> Next() const;
  // Re-arms the timer that Next() gave after its tick at `now`.
  void Fired(uint32_t id, int64_t now);

 private:
  struct Timer {
    int64_t period = 0;
    int64_t due = 0;
  };
  std::map<uint32_t, Timer> timers_;
};

}  // namespace pictorun
