// Decodes arbitrary bytes as a JPEG stored in a project.
#include <cstddef>
#include <cstdint>

#include "player/imaging/jpeg_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pictorun::DecodeJpegMemory(data, size);
  return 0;
}
