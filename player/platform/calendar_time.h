#pragma once
// Local date and time as the player reads it (clock values, file dates).
// Headless runs start from --now (or the real time) and advance with the
// virtual clock.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pictorun {

struct CalendarTime {
  int32_t year = 1970;
  int32_t month = 1;  // 1 to 12
  int32_t day = 1;    // 1 to 31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  int32_t weekday = 4;  // 0 Sunday to 6 Saturday

  bool operator==(const CalendarTime&) const = default;
};

// "YYYY-MM-DD HH:MM:SS"; nothing for any other text or an impossible date.
std::optional<CalendarTime> ParseCalendarTime(std::string_view text);

// The time `ms` milliseconds later (calendar arithmetic, no time zones).
CalendarTime AddMilliseconds(const CalendarTime& time, int64_t ms);

// This machine's local time now.
CalendarTime CurrentLocalTime();

}  // namespace pictorun
