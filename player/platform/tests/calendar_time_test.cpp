/*
 * Checks that parsing a date and time text yields its weekday too and refuses impossible or
 * loosely written input, and that adding milliseconds carries from the seconds up to the year.
 */
#include "player/platform/calendar_time.h"

#include <gtest/gtest.h>

namespace pictorun {
namespace {

TEST(CalendarTime, ParsesTheNowOptionAndRefusesImpossibleDates) {
  const std::optional<CalendarTime> t = ParseCalendarTime("2024-02-29 13:05:09");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, (CalendarTime{2024, 2, 29, 13, 5, 9, 0, 4}));  // a Thursday
  for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                          "2024-01-01 00:60:00", "2024-1-01 00:00:00", "2024-01-01T00:00:00", "",
                          "2024-01-01 00:00:00 "})
    EXPECT_FALSE(ParseCalendarTime(bad)) << bad;
}

TEST(CalendarTime, AddingMillisecondsCarriesIntoDaysMonthsAndYears) {
  const CalendarTime start = *ParseCalendarTime("1999-12-31 23:59:59");
  EXPECT_EQ(AddMilliseconds(start, 1001), (CalendarTime{2000, 1, 1, 0, 0, 0, 1, 6}));
  // Sixty days are the 31 of January and 29 of February, so the leap day of 2000 is reached.
  EXPECT_EQ(AddMilliseconds(start, 86'400'000LL * 60), (CalendarTime{2000, 2, 29, 23, 59, 59, 0, 2}));
}

}  // namespace
}  // namespace pictorun
