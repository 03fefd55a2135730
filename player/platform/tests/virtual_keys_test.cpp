/*
 * Checks the translations between key names, characters, SDL keys and Windows virtual key codes.
 * Names and SDL keys lead to a code; characters lead to a code with modifiers and back again. The
 * round trip over printable ASCII ties the two character functions together, so a change to one of
 * them or to their shared tables shows up here.
 */
#include "player/platform/virtual_keys.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "player/platform/sdl_backend.h"

namespace pictorun {
namespace {

// Letters and digits have their ASCII capital or digit as key code, so character literals serve as
// the expected codes.
TEST(VirtualKeys, EveryKeyNameOfTheEventsFileHasItsWindowsCode) {
  const std::pair<const char*, int> cases[] = {
      {"a", 'A'},        {"Z", 'Z'},         {"0", '0'},        {"9", '9'},         {"TAB", 0x09},
      {"enter", 0x0D},   {"Return", 0x0D},   {"ESC", 0x1B},     {"escape", 0x1B},   {"SPACE", 0x20},
      {"BACKSPACE", 0x08}, {"END", 0x23},    {"HOME", 0x24},    {"INSERT", 0x2D},   {"DELETE", 0x2E},
      {"LEFT", 0x25},    {"up", 0x26},       {"RIGHT", 0x27},   {"DOWN", 0x28},     {"PAGEUP", 0x21},
      {"PageDown", 0x22}, {"F1", 0x70},      {"f10", 0x79},     {"F12", 0x7B},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(VirtualKeyFromName(name), std::optional<uint8_t>(code)) << name;
  // F01 fails for its leading zero, F13 for its range, and \"ab\" because a letter must stand
  // alone.
  for (const char* bad : {"", "F0", "F13", "F01", "F1x", "!", "ENTERX", "vk:13", "ab"})
    EXPECT_FALSE(VirtualKeyFromName(bad)) << bad;
}

TEST(VirtualKeys, PrintableAsciiTypesBackToItselfOnAUsKeyboard) {
  // Stops before 0x7F, the delete character, which is not printable.
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    const std::optional<KeyStroke> stroke = KeyStrokeForCharacter(c);
    ASSERT_TRUE(stroke) << uint32_t(c);
    EXPECT_EQ(CharacterForKeyStroke(*stroke), std::optional<char32_t>(c)) << uint32_t(c);
  }
  EXPECT_FALSE(KeyStrokeForCharacter(U'\u00E9'));
}

TEST(VirtualKeys, ControlAndAltChangeTheCharacterAsWindowsTranslatesIt) {
  EXPECT_EQ(CharacterForKeyStroke({'A', kModControl}), std::optional<char32_t>(1));
  // Shift makes no difference once Control is held: Z is the 26th letter either way.
  EXPECT_EQ(CharacterForKeyStroke({'Z', kModControl | kModShift}), std::optional<char32_t>(26));
  EXPECT_EQ(CharacterForKeyStroke({vk::kReturn, 0}), std::optional<char32_t>(13));
  EXPECT_EQ(CharacterForKeyStroke({vk::kBack, kModShift}), std::optional<char32_t>(8));
  EXPECT_FALSE(CharacterForKeyStroke({'A', kModAlt}));
  EXPECT_FALSE(CharacterForKeyStroke({vk::kF1, 0}));
  EXPECT_FALSE(CharacterForKeyStroke({'1', kModControl}));
}

TEST(VirtualKeys, SdlKeysMapToTheSameCodes) {
  // Keypad Enter and the right Shift share the general codes, while keypad 5 has a code other than
  // the digit's. A key without a mapping gives 0.
  const std::tuple<SDL_Keycode, SDL_Scancode, int> cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 'A'},
      {SDLK_7, SDL_SCANCODE_7, '7'},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, vk::kOem1},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, vk::kReturn},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::kReturn},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, vk::kEscape},
      {SDLK_F11, SDL_SCANCODE_F11, 0x7A},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::kShift},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, vk::kNext},
      {0xE9, SDL_SCANCODE_Q, 'Q'},  // a layout with an accented letter there: its place counts
      {SDLK_F24, SDL_SCANCODE_F24, 0},
  };
  for (const auto& [sym, scancode, code] : cases) EXPECT_EQ(VirtualKeyFromSdl(sym, scancode), code) << sym;
}

}  // namespace
}  // namespace pictorun
