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

// An embedded name is a plain file name; anything that could leave the folder
// it is written to is refused.
inline bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace pictorun
