/*
 * Reads the image objects of EMF+ data into bitmaps of 32-bit ARGB pixels, or into a copy of an
 * embedded metafile's bytes. Raw pixels are converted row by row according to their format. For
 * compressed files the size is taken from the header first, so that the cost can be paid through
 * the caller's `spend` before anything is decoded. Damaged or unaffordable images give no object
 * at all, whereas some kinds that are not read give an empty one.
 */
#include "player/present/metafile_plus_image.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "player/imaging/bmp_decode.h"
#include "player/imaging/jpeg_decode.h"
#include "player/imaging/png_io.h"

namespace pictorun {
namespace {

enum ImageType : uint32_t { kBitmapImage = 1, kMetafileImage = 2 };
enum MetafileKind : uint32_t { kEnhanced = 3, kEnhancedPlusOnly = 4, kEnhancedPlusDual = 5 };
enum BitmapType : uint32_t { kPixelData = 0, kCompressed = 1 };
// The second lowest byte is the number of bits per pixel, which ReadPixels takes from there: 0x18
// in kRgb24 is 24.
enum PixelFormat : uint32_t {
  kIndexed1 = 0x00030101, kIndexed4 = 0x00030402, kIndexed8 = 0x00030803, kGrey16 = 0x00101004,
  kRgb555 = 0x00021005, kRgb565 = 0x00021006, kArgb1555 = 0x00061007, kRgb24 = 0x00021808,
  kRgb32 = 0x00022009, kArgb32 = 0x0026200A, kPremultipliedArgb32 = 0x000E200B,
};
// Decoding a compressed pixel costs several times drawing one.
constexpr int64_t kDecodeCostPerPixel = 4;

// The top bits are repeated at the bottom so that the full range is reached: 31 becomes 248 | 7 =
// 255, where a plain shift would stop at 248.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Divides the channels by alpha, rounding to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 =
// 128. Alpha 0 is passed through because it cannot be divided by. A channel larger than its alpha,
// such as 200 at 100, would give 510 and is held at 255.
uint32_t Unpremultiply(uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  if (a == 0 || a == 255) return pixel;
  auto channel = [&](int shift) { return std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + a / 2) / a); };
  return Argb(a, channel(16), channel(8), channel(0));
}

// The pixel at x of a row in one of the formats read; indices beyond the palette are black.
uint32_t FormatPixel(uint32_t format, const uint8_t* row, int32_t x, const std::vector<uint32_t>& palette) {
  auto indexed = [&](uint32_t index) { return index < palette.size() ? palette[index] : kPlusOpaqueBlack; };
  auto word16 = [&] { return uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8); };
  const uint8_t* p = row + size_t(x) * 4;
  switch (format) {
    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
    case kIndexed1: return indexed((row[x / 8] >> (7 - x % 8)) & 1);
    case kIndexed4: return indexed((row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
    case kIndexed8: return indexed(row[x]);
    case kGrey16: {
      // Keeps the high byte of the 16-bit grey.
      const uint32_t grey = word16() >> 8;
      return Argb(255, grey, grey, grey);
    }
    case kRgb555: case kArgb1555: {
      const uint32_t w = word16();
      // The top bit is alpha in kArgb1555 alone; in kRgb555 it is ignored and the pixel is opaque.
      const uint32_t alpha = format == kRgb555 || (w & 0x8000) != 0 ? 255 : 0;
      return Argb(alpha, Expand5((w >> 10) & 0x1F), Expand5((w >> 5) & 0x1F), Expand5(w & 0x1F));
    }
    case kRgb565: {
      const uint32_t w = word16();
      return Argb(255, Expand5(w >> 11), Expand6((w >> 5) & 0x3F), Expand5(w & 0x1F));
    }
    case kRgb24: {
      const uint8_t* q = row + size_t(x) * 3;
      return Argb(255, q[2], q[1], q[0]);
    }
    case kRgb32: return Argb(255, p[2], p[1], p[0]);
    case kArgb32: return Argb(p[3], p[2], p[1], p[0]);
    // What remains is kPremultipliedArgb32, since ReadPixels has turned unknown formats away.
    default: return Unpremultiply(Argb(p[3], p[2], p[1], p[0]));
  }
}

// Must stay in step with FormatPixel, which takes any format it has no case for as four
// premultiplied bytes.
bool KnownFormat(uint32_t format) {
  switch (format) {
    case kIndexed1: case kIndexed4: case kIndexed8: case kGrey16: case kRgb555: case kRgb565: case kArgb1555:
    case kRgb24: case kRgb32: case kArgb32: case kPremultipliedArgb32:
      return true;
    default: return false;
  }
}

std::optional<CPlusBitmap> ReadPixels(const CEmfRecord& data, CPlusCursor& c, int32_t width, int32_t height,
                                      int32_t stride, uint32_t format) {
  if (!KnownFormat(format)) return std::nullopt;
  std::vector<uint32_t> palette;
  if (format == kIndexed1 || format == kIndexed4 || format == kIndexed8) {
    c.Skip(4);  // palette flags
    const uint32_t count = c.U32();
    // A palette may be shorter than the format allows, since FormatPixel checks each index.
    if (!c.Ok() || count > 256 || count > c.Left() / 4) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) palette.push_back(c.U32());
  }
  const int64_t bits = (format >> 8) & 0xFF;
  // This check is what keeps FormatPixel inside the data, as it tests no bounds itself. A row must
  // hold its pixels rounded up to bytes: 5 pixels of 24 bits need (120 + 7) / 8 = 15. Rows stored
  // bottom up, with a negative stride, are refused.
  if (stride <= 0 || stride < (width * bits + 7) / 8 || int64_t(stride) * height > int64_t(c.Left()))
    return std::nullopt;
  const uint8_t* rows = data.Bytes().data() + c.At();
  CPlusBitmap bitmap{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = rows + size_t(y) * size_t(stride);
    for (int32_t x = 0; x < width; ++x) bitmap.pixels[size_t(y) * width + x] = FormatPixel(format, row, x, palette);
  }
  return bitmap;
}

