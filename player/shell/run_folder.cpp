/*
 * Creates the run's private folder on construction and deletes it on destruction.
 */
#include "player/shell/run_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace pictorun {

CRunFolder::CRunFolder() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp ? tmp : "/tmp";
  std::string pattern = base + "/pictorun-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) {
    error_ = "cannot make the run's temporary folder in " + base + ": " + std::strerror(errno);
    return;
  }
  // Set only after success, so the destructor removes nothing this object did not make.
  root_ = buffer.data();
  if (::mkdir(Temp().c_str(), 0700) != 0) error_ = "cannot make " + Temp() + ": " + std::strerror(errno);
}

CRunFolder::~CRunFolder() {
  std::error_code ignored;
  if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
}

}  // namespace pictorun
