#pragma once
// The built-in values: variables with fixed names that the player writes and
// that page objects of the same name display, and the clock values written on
// every clock tick.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "player/script/variable_store.h"

namespace pictorun {

enum class ValueStorage : uint8_t { kNumber, kText };

// How a value is shown in the page object of its name.
enum class ValueTextForm : uint8_t {
  kText,      // the text itself
  kInteger,   // "%d"
  kUnsigned,  // "%lu"
  kNumber,    // "%d" when whole, else "%.4lG"
  kEmpty,     // always the empty text
};

// X(id, name, storage, text form, spaces shown while no video is loaded)
#define PICTORUN_BUILTIN_VALUES(X)                                   \
  X(kReturnVal, "CBK_ReturnVal", kNumber, kInteger, 0)               \
  X(kSelColor, "CBK_SelColor", kText, kText, 0)                      \
  X(kOpenFile, "CBK_OpenFile", kText, kText, 0)                      \
  X(kOpenDir, "CBK_OpenDir", kText, kText, 0)                        \
  X(kOpenFilePath, "OpenFile$", kText, kText, 0)                     \
  X(kMciResult, "MCIResult", kNumber, kNumber, 0)                    \
  X(kMatrixColumn, "MXCOL", kNumber, kNumber, 0)                     \
  X(kMatrixRow, "MXROW", kNumber, kNumber, 0)                        \
  X(kCurItemList, "CBK_CurItemList", kNumber, kInteger, 0)           \
  X(kNumInList, "CBK_NumInList", kNumber, kInteger, 0)               \
  X(kTotalList, "CBK_TotalList", kText, kText, 0)                    \
  X(kTotalListSec, "CBK_TotalListSec", kNumber, kEmpty, 0)           \
  X(kPageName, "CBK_PageName", kText, kText, 0)                      \
  X(kError, "CBK_Error", kNumber, kInteger, 0)                       \
  X(kUrlPath, "CBK_URLpath", kText, kText, 0)                        \
  X(kVideoName, "CBK_VName", kText, kText, 5)                        \
  X(kVideoTotal, "CBK_VTotal", kText, kText, 8)                      \
  X(kVideoTotalSec, "CBK_VTotalSec", kNumber, kInteger, 5)           \
  X(kVideoTotalFrames, "CBK_VTotalFrames", kNumber, kUnsigned, 10)   \
  X(kVideoTime, "CBK_VTime", kText, kText, 5)                        \
  X(kVideoTimeSec, "CBK_VTimeSec", kNumber, kUnsigned, 5)            \
  X(kVideoFrame, "CBK_VFrame", kNumber, kUnsigned, 5)

#define PICTORUN_BUILTIN_VALUE_ID(id, ...) id,
enum class BuiltinValue : uint8_t { PICTORUN_BUILTIN_VALUES(PICTORUN_BUILTIN_VALUE_ID) };
#undef PICTORUN_BUILTIN_VALUE_ID

struct BuiltinValueRow {
  std::string_view name;
  ValueStorage storage;
  ValueTextForm textForm;
  int32_t noVideoSpaces;
};
const BuiltinValueRow& BuiltinValueInfo(BuiltinValue value);

// The page objects that show built-in values, found as FindObject finds them.
class IValueDisplay {
 public:
  virtual ~IValueDisplay() = default;
  virtual bool HasObject(std::string_view name) = 0;
  // Sets the text of the object of that name, if any, and repaints it.
  virtual void ShowValue(std::string_view name, std::string_view text) = 0;
};

// Store the value, then show it in its object. The display may be absent.
void PublishNumber(CVariableStore& store, IValueDisplay* display, BuiltinValue value, double number);
void PublishText(CVariableStore& store, IValueDisplay* display, BuiltinValue value, std::string_view text);
// No video loaded: the objects show runs of spaces; the variables keep their values.
void ShowNoVideo(IValueDisplay& display, BuiltinValue value);

// The text a value's object shows for a number.
std::string ValueObjectText(ValueTextForm form, double number);

// Clock values, each written only when an object of its name exists, and a
// text only when it is not empty. Month and day names are the C locale's.
void PublishClockValues(CVariableStore& store, IValueDisplay& display, const std::tm& now);

}  // namespace pictorun
