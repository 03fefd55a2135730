// The stored form of 32-bit bitmaps and the palette colour functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/present/colour_functions.h"
#include "player/present/dib_section_store.h"

namespace pictorun {
namespace {

// Packs each value as four bytes, least significant first. The cast to unsigned makes -1 come out
// as four 255 bytes, the marker the stored form uses.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
  std::vector<uint8_t> out;
  for (int32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  return out;
}

struct Read {
  CDIBSection dib;
  std::vector<std::string> messages;
};

// Each call reads into a fresh bitmap and gathers the messages in order, so a test can check both
// the pixels and the complaints of one read.
Read ReadBytes(const std::vector<uint8_t>& bytes) {
  Read r;
  CInputStream in(bytes);
  ReadDIBSection(in, r.dib, [&](const std::string& m) { r.messages.push_back(m); });
  return r;
}

TEST(DIBSectionStore, FormsAndTheirMessages) {
  EXPECT_TRUE(ReadBytes(Ints({1})).dib.Empty());  // empty flag: unchanged

  // Not empty, 2 x 2 pixels, the -1 marker, 2 x 2 x 4 = 16 bytes, then 0 for pixels stored without
  // compression.
  std::vector<uint8_t> raw = Ints({0, 2, 2, -1, 16, 0});
  for (int i = 0; i < 16; ++i) raw.push_back(uint8_t(i));
  Read r = ReadBytes(raw);
  EXPECT_TRUE(r.messages.empty());
  ASSERT_FALSE(r.dib.Empty());
  EXPECT_EQ(r.dib.Pixels()[15], 15);

  // The older form has no -1: the byte count stands in its place and the pixels follow at once.
  std::vector<uint8_t> older = Ints({0, 2, 2, 16});
  older.resize(older.size() + 16, 7);
  EXPECT_EQ(ReadBytes(older).dib.Pixels()[3], 7);

  // 15 is not 2 x 2 x 4, so the size check reports it before the absent pixels matter.
  EXPECT_EQ(ReadBytes(Ints({0, 2, 2, 15})).messages, std::vector<std::string>{"Corupted Data!"});

  std::vector<uint8_t> badZlib = Ints({0, 2, 2, -1, 16, 4, 0x01020304});
  EXPECT_EQ(ReadBytes(badZlib).messages, std::vector<std::string>{"Uncompression failed "});

  // The header is valid but 4 of the 16 promised bytes follow: running out of input throws instead
  // of giving a message.
  EXPECT_THROW(ReadBytes(Ints({0, 2, 2, -1, 16, 0, 1})), ArchiveTruncated);
  // A hostile size is refused before anything is allocated.
  std::vector<uint8_t> hostile = Ints({0, 1 << 30, 1 << 30, -1, 16, 0});
  // 16 bytes really follow, so the refusal has to come from the size, 2^62 bytes against a stated
  // 16, and not from a short stream.
  hostile.resize(hostile.size() + 16);
  EXPECT_EQ(ReadBytes(hostile).messages, std::vector<std::string>{"Corupted Data!"});
}

TEST(DIBSectionStore, WriteThenReadGivesThePixelsBack) {
  CDIBSection dib;
  ASSERT_TRUE(dib.Create(33, 7));
  // The uneven byte pattern makes a shifted or swapped row show up in the comparison below.
  for (size_t i = 0; i < dib.SizeInBytes(); ++i) dib.Pixels()[i] = uint8_t(i * 7 / 3);
  std::vector<uint8_t> bytes;
  WriteDIBSection(dib, bytes);
  Read r = ReadBytes(bytes);
  EXPECT_TRUE(r.messages.empty());
  ASSERT_EQ(r.dib.SizeInBytes(), dib.SizeInBytes());
  EXPECT_EQ(std::vector<uint8_t>(r.dib.Pixels(), r.dib.Pixels() + dib.SizeInBytes()),
            std::vector<uint8_t>(dib.Pixels(), dib.Pixels() + dib.SizeInBytes()));
}

TEST(ColourFunctions, RampsRainbowAndSpectrumEnds) {
  EXPECT_EQ(Rainbow(0), Rgb(255, 0, 255));
  EXPECT_EQ(Rainbow(255), Rgb(255, 0, 0));
  EXPECT_EQ(GreenRamp(0), 0u);  // lightness 0 is black
  EXPECT_EQ(BlueRamp(0), 0u);
  // A ColorRef holds red in its low byte, then green, then blue.
  ColorRef top = Spectrum(255);
  EXPECT_EQ(top & 0xFF, 255u);           // A = 1
  EXPECT_GE((top >> 8) & 0xFF, 254u);    // Bm close to 1
  EXPECT_GE((top >> 16) & 0xFF, 254u);   // C close to 1
  EXPECT_EQ(HlsToRgb(0.3, 0.5, 0).r, 0);  // no lightness: black
}

TEST(DIBSection, StretchTakesTheSourcePixelEachTargetFallsOn) {
  CDIBSection dib;
  ASSERT_TRUE(dib.FromImageBuffer(CImageBuffer{2, 1, {255, 0, 0, 0, 0, 255}}));
  CSurface s(4, 2, Rgb(9, 9, 9));
  CDC dc(s);
  // Twice the size both ways: target x 1 falls on source 1 x 2 / 4 = 0, red, and x 2 on source 1,
  // blue. Both target rows come from the single source row.
  dib.StretchTo(dc, 0, 0, 4, 2);
  EXPECT_EQ(s.Colour(1, 1), Rgb(255, 0, 0));
  EXPECT_EQ(s.Colour(2, 0), Rgb(0, 0, 255));
}

}  // namespace
}  // namespace pictorun
