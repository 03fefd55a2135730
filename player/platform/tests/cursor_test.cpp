/*
 * Builds .CUR files in memory and checks what the cursor parser makes of them. A CurImage
 * describes one picture top row first; ImageBytes turns it into the stored header, palette, colour
 * rows and mask rows, and CurFile puts the directory in front. The tests then compare the parsed
 * size, hotspot and 0xAARRGGBB pixels, or damage single bytes at known offsets and expect a
 * refusal. The last test looks at the built-in cursors instead, which need no file.
 */
#include "player/platform/cursor.h"

#include <fstream>

#include <gtest/gtest.h>

namespace pictorun {
namespace {

// One image of a .CUR file, given top row first.
struct CurImage {
  int32_t width = 3;
  int32_t height = 2;
  uint16_t bits = 24;
  std::vector<uint32_t> palette{};  // 0x00RRGGBB
  std::vector<uint32_t> pixels{};   // palette indices, or 0xAARRGGBB
  // One entry for each pixel in the same order as `pixels`; ImageBytes indexes both by y * width +
  // x, so both must hold width * height entries.
  std::vector<int> mask{};          // 1: the screen shows through (or is inverted)
  CPoint hotspot{1, 1};
  uint32_t compression = 0;
};

// Writes the low 16 bits with the low byte first and drops the rest, so callers may pass wider
// values.
void Put16(std::vector<uint8_t>& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::vector<uint8_t> ImageBytes(const CurImage& c) {
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, uint32_t(c.width));
  // The stored height counts the colour rows and the mask rows together, so a picture 2 rows high
  // is written as 4.
  Put32(out, uint32_t(c.height * 2));
  Put16(out, 1);
  Put16(out, c.bits);
  Put32(out, c.compression);
  for (int i = 0; i < 3; ++i) Put32(out, 0);  // image size, resolution
  Put32(out, uint32_t(c.palette.size()));
  Put32(out, 0);
  // Written low byte first, 0x00RRGGBB lands as blue, green, red and a zero byte, the order a
  // bitmap palette has.
  for (uint32_t p : c.palette) Put32(out, p);
  // Writes one plane of the picture, `bits` wide per pixel; it serves for the colours and, with 1
  // bit, for the mask.
  auto rows = [&](uint32_t bits, auto value) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, which round up to
    // 12 bytes, and 3 mask bits still take 4.
    const size_t rowBytes = (size_t(c.width) * bits + 31) / 32 * 4;
    // Bitmap rows are stored bottom up, while `pixels` and `mask` start at the top, so the last
    // row goes out first.
    for (int32_t y = c.height - 1; y >= 0; --y) {
      std::vector<uint8_t> row(rowBytes);
      for (int32_t x = 0; x < c.width; ++x) {
        const uint32_t v = value(size_t(y) * size_t(c.width) + size_t(x));
        // From 16 bits up a pixel takes whole bytes, lowest first. Smaller pixels share a byte
        // from its high bits down: with 4 bits, pixel 0 is shifted left by 4 and pixel 1 by 0.
        if (bits >= 16)
          for (uint32_t b = 0; b < bits / 8; ++b) row[size_t(x) * bits / 8 + b] = uint8_t(v >> (8 * b));
        else
          row[size_t(x) * bits / 8] |= uint8_t(v << (8 - bits - (size_t(x) * bits) % 8));
      }
      out.insert(out.end(), row.begin(), row.end());
    }
  };
  rows(c.bits, [&](size_t i) { return c.pixels[i]; });
  rows(1, [&](size_t i) { return uint32_t(c.mask[i]); });
  return out;
}

std::vector<uint8_t> CurFile(const std::vector<CurImage>& images) {
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 2);
  Put16(out, uint16_t(images.size()));
  std::vector<std::vector<uint8_t>> data;
  // The picture data starts after the 6-byte file header and a 16-byte entry for each image, so at
  // byte 22 in a file with one image.
  size_t offset = 6 + 16 * images.size();
  for (const CurImage& c : images) {
    data.push_back(ImageBytes(c));
    out.insert(out.end(), {uint8_t(c.width), uint8_t(c.height), 0, 0});
    Put16(out, uint32_t(c.hotspot.x));
    Put16(out, uint32_t(c.hotspot.y));
    // Size and offset come from the bytes really built, so the entries stay right whatever depth
    // or palette each image has.
    Put32(out, uint32_t(data.back().size()));
    Put32(out, uint32_t(offset));
    offset += data.back().size();
  }
  for (const auto& d : data) out.insert(out.end(), d.begin(), d.end());
  return out;
}

constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000, kClear = 0;

TEST(CursorFile, EveryDepthGivesColoursTransparencyAndInvertedPixels) {
  // Pixels: red, blue, black / masked black (clear), masked white (inverted), blue.
  const std::vector<int> mask = {0, 0, 0, 1, 1, 0};
  // Expected values are opaque where the mask is 0. Under a mask of 1, black becomes fully clear
  // and white, which would invert the screen, is given as opaque black.
  const std::vector<uint32_t> expected = {kRed, kBlue, kBlack, kClear, kBlack, kBlue};
  const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x0000FF, 0xFFFFFF};
  const std::vector<uint32_t> indices = {1, 2, 0, 0, 3, 2};
  const std::vector<uint32_t> direct = {0xFF0000, 0x0000FF, 0, 0, 0xFFFFFF, 0x0000FF};
  const CurImage cases[] = {
      {3, 2, 1, {0x000000, 0xFFFFFF}, {1, 1, 0, 0, 1, 1}, mask},  // black and white only
      {3, 2, 4, palette, indices, mask},
      {3, 2, 8, palette, indices, mask},
      {3, 2, 24, {}, direct, mask},
      {3, 2, 32, {}, direct, mask},  // alpha all zero: the mask applies
  };
  for (const CurImage& c : cases) {
    const std::optional<CCursor> cursor = ParseCursorFile(CurFile({c}));
    ASSERT_TRUE(cursor) << c.bits;
    EXPECT_EQ(cursor->width, 3);
    EXPECT_EQ(cursor->height, 2);
    EXPECT_EQ(cursor->hotspot, (CPoint{1, 1}));
    std::vector<uint32_t> want = expected;
    // Two colours can't show red or blue, so those pixels are white here; the masked ones come out
    // as at the other depths.
    if (c.bits == 1) want = {kWhite, kWhite, kBlack, kClear, kBlack, kWhite};
    EXPECT_EQ(cursor->pixels, want) << c.bits;
  }
}

