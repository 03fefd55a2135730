#pragma once
// Mouse cursors as images: the built-in ones, drawn by this program, and the
// ones a project embeds as Windows .CUR files.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/platform/geometry.h"

namespace pictorun {

struct CCursor {
  int32_t width = 0;
  int32_t height = 0;
  CPoint hotspot;
  // 0xAARRGGBB, straight alpha, rows top to bottom.
  std::vector<uint32_t> pixels;
};

enum class BuiltinCursor : uint8_t {
  kArrow,
  kHand,        // pointing finger, for links and buttons
  kOpenHand,
  kClosedHand,  // dragging
  kWait,
  kIBeam,
  kCross,
  kNo,
  kHelp,
  kMove,        // four arrows
  kArrowUp,     // single large arrows, for panning
  kArrowDown,
  kArrowLeft,
  kArrowRight,
  kMagnifier,
};
inline constexpr int kBuiltinCursorCount = 15;

// Shared, built on first use.
std::shared_ptr<const CCursor> GetBuiltinCursor(BuiltinCursor which);

// A .CUR file (1, 4, 8, 24 or 32 bits per pixel with its AND mask); the
// image closest to 32 x 32, preferring more colours. Pixels that the mask
// marks as inverting the screen are drawn black. Nothing for a damaged file.
std::optional<CCursor> ParseCursorFile(std::span<const uint8_t> bytes);
std::optional<CCursor> LoadCursorFile(const std::string& path);

}  // namespace pictorun
