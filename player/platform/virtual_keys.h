#pragma once
// Windows virtual-key codes, the key names of headless event files and the
// US keyboard layout that turns keys into characters and back. Both backends
// report keys with these codes, so the keyboard handling never sees SDL.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pictorun {

namespace vk {
inline constexpr uint8_t kLButton = 0x01, kRButton = 0x02, kMButton = 0x04;
inline constexpr uint8_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D;
inline constexpr uint8_t kShift = 0x10, kControl = 0x11, kMenu = 0x12, kPause = 0x13, kCapital = 0x14;
inline constexpr uint8_t kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22;
inline constexpr uint8_t kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
inline constexpr uint8_t kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E;
inline constexpr uint8_t kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F;
inline constexpr uint8_t kF1 = 0x70, kF12 = 0x7B;
inline constexpr uint8_t kNumLock = 0x90, kScroll = 0x91;
inline constexpr uint8_t kLShift = 0xA0, kRShift = 0xA1, kLControl = 0xA2, kRControl = 0xA3, kLMenu = 0xA4, kRMenu = 0xA5;
inline constexpr uint8_t kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE;
inline constexpr uint8_t kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE;
}  // namespace vk

// Modifier bits carried by key and mouse events.
enum KeyModifier : uint8_t { kModShift = 1, kModControl = 2, kModAlt = 4 };

// A key name of the events file ("A", "7", "ENTER", "F12", "ESCAPE", ... in any
// case) to its code; nothing for an unknown name. "vk:N" is not a name.
std::optional<uint8_t> VirtualKeyFromName(std::string_view name);

struct KeyStroke {
  uint8_t key = 0;
  uint8_t modifiers = 0;
};

// The key that types a character on a US keyboard (with Shift when needed);
// nothing for characters without a key, such as letters with accents.
std::optional<KeyStroke> KeyStrokeForCharacter(char32_t c);

// The character a key press produces as Windows translates it (US layout):
// printable characters, and 8, 9, 13, 27 and Control+letter codes; nothing
// for keys without one and for presses with Alt held.
std::optional<char32_t> CharacterForKeyStroke(KeyStroke stroke);

}  // namespace pictorun
