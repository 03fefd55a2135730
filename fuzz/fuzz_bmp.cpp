// Decodes arbitrary bytes as a BMP file, through the decoder the file reader uses.
#include <cstddef>
#include <cstdint>

#include "player/imaging/bmp_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pictorun::DecodeBmpMemory(data, size);
  return 0;
}
