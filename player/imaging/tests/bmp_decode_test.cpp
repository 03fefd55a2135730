/*
 * Checks the BMP decoder against files assembled byte by byte. A BmpFile describes the header
 * fields, palette and stored pixel data, and Build turns it into file bytes. One table pairs such
 * files with the pixels expected from them; another cuts or patches good files and names the error
 * each must leave. The parameterised tests first set the last error to an unrelated code, so a
 * passing check shows that the decoder itself wrote the result. The closing tests cover reading
 * from disk and bad arguments.
 */
#include "player/imaging/bmp_decode.h"

#include <array>

#include <gtest/gtest.h>

#include "player/imaging/image_error.h"
#include "player/imaging/tests/fixtures.h"

namespace pictorun {
namespace {

using Rgb = std::array<uint8_t, 3>;

// The defaults describe a 1x1 uncompressed picture of 24 bits. Nothing ties the fields together,
// so a case can state sizes, depths and compressions that contradict its data.
struct BmpFile {
  int32_t width = 1;
  int32_t height = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  // Written as it stands; 0 means the full palette of the depth, as in the four-bit cases with
  // their 16 entries.
  uint32_t colours_used = 0;
  std::vector<Rgb> palette{};
  std::vector<uint8_t> data{};  // pixel data exactly as stored
  uint32_t info_size = 40;
};

// Low byte first, as BMP stores numbers, whatever the byte order of the machine running the test.
void Put16(std::vector<uint8_t>& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Lays out the 14-byte file header, the info header, four bytes per palette entry and then the
// data. With a 40-byte info header and three colours the data starts at 14 + 40 + 12 = 66. The
// fields written one by one fill 54 bytes, so info_size must be at least 40 or the resize would
// cut some off.
std::vector<uint8_t> Build(const BmpFile& f) {
  const uint32_t offset = 14 + f.info_size + uint32_t(f.palette.size()) * 4;
  std::vector<uint8_t> out = {'B', 'M'};
  Put32(out, offset + uint32_t(f.data.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, f.info_size);
  Put32(out, uint32_t(f.width));
  // A negative height wraps to its two's complement bits, which is how a top-down picture is
  // marked.
  Put32(out, uint32_t(f.height));
  Put16(out, 1);
  Put16(out, f.bits);
  Put32(out, f.compression);
  Put32(out, uint32_t(f.data.size()));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, f.colours_used);
  Put32(out, 0);
  // Fills a longer info header with zeros up to its stated size, so the palette starts right
  // behind it.
  out.resize(14 + f.info_size, 0);
  // Palette entries are stored blue, green, red and a spare byte.
  for (const Rgb& c : f.palette) out.insert(out.end(), {c[2], c[1], c[0], 0});
  out.insert(out.end(), f.data.begin(), f.data.end());
  return out;
}

// Palette entry i is (i * 10, i * 10 + 1, i * 10 + 2).
Rgb P(int i) { return {uint8_t(i * 10), uint8_t(i * 10 + 1), uint8_t(i * 10 + 2)}; }
constexpr Rgb kBlack = {0, 0, 0};
std::vector<Rgb> Palette(int count) {
  std::vector<Rgb> palette;
  for (int i = 0; i < count; ++i) palette.push_back(P(i));
  return palette;
}

struct DecodeCase {
  const char* name;
  BmpFile file;
  std::vector<Rgb> expected;  // top row first
};

std::vector<uint8_t> Flatten(const std::vector<Rgb>& pixels) {
  std::vector<uint8_t> bytes;
  for (const Rgb& p : pixels) bytes.insert(bytes.end(), p.begin(), p.end());
  return bytes;
}

// Uncompressed rows are padded to four bytes, and the bottom row is stored first unless the height
// is negative. In the one-bit case 0xA0 is 101 in its top bits, giving P(1), P(0), P(1) as the
// lower row. In the sixteen-bit case a five-bit value v is expected as 8v + 7, so 0 becomes 7 and
// 31 becomes 255. In the RLE8 case pixels the stream never sets stay black, and the run of five
// starting at column 2 fills just the two columns left.
const DecodeCase kDecodeCases[] = {
    {"OneBitMostSignificantFirst",
     {.width = 3, .height = 2, .bits = 1, .palette = Palette(2), .data = {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
     {P(0), P(1), P(0), P(1), P(0), P(1)}},
    {"FourBitHighNibbleFirst",
     {.width = 3, .bits = 4, .palette = Palette(16), .data = {0x2F, 0x50, 0, 0}},
     {P(2), P(15), P(5)}},
    {"EightBitIndexOutsideUsedColoursIsBlack",
     {.width = 4, .bits = 8, .colours_used = 3, .palette = Palette(3), .data = {0, 2, 1, 200}},
     {P(0), P(2), P(1), kBlack}},
    {"SixteenBitFiveFiveFive",
     {.width = 3, .bits = 16, .data = {0xFF, 0x7F, 0x00, 0x00, 0x00, 0x7C, 0, 0}},
     {{255, 255, 255}, {7, 7, 7}, {255, 7, 7}}},
    {"TwentyFourBitBottomUp",
     {.width = 2, .height = 2, .data = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}},
     {{9, 8, 7}, {12, 11, 10}, {3, 2, 1}, {6, 5, 4}}},
    {"ThirtyTwoBitDropsFourthByte",
     {.width = 2, .bits = 32, .data = {1, 2, 3, 99, 4, 5, 6, 99}},
     {{3, 2, 1}, {6, 5, 4}}},
    {"NegativeHeightIsTopDown",
     {.width = 1, .height = -2, .data = {1, 2, 3, 0, 4, 5, 6, 0}},
     {{3, 2, 1}, {6, 5, 4}}},
    {"PaletteFollowsALongerHeader",
     {.width = 2, .bits = 8, .colours_used = 2, .palette = Palette(2), .data = {1, 0, 0, 0}, .info_size = 124},
     {P(1), P(0)}},
    {"Rle8RunsAbsoluteDeltaAndClipping",
     {.width = 4, .height = 3, .bits = 8, .compression = 1, .colours_used = 4, .palette = Palette(4),
      .data = {3, 1, 0, 0,              // row 0: run of three
               0, 3, 2, 3, 2, 0, 0, 0,  // row 1: absolute run, padded
               0, 2, 2, 0, 5, 3,        // row 2: skip two, run past the edge
               0, 1}},
     {kBlack, kBlack, P(3), P(3), P(2), P(3), P(2), kBlack, P(1), P(1), P(1), kBlack}},
    {"Rle4NibblesAndPadding",
     {.width = 8, .height = 2, .bits = 4, .compression = 2, .palette = Palette(16),
      .data = {5, 0x12, 0, 3, 0x34, 0x50, 0, 0,  // row 0: run, absolute of three
               0, 5, 0x67, 0x89, 0xA0, 0,        // row 1: absolute of five, padded
               0, 1}},
     {P(6), P(7), P(8), P(9), P(10), kBlack, kBlack, kBlack,
      P(1), P(2), P(1), P(2), P(1), P(3), P(4), P(5)}},
};

class BmpDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BmpDecode, GivesRgbRowsTopDown) {
  const DecodeCase& c = GetParam();
  const std::vector<uint8_t> bytes = Build(c.file);
  // A leftover error must be cleared by a successful decode, which the kNone check below relies
  // on.
  SetImageError(ImageError::kMemory);
  auto image = DecodeBmpMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(image) << int(ImageLastError());
  EXPECT_EQ(ImageLastError(), ImageError::kNone);
  EXPECT_EQ(image->width, c.file.width);
  EXPECT_EQ(image->height, std::abs(c.file.height));
  EXPECT_EQ(image->pixels, Flatten(c.expected));
}

// The case names become test names, so they may hold only letters and digits and must differ from
// one another.
INSTANTIATE_TEST_SUITE_P(Variants, BmpDecode, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An error of kNone means that the decode fails yet leaves no code.
struct FailureCase {
  const char* name;
  std::vector<uint8_t> bytes;
  ImageError error;
};

// Meant for shortening: a size beyond the end would append zeros instead.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// Overwrites four bytes, low byte first, and needs all four to lie inside the file. The offsets
// used are 10 for the data offset, 14 for the info header size, 18 for the width and 22 for the
// height.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
  return bytes;
}

// Two pixels take 6 bytes, padded to 8, so two rows make the 16 bytes of data and the whole file
// is 70 bytes long.
const BmpFile kPlain = {.width = 2, .height = 2, .data = std::vector<uint8_t>(16, 9)};
// A 4x1 RLE8 picture with four colours and the given stream.
BmpFile Rle8(std::vector<uint8_t> stream) {
  return {.width = 4, .bits = 8, .compression = 1, .colours_used = 4, .palette = Palette(4), .data = std::move(stream)};
}
// A run of four pixels of colour 1, then end of line, then end of bitmap. Cutting the last two
// bytes therefore removes just the end mark.
const BmpFile kRle8 = Rle8({4, 1, 0, 0, 0, 1});

std::vector<FailureCase> FailureCases() {
  const std::vector<uint8_t> plain = Build(kPlain);
  const std::vector<uint8_t> rle = Build(kRle8);
  std::vector<uint8_t> not_bm = plain;
  not_bm[1] = 'A';
  // The size cases separate two refusals. At 4000x4000 the rows would need 48,000,000 bytes that
  // the file lacks, a short read; at 30000x30000 the picture is beyond what may be held, a memory
  // error. The height 0x80000000 has no positive counterpart in 32 bits.
  return {
      {"Empty", {}, ImageError::kShortRead},
      {"ShortFileHeader", Cut(plain, 10), ImageError::kShortRead},
      {"NotBm", not_bm, ImageError::kUnsupported},
      {"ShortInfoHeader", Cut(plain, 40), ImageError::kShortRead},
      {"CoreHeader", Patched(plain, 14, 12), ImageError::kUnsupported},
      {"ZeroWidthHasNoCode", Patched(plain, 18, 0), ImageError::kNone},
      {"NegativeWidthHasNoCode", Patched(plain, 18, uint32_t(-4)), ImageError::kNone},
      {"ZeroHeightHasNoCode", Patched(plain, 22, 0), ImageError::kNone},
      {"BitFields", Build({.width = 1, .bits = 16, .compression = 3, .data = {0, 0, 0, 0}}), ImageError::kUnsupported},
      {"Rle8WithFourBits", Build({.width = 1, .bits = 4, .compression = 1, .palette = Palette(16), .data = {0, 1}}),
       ImageError::kUnsupported},
      {"TwoBits", Build({.width = 1, .bits = 2, .palette = Palette(4), .data = {0, 0, 0, 0}}),
       ImageError::kUnsupported},
      {"ShortPalette", Cut(Build({.width = 1, .bits = 8, .palette = Palette(256), .data = {0, 0, 0, 0}}), 200),
       ImageError::kShortRead},
      {"DataOffsetPastTheEnd", Patched(plain, 10, 5000), ImageError::kUnsupported},
      {"ShortRows", Cut(plain, plain.size() - 1), ImageError::kShortRead},
      {"HugeRowsInATinyFile", Patched(Patched(plain, 18, 4000), 22, 4000), ImageError::kShortRead},
      {"TooLargeToHold", Patched(Patched(plain, 18, 30000), 22, 30000), ImageError::kMemory},
      {"MostNegativeHeight", Patched(plain, 22, 0x80000000u), ImageError::kMemory},
      {"RleWithoutEndOfBitmap", Cut(rle, rle.size() - 2), ImageError::kRleRead},
      {"RleCutInsideADelta", Build(Rle8({0, 2, 1})), ImageError::kRleRead},
      {"RleCutInsideAnAbsoluteRun", Build(Rle8({0, 4, 1, 2})), ImageError::kRleRead},
  };
}

class BmpFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(BmpFailure, GivesNoneAndTheReason) {
  const FailureCase& c = GetParam();
  // No case expects this code, so even the cases expecting kNone show that the decoder replaced
  // it.
  SetImageError(ImageError::kJpeg);
  // The data pointer of an empty vector may be null. Passing a real address makes the empty case
  // test a size of zero and not a missing buffer.
  const uint8_t nothing = 0;
  EXPECT_FALSE(DecodeBmpMemory(c.bytes.empty() ? &nothing : c.bytes.data(), c.bytes.size()));
  EXPECT_EQ(ImageLastError(), c.error);
}

INSTANTIATE_TEST_SUITE_P(Broken, BmpFailure, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeBmpFile, ReadsTheSameAsMemory) {
  const std::vector<uint8_t> rle = Build(kRle8);
  auto from_file = DecodeBmpFile(testing::WriteTempFile("rle.bmp", rle));
  ASSERT_TRUE(from_file);
  EXPECT_EQ(*from_file, *DecodeBmpMemory(rle.data(), rle.size()));
}

TEST(DecodeBmpFile, ReportsFilesThatCannotBeOpenedOrRead) {
  EXPECT_FALSE(DecodeBmpFile(""));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  EXPECT_FALSE(DecodeBmpFile(testing::TempPath("absent.bmp")));
  EXPECT_EQ(ImageLastError(), ImageError::kOpen);
  // Sixty of the 70 bytes keep the headers whole and break off inside the pixel rows.
  EXPECT_FALSE(DecodeBmpFile(testing::WriteTempFile("short.bmp", Cut(Build(kPlain), 60))));
  EXPECT_EQ(ImageLastError(), ImageError::kShortRead);
  EXPECT_FALSE(DecodeBmpMemory(nullptr, 4));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
}

}  // namespace
}  // namespace pictorun
