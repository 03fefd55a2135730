/*
 * Runs the JPEG decoder on files encoded in memory, some of them then cut, patched or damaged byte
 * by byte. Intact and lightly damaged input must give a picture of three bytes a pixel and clear
 * the last error; unusable input must give none and set the error that fits the cause. Colours are
 * compared with a small tolerance because JPEG is lossy. The file and memory entry points are held
 * to the same results.
 */
#include "player/imaging/jpeg_decode.h"

#include <thread>

#include <gtest/gtest.h>

#include "player/imaging/image_error.h"
#include "player/imaging/tests/fixtures.h"

namespace pictorun {
namespace {

using testing::EncodeJpeg;
using testing::JpegColours;

// Quality 100 on flat 8x8 blocks leaves only rounding noise.
void ExpectPixelNear(const CImageBuffer& image, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  // Row gives the start of line y, and a pixel takes three bytes in the order red, green, blue.
  const uint8_t* p = image.Row(y) + x * 3;
  EXPECT_NEAR(p[0], r, 3) << "at " << x << "," << y;
  EXPECT_NEAR(p[1], g, 3) << "at " << x << "," << y;
  EXPECT_NEAR(p[2], b, 3) << "at " << x << "," << y;
}

// 16x8: left block red, right block blue.
std::vector<uint8_t> TwoBlockJpeg() {
  std::vector<uint8_t> samples;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      samples.insert(samples.end(), {uint8_t(x < 8 ? 220 : 10), 30, uint8_t(x < 8 ? 20 : 200)});
    }
  }
  return EncodeJpeg(16, 8, JpegColours::kRgb, samples);
}

TEST(DecodeJpeg, ColourFileGivesItsPixels) {
  const std::vector<uint8_t> jpeg = TwoBlockJpeg();
  auto image = DecodeJpegMemory(jpeg.data(), jpeg.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(ImageLastError(), ImageError::kNone);
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  ASSERT_TRUE(image->Valid());
  ExpectPixelNear(*image, 2, 3, 220, 30, 20);
  ExpectPixelNear(*image, 13, 7, 10, 30, 200);
}

TEST(DecodeJpeg, GreyscaleGivesThreeEqualBytes) {
  std::vector<uint8_t> samples(24 * 8);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 5);
  const std::vector<uint8_t> jpeg = EncodeJpeg(24, 8, JpegColours::kGrey, samples);
  auto image = DecodeJpegMemory(jpeg.data(), jpeg.size());
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->Valid());
  for (size_t i = 0; i < image->pixels.size(); i += 3) {
    EXPECT_EQ(image->pixels[i], image->pixels[i + 1]);
    EXPECT_EQ(image->pixels[i], image->pixels[i + 2]);
  }
  // Pixel 30 of a 24 pixel wide picture is column 6 of row 1, and its sample is 30 * 5 = 150. The
  // decoded index is tripled because one grey sample becomes three bytes.
  EXPECT_NEAR(image->pixels[3 * 30], samples[30], 3);
}

// In inverted CMYK 255 means no ink, so each colour is its channel times K / 255. The left block
// gives 255 * 255 / 255 = 255 for red and 0 for the others; the right gives 255 * 128 / 255 = 128
// in all three.
TEST(DecodeJpeg, AdobeCmykBecomesRgb) {
  // Inverted CMYK, as Adobe files store it: red, then a 50% grey.
  std::vector<uint8_t> samples;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (x < 8) samples.insert(samples.end(), {255, 0, 0, 255});
      else samples.insert(samples.end(), {255, 255, 255, 128});
    }
  }
  const std::vector<uint8_t> jpeg = EncodeJpeg(16, 8, JpegColours::kCmyk, samples);
  auto image = DecodeJpegMemory(jpeg.data(), jpeg.size());
  ASSERT_TRUE(image) << int(ImageLastError());
  ExpectPixelNear(*image, 1, 1, 255, 0, 0);
  ExpectPixelNear(*image, 12, 4, 128, 128, 128);
}

