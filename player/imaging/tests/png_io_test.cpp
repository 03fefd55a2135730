/*
 * Checks PNG reading and writing from both ends. WriteRawPng uses libpng directly to store pixel
 * formats that the module's own encoder is not asked for, and the readers must turn them into
 * known bytes. ReadPng gives plain RGB with transparency blended over black, while DecodePngMemory
 * keeps colour and alpha apart. Other tests send a picture through EncodePng and back, and feed in
 * files and buffers that must be refused.
 */
#include "player/imaging/png_io.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>
#include <png.h>

#include "player/imaging/tests/fixtures.h"

namespace pictorun {
namespace {

using testing::MakeImage;

struct RawPng {
  const char* name;
  uint32_t width;
  int colour_type;
  int depth;
  std::vector<uint8_t> row;  // the one stored row
  std::vector<uint8_t> expected;
};

// Stores one row exactly as given; palette entries are (1, 2, 3) and
// (250, 240, 230), the first fully transparent.
std::string WriteRawPng(const RawPng& c) {
  // The case name also names the file, so names must differ for cases to keep separate files.
  const std::string path = testing::TempPath(std::string(c.name) + ".png");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, c.width, 1, c.depth, c.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency must be set before png_write_info, which writes them ahead of the
  // pixels. Only entry 0 gets an alpha value; PNG treats entries beyond the list as opaque, so
  // entry 1 stays solid.
  if (c.colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[2] = {{1, 2, 3}, {250, 240, 230}};
    png_byte alpha[1] = {0};
    png_set_PLTE(png, info, palette, 2);
    png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  png_write_info(png, info);
  png_write_row(png, c.row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return path;
}

// Packed pixels are read from the highest bit, so 0b10100000 at width 3 means white, black, white.
// Sixteen-bit samples come down to eight: 0x1234 gives 18. Blending over black multiplies by alpha
// / 255, so 200 at alpha 128 gives 100, and the transparent palette entry turns black.
const RawPng kRawCases[] = {
    {"Grey8", 1, PNG_COLOR_TYPE_GRAY, 8, {77}, {77, 77, 77}},
    {"Grey1", 3, PNG_COLOR_TYPE_GRAY, 1, {0b10100000}, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
    {"GreyAlpha", 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 255}, {100, 100, 100}},
    {"Rgb16", 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}, {18, 171, 255}},
    {"RgbaOverBlack", 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128, 10, 20, 30, 255},
     {100, 50, 25, 10, 20, 30}},
    {"PaletteWithTransparency", 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {0, 0, 0, 250, 240, 230}},
};

class ReadPngKinds : public ::testing::TestWithParam<RawPng> {};

TEST_P(ReadPngKinds, GivesEightBitRgb) {
  const RawPng& c = GetParam();
  auto image = ReadPng(WriteRawPng(c));
  ASSERT_TRUE(image);
  EXPECT_EQ(*image, MakeImage(int32_t(c.width), 1, c.expected));
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, ReadPngKinds, ::testing::ValuesIn(kRawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Png, RoundTripKeepsEveryPixel) {
  CImageBuffer image = testing::SolidImage(5, 3, 0, 0, 0);
  // The values climb by 17 and wrap after 255, so neighbouring bytes differ and a swapped channel
  // or shifted row would show.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(i * 17);
  const std::optional<std::vector<uint8_t>> png = EncodePng(image);
  ASSERT_TRUE(png);
  EXPECT_EQ(ReadPng(testing::WriteTempFile("round.png", *png)), image);
}

TEST(ReadPng, RefusesWhatIsNotAWholePng) {
  const std::vector<uint8_t> bytes = EncodePng(testing::SolidImage(40, 40, 1, 2, 3)).value();

  std::vector<uint8_t> damaged = bytes;
  damaged[40] ^= 0xFF;  // inside the header chunk: its checksum no longer matches
  const std::vector<std::string> paths = {
      testing::TempPath("absent.png"),
      ::testing::TempDir(),
      testing::WriteTempFile("garbage.png", std::vector<uint8_t>(100, 0x5A)),
      testing::WriteTempFile("cut.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 50)),
      testing::WriteTempFile("damaged.png", damaged),
  };
  for (const std::string& path : paths) EXPECT_FALSE(ReadPng(path)) << path;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes(std::filesystem::file_size(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // The buffer was sized from the file's length, so a shorter read would leave zeros at its end.
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
  return bytes;
}

// Colours must arrive unblended: the 200 at alpha 128 stays 200 here, where ReadPng turns the same
// pixel into 100.
TEST(DecodePngMemory, KeepsTheAlphaOfEveryPixel) {
  const std::vector<uint8_t> rgba{200, 100, 50, 128, 10, 20, 30, 255};
  const std::vector<uint8_t> bytes =
      FileBytes(WriteRawPng({"MemoryRgba", 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba, {}}));
  const std::optional<CRgbaImage> image = DecodePngMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->pixels, rgba);

  // A palette entry's transparency arrives as its alpha.
  const std::vector<uint8_t> palette =
      FileBytes(WriteRawPng({"MemoryPalette", 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {}}));
  EXPECT_EQ(DecodePngMemory(palette.data(), palette.size())->pixels,
            (std::vector<uint8_t>{1, 2, 3, 0, 250, 240, 230, 255}));

  // The cuts leave nothing at all, just the eight-byte PNG signature, and a start that stops
  // before any pixel data.
  for (const size_t cut : {0, 8, 40})
    EXPECT_FALSE(DecodePngMemory(bytes.data(), cut)) << cut;
}

// A 2x2 picture needs 12 bytes and the first buffer has 3.
TEST(EncodePng, RefusesABufferThatIsNoPicture) {
  EXPECT_FALSE(EncodePng(MakeImage(2, 2, {1, 2, 3})));
  EXPECT_FALSE(EncodePng(CImageBuffer{}));
}

}  // namespace
}  // namespace pictorun
