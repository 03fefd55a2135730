/*
 * Turns the text of an events file into a time-ordered list of input events and two lists of
 * replies, stopping at the first bad line. ParseEventScript cuts the text into lines and hands
 * them to one CScriptBuilder, whose now_ carries the virtual time from line to line; Line picks
 * the command, and Mouse, Key and Type append the events. The builder's steps report failure as a
 * LineError and success as an empty optional, so a set result means stop. Key and Type meet in
 * AddStroke, which spells a stroke out as separate key and character events.
 */
#include "player/platform/event_script.h"

#include <charconv>
#include <optional>

#include "player/platform/text_compare.h"
#include "player/platform/virtual_keys.h"

namespace pictorun {
namespace {

// Virtual times beyond this (about 35 years) are refused rather than risk overflow.
constexpr int64_t kMaxTime = int64_t(1) << 40;
// A bound on what one file may make the player hold in memory.
constexpr size_t kMaxEvents = 1'000'000;
// The most events one character or key stroke expands to (three modifiers down
// and up, the key down and up, its character).
constexpr size_t kMaxEventsPerStroke = 9;

struct LineError {
  std::string reason;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A run of blanks counts as one separator, so no word is empty. The words are views into `s` and
// must not outlive it.
std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::optional<int64_t> ParseInteger(std::string_view word) {
  int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The whole word must be a decimal number that fits 64 bits: "12x" stops short of the end, and
  // "+5" and "" fail outright. A minus sign is accepted, so callers check the range.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Decodes strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = s[i];
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The last byte of the sequence is at i + extra and must lie inside the text: a lone C3 at the
    // end of the text is refused before its missing second byte is read.
    if (extra < 0 || i + size_t(extra) >= s.size()) return std::nullopt;
    // The mask strips the length bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. C3 A9 gives 3 here, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cont = s[i + k];
      if ((cont & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // A value below the minimum for its length is an overlong form: C0 80 decodes to 0, which is
    // under 0x80.
    if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out += c;
    i += size_t(extra) + 1;
  }
  return out;
}

uint8_t ModifierOfKey(uint8_t key) {
  switch (key) {
    case vk::kShift: case vk::kLShift: case vk::kRShift: return kModShift;
    case vk::kControl: case vk::kLControl: case vk::kRControl: return kModControl;
    case vk::kMenu: case vk::kLMenu: case vk::kRMenu: return kModAlt;
    default: return 0;
  }
}

class CScriptBuilder {
 public:
  explicit CScriptBuilder(EventScript& script) : script_(script) {}

  std::optional<LineError> Line(std::string_view line);

 private:
  // Books the worst case before a line adds anything, so the list can't pass the limit halfway
  // through a line. Ten bytes of text book 90 events, even if they turn into fewer.
  std::optional<LineError> Room(size_t strokes) const {
    if (script_.inputs.size() + strokes * kMaxEventsPerStroke <= kMaxEvents) return std::nullopt;
    return LineError{"more than " + std::to_string(kMaxEvents) + " events"};
  }
  std::optional<LineError> Mouse(std::string_view command, const std::vector<std::string_view>& words);
  std::optional<LineError> Key(const std::vector<std::string_view>& words);
  std::optional<LineError> Type(std::string_view text);

  // Stamps the event with now_ before `fill` sets the rest. Since now_ never goes back, appending
  // is enough to keep the inputs in time order.
  void Add(EventKind kind, auto&& fill) {
    PlatformEvent e;
    e.kind = kind;
    e.time = now_;
    fill(e);
    script_.inputs.push_back(std::move(e));
  }
  void AddMouse(EventKind kind, CPoint p, PointerButton button) {
    Add(kind, [&](PlatformEvent& e) { e.point = p; e.button = button; });
  }
  // A press and release as a keyboard gives them: the held modifiers go down
  // first and up last, each with its own key events.
  void AddStroke(KeyStroke stroke, std::optional<char32_t> character);

  EventScript& script_;
  int64_t now_ = 0;
};

// Writes `out` only on success. The upper bound also lets the caller add two accepted times
// without overflow.
std::optional<LineError> TimeOf(std::string_view word, int64_t& out) {
  const std::optional<int64_t> ms = ParseInteger(word);
  if (!ms || *ms < 0) return LineError{"\"" + std::string(word) + "\" is not a time in milliseconds"};
  if (*ms > kMaxTime) return LineError{"time " + std::string(word) + " is out of range"};
  out = *ms;
  return std::nullopt;
}

std::optional<LineError> CScriptBuilder::Line(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  line.remove_prefix(start);
  if (line.empty() || line[0] == '#') return std::nullopt;

  size_t wordEnd = 0;
  while (wordEnd < line.size() && !IsBlank(line[wordEnd])) ++wordEnd;
  const std::string command = ToLowerAscii(line.substr(0, wordEnd));
  // The text of "type" and "dialog": the rest of the line after one separator.
  const std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : std::string_view{};
  // words[0] is the command itself, so a command with one argument has two words.
  const std::vector<std::string_view> words = SplitWords(line);

  auto usage = [&](std::string_view form) { return LineError{"expected \"" + std::string(form) + "\""}; };
  // The bytes of the text stand in for its characters, which can't be more numerous, so the check
  // needs no decoding.
  if (auto error = Room(command == "type" ? rest.size() : 1)) return error;

  if (command == "at" || command == "wait") {
    if (words.size() != 2) return usage(command + " MS");
    int64_t ms = 0;
    if (auto error = TimeOf(words[1], ms)) return error;
    if (command == "wait") {
      if (now_ + ms > kMaxTime) return LineError{"time " + std::to_string(now_ + ms) + " is out of range"};
      now_ += ms;
    } else if (ms < now_) {
      return LineError{"at " + std::to_string(ms) + " is before the current time " + std::to_string(now_)};
    } else {
      now_ = ms;
    }
  } else if (command == "move" || command == "down" || command == "up" || command == "click" ||
             command == "dblclick" || command == "rdown" || command == "rup") {
    if (auto error = Mouse(command, words)) return error;
  } else if (command == "key") {
    if (auto error = Key(words)) return error;
  } else if (command == "type") {
    if (rest.empty()) return usage("type TEXT");
    if (auto error = Type(rest)) return error;
  } else if (command == "close") {
    if (words.size() != 1) return usage("close");
    Add(EventKind::kClose, [](PlatformEvent&) {});
  } else if (command == "answer") {
    if (words.size() != 2 || !(EqualsNoCase(words[1], "yes") || EqualsNoCase(words[1], "no")))
      return usage("answer yes|no");
    // The reply carries the current virtual time, which makes the order of lines matter: after
    // "wait 500" it is of no use to a box shown at 300.
    script_.answers.push_back(ScriptedReply{now_, ToLowerAscii(words[1])});
  } else if (command == "dialog") {
    if (rest.empty()) return usage("dialog TEXT");
    script_.dialogs.push_back(ScriptedReply{now_, std::string(rest)});
  } else {
    return LineError{"unknown event \"" + std::string(line.substr(0, wordEnd)) + "\""};
  }
  script_.endTime = now_;
  return std::nullopt;
}

std::optional<LineError> CScriptBuilder::Mouse(std::string_view command,
                                               const std::vector<std::string_view>& words) {
  if (words.size() != 3) return LineError{"expected \"" + std::string(command) + " X Y\""};
  int32_t xy[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::optional<int64_t> v = ParseInteger(words[size_t(i) + 1]);
    if (!v) return LineError{"\"" + std::string(words[size_t(i) + 1]) + "\" is not a coordinate"};
    // Within half the 32-bit range, the sum or difference of two accepted coordinates still fits
    // 32 bits.
    if (*v < INT32_MIN / 2 || *v > INT32_MAX / 2)
      return LineError{"coordinate " + std::string(words[size_t(i) + 1]) + " is out of range"};
    xy[i] = int32_t(*v);
  }
  const CPoint p{xy[0], xy[1]};
  const auto left = PointerButton::kLeft;
  if (command == "move") {
    AddMouse(EventKind::kMouseMove, p, left);
  } else if (command == "down") {
    AddMouse(EventKind::kMouseDown, p, left);
  } else if (command == "up") {
    AddMouse(EventKind::kMouseUp, p, left);
  } else if (command == "rdown") {
    AddMouse(EventKind::kMouseDown, p, PointerButton::kRight);
  } else if (command == "rup") {
    AddMouse(EventKind::kMouseUp, p, PointerButton::kRight);
  } else {
    // Only "click" and "dblclick" get this far, because Line passes on no other command. The move
    // comes first so that the pointer is already at the point when the button goes down.
    AddMouse(EventKind::kMouseMove, p, left);
    AddMouse(EventKind::kMouseDown, p, left);
    AddMouse(EventKind::kMouseUp, p, left);
    // The second press arrives as a double-click event in place of a second kMouseDown, the way
    // Windows reports it, so "dblclick" makes five events in all.
    if (command == "dblclick") {
      AddMouse(EventKind::kMouseDoubleClick, p, left);
      AddMouse(EventKind::kMouseUp, p, left);
    }
  }
  return std::nullopt;
}

std::optional<LineError> CScriptBuilder::Key(const std::vector<std::string_view>& words) {
  if (words.size() != 2) return LineError{"expected \"key NAME\""};
  std::string_view name = words[1];
  uint8_t modifiers = 0;
  static constexpr std::pair<std::string_view, uint8_t> kPrefixes[] = {
      {"shift+", kModShift}, {"ctrl+", kModControl}, {"alt+", kModAlt}};
  // Passes repeat until one strips nothing, so prefixes may come in any order: "alt+shift+a" loses
  // "alt+" in the first pass and "shift+" in the second. A prefix with nothing after it is left in
  // place and looked up as a key name.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, bit] : kPrefixes)
      if (name.size() > prefix.size() && EqualsNoCase(name.substr(0, prefix.size()), prefix)) {
        modifiers |= bit;
        name.remove_prefix(prefix.size());
        found = true;
      }
  }
  uint8_t key = 0;
  if (name.size() > 3 && EqualsNoCase(name.substr(0, 3), "vk:")) {
    const std::optional<int64_t> code = ParseInteger(name.substr(3));
    if (!code || *code < 1 || *code > 254)
      return LineError{"virtual-key code \"" + std::string(name.substr(3)) + "\" is not 1 to 254"};
    key = uint8_t(*code);
  } else if (const std::optional<uint8_t> named = VirtualKeyFromName(name)) {
    key = *named;
  } else {
    return LineError{"unknown key \"" + std::string(name) + "\""};
  }
  const KeyStroke stroke{key, modifiers};
  AddStroke(stroke, CharacterForKeyStroke(stroke));
  return std::nullopt;
}

std::optional<LineError> CScriptBuilder::Type(std::string_view text) {
  // The whole text is decoded before the first event is added, so bad UTF-8 near the end leaves no
  // half-typed line behind.
  const std::optional<std::u32string> characters = DecodeUtf8(text);
  if (!characters) return LineError{"the text is not valid UTF-8"};
  for (char32_t c : *characters) {
    if (const std::optional<KeyStroke> stroke = KeyStrokeForCharacter(c))
      AddStroke(*stroke, c);
    else
      Add(EventKind::kChar, [&](PlatformEvent& e) { e.character = c; });
  }
  return std::nullopt;
}

void CScriptBuilder::AddStroke(KeyStroke stroke, std::optional<char32_t> character) {
  static constexpr std::pair<uint8_t, uint8_t> kModifierKeys[] = {
      {kModShift, vk::kShift}, {kModControl, vk::kControl}, {kModAlt, vk::kMenu}};
  auto keyEvent = [&](EventKind kind, uint8_t key, uint8_t held) {
    Add(kind, [&](PlatformEvent& e) { e.key = key; e.modifiers = held; });
  };
  uint8_t held = 0;
  // `held` is updated before it is passed, so the key-down of a modifier already reports its own
  // bit. For Shift and Control together the first event carries Shift and the second carries both.
  for (const auto& [bit, key] : kModifierKeys)
    if (stroke.modifiers & bit) keyEvent(EventKind::kKeyDown, key, held |= bit);
  // When the stroke's own key is a modifier, as in "key shift", its key-down has to show that bit
  // too, while its key-up below no longer does.
  keyEvent(EventKind::kKeyDown, stroke.key, held | ModifierOfKey(stroke.key));
  if (character) Add(EventKind::kChar, [&](PlatformEvent& e) { e.character = *character; e.modifiers = held; });
  keyEvent(EventKind::kKeyUp, stroke.key, held);
  // Released in reverse order, each bit cleared before its key-up is recorded, so the last event
  // of a stroke reports no modifiers.
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it)
    if (stroke.modifiers & it->first) keyEvent(EventKind::kKeyUp, it->second, held &= uint8_t(~it->first));
}

}  // namespace

EventScriptParse ParseEventScript(std::string_view text) {
  EventScriptParse result;
  CScriptBuilder builder(result.script);
  size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line break has no `end`; the rest of the text is then dropped whole,
    // which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::optional<LineError> error = builder.Line(line)) {
      result.error = "line " + std::to_string(lineNumber) + ": " + error->reason;
      // The events of the good lines before the error are thrown away, so a failed parse never
      // hands out part of a script.
      result.script = EventScript{};
      return result;
    }
  }
  return result;
}

}  // namespace pictorun