// The first pixel is masked yet keeps its half-transparent red, and the second is unmasked yet
// stays clear: as soon as a 32-bit image has a non-zero alpha, its mask no longer counts.
TEST(CursorFile, AnAlphaChannelOverridesTheMask) {
  const CurImage c{2, 1, 32, {}, {0x80FF0000, 0x00000000}, {1, 0}, {0, 0}};
  const std::optional<CCursor> cursor = ParseCursorFile(CurFile({c}));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->pixels, (std::vector<uint32_t>{0x80FF0000, 0x00000000}));
}

// Size goes before depth: the 48-pixel image has the most bits and the 16-pixel one has 24, but a
// 32-pixel image is taken.
TEST(CursorFile, TheImageNearest32SquareWithMostColoursIsChosen) {
  auto square = [](int32_t side, uint16_t bits) {
    CurImage c;
    c.width = c.height = side;
    c.bits = bits;
    // Only depths up to 8 bits look colours up in a palette; the deeper images hold them in the
    // pixels themselves.
    c.palette.assign(bits <= 8 ? 2 : 0, 0xFFFFFF);
    c.pixels.assign(size_t(side * side), 0);
    c.mask.assign(size_t(side * side), 0);
    c.hotspot = {side + 5, 2};  // outside: kept inside the image
    return c;
  };
  const std::optional<CCursor> cursor =
      ParseCursorFile(CurFile({square(16, 24), square(32, 4), square(48, 32), square(32, 8)}));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->width, 32);
  EXPECT_EQ(cursor->pixels[0], 0xFFFFFFFFu);  // the 8-bit image's white, not the 4-bit one's
  // The stored hotspot was x = 32 + 5 = 37, which is brought back to the last column, 31.
  EXPECT_EQ(cursor->hotspot, (CPoint{31, 2}));
}

TEST(CursorFile, DamagedFilesGiveNothingAndDamagedEntriesAreSkipped) {
  const CurImage good{3, 2, 24, {}, std::vector<uint32_t>(6, 0xFF0000), std::vector<int>(6, 0)};
  const std::vector<uint8_t> file = CurFile({good});
  std::vector<std::vector<uint8_t>> damaged = {
      {},
      std::vector<uint8_t>(file.begin(), file.begin() + 5),
      std::vector<uint8_t>(file.begin(), file.end() - 1),  // the mask's last byte missing
  };
  // Each edit changes one byte of a fresh copy of the good file, so a refusal can be put down to
  // that byte alone. Bytes 0 to 5 are the file header, 6 to 21 the entry, and the image header
  // starts at 22.
  auto edit = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> f = file;
    f[at] = value;
    damaged.push_back(f);
  };
  edit(2, 3);           // not a cursor or icon
  edit(4, 200);         // more entries than the file holds
  // The offset is the entry's last 4 bytes, low byte first, so changing the top one turns 22 into
  // 0x40000016.
  edit(6 + 15, 0x40);   // image offset far beyond the end
  edit(22 + 4, 0);      // width 0
  edit(22 + 5, 0x10);   // width 4096
  edit(22 + 14, 16);    // 16 bits per pixel
  edit(22 + 16, 1);     // compressed
  for (size_t i = 0; i < damaged.size(); ++i) EXPECT_FALSE(ParseCursorFile(damaged[i])) << i;

  CurImage bad = good;
  bad.bits = 16;
  // The 16-bit image is refused when it stands alone, but here the parser must pass over it and
  // use the good one behind it.
  EXPECT_TRUE(ParseCursorFile(CurFile({bad, good})));
}

TEST(CursorFile, LoadsFromDisk) {
  const std::string path = ::testing::TempDir() + "/pictorun-cursor.cur";
  const std::vector<uint8_t> bytes = CurFile({{2, 2, 24, {}, {1, 2, 3, 4}, {0, 0, 0, 0}}});
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ASSERT_TRUE(LoadCursorFile(path));
  EXPECT_FALSE(LoadCursorFile(path + ".missing"));
}

TEST(BuiltinCursors, EachIsAWellFormedBlackAndWhitePicture) {
  for (int i = 0; i < kBuiltinCursorCount; ++i) {
    const std::shared_ptr<const CCursor> c = GetBuiltinCursor(BuiltinCursor(i));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pixels.size(), size_t(c->width) * size_t(c->height)) << i;
    EXPECT_TRUE(c->hotspot.x >= 0 && c->hotspot.x < c->width && c->hotspot.y >= 0 && c->hotspot.y < c->height) << i;
    EXPECT_NE(std::count(c->pixels.begin(), c->pixels.end(), 0xFF000000u), 0) << i;
    EXPECT_NE(std::count(c->pixels.begin(), c->pixels.end(), 0xFFFFFFFFu), 0) << i;
    // Compares the pointers, not the pictures: a second request must return the same object.
    EXPECT_EQ(c, GetBuiltinCursor(BuiltinCursor(i)));  // built once
  }
}

}  // namespace
}  // namespace pictorun
