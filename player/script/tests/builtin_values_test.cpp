// Publishing built-in values and clock values into the store and their objects.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "player/script/builtin_values.h"

namespace pictorun {
namespace {

// Stands in for the screen. Only names put in objects exist, and text sent to another name is
// dropped, so shown holds just what reached an existing object.
class CRecordingDisplay : public IValueDisplay {
 public:
  // The transparent comparator lets count() take a string_view without building a string first.
  std::set<std::string, std::less<>> objects;
  std::map<std::string, std::string, std::less<>> shown;

  bool HasObject(std::string_view name) override { return objects.count(name) > 0; }
  void ShowValue(std::string_view name, std::string_view text) override {
    if (HasObject(name)) shown[std::string(name)] = std::string(text);
  }
};

TEST(BuiltinValuesTest, PublishedValuesAreStoredAndShownInTheirForm) {
  CVariableStore store;
  CRecordingDisplay display;
  display.objects = {"CBK_ReturnVal", "CBK_VFrame", "CBK_TotalListSec", "CBK_PageName", "MCIResult"};
  // The store keeps the full 3.9, while the object gets the truncated "3".
  PublishNumber(store, &display, BuiltinValue::kReturnVal, 3.9);
  // A frame of -1 is shown as an unsigned 32-bit number, 2^32 - 1 = 4294967295.
  PublishNumber(store, &display, BuiltinValue::kVideoFrame, -1);
  // A list length of 0 is shown as empty text, not as "0".
  PublishNumber(store, &display, BuiltinValue::kTotalListSec, 0);
  PublishNumber(store, &display, BuiltinValue::kMciResult, 2.5);
  PublishText(store, &display, BuiltinValue::kPageName, "Intro");
  // A null display is allowed: the text then goes to the store alone, under the name OpenFile$.
  PublishText(store, nullptr, BuiltinValue::kOpenFilePath, "C:\\a.txt");
  EXPECT_EQ(store.GetNumber("CBK_ReturnVal"), 3.9);
  EXPECT_EQ(display.shown["CBK_ReturnVal"], "3");
  EXPECT_EQ(display.shown["CBK_VFrame"], "4294967295");
  EXPECT_EQ(display.shown["CBK_TotalListSec"], "");
  EXPECT_EQ(display.shown["MCIResult"], "2.5");
  EXPECT_EQ(display.shown["CBK_PageName"], "Intro");
  EXPECT_EQ(store.GetText("CBK_PageName"), "Intro");
  EXPECT_EQ(store.GetText("OpenFile$"), "C:\\a.txt");
}

TEST(BuiltinValuesTest, NoVideoShowsSpacesAndKeepsTheVariables) {
  CVariableStore store;
  CRecordingDisplay display;
  display.objects = {"CBK_VTotal", "CBK_VTotalFrames", "CBK_VTime", "CBK_PageName"};
  // Stores a real total first, so that the last check can tell that blanking the object leaves the
  // variable alone.
  PublishText(store, &display, BuiltinValue::kVideoTotal, "01:02");
  for (BuiltinValue value : {BuiltinValue::kVideoTotal, BuiltinValue::kVideoTotalFrames, BuiltinValue::kVideoTime,
                             BuiltinValue::kPageName})
    ShowNoVideo(display, value);
  // The run of spaces has its own width for each value: 8 for the total, 10 for the frame count
  // and 5 for the time.
  EXPECT_EQ(display.shown["CBK_VTotal"], std::string(8, ' '));
  EXPECT_EQ(display.shown["CBK_VTotalFrames"], std::string(10, ' '));
  EXPECT_EQ(display.shown["CBK_VTime"], std::string(5, ' '));
  // CBK_PageName has an object too, but it is no video value, so nothing may be sent to it.
  // count() is used because operator[] would create the entry.
  EXPECT_EQ(display.shown.count("CBK_PageName"), 0u);
  EXPECT_EQ(store.GetText("CBK_VTotal"), "01:02");
}

TEST(BuiltinValuesTest, ClockValuesAreWrittenOnlyWhereTheirObjectsExist) {
  CVariableStore store;
  CRecordingDisplay display;
  display.objects = {"CBK_TimeHMS", "CBK_Time24", "CBK_Hour", "CBK_Year", "CBK_Month", "CBK_DayNum",
                     "CBK_DateShort", "CBK_DateLong", "CBK_Day"};
  std::tm now{};
  // The tm fields are offsets: years count from 1900, months from 0 (6 is July) and weekdays from
  // Sunday as 0 (5 is Friday).
  now.tm_year = 2003 - 1900;
  now.tm_mon = 6;
  now.tm_mday = 4;
  now.tm_wday = 5;
  now.tm_hour = 15;
  now.tm_min = 4;
  now.tm_sec = 9;
  PublishClockValues(store, display, now);
  EXPECT_EQ(store.GetText("CBK_TimeHMS"), "03:04:09 PM");
  EXPECT_EQ(store.GetText("CBK_Time24"), "15:04:09");
  EXPECT_EQ(store.GetNumber("CBK_Hour"), 15);
  EXPECT_EQ(store.GetNumber("CBK_Year"), 2003);
  EXPECT_EQ(store.GetText("CBK_Month"), "July");
  EXPECT_EQ(store.GetText("CBK_Day"), "Friday");
  // CBK_DayNum is the weekday counted from 1, so tm_wday 5 gives 6; it is not the day of the
  // month, which is 4.
  EXPECT_EQ(store.GetNumber("CBK_DayNum"), 6);
  // The short form is day, month, two-digit year: 4 July 2003 gives 04/07/03.
  EXPECT_EQ(store.GetText("CBK_DateShort"), "04/07/03");
  EXPECT_EQ(store.GetText("CBK_DateLong"), "July 04, 2003");
  EXPECT_EQ(display.shown["CBK_Hour"], "15");
  // Neither name is in objects, so the variables themselves must stay unset, not just undisplayed.
  EXPECT_FALSE(store.GetNumber("CBK_Minute").has_value());
  EXPECT_FALSE(store.GetNumber("CBK_MonthNum").has_value());
}

}  // namespace
}  // namespace pictorun