TEST(DecodeJpeg, FileAndMemoryAgree) {
  const std::vector<uint8_t> jpeg = TwoBlockJpeg();
  auto from_file = DecodeJpegFile(testing::WriteTempFile("two.jpg", jpeg));
  ASSERT_TRUE(from_file);
  // No tolerance is needed here: both calls decode the same bytes, so even the rounding noise must
  // agree.
  EXPECT_EQ(*from_file, *DecodeJpegMemory(jpeg.data(), jpeg.size()));
}

TEST(DecodeJpeg, MissingInputIsAnArgumentError) {
  // A real byte with length 0 and a null pointer with length 10 test the two conditions
  // separately.
  const uint8_t byte = 0xFF;
  EXPECT_FALSE(DecodeJpegMemory(nullptr, 10));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  EXPECT_FALSE(DecodeJpegMemory(&byte, 0));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
  EXPECT_FALSE(DecodeJpegFile(""));
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
}

TEST(DecodeJpeg, UnopenableFileIsAnOpenError) {
  EXPECT_FALSE(DecodeJpegFile(testing::TempPath("absent.jpg")));
  EXPECT_EQ(ImageLastError(), ImageError::kOpen);
  EXPECT_FALSE(DecodeJpegFile(::testing::TempDir()));  // a folder
  EXPECT_EQ(ImageLastError(), ImageError::kOpen);
}

TEST(DecodeJpeg, BrokenDataIsADecoderError) {
  const std::vector<uint8_t> jpeg = TwoBlockJpeg();
  std::vector<uint8_t> garbage(300);
  // The first byte is 11, not the 0xFF that opens a JPEG start marker, so this fails at the very
  // beginning.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
  const std::vector<std::vector<uint8_t>> cases = {
      garbage,
      {jpeg.begin(), jpeg.begin() + 2},   // only the start marker
      {jpeg.begin(), jpeg.begin() + 100}, // cut inside the tables
  };
  for (const auto& bytes : cases) {
    // Clearing the error first keeps the code left by one case from satisfying the check of the
    // next.
    SetImageError(ImageError::kNone);
    EXPECT_FALSE(DecodeJpegMemory(bytes.data(), bytes.size())) << bytes.size();
    EXPECT_EQ(ImageLastError(), ImageError::kJpeg) << bytes.size();
  }
  EXPECT_FALSE(DecodeJpegFile(testing::WriteTempFile("garbage.jpg", garbage)));
  EXPECT_EQ(ImageLastError(), ImageError::kJpeg);
}

// Offset of the height field of the first SOF0 frame header.
size_t FrameSizeOffset(const std::vector<uint8_t>& jpeg) {
  // After the two marker bytes come a two-byte length and one byte of precision, which puts the
  // height at i + 5 and the width right behind it. A match returns at least 5, so 0 can mean that
  // no header was found.
  for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 5;
  }
  return 0;
}

// Patches a copy of the header and leaves the coded blocks as they were. JPEG stores these numbers
// high byte first, height before width: 5000 is 0x1388 and becomes 0x13, 0x88. The frame header
// must exist, since the offset is used unchecked.
std::vector<uint8_t> WithSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height) {
  const size_t at = FrameSizeOffset(jpeg);
  jpeg[at] = uint8_t(height >> 8);
  jpeg[at + 1] = uint8_t(height);
  jpeg[at + 2] = uint8_t(width >> 8);
  jpeg[at + 3] = uint8_t(width);
  return jpeg;
}

TEST(DecodeJpeg, RefusesSizesTheDataCannotHold) {
  const std::vector<uint8_t> jpeg = TwoBlockJpeg();
  ASSERT_NE(FrameSizeOffset(jpeg), 0u);
  // The same two coded blocks now claim 20 million pixels, which is refused, while the 6 million
  // claimed further down are still accepted.
  const std::vector<uint8_t> claims_more = WithSize(jpeg, 5000, 4000);
  EXPECT_FALSE(DecodeJpegMemory(claims_more.data(), claims_more.size()));
  EXPECT_EQ(ImageLastError(), ImageError::kJpeg);

  // A photograph's size cut down to its first blocks shows them, grey below.
  const std::vector<uint8_t> cut_short = WithSize(jpeg, 3000, 2000);
  const std::optional<CImageBuffer> photo = DecodeJpegMemory(cut_short.data(), cut_short.size());
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width, 3000);
  ExpectPixelNear(*photo, 3, 3, 220, 30, 20);
  ExpectPixelNear(*photo, 1500, 1000, 128, 128, 128);

  // A big enough input still may not ask for more than the library will hold.
  std::vector<uint8_t> huge = WithSize(jpeg, 65000, 1200);
  // The zeros follow the end marker and add length without adding picture data. That gets the
  // claim past the comparison with the input size, so its 78 million pixels, 234 million bytes of
  // RGB, meet the memory limit and give a different error from the first claim.
  huge.resize(200'000, 0);
  EXPECT_FALSE(DecodeJpegMemory(huge.data(), huge.size()));
  EXPECT_EQ(ImageLastError(), ImageError::kMemory);
}

