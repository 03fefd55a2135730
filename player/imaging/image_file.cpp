/*
 * Opens first and then examines the open handle, so type and size describe the very file being
 * read.
 */
#include "player/imaging/image_file.h"

#include <sys/stat.h>

namespace pictorun {

bool CImageFile::Open(const std::string& path) {
  file_.reset(std::fopen(path.c_str(), "rb"));
  struct stat info {};
  if (!file_ || fstat(fileno(file_.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
    file_.reset();
    return false;
  }
  size_ = uint64_t(info.st_size);
  return true;
}

}  // namespace pictorun
