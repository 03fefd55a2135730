/*
 * Gives access to the pixels of a bitmap stored in a metafile record, or of a JPEG or PNG picture
 * decoded from one. Read checks the header and sizes once, and Pixel then picks out single pixels
 * without checking again, so callers must keep x and y inside the bitmap. The view copies no
 * pixels: the record or decoded picture behind it must outlive it.
 */
#include "player/present/metafile_dib.h"

#include <algorithm>
#include <bit>

#include "player/imaging/jpeg_decode.h"
#include "player/imaging/png_io.h"

namespace pictorun {
namespace {

constexpr uint32_t kBiRgb = 0, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5;
constexpr uint32_t kInfoHeaderSize = 40;

}  // namespace

// Finds where a colour field sits in a pixel word: the mask 0x7C00 gives shift 10 and 5 bits. An
// empty mask keeps a width of 0, which Expand turns into 0.
CDibView::Channel CDibView::MakeChannel(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  c.shift = std::countr_zero(mask);
  c.bits = std::countr_one(mask >> c.shift);
  return c;
}

uint8_t CDibView::Channel::Expand(uint32_t word) const {
  if (bits == 0) return 0;
  const uint32_t v = (word & mask) >> shift;
  // Wider fields keep their top 8 bits: 1023 in 10 bits becomes 255.
  if (bits >= 8) return uint8_t(v >> (bits - 8));
  // Spread the value over 8 bits so that the largest value is 255.
  return uint8_t(v * 255 / ((1u << bits) - 1));
}

std::optional<CDibView> CDibView::Read(const CEmfRecord& record, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits,
                                       uint32_t cbBits) {
  if (!record.Fits(offBmi, cbBmi, 1) || !record.Fits(offBits, cbBits, 1) || cbBmi < kInfoHeaderSize) return std::nullopt;
  // From here on offsets count from the bitmap header, not from the start of the record.
  const CEmfRecord info(0, record.Bytes().subspan(offBmi, cbBmi));
  const uint32_t headerSize = info.U32(0);
  if (headerSize < kInfoHeaderSize || headerSize > cbBmi) return std::nullopt;
  CDibView dib;
  const int32_t width = info.I32(4), height = info.I32(8);
  const uint16_t planes = info.U16(12);
  dib.bitCount_ = info.U16(14);
  const uint32_t compression = info.U32(16), coloursUsed = info.U32(32);
  // INT32_MIN is refused because it cannot be negated below.
  if (width <= 0 || height == 0 || height == INT32_MIN || planes != 1) return std::nullopt;
  dib.width_ = width;
  dib.height_ = height < 0 ? -height : height;
  // A negative height marks rows stored from the top down.
  dib.bottomUp_ = height > 0;
  switch (dib.bitCount_) {
    case 1: case 4: case 8:
      if (compression != kBiRgb) return std::nullopt;
      {
        // A count of 0, or one too large for the depth, stands for the full table: 16 entries at 4
        // bits.
        const uint32_t entries = coloursUsed == 0 || coloursUsed > (1u << dib.bitCount_) ? 1u << dib.bitCount_ : coloursUsed;
        // A table shorter than announced leaves the missing colours black.
        const size_t have = std::min<size_t>(entries * 4, cbBmi - headerSize);
        dib.palette_ = info.Bytes().subspan(headerSize, have);
      }
      break;
    case 16: case 32:
      if (compression == kBiBitfields) {
        // The masks follow a short header and are the next fields of a longer one.
        if (!info.Fits(kInfoHeaderSize, 3, 4)) return std::nullopt;
        dib.red_ = MakeChannel(info.U32(kInfoHeaderSize));
        dib.green_ = MakeChannel(info.U32(kInfoHeaderSize + 4));
        dib.blue_ = MakeChannel(info.U32(kInfoHeaderSize + 8));
        dib.masked_ = true;
      } else if (compression != kBiRgb) {
        return std::nullopt;
      } else if (dib.bitCount_ == 16) {
        // Without masks, 16-bit pixels hold 5 bits each of red, green and blue, with the top bit
        // unused.
        dib.red_ = MakeChannel(0x7C00);
        dib.green_ = MakeChannel(0x03E0);
        dib.blue_ = MakeChannel(0x001F);
        dib.masked_ = true;
      }
      break;
    case 24:
      if (compression != kBiRgb) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 120 bits, so 16 bytes.
  dib.stride_ = ((uint64_t(width) * dib.bitCount_ + 31) / 32) * 4;
  // Pixel relies on this check, as it reads rows without looking at the length of the data.
  if (uint64_t(dib.stride_) * uint64_t(dib.height_) > cbBits) return std::nullopt;
  dib.bits_ = record.Bytes().subspan(offBits, cbBits);
  return dib;
}

// At 1 bit the stored bit counts, whatever the palette says. Deeper bitmaps go by brightness: 383
// is just over half of 3 * 255, so grey 128 gives 384 and counts as set, and grey 127 gives 381
// and does not.
bool CDibView::MonoBit(int32_t x, int32_t y) const {
  if (bitCount_ == 1) return ((RowBits(y)[x >> 3] >> (7 - (x & 7))) & 1) != 0;
  const uint32_t p = Pixel(x, y);
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 383;
}

// Both palette entries must be present and pure black or white, in either order.
bool CDibView::BlackAndWhite() const {
  if (bitCount_ != 1 || palette_.size() < 8) return false;
  for (size_t i = 0; i < 8; i += 4) {
    const uint32_t colour = palette_[i] | (palette_[i + 1] << 8) | (palette_[i + 2] << 16);
    if (colour != 0 && colour != 0xFFFFFF) return false;
  }
  return true;
}

// Decoded rows are packed without padding, run from the top and store red first. The header's
// direction is still kept, because BitmapRecord asks BottomUp() whether to count the source rows
// from the other end.
CDibView CDibView::OfPicture(const CDecodedPicture& picture, bool bottomUp) {
  CDibView dib;
  dib.width_ = picture.width;
  dib.height_ = picture.height;
  dib.bottomUp_ = bottomUp;
  dib.rowsFromTop_ = true;
  dib.redFirst_ = true;
  dib.bitCount_ = picture.bytesPerPixel * 8;
  dib.stride_ = size_t(picture.width) * picture.bytesPerPixel;
  dib.bits_ = picture.pixels;
  return dib;
}

bool IsEmbeddedPicture(const CEmfRecord& record, uint32_t offBmi, uint32_t cbBmi) {
  if (cbBmi < kInfoHeaderSize || !record.Fits(offBmi, kInfoHeaderSize, 1)) return false;
  const uint32_t compression = record.U32(size_t(offBmi) + 16);
  return compression == kBiJpeg || compression == kBiPng;
}

// Call only after IsEmbeddedPicture has accepted the same offset: the header fields are read here
// without another check.
std::optional<CDecodedPicture> DecodeEmbeddedPicture(const CEmfRecord& record, uint32_t offBmi, uint32_t offBits,
                                                     uint32_t cbBits) {
  if (!record.Fits(offBits, cbBits, 1)) return std::nullopt;
  const uint8_t* file = record.Bytes().data() + offBits;
  std::optional<CDecodedPicture> picture;
  if (record.U32(size_t(offBmi) + 16) == kBiJpeg) {
    if (std::optional<CImageBuffer> image = DecodeJpegMemory(file, cbBits))
      picture = CDecodedPicture{image->width, image->height, 3, std::move(image->pixels)};
  } else if (std::optional<CRgbaImage> image = DecodePngMemory(file, cbBits)) {
    picture = CDecodedPicture{image->width, image->height, 4, std::move(image->pixels)};
  }
  // Held in 64 bits so that even INT32_MIN can be negated.
  const int64_t height = record.I32(size_t(offBmi) + 8);
  // The picture must have the size its header announces, since that is what BitmapRecord charged
  // to the budget before decoding.
  if (!picture || picture->width != record.I32(size_t(offBmi) + 4) || picture->height != (height < 0 ? -height : height))
    return std::nullopt;
  return picture;
}

// Returns alpha, red, green and blue from the top byte down. Alpha is 255 except for 32-bit pixels
// without masks and decoded pictures with four channels, which keep their own for alpha blending.
uint32_t CDibView::Pixel(int32_t x, int32_t y) const {
  const uint8_t* p = RowBits(y);
  auto paletteColour = [&](uint32_t index) -> uint32_t {
    // An index past a shortened table gives opaque black.
    if (size_t(index) * 4 + 4 > palette_.size()) return 0xFF000000;
    const uint8_t* q = palette_.data() + size_t(index) * 4;
    return 0xFF000000 | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
  };
  switch (bitCount_) {
    // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
    case 1: return paletteColour((p[x >> 3] >> (7 - (x & 7))) & 1);
    // Even columns are in the high half of the byte.
    case 4: return paletteColour((p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case 8: return paletteColour(p[x]);
    case 24: {
      const uint8_t* q = p + size_t(x) * 3;
      if (redFirst_) return 0xFF000000 | (uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2];
      return 0xFF000000 | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
    }
    default: break;
  }
  uint32_t word;
  if (bitCount_ == 16) {
    word = uint32_t(p[size_t(x) * 2]) | (uint32_t(p[size_t(x) * 2 + 1]) << 8);
  } else {
    const uint8_t* q = p + size_t(x) * 4;
    if (redFirst_) return (uint32_t(q[3]) << 24) | (uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2];
    word = uint32_t(q[0]) | (uint32_t(q[1]) << 8) | (uint32_t(q[2]) << 16) | (uint32_t(q[3]) << 24);
    if (!masked_) return word;
  }
  return 0xFF000000 | (uint32_t(red_.Expand(word)) << 16) | (uint32_t(green_.Expand(word)) << 8) | blue_.Expand(word);
}

}  // namespace pictorun