// Callers must have checked that `n` bytes, at most 4, are there.
uint32_t BigEndian(std::span<const uint8_t> b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

// The size a JPEG's frame header gives, found by walking its markers.
std::optional<std::pair<int64_t, int64_t>> JpegSize(std::span<const uint8_t> b) {
  // Starts behind the two bytes CompressedSize has already matched.
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const uint8_t marker = b[i + 1];
    if (marker == 0xFF) {
      ++i;  // a fill byte
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      i += 2;  // markers without a length
      continue;
    }
    const size_t length = BigEndian(b, i + 2, 2);
    // Of the range C0 to CF, the markers C4, C8 and CC do not start a frame and are stepped over
    // like other segments.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > b.size()) return std::nullopt;
      // The header gives the height before the width; the pair is turned round to width, height.
      return std::pair<int64_t, int64_t>(BigEndian(b, i + 7, 2), BigEndian(b, i + 5, 2));
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker: 16 moves on by 18. A length below 2
    // was refused above because it cannot cover itself.
    i += 2 + length;
  }
  return std::nullopt;
}

// The size a compressed picture says it has, before it is decoded.
std::optional<std::pair<int64_t, int64_t>> CompressedSize(std::span<const uint8_t> b) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (b.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), b.begin()))
    return std::pair<int64_t, int64_t>(BigEndian(b, 16, 4), BigEndian(b, 20, 4));
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return JpegSize(b);
  if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
    const CEmfRecord bmp(0, b);
    // A BMP stored top down has a negative height. It is widened before `abs`, as the smallest
    // 32-bit number has no positive counterpart in 32 bits.
    return std::pair<int64_t, int64_t>(bmp.I32(18), std::abs(int64_t(bmp.I32(22))));
  }
  return std::nullopt;
}

CPlusBitmap FromRgb(const CImageBuffer& image) {
  CPlusBitmap bitmap{image.width, image.height, std::vector<uint32_t>(size_t(image.width) * size_t(image.height))};
  for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
    const uint8_t* p = image.pixels.data() + 3 * i;
    bitmap.pixels[i] = Argb(255, p[0], p[1], p[2]);
  }
  return bitmap;
}

