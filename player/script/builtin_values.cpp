/*
 * Writes the player's built-in values into the variable store and mirrors them in page objects of
 * the same name. A BuiltinValue picks a row of a constant table, which supplies the name and the
 * form of the displayed text. The Publish functions store first and then show, while ShowNoVideo
 * touches only the display. Clock values have no rows: they run through a list of their own on
 * every call.
 */
#include "player/script/builtin_values.h"

#include <locale.h>

#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"

namespace pictorun {

namespace {

#define PICTORUN_BUILTIN_VALUE_ROW(id, name, storage, form, spaces) \
  BuiltinValueRow{name, ValueStorage::storage, ValueTextForm::form, spaces},
// The rows and the BuiltinValue enum expand from one list in the same order, which lets
// BuiltinValueInfo use the enum value as an index.
constexpr BuiltinValueRow kValueRows[] = {PICTORUN_BUILTIN_VALUES(PICTORUN_BUILTIN_VALUE_ROW)};
#undef PICTORUN_BUILTIN_VALUE_ROW

std::string TimeText(const std::tm& now, const char* format) {
  // Created on the first call and kept for the life of the process, so the clock does not build a
  // locale each time.
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  char buffer[128];
  // strftime_l returns 0 when the result does not fit, leaving the buffer unspecified; a length of
  // 0 then gives an empty text, which the clock code skips.
  size_t length = strftime_l(buffer, sizeof buffer, format, &now, cLocale);
  return std::string(buffer, length);
}

// TEXT(name, strftime format) and NUMBER(name, value of t), in update order.
#define PICTORUN_CLOCK_VALUES(TEXT, NUMBER)    \
  TEXT("CBK_TimeHMS", "%I:%M:%S %p")           \
  TEXT("CBK_Time24", "%H:%M:%S")               \
  NUMBER("CBK_Hour", t.tm_hour)                \
  NUMBER("CBK_Minute", t.tm_min)               \
  NUMBER("CBK_Second", t.tm_sec)               \
  NUMBER("CBK_Year", t.tm_year + 1900)         \
  TEXT("CBK_Month", "%B")                      \
  NUMBER("CBK_MonthNum", t.tm_mon + 1)         \
  TEXT("CBK_Day", "%A")                        \
  NUMBER("CBK_DayNum", t.tm_wday + 1)          \
  NUMBER("CBK_DateNum", t.tm_mday)             \
  TEXT("CBK_DateShort", "%d/%m/%y")            \
  TEXT("CBK_DateLong", "%B %d, %Y")

}  // namespace

const BuiltinValueRow& BuiltinValueInfo(BuiltinValue value) { return kValueRows[size_t(value)]; }

std::string ValueObjectText(ValueTextForm form, double number) {
  switch (form) {
    case ValueTextForm::kInteger: return FormatTruncated(number);
    case ValueTextForm::kUnsigned:
      // Converting a double outside the range of uint32_t is undefined, so only values in range
      // are cast directly. Others pass through a signed integer and wrap: -1 shows as 4294967295.
      return std::to_string(uint32_t(number >= 0 && number < 4294967296.0 ? uint32_t(number)
                                                                          : uint32_t(TruncateToInt32(number))));
    case ValueTextForm::kNumber: return FormatNumber(number);
    case ValueTextForm::kText:
    case ValueTextForm::kEmpty: return {};
  }
  return {};
}

void PublishNumber(CVariableStore& store, IValueDisplay* display, BuiltinValue value, double number) {
  const BuiltinValueRow& row = BuiltinValueInfo(value);
  // The row's storage kind is not checked here or in PublishText, so the caller must pick the
  // function that matches the row.
  store.SetNumber(row.name, number);
  if (display) display->ShowValue(row.name, ValueObjectText(row.textForm, number));
}

void PublishText(CVariableStore& store, IValueDisplay* display, BuiltinValue value, std::string_view text) {
  const BuiltinValueRow& row = BuiltinValueInfo(value);
  store.SetText(row.name, text);
  if (display) display->ShowValue(row.name, text);
}

void ShowNoVideo(IValueDisplay& display, BuiltinValue value) {
  const BuiltinValueRow& row = BuiltinValueInfo(value);
  // A count of 0 marks a value that has nothing to do with video, and its object is left as it is.
  if (row.noVideoSpaces > 0) display.ShowValue(row.name, std::string(size_t(row.noVideoSpaces), ' '));
}

void PublishClockValues(CVariableStore& store, IValueDisplay& display, const std::tm& t) {
  auto text = [&](std::string_view name, const char* format) {
    if (!display.HasObject(name)) return;
    std::string value = TimeText(t, format);
    if (value.empty()) return;
    store.SetText(name, value);
    display.ShowValue(name, value);
  };
  auto number = [&](std::string_view name, int value) {
    if (!display.HasObject(name)) return;
    store.SetNumber(name, value);
    display.ShowValue(name, std::to_string(value));
  };
#define PICTORUN_CLOCK_TEXT(name, format) text(name, format);
#define PICTORUN_CLOCK_NUMBER(name, value) number(name, value);
  // Expands to one call per clock value. The list's expressions refer to t, so the parameter must
  // keep that name. They also shift the fields of std::tm: tm_mon 0 becomes month 1, and tm_wday
  // 0, Sunday, becomes day 1.
  PICTORUN_CLOCK_VALUES(PICTORUN_CLOCK_TEXT, PICTORUN_CLOCK_NUMBER)
#undef PICTORUN_CLOCK_TEXT
#undef PICTORUN_CLOCK_NUMBER
}

}  // namespace pictorun
