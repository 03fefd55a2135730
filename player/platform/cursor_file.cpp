// Windows .CUR files: a directory of images, each a DIB whose height counts
// the colour (XOR) bitmap and the 1-bit AND mask stacked, rows bottom first.
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "player/platform/cursor.h"

namespace pictorun {
namespace {

// Cursors are at most 256 pixels square; larger entries are damage.
constexpr int32_t kMaxSide = 256;

uint32_t Read16(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }
uint32_t Read32(std::span<const uint8_t> b, size_t at) { return Read16(b, at) | Read16(b, at + 2) << 16; }

size_t RowBytes(int32_t width, uint32_t bits) { return (size_t(width) * bits + 31) / 32 * 4; }

struct Decoded {
  CCursor cursor;
  uint32_t bits = 0;
};

// One image of the directory; nothing when it does not fit its bytes.
std::optional<Decoded> DecodeImage(std::span<const uint8_t> image, CPoint hotspot) {
  if (image.size() < 40) return std::nullopt;
  const uint32_t headerSize = Read32(image, 0);
  const int32_t width = int32_t(Read32(image, 4));
  const int32_t doubleHeight = int32_t(Read32(image, 8));
  const uint32_t bits = Read16(image, 14);
  const uint32_t compression = Read32(image, 16);
  uint32_t coloursUsed = Read32(image, 32);
  if (headerSize < 40 || headerSize > image.size() || width < 1 || width > kMaxSide || doubleHeight < 2 ||
      doubleHeight > 2 * kMaxSide || doubleHeight % 2 != 0 || compression != 0)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  const int32_t height = doubleHeight / 2;
  const uint32_t paletteSize = bits <= 8 ? (coloursUsed && coloursUsed < (1u << bits) ? coloursUsed : 1u << bits) : 0;
  const size_t paletteAt = headerSize;
  const size_t colourAt = paletteAt + size_t(paletteSize) * 4;
  const size_t colourRow = RowBytes(width, bits), maskRow = RowBytes(width, 1);
  const size_t maskAt = colourAt + colourRow * size_t(height);
  if (maskAt + maskRow * size_t(height) > image.size()) return std::nullopt;

  Decoded out;
  out.bits = bits;
  CCursor& c = out.cursor;
  c.width = width;
  c.height = height;
  c.hotspot = CPoint{std::min(hotspot.x, width - 1), std::min(hotspot.y, height - 1)};
  c.pixels.resize(size_t(width) * size_t(height));
  std::vector<bool> maskBits(c.pixels.size());
  bool anyAlpha = false;
  for (int32_t y = 0; y < height; ++y) {
    const size_t row = size_t(height - 1 - y);  // stored bottom first
    const uint8_t* colour = image.data() + colourAt + row * colourRow;
    const uint8_t* mask = image.data() + maskAt + row * maskRow;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t argb;
      if (bits <= 8) {
        const uint32_t shift = 8 - bits - (uint32_t(x) * bits) % 8;
        const uint32_t index = (colour[size_t(x) * bits / 8] >> shift) & ((1u << bits) - 1);
        argb = index < paletteSize ? Read32(image, paletteAt + size_t(index) * 4) & 0xFFFFFF : 0;
      } else {
        const uint8_t* p = colour + size_t(x) * (bits / 8);
        argb = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | (bits == 32 ? uint32_t(p[3]) << 24 : 0);
      }
      anyAlpha |= (argb >> 24) != 0;
      const size_t at = size_t(y) * size_t(width) + size_t(x);
      c.pixels[at] = argb;
      maskBits[at] = (mask[x / 8] >> (7 - x % 8)) & 1;
    }
  }
  // With an alpha channel the mask is ignored, as Windows does. Otherwise mask
  // 0 shows the colour; mask 1 keeps the screen where the colour is black and
  // inverts it elsewhere, which a colour cursor cannot do: those pixels are black.
  if (!anyAlpha)
    for (size_t i = 0; i < c.pixels.size(); ++i) {
      const uint32_t rgb = c.pixels[i] & 0xFFFFFF;
      c.pixels[i] = !maskBits[i] ? 0xFF000000u | rgb : rgb == 0 ? 0 : 0xFF000000u;
    }
  return out;
}

}  // namespace

std::optional<CCursor> ParseCursorFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < 6 || Read16(bytes, 0) != 0 || (Read16(bytes, 2) != 2 && Read16(bytes, 2) != 1))
    return std::nullopt;
  const bool isCursor = Read16(bytes, 2) == 2;
  const uint32_t count = Read16(bytes, 4);
  if (count == 0 || 6 + size_t(count) * 16 > bytes.size()) return std::nullopt;
  std::optional<Decoded> best;
  auto distance = [](const CCursor& c) { return std::abs(c.width - 32) + std::abs(c.height - 32); };
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 6 + size_t(i) * 16;
    const uint32_t size = Read32(bytes, entry + 8), offset = Read32(bytes, entry + 12);
    if (offset > bytes.size() || size > bytes.size() - offset) continue;
    const CPoint hotspot = isCursor ? CPoint{int32_t(Read16(bytes, entry + 4)), int32_t(Read16(bytes, entry + 6))}
                                    : CPoint{};
    std::optional<Decoded> image = DecodeImage(bytes.subspan(offset, size), hotspot);
    if (!image) continue;
    if (!best || distance(image->cursor) < distance(best->cursor) ||
        (distance(image->cursor) == distance(best->cursor) && image->bits > best->bits))
      best = std::move(image);
  }
  if (!best) return std::nullopt;
  return std::move(best->cursor);
}

std::optional<CCursor> LoadCursorFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Far more than any cursor file needs.
  constexpr std::streamsize kMaxFile = 4 << 20;
  std::vector<uint8_t> bytes;
  bytes.reserve(64 << 10);
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (std::streamsize(bytes.size()) > kMaxFile) return std::nullopt;
  }
  return ParseCursorFile(bytes);
}

}  // namespace pictorun
