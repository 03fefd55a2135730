// Built-ins that read the player window, the pointer, the screen, page objects
// and the machine through the evaluator's host.

#include "player/script/builtin_functions.h"
#include "player/script/value_format.h"

namespace pictorun {

// The readings here go straight through c.host, so it must not be null when they run; only
// screencolors copes without one.
double BuiltinNumber_mousex(const BuiltinContext& c) { return c.host->CursorPosition().x; }
double BuiltinNumber_mousey(const BuiltinContext& c) { return c.host->CursorPosition().y; }
// The answer converts to a double, so a button that is down reaches the script as 1 and one that
// is up as 0.
double BuiltinNumber_mouselbutton(const BuiltinContext& c) { return c.host->IsMouseButtonDown(MouseButton::kLeft); }
double BuiltinNumber_mouserbutton(const BuiltinContext& c) {
  return c.host->IsMouseButtonDown(MouseButton::kRight);
}
double BuiltinNumber_mousembutton(const BuiltinContext& c) {
  return c.host->IsMouseButtonDown(MouseButton::kMiddle);
}

// Width, height and position come from the outer rectangle, so pubx plus pubwidth is its right
// edge. The client size is read from separate fields.
double BuiltinNumber_pubwidth(const BuiltinContext& c) { return c.host->Window().outer.Width(); }
double BuiltinNumber_pubheight(const BuiltinContext& c) { return c.host->Window().outer.Height(); }
double BuiltinNumber_clientwidth(const BuiltinContext& c) { return c.host->Window().clientWidth; }
double BuiltinNumber_clientheight(const BuiltinContext& c) { return c.host->Window().clientHeight; }
double BuiltinNumber_pubx(const BuiltinContext& c) { return c.host->Window().outer.left; }
double BuiltinNumber_puby(const BuiltinContext& c) { return c.host->Window().outer.top; }
double BuiltinNumber_isminimized(const BuiltinContext& c) { return c.host->Window().minimized; }

// Nothing is cached here: each evaluation asks the host again, so a script sees a changed screen
// the next time it reads one of these.
double BuiltinNumber_screenwidth(const BuiltinContext& c) { return c.host->Screen().width; }
double BuiltinNumber_screenheight(const BuiltinContext& c) { return c.host->Screen().height; }
double BuiltinNumber_workareawidth(const BuiltinContext& c) { return c.host->Screen().workAreaWidth; }
double BuiltinNumber_workareaheight(const BuiltinContext& c) { return c.host->Screen().workAreaHeight; }

// The display depth is known without the player window; a display-less run
// counts as 32 bits per pixel.
double BuiltinNumber_screencolors(const BuiltinContext& c) {
  return c.host ? c.host->Screen().bitsPerPixel : ScreenMetrics{}.bitsPerPixel;
}

// This and winver read the same Platform() record, so a change to what the host reports there
// reaches both.
double BuiltinNumber_usingwinnt(const BuiltinContext& c) { return c.host->Platform().ntFamily; }
double BuiltinNumber_procfreq(const BuiltinContext& c) { return c.host->ProcessorFrequencyMhz(); }

std::string BuiltinText_winver(const BuiltinContext& c) {
  PlatformVersion version = c.host->Platform();
  return FormatPlatformVersion(version.major, version.minor, version.build);
}

std::string BuiltinText_getmemory(const BuiltinContext& c) {
  MemoryStatus memory = c.host->Memory();
  // Shifting right by 20 turns bytes into whole units of 1048576 and drops the remainder. A total
  // of 8589934592 bytes with 3758096384 available gives "8192/3584", total first.
  return std::to_string(int32_t(memory.totalBytes >> 20)) + "/" + std::to_string(int32_t(memory.availableBytes >> 20));
}

std::string BuiltinText_proctype(const BuiltinContext& c) { return c.host->ProcessorDescription(); }

namespace {

// Shared by the object built-ins below, which differ only in the query they pass. The first
// argument names the object, and the host gives no value when it cannot answer.
double ObjectReading(const BuiltinContext& c, ObjectQuery query) {
  std::optional<double> value = c.host->ObjectValue(c.TextOrLiteral(0), query);
  if (value) return *value;
  // Visibility answers -1 here so that a script can tell a missing reading from a plain 0. For the
  // other queries the two look alike: an objectx of 0 may be a real position or no answer at all.
  return query == ObjectQuery::kVisible ? -1 : 0;
}

}  // namespace

double BuiltinNumber_isvisible(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kVisible); }
double BuiltinNumber_objectx(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kLeft); }
double BuiltinNumber_objecty(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kTop); }
double BuiltinNumber_objectwidth(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kWidth); }
double BuiltinNumber_objectheight(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kHeight); }
double BuiltinNumber_imagescrollx(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kImageScrollX); }
double BuiltinNumber_imagescrolly(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kImageScrollY); }
double BuiltinNumber_imagewidth(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kImageWidth); }
double BuiltinNumber_imageheight(const BuiltinContext& c) { return ObjectReading(c, ObjectQuery::kImageHeight); }
double BuiltinNumber_scrollbarsize(const BuiltinContext& c) {
  return ObjectReading(c, ObjectQuery::kScrollbarSize);
}

}  // namespace pictorun