TEST(DecodeJpeg, TruncatedScanStillGivesAWholePicture) {
  // libjpeg pads a stream that stops inside the scan, as the original did.
  std::vector<uint8_t> samples(64 * 64 * 3);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t((i * 2654435761u) >> 13);
  std::vector<uint8_t> jpeg = EncodeJpeg(64, 64, JpegColours::kRgb, samples);
  // The noisy samples compress badly, so the scan makes up the bulk of the file and losing the
  // last quarter cuts inside it, leaving the headers and tables whole.
  jpeg.resize(jpeg.size() - jpeg.size() / 4);
  auto image = DecodeJpegMemory(jpeg.data(), jpeg.size());
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->Valid());
}

// Damage that the decoder only warns about keeps the picture it decoded.
TEST(DecodeJpeg, DamageThatOnlyWarnsKeepsThePicture) {
  std::vector<uint8_t> samples(64 * 64 * 3);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t((i * 2654435761u) >> 13);
  const std::vector<uint8_t> jpeg = EncodeJpeg(64, 64, JpegColours::kRgb, samples);
  size_t scan = 0;
  // Scan data stores a 0xFF byte as 0xFF 0x00, so the coded pixels cannot be mistaken for this
  // start-of-scan marker.
  for (size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) scan = i;
  ASSERT_NE(scan, 0u);
  const size_t end = jpeg.size() - 2;  // the end-of-image marker
  // The division binds before the &, so the midpoint is found first and then rounded down to an
  // even offset: 701 becomes 700.
  const size_t middle = (scan + end) / 2 & ~size_t(1);
  // Builds a damaged copy by inserting bytes before the given offset; nothing is overwritten and
  // the later bytes move back.
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(at));
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(at), jpeg.end());
    return out;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"extraneous bytes before a marker", with(end, {0x12, 0x34, 0x56})},
      {"a marker inside the scan data", with(middle, {0xFF, 0xD0})},
      {"the end marker inside the scan data", with(middle, {0xFF, 0xD9})},
      {"a byte of the scan data changed", [&] {
         std::vector<uint8_t> out = jpeg;
         // 0xFF 0x00 is how a scan spells the data byte 0xFF, so this alters coded values without
         // creating a marker.
         out[middle] = 0xFF;
         out[middle + 1] = 0x00;
         return out;
       }()},
  };
  for (const auto& c : cases) {
    // Starting from an error shows that a successful decode resets it, even when the decoder had
    // warnings.
    SetImageError(ImageError::kJpeg);
    auto image = DecodeJpegMemory(c.bytes.data(), c.bytes.size());
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->width, 64) << c.what;
    EXPECT_EQ(ImageLastError(), ImageError::kNone) << c.what;
    EXPECT_TRUE(DecodeJpegFile(testing::WriteTempFile("damaged.jpg", c.bytes))) << c.what;
  }
}

TEST(DecodeJpeg, LastErrorBelongsToTheCallingThread) {
  EXPECT_FALSE(DecodeJpegMemory(nullptr, 1));
  // Starts at a value the new thread must not report, so the check fails if the thread sees the
  // caller's error. The join finishes the write before the value is read.
  ImageError other = ImageError::kArgument;
  std::thread([&other] { other = ImageLastError(); }).join();
  EXPECT_EQ(other, ImageError::kNone);
  EXPECT_EQ(ImageLastError(), ImageError::kArgument);
}

}  // namespace
}  // namespace pictorun
