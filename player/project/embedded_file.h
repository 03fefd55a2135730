#pragma once
// An entry of the project's embedded-file store.

#include <cstdint>
#include <string>
#include <vector>

namespace pictorun {

struct CEmbeddedFile {
  // Types above 9 are written to the temporary folder; 0 to 9 stay in memory.
  uint32_t type = 0;
  std::string name;
  std::vector<uint8_t> data;
  bool compressed = true;  // stored as a zlib stream (schema 11 and later)

  static constexpr uint32_t kLastInMemoryType = 9;
};

}  // namespace pictorun
