#pragma once
// A picture file opened for binary reading and closed on destruction. Only
// regular files open: a folder of the same name is never taken for a picture.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace pictorun {

class CImageFile {
 public:
  bool Open(const std::string& path);
  std::FILE* Handle() const { return file_.get(); }
  uint64_t Size() const { return size_; }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
  uint64_t size_ = 0;
};

}  // namespace pictorun