// Relies on CompressedSize having recognised the file: it is then not empty, and the first byte is
// enough to tell the three formats apart.
std::optional<CPlusBitmap> Decode(std::span<const uint8_t> b) {
  if (b[0] == 0x89) {
    const std::optional<CRgbaImage> png = DecodePngMemory(b.data(), b.size());
    if (!png) return std::nullopt;
    CPlusBitmap bitmap{png->width, png->height, std::vector<uint32_t>(size_t(png->width) * size_t(png->height))};
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
      const uint8_t* p = png->pixels.data() + 4 * i;
      bitmap.pixels[i] = Argb(p[3], p[0], p[1], p[2]);
    }
    return bitmap;
  }
  const std::optional<CImageBuffer> image =
      b[0] == 0xFF ? DecodeJpegMemory(b.data(), b.size()) : DecodeBmpMemory(b.data(), b.size());
  if (!image) return std::nullopt;
  return FromRgb(*image);
}

}  // namespace

// A filled result holds either a bitmap or a metafile, never both. An empty CPlusImage stands for
// a kind that is not read, and nothing at all for data that is broken or that `spend` refuses.
std::optional<CPlusImage> ReadPlusImage(const CEmfRecord& data, size_t at, const CPlusSpend& spend) {
  CPlusCursor c(data, at);
  c.Skip(4);  // version
  const uint32_t type = c.U32();
  if (type == kMetafileImage) {
    // Enhanced metafiles, with EMF+ records or not, are drawn; older ones are not.
    const uint32_t kind = c.U32(), size = c.U32();
    if (!c.Ok() || !data.Fits(c.At(), size, 1)) return std::nullopt;
    if (kind != kEnhanced && kind != kEnhancedPlusOnly && kind != kEnhancedPlusDual) return CPlusImage{};
    const std::span<const uint8_t> bytes = data.Bytes().subspan(c.At(), size);
    // The bytes are copied, so the image does not depend on the record's data staying alive.
    return CPlusImage{nullptr, std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end())};
  }
  if (type != kBitmapImage) return std::nullopt;
  const int32_t width = c.I32(), height = c.I32(), stride = c.I32();
  const uint32_t format = c.U32(), storage = c.U32();
  if (!c.Ok()) return std::nullopt;
  std::optional<CPlusBitmap> bitmap;
  if (storage == kPixelData) {
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPlusImagePixels) return std::nullopt;
    // Paid before ReadPixels allocates the bitmap.
    if (!spend(int64_t(width) * height)) return std::nullopt;
    bitmap = ReadPixels(data, c, width, height, stride, format);
  } else if (storage == kCompressed) {
    const std::span<const uint8_t> file = data.Bytes().subspan(c.At());
    const std::optional<std::pair<int64_t, int64_t>> size = CompressedSize(file);
    // Formats no decoder reads (GIF, TIFF) are no fault of the data.
    if (!size) return CPlusImage{};
    if (size->first <= 0 || size->second <= 0 || size->first * size->second > kMaxPlusImagePixels) return std::nullopt;
    if (!spend(size->first * size->second * kDecodeCostPerPixel)) return std::nullopt;
    bitmap = Decode(file);
    // The decoder's own size is tested too, as the limit above was applied to what the header
    // says.
    if (bitmap && int64_t(bitmap->width) * bitmap->height > kMaxPlusImagePixels) return std::nullopt;
  }
  if (!bitmap) return std::nullopt;
  return CPlusImage{std::make_shared<const CPlusBitmap>(std::move(*bitmap)), nullptr};
}

// Counts the bitmap an image, a brush or a pen's brush holds; other objects, and images that are
// metafiles, count as 0. A bitmap shared by two objects is counted for each.
int64_t PlusObjectPixels(const CPlusObject& object) {
  auto pixels = [](const std::shared_ptr<const CPlusBitmap>& b) { return b ? int64_t(b->pixels.size()) : 0; };
  if (const auto* image = std::get_if<CPlusImage>(&object)) return pixels(image->bitmap);
  if (const auto* brush = std::get_if<CPlusBrush>(&object)) return pixels(brush->image);
  if (const auto* pen = std::get_if<CPlusPen>(&object)) return pixels(pen->brush.image);
  return 0;
}

}  // namespace pictorun
