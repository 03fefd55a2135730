/*
 * Turns a BMP file or memory block into an image buffer with three bytes per pixel, in red, green,
 * blue order. Both entry points wrap their input in a byte source and pass it through
 * DecodeBmpGuarded to DecodeBmp, which checks the headers, loads the palette and seeks to the
 * pixel data. From there ReadRows handles plain rows and ExpandBmpRle handles compressed ones,
 * both guided by the same CBmpFormat. Failures travel as an empty result, with the reason kept in
 * the shared image error.
 */
#include "player/imaging/bmp_decode.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "player/imaging/bmp_format.h"
#include "player/imaging/bmp_rle.h"
#include "player/imaging/byte_source.h"
#include "player/imaging/image_error.h"
#include "player/imaging/image_file.h"

namespace pictorun {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Each byte is widened before its shift, because a top byte of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Records the reason and supplies the empty result in one step, so a caller can leave with a
// single return.
std::optional<CImageBuffer> Fail(ImageError error) {
  SetImageError(error);
  return std::nullopt;
}

// Each 5-bit channel v becomes v * 8 + 7, so 0 gives 7 and 31 gives 255.
uint8_t Expand5(unsigned value) { return uint8_t((value & 0x1F) * 8 + 7); }

// Palette depths leave the switch with colour set and share the copy at the bottom; the
// direct-colour cases write their pixel and continue with the next one.
void ConvertRow(const CBmpFormat& format, const uint8_t* in, uint8_t* out) {
  for (int32_t x = 0; x < format.width; ++x, out += 3) {
    const uint8_t* colour = nullptr;
    switch (format.bits) {
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
      case 1: colour = format.palette[(in[x / 8] >> (7 - x % 8)) & 1].data(); break;
      case 4: colour = format.palette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F].data(); break;
      case 8: colour = format.palette[in[x]].data(); break;
      case 16: {
        // Expand5 masks off the neighbouring channels, so the shifts suffice: 0x7C00 gives red 255
        // and green and blue 7.
        const unsigned v = Le16(in + x * 2);
        out[0] = Expand5(v >> 10);
        out[1] = Expand5(v >> 5);
        out[2] = Expand5(v);
        continue;
      }
      default: {  // 24 and 32 bits: blue, green, red (and a dropped fourth byte)
        const uint8_t* bgr = in + size_t(x) * (format.bits / 8);
        out[0] = bgr[2];
        out[1] = bgr[1];
        out[2] = bgr[0];
        continue;
      }
    }
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
  }
}

// The caller must keep colours within 256, the room in entries. A count of 0 reads nothing and
// leaves the palette black.
bool ReadPalette(CByteSource& source, CBmpFormat& format, uint32_t colours) {
  uint8_t entries[256 * 4];
  if (!source.Read(entries, colours * 4)) return false;
  for (uint32_t i = 0; i < colours; ++i) {
    const uint8_t* bgrx = entries + i * 4;
    format.palette[i] = {bgrx[2], bgrx[1], bgrx[0]};
  }
  return true;
}

// Expects the source to stand at offset already. That successful seek also proves offset is not
// beyond the end, so the subtraction below cannot wrap.
std::optional<CImageBuffer> ReadRows(CByteSource& source, const CBmpFormat& format, uint64_t offset) {
  if (!ImageSizeAllowed(format.width, format.rows)) return Fail(ImageError::kMemory);
  // A file too short for its rows is refused before anything is allocated.
  const uint64_t stride = (uint64_t(format.width) * format.bits + 31) / 32 * 4;
  if (stride * uint64_t(format.rows) > source.Size() - offset) return Fail(ImageError::kShortRead);
  std::optional<CImageBuffer> image = AllocateImage(format.width, format.rows);
  if (!image) return std::nullopt;
  std::vector<uint8_t> row(stride);
  for (int32_t y = 0; y < format.rows; ++y) {
    if (!source.Read(row.data(), row.size())) return Fail(ImageError::kShortRead);
    // In a bottom-up file of 3 rows, file row 0 goes to buffer row 2.
    ConvertRow(format, row.data(), image->Row(format.BufferRow(y)));
  }
  return image;
}

