/*
 * Parses, shifts and reads calendar times. Parsing and shifting go through one count of
 * milliseconds since 1970, which ToMilliseconds builds and FromMilliseconds splits again, so
 * carries between fields and the weekday come out of the conversion. CurrentLocalTime instead
 * copies the fields that the system's time zone conversion gives.
 */
#include "player/platform/calendar_time.h"

#include <chrono>
#include <ctime>

namespace pictorun {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Milliseconds since 1970-01-01 00:00:00 of the same (local) calendar.
int64_t ToMilliseconds(const CalendarTime& t) {
  const sys_days date{std::chrono::year{t.year} / t.month / t.day};
  const int64_t dayCount = date.time_since_epoch().count();
  // 1970-01-02 01:02:03.004 gives ((24 + 1) * 60 + 2) * 60'000 + 3000 + 4 = 90'123'004. The 64-bit
  // day count keeps the whole sum in 64 bits.
  return ((dayCount * 24 + t.hour) * 60 + t.minute) * 60'000 + int64_t(t.second) * 1000 + t.millisecond;
}

CalendarTime FromMilliseconds(int64_t ms) {
  const int64_t dayMs = 86'400'000;
  int64_t dayCount = ms / dayMs;
  int64_t rest = ms % dayMs;
  // Division rounds towards zero, so times before 1970 leave a negative rest. For -1 the day
  // becomes -1 and the rest 86'399'999, which is 1969-12-31 23:59:59.999.
  if (rest < 0) {
    rest += dayMs;
    --dayCount;
  }
  const sys_days date{days{dayCount}};
  const year_month_day ymd{date};
  CalendarTime t;
  t.year = int32_t(ymd.year());
  t.month = int32_t(unsigned(ymd.month()));
  t.day = int32_t(unsigned(ymd.day()));
  t.weekday = int32_t(std::chrono::weekday{date}.c_encoding());
  t.hour = int32_t(rest / 3'600'000);
  t.minute = int32_t(rest / 60'000 % 60);
  t.second = int32_t(rest / 1000 % 60);
  t.millisecond = int32_t(rest % 1000);
  return t;
}

// The caller must make sure that the text reaches at + digits. Signs and spaces are refused, so
// the result is never negative.
bool ReadNumber(std::string_view text, size_t at, size_t digits, int32_t& out) {
  out = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<CalendarTime> ParseCalendarTime(std::string_view text) {
  // YYYY-MM-DD HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  CalendarTime t;
  if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) || !ReadNumber(text, 8, 2, t.day) ||
      !ReadNumber(text, 11, 2, t.hour) || !ReadNumber(text, 14, 2, t.minute) ||
      !ReadNumber(text, 17, 2, t.second))
    return std::nullopt;
  const year_month_day ymd{std::chrono::year{t.year}, std::chrono::month(unsigned(t.month)),
                           std::chrono::day(unsigned(t.day))};
  // ok() refuses dates such as 30 February or month 0. The fields hold digits only, so the time
  // needs just its upper limits.
  if (!ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return FromMilliseconds(ToMilliseconds(t));  // fills in the weekday
}

// A negative `ms` goes back in time. The weekday of the input is ignored and worked out anew:
// 1999-12-31 23:59:59.500 plus 1000 is Saturday 2000-01-01 00:00:00.500.
CalendarTime AddMilliseconds(const CalendarTime& time, int64_t ms) {
  return FromMilliseconds(ToMilliseconds(time) + ms);
}

CalendarTime CurrentLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  CalendarTime t;
  // std::tm counts years from 1900 and months from 0.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.weekday = local.tm_wday;
  // std::tm has no milliseconds, so they come from the same clock reading as the other fields.
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  t.millisecond = int32_t(sinceEpoch.count() % 1000);
  return t;
}

}  // namespace pictorun
