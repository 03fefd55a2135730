// Any bytes given to the project reader: it must fail cleanly, never crash,
// hang or allocate beyond what the input can justify.
#include <cstddef>
#include <cstdint>
#include <span>

#include "player/project/project_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pictorun::CProjectLoader loader([](const std::string&) {});
  loader.LoadMemory(std::span<const uint8_t>(data, size), "fuzz");
  return 0;
}
