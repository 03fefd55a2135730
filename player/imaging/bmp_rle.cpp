/*
 * Expands a run-length stream into an image buffer. ExpandBmpRle reads two-byte codes and drives a
 * cursor, which turns palette indices into pixels and maps file rows to buffer rows.
 */
#include "player/imaging/bmp_rle.h"

#include <cstring>

namespace pictorun {
namespace {

// Holds the write position, which may run outside the picture. It only moves forward within a row
// or to later rows, so checking the upper limits in Put is enough.
class CRleCursor {
 public:
  CRleCursor(const CBmpFormat& format, CImageBuffer& image) : format_(format), image_(image) {}

  void Put(uint8_t index) {
    if (x_ < format_.width && y_ < format_.rows) {
      std::memcpy(image_.Row(format_.BufferRow(y_)) + x_ * 3, format_.palette[index].data(), 3);
    }
    // The position advances even for a dropped pixel, so an overlong run does not spill into the
    // next row.
    ++x_;
  }
  void EndLine() {
    x_ = 0;
    ++y_;
  }
  void Move(uint8_t dx, uint8_t dy) {
    x_ += dx;
    y_ += dy;
  }

 private:
  const CBmpFormat& format_;
  CImageBuffer& image_;
  int64_t x_ = 0;
  int64_t y_ = 0;  // in file order
};

// Palette index i of a run: RLE8 has one per byte, RLE4 two, high nibble first.
uint8_t PackedIndex(const CBmpFormat& format, const uint8_t* packed, int i) {
  if (format.bits == 8) return packed[i];
  const uint8_t byte = packed[i / 2];
  return (i & 1) ? byte & 0x0F : byte >> 4;
}

}  // namespace

bool ExpandBmpRle(CByteSource& source, const CBmpFormat& format, CImageBuffer& image) {
  CRleCursor cursor(format, image);
  uint8_t code[2];
  while (source.Read(code, 2)) {
    const int count = code[0];
    if (count > 0) {
      // Encoded run: RLE4 alternates the two nibbles of the one byte.
      const uint8_t repeated[2] = {code[1], code[1]};
      // For RLE4, count 5 with byte 0x3A gives the indices 3, A, 3, A, 3.
      for (int i = 0; i < count; ++i) cursor.Put(PackedIndex(format, repeated, i % 2));
      continue;
    }
    // A zero count introduces a command: 0 to 2 have fixed meanings, and larger values give the
    // length of a literal run.
    switch (code[1]) {
      case 0: cursor.EndLine(); break;
      case 1: return true;
      case 2: {
        uint8_t delta[2];
        if (!source.Read(delta, 2)) return false;
        cursor.Move(delta[0], delta[1]);
        break;
      }
      default: {
        const int pixels = code[1];
        const size_t bytes = format.bits == 8 ? size_t(pixels) : size_t(pixels + 1) / 2;
        uint8_t packed[256];
        // Literal runs are padded to an even length: 5 RLE4 pixels take 3 bytes and 4 are read.
        // The longest, 255 RLE8 pixels, needs exactly the 256 bytes of packed.
        if (!source.Read(packed, (bytes + 1) & ~size_t(1))) return false;
        for (int i = 0; i < pixels; ++i) cursor.Put(PackedIndex(format, packed, i));
        break;
      }
    }
  }
  return false;
}

}  // namespace pictorun