std::optional<CImageBuffer> DecodeBmp(CByteSource& source) {
  uint8_t file_header[kFileHeaderSize];
  if (!source.Read(file_header, sizeof file_header)) return Fail(ImageError::kShortRead);
  if (file_header[0] != 'B' || file_header[1] != 'M') return Fail(ImageError::kUnsupported);
  uint8_t info[kInfoHeaderSize];
  if (!source.Read(info, sizeof info)) return Fail(ImageError::kShortRead);

  // The 12-byte OS/2 header has another layout; later Windows headers only
  // append fields (colour masks, colour space) before the palette.
  const uint32_t info_size = Le32(info);
  if (info_size < kInfoHeaderSize) return Fail(ImageError::kUnsupported);
  const auto width = int32_t(Le32(info + 4));
  // The sign is kept because a negative height marks a top-down file.
  const auto height = int32_t(Le32(info + 8));
  if (width <= 0 || height == 0) return Fail(ImageError::kNone);
  CBmpFormat format;
  format.width = width;
  format.bits = Le16(info + 14);
  const uint32_t compression = Le32(info + 16);
  // A run-length code counts only with its own depth; RLE8 with 4 bits, for instance, is refused
  // as unsupported.
  const bool run_length = (compression == kRle8 && format.bits == 8) || (compression == kRle4 && format.bits == 4);
  if (compression != kUncompressed && !run_length) return Fail(ImageError::kUnsupported);

  uint32_t colours = Le32(info + 32);
  // A stored 0 means the full palette, 256 entries at 8 bits. The test on the depth keeps the
  // shift below 32.
  if (colours == 0 && format.bits < 32) colours = 1u << format.bits;
  // At 16 bits a stored 0 became 65536, which lands here and reads no palette.
  if (colours > 256 || format.bits >= 32) colours = 0;
  switch (format.bits) {
    case 1: case 4: case 8: case 16:
      // The palette follows the header's stated size, not the 40 bytes read: a size of 40 puts it
      // at offset 54.
      if (!source.Seek(kFileHeaderSize + uint64_t(info_size))) return Fail(ImageError::kUnsupported);
      if (!ReadPalette(source, format, colours)) return Fail(ImageError::kShortRead);
      break;
    case 24: case 32: break;
    default: return Fail(ImageError::kUnsupported);
  }

  const uint64_t offset = Le32(file_header + 10);
  // The pixel data need not follow the palette directly, so its own offset from the file header
  // decides.
  if (!source.Seek(offset)) return Fail(ImageError::kUnsupported);
  // INT32_MIN has no positive counterpart; AllocateImage refuses the size anyway.
  format.rows = height == INT32_MIN ? INT32_MAX : std::abs(height);
  format.bottom_up = height > 0;
  if (!run_length) return ReadRows(source, format, offset);

  std::optional<CImageBuffer> image = AllocateImage(format.width, format.rows);
  if (!image) return std::nullopt;
  // A stream without its end mark fails as a whole; the rows decoded so far are discarded.
  if (!ExpandBmpRle(source, format, *image)) return Fail(ImageError::kRleRead);
  return image;
}

// Turns a failed allocation during decoding, such as that of the row buffer, into an error code,
// and clears any earlier error on success.
std::optional<CImageBuffer> DecodeBmpGuarded(CByteSource& source) {
  try {
    std::optional<CImageBuffer> image = DecodeBmp(source);
    if (image) SetImageError(ImageError::kNone);
    return image;
  } catch (const std::bad_alloc&) {
    return Fail(ImageError::kMemory);
  }
}

}  // namespace

std::optional<CImageBuffer> DecodeBmpFile(const std::string& path) {
  if (path.empty()) return Fail(ImageError::kArgument);
  CImageFile file;
  if (!file.Open(path)) return Fail(ImageError::kOpen);
  // The source only borrows the handle, so file has to stay alive until decoding is done.
  CFileSource source(file.Handle(), file.Size());
  return DecodeBmpGuarded(source);
}

std::optional<CImageBuffer> DecodeBmpMemory(const uint8_t* data, size_t size) {
  if (!data) return Fail(ImageError::kArgument);
  CMemorySource source(data, size);
  return DecodeBmpGuarded(source);
}

}  // namespace pictorun
