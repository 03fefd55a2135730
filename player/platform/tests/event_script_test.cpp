/*
 * Feeds event scripts to the parser and checks the input events, end time, queued replies or error
 * that come out. Describe and DescribeAll turn the events into one line of text, so each case is a
 * pair of strings: the script and its expansion. Times come from the script's own clock, which
 * "wait" moves forward and "at" sets. Replies for questions and dialogs are kept in lists of their
 * own, apart from the inputs.
 */
#include "player/platform/event_script.h"

#include <gtest/gtest.h>

#include "player/platform/virtual_keys.h"

namespace pictorun {
namespace {

// One event as a short text, so a line's expansion reads as one string.
std::string Describe(const PlatformEvent& e) {
  const std::string at = "@" + std::to_string(e.time);
  const std::string xy = " " + std::to_string(e.point.x) + "," + std::to_string(e.point.y);
  const std::string button = e.button == PointerButton::kRight ? "R" : "L";
  // Left out when no modifier is held. The expected texts show the values as a sum: 1 for shift, 2
  // for ctrl and 4 for alt, so ctrl+alt gives +6.
  const std::string mods = e.modifiers ? "+" + std::to_string(e.modifiers) : "";
  switch (e.kind) {
    case EventKind::kMouseMove: return "move" + xy + at;
    case EventKind::kMouseDown: return "down" + button + xy + at;
    case EventKind::kMouseUp: return "up" + button + xy + at;
    case EventKind::kMouseDoubleClick: return "dbl" + button + xy + at;
    case EventKind::kKeyDown: return "kd" + std::to_string(e.key) + mods + at;
    case EventKind::kKeyUp: return "ku" + std::to_string(e.key) + mods + at;
    case EventKind::kChar: return "ch" + std::to_string(uint32_t(e.character)) + at;
    case EventKind::kClose: return "close" + at;
    // A kind without a text of its own shows as "?", which matches no expected string and so fails
    // the case.
    default: return "?";
  }
}

std::string DescribeAll(const EventScript& s) {
  std::string out;
  for (const PlatformEvent& e : s.inputs) out += (out.empty() ? "" : " ") + Describe(e);
  return out;
}

TEST(EventScript, EachLineFormExpandsToItsEvents) {
  struct Case {
    const char* text;
    const char* events;
  };
  // In "wait 100, at 250, wait 5" the clock goes to 100, then to 250 itself, then to 255. A double
  // click is a full click followed by a double-click event and another release. A modifier's own
  // key-down already includes it, while its key-up no longer does: "kd16+1" but "ku16". Keys such
  // as F12 give no character, and ctrl+c gives character 3.
  const Case cases[] = {
      {"move 10 20", "move 10,20@0"},
      {"down 1 2\nup 3 4", "downL 1,2@0 upL 3,4@0"},
      {"rdown -5 6\nrup 7 8", "downR -5,6@0 upR 7,8@0"},
      {"click 5 6", "move 5,6@0 downL 5,6@0 upL 5,6@0"},
      {"dblclick 5 6", "move 5,6@0 downL 5,6@0 upL 5,6@0 dblL 5,6@0 upL 5,6@0"},
      {"wait 100\nmove 1 1\nat 250\nmove 2 2\nwait 5\nclose", "move 1,1@100 move 2,2@250 close@255"},
      {"key a", "kd65@0 ch97@0 ku65@0"},
      {"KEY Escape", "kd27@0 ch27@0 ku27@0"},
      {"key return", "kd13@0 ch13@0 ku13@0"},
      {"key F12", "kd123@0 ku123@0"},
      {"key pagedown", "kd34@0 ku34@0"},
      {"key vk:200", "kd200@0 ku200@0"},
      // Modifiers go down first and up last, each a key of its own.
      {"key shift+a", "kd16+1@0 kd65+1@0 ch65@0 ku65+1@0 ku16@0"},
      {"key ctrl+alt+DELETE", "kd17+2@0 kd18+6@0 kd46+6@0 ku46+6@0 ku18+2@0 ku17@0"},
      {"key ctrl+c", "kd17+2@0 kd67+2@0 ch3@0 ku67+2@0 ku17@0"},
      // A modifier pressed on its own reads as held during its own key-down.
      {"key vk:16", "kd16+1@0 ku16@0"},
      {"type aB", "kd65@0 ch97@0 ku65@0 kd16+1@0 kd66+1@0 ch66@0 ku66+1@0 ku16@0"},
      {"type  !", "kd32@0 ch32@0 ku32@0 kd16+1@0 kd49+1@0 ch33@0 ku49+1@0 ku16@0"},
      {"type \xC3\xA9", "ch233@0"},  // no key on a US keyboard: the character alone
      {"  # a comment\n\n\tmove 1 2\r\n", "move 1,2@0"},
      {"answer yes\ndialog C:\\a b.txt", ""},
  };
  for (const Case& c : cases) {
    const EventScriptParse parsed = ParseEventScript(c.text);
    // Stops at a refused script, since its empty event list would only hide the reason given in
    // the error.
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error;
    EXPECT_EQ(DescribeAll(parsed.script), c.events) << c.text;
  }
}

TEST(EventScript, EndTimeIsWhereTheLastLineLeavesTheClock) {
  EXPECT_EQ(ParseEventScript("").script.endTime, 0);
  EXPECT_EQ(ParseEventScript("click 1 1\nwait 700\n# done\n").script.endTime, 700);
  // "at" may repeat the current time, as only an earlier one is refused, and a wait of 0 is
  // allowed.
  EXPECT_EQ(ParseEventScript("at 300\nat 300\nwait 0").script.endTime, 300);
}

TEST(EventScript, RepliesAreQueuedWithTheirTimeAndText) {
  const EventScriptParse parsed = ParseEventScript("answer NO\nwait 50\ndialog  spaced path \ndialog cancel");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.script.answers.size(), 1u);
  // The answer was written as "NO" and is stored in lower case; dialog texts keep their spelling.
  EXPECT_EQ(parsed.script.answers[0].text, "no");
  EXPECT_EQ(parsed.script.answers[0].time, 0);
  ASSERT_EQ(parsed.script.dialogs.size(), 2u);
  EXPECT_EQ(parsed.script.dialogs[0].text, " spaced path ");  // one separator taken, the rest kept
  // Replies carry the clock of their line: the answer came before the wait, so it has 0, and the
  // dialogs after it have 50.
  EXPECT_EQ(parsed.script.dialogs[0].time, 50);
  EXPECT_EQ(parsed.script.dialogs[1].text, "cancel");
}

TEST(EventScript, MalformedLinesNameTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "line 1: unknown event \"jump\""},
      {"move 1 2\n\nmove 1", "line 3: expected \"move X Y\""},
      {"click 1 2 3", "line 1: expected \"click X Y\""},
      {"down x 2", "line 1: \"x\" is not a coordinate"},
      {"up 1 2.5", "line 1: \"2.5\" is not a coordinate"},
      {"move 99999999999 0", "line 1: coordinate 99999999999 is out of range"},
      {"wait", "line 1: expected \"wait MS\""},
      {"wait -5", "line 1: \"-5\" is not a time in milliseconds"},
      {"at 10ms", "line 1: \"10ms\" is not a time in milliseconds"},
      {"wait 500\nat 100", "line 2: at 100 is before the current time 500"},
      {"at 99999999999999999", "line 1: time 99999999999999999 is out of range"},
      {"key", "line 1: expected \"key NAME\""},
      {"key space bar", "line 1: expected \"key NAME\""},
      {"key F13", "line 1: unknown key \"F13\""},
      {"key meta+a", "line 1: unknown key \"meta+a\""},
      {"key shift+", "line 1: unknown key \"shift+\""},
      {"key vk:0", "line 1: virtual-key code \"0\" is not 1 to 254"},
      {"key vk:255", "line 1: virtual-key code \"255\" is not 1 to 254"},
      {"key vk:x", "line 1: virtual-key code \"x\" is not 1 to 254"},
      {"type", "line 1: expected \"type TEXT\""},
      {"type \xC3", "line 1: the text is not valid UTF-8"},
      {"type \xC0\x80", "line 1: the text is not valid UTF-8"},
      {"close now", "line 1: expected \"close\""},
      {"answer maybe", "line 1: expected \"answer yes|no\""},
      {"dialog", "line 1: expected \"dialog TEXT\""},
  };
  for (const Case& c : cases) {
    const EventScriptParse parsed = ParseEventScript(c.text);
    EXPECT_EQ(parsed.error, c.error) << c.text;
    // Holds also where an earlier line was good, as with "move 1 2" before a broken line: a script
    // with an error yields no input events at all.
    EXPECT_TRUE(parsed.script.inputs.empty()) << c.text;
  }
}

TEST(EventScript, AFileThatWouldHoldTooManyEventsIsRefused) {
  EXPECT_TRUE(ParseEventScript("type " + std::string(100'000, 'a')).ok());
  EXPECT_EQ(ParseEventScript("move 1 1\ntype " + std::string(120'000, 'a')).error, "line 2: more than 1000000 events");
}

}  // namespace
}  // namespace pictorun
