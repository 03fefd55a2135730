/*
 * Maps an SDL key to a Windows virtual-key code by trying ever looser matches: fixed table, key
 * ranges, the character typed, and last the key's physical place. CSdlInput drops a key for which
 * all of them fail.
 */
#include <SDL.h>

#include "player/platform/sdl_backend.h"
#include "player/platform/virtual_keys.h"

namespace pictorun {
namespace {

struct SdlKey {
  SDL_Keycode sdl;
  uint8_t key;
};

// Keys that type no character; character keys go through the US layout table
// of virtual_keys.cpp.
constexpr SdlKey kSdlKeys[] = {
    {SDLK_RETURN, vk::kReturn},       {SDLK_KP_ENTER, vk::kReturn},     {SDLK_ESCAPE, vk::kEscape},
    {SDLK_BACKSPACE, vk::kBack},      {SDLK_TAB, vk::kTab},             {SDLK_CAPSLOCK, vk::kCapital},
    {SDLK_PRINTSCREEN, vk::kSnapshot}, {SDLK_SCROLLLOCK, vk::kScroll},  {SDLK_PAUSE, vk::kPause},
    {SDLK_INSERT, vk::kInsert},       {SDLK_HOME, vk::kHome},           {SDLK_PAGEUP, vk::kPrior},
    {SDLK_DELETE, vk::kDelete},       {SDLK_END, vk::kEnd},             {SDLK_PAGEDOWN, vk::kNext},
    {SDLK_RIGHT, vk::kRight},         {SDLK_LEFT, vk::kLeft},           {SDLK_DOWN, vk::kDown},
    {SDLK_UP, vk::kUp},               {SDLK_NUMLOCKCLEAR, vk::kNumLock}, {SDLK_KP_DIVIDE, vk::kDivide},
    {SDLK_KP_MULTIPLY, vk::kMultiply}, {SDLK_KP_MINUS, vk::kSubtract},  {SDLK_KP_PLUS, vk::kAdd},
    {SDLK_KP_PERIOD, vk::kDecimal},   {SDLK_KP_0, vk::kNumpad0},        {SDLK_LSHIFT, vk::kShift},
    {SDLK_RSHIFT, vk::kShift},        {SDLK_LCTRL, vk::kControl},       {SDLK_RCTRL, vk::kControl},
    {SDLK_LALT, vk::kMenu},           {SDLK_RALT, vk::kMenu},           {SDLK_LGUI, 0x5B},
    {SDLK_RGUI, 0x5C},                {SDLK_APPLICATION, 0x5D},
};

}  // namespace

uint8_t VirtualKeyFromSdl(int32_t keycode, int32_t scancode) {
  // The table goes first because Enter, Tab, Escape and Backspace have key codes below 0x7F and
  // would otherwise be looked up as characters.
  for (const SdlKey& k : kSdlKeys)
    if (k.sdl == keycode) return k.key;
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return uint8_t(vk::kF1 + (keycode - SDLK_F1));
  // SDL numbers the keypad 1 to 9 and then 0, so 0 sits in the table. Keypad 3 gives kNumpad0 + 1
  // + 2.
  if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return uint8_t(vk::kNumpad0 + 1 + (keycode - SDLK_KP_1));
  if (keycode > 0 && keycode < 0x7F)
    if (const std::optional<KeyStroke> stroke = KeyStrokeForCharacter(char32_t(keycode))) return stroke->key;
  // Layouts whose keys carry other characters: the key's place on a US keyboard.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return uint8_t('A' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return uint8_t('1' + (scancode - SDL_SCANCODE_1));
  // Scancodes also place 0 after 9, outside the range above.
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace pictorun
