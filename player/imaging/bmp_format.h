#pragma once
// What the BMP headers say about the pixel data, shared by the row reader and
// the run-length reader.

#include <array>
#include <cstdint>

namespace pictorun {

struct CBmpFormat {
  int32_t width = 0;
  int32_t rows = 0;        // the absolute value of the stored height
  bool bottom_up = true;   // a positive stored height: the file's first row is the picture's last
  uint16_t bits = 0;
  // Red, green, blue; entries the file does not define stay black.
  std::array<std::array<uint8_t, 3>, 256> palette{};

  int32_t BufferRow(int64_t file_row) const {
    return int32_t(bottom_up ? rows - 1 - file_row : file_row);
  }
};

}  // namespace pictorun
