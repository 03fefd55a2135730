#pragma once
// A device-independent bitmap inside a metafile record: its header, colour
// table and bits are read in place, after checking that they lie inside the
// record and that the bits cover every row the header announces. A bitmap
// whose bits are a JPEG or PNG file is decoded first.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "player/present/metafile_reader.h"

namespace pictorun {

// A JPEG or PNG file decoded: 3 (red, green, blue) or 4 bytes (and alpha)
// per pixel, rows from the top.
struct CDecodedPicture {
  int32_t width = 0, height = 0;
  int bytesPerPixel = 3;
  std::vector<uint8_t> pixels;
};

class CDibView {
 public:
  // The bitmap whose header and colour table are the `cbBmi` bytes at
  // `offBmi` and whose bits are the `cbBits` bytes at `offBits` of the
  // record. Nothing when a part lies outside the record or the format is
  // not one that is drawn: 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed
  // or with colour masks, with the colour table in colours.
  static std::optional<CDibView> Read(const CEmfRecord& record, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits,
                                      uint32_t cbBits);
  // The pixels of a decoded picture, which must outlive the view, rows
  // counted from the top whatever `bottomUp` says source rectangles count from.
  static CDibView OfPicture(const CDecodedPicture& picture, bool bottomUp);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Rows stored bottom first, the usual order; source rectangles count from the bottom then.
  bool BottomUp() const { return bottomUp_; }
  // The pixel at (x, y), y counted from the top row, inside the bitmap, as
  // 0xAARRGGBB; the alpha byte is 255 except in 32-bit bitmaps without masks.
  uint32_t Pixel(int32_t x, int32_t y) const;
  // The bit of a monochrome bitmap at (x, y): the pixel's own bit in a
  // bitmap of 1 bit per pixel, whatever its colours, else whether the
  // pixel is nearer white than black.
  bool MonoBit(int32_t x, int32_t y) const;
  // One bit per pixel with colours that are each pure black or pure white:
  // such a bitmap is a monochrome one, drawn in the text and background colours.
  bool BlackAndWhite() const;

 private:
  struct Channel {
    uint32_t mask = 0;
    int shift = 0, bits = 0;
    uint8_t Expand(uint32_t word) const;
  };
  static Channel MakeChannel(uint32_t mask);

  const uint8_t* RowBits(int32_t y) const {
    return bits_.data() + size_t(bottomUp_ && !rowsFromTop_ ? height_ - 1 - y : y) * stride_;
  }

  std::span<const uint8_t> bits_, palette_;
  int32_t width_ = 0, height_ = 0;
  bool bottomUp_ = true, masked_ = false;
  bool rowsFromTop_ = false;  // rows stored top first whatever the bitmap's order
  bool redFirst_ = false;     // pixels stored red, green, blue (and alpha)
  int bitCount_ = 0;
  size_t stride_ = 0;
  Channel red_, green_, blue_;
};

// Whether the bitmap header at `offBmi` says its bits are a JPEG or PNG file.
bool IsEmbeddedPicture(const CEmfRecord& record, uint32_t offBmi, uint32_t cbBmi);
// That file decoded; nothing when it does not decode or its size is not the header's.
std::optional<CDecodedPicture> DecodeEmbeddedPicture(const CEmfRecord& record, uint32_t offBmi, uint32_t offBits,
                                                     uint32_t cbBits);

}  // namespace pictorun
