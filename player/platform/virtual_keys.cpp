/*
 * Translates key names and characters into Windows virtual key codes and key strokes back into
 * characters, for a US keyboard. Letters, digits and function keys are computed; the rest comes
 * from small tables searched in order. KeyStrokeForCharacter and CharacterForKeyStroke read the
 * same tables in opposite directions, so an entry changed there changes both.
 */
#include "player/platform/virtual_keys.h"

#include "player/platform/text_compare.h"

namespace pictorun {
namespace {

struct NamedKey {
  std::string_view name;
  uint8_t key;
};

// The key names of the events file. Letters, digits and F1 to F12 are
// computed; everything else is here.
constexpr NamedKey kNamedKeys[] = {
    {"TAB", vk::kTab},         {"ENTER", vk::kReturn},    {"RETURN", vk::kReturn},
    {"ESC", vk::kEscape},      {"ESCAPE", vk::kEscape},   {"SPACE", vk::kSpace},
    {"BACKSPACE", vk::kBack},  {"END", vk::kEnd},         {"HOME", vk::kHome},
    {"INSERT", vk::kInsert},   {"DELETE", vk::kDelete},   {"LEFT", vk::kLeft},
    {"RIGHT", vk::kRight},     {"UP", vk::kUp},           {"DOWN", vk::kDown},
    {"PAGEUP", vk::kPrior},    {"PAGEDOWN", vk::kNext},
};

// US layout: the characters of the keys that are neither letters nor digits,
// unshifted and shifted.
struct CharacterKey {
  uint8_t key;
  char plain;
  char shifted;
};
constexpr CharacterKey kCharacterKeys[] = {
    {vk::kSpace, ' ', ' '},      {vk::kOem1, ';', ':'},      {vk::kOemPlus, '=', '+'},
    {vk::kOemComma, ',', '<'},   {vk::kOemMinus, '-', '_'},  {vk::kOemPeriod, '.', '>'},
    {vk::kOem2, '/', '?'},       {vk::kOem3, '`', '~'},      {vk::kOem4, '[', '{'},
    {vk::kOem5, '\\', '|'},      {vk::kOem6, ']', '}'},      {vk::kOem7, '\'', '"'},
};
// Indexed by the digit, so it starts with the character over 0: Shift+1 gives entry 1, the
// exclamation mark.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// Keys whose press gives a control character.
constexpr CharacterKey kControlKeys[] = {
    {vk::kBack, 8, 8}, {vk::kTab, 9, 9}, {vk::kReturn, 13, 13}, {vk::kEscape, 27, 27},
};

}  // namespace

// A single character is settled at once and never reaches the table, so a lone F is the letter.
// Longer names are looked up without regard to case before the function keys are tried.
std::optional<uint8_t> VirtualKeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = UpperAscii(name[0]);
    if (c >= 'A' && c <= 'Z') return uint8_t(c);
    if (c >= '0' && c <= '9') return uint8_t(c);
    return std::nullopt;
  }
  for (const NamedKey& k : kNamedKeys)
    if (EqualsNoCase(k.name, name)) return k.key;
  // F1 to F12, without leading zeros.
  if (name.size() >= 2 && name.size() <= 3 && LowerAscii(name[0]) == 'f' && name[1] != '0') {
    // At most two digits follow the F and the first is not 0, so n ends between 1 and 99; F13 is
    // read in full and then refused by the range.
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // The function key codes are consecutive: F12 is 0x70 + 11 = 0x7B.
    if (n <= 12) return uint8_t(vk::kF1 + n - 1);
  }
  return std::nullopt;
}

std::optional<KeyStroke> KeyStrokeForCharacter(char32_t c) {
  // The key code of a letter is its capital, so a small a is key A without Shift and a capital A
  // the same key with it.
  if (c >= 'a' && c <= 'z') return KeyStroke{uint8_t(c - 'a' + 'A'), 0};
  if (c >= 'A' && c <= 'Z') return KeyStroke{uint8_t(c), kModShift};
  if (c >= '0' && c <= '9') return KeyStroke{uint8_t(c), 0};
  for (int d = 0; d < 10; ++d)
    if (c == char32_t(kShiftedDigits[d])) return KeyStroke{uint8_t('0' + d), kModShift};
  for (const CharacterKey& k : kCharacterKeys) {
    // The unshifted column is tried first, which gives the space, equal in both columns, a stroke
    // without Shift.
    if (c == char32_t(k.plain)) return KeyStroke{k.key, 0};
    if (c == char32_t(k.shifted)) return KeyStroke{k.key, kModShift};
  }
  for (const CharacterKey& k : kControlKeys)
    if (c == char32_t(k.plain)) return KeyStroke{k.key, 0};
  return std::nullopt;
}

std::optional<char32_t> CharacterForKeyStroke(KeyStroke stroke) {
  // Alt is tested first and so wins over Control: with both held there is no character.
  if (stroke.modifiers & kModAlt) return std::nullopt;
  const bool shift = stroke.modifiers & kModShift;
  const uint8_t key = stroke.key;
  // With Control held each path returns here, so Shift and the tables below play no part.
  // Control+C gives 3; Control with a digit, Tab or Escape gives nothing.
  if (stroke.modifiers & kModControl) {
    if (key >= 'A' && key <= 'Z') return char32_t(key - 'A' + 1);
    if (key == vk::kReturn) return char32_t(10);  // Control+Enter gives a line feed
    if (key == vk::kBack) return char32_t(127);
    return std::nullopt;
  }
  if (key >= 'A' && key <= 'Z') return char32_t(shift ? key : key - 'A' + 'a');
  if (key >= '0' && key <= '9') return char32_t(shift ? kShiftedDigits[key - '0'] : key);
  for (const CharacterKey& k : kCharacterKeys)
    if (k.key == key) return char32_t(shift ? k.shifted : k.plain);
  // Both columns hold the same value for these keys, so Shift+Backspace still gives 8.
  for (const CharacterKey& k : kControlKeys)
    if (k.key == key) return char32_t(k.plain);
  return std::nullopt;
}

}  // namespace pictorun
