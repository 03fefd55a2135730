#pragma once
// Output files are written whole or not at all. The bytes go to a new file in
// the destination's folder; every write, the flush to the disc and the close
// are checked, and only then does the new file take the destination's name. A
// write that fails on the way (a full disc, a file size limit) leaves the old
// file as it was and no temporary file behind.
//
// A destination that exists and is not a regular file (a device such as
// /dev/null, a pipe) is written in place: renaming over it would replace it.
// A symbolic link to a file keeps pointing there: its target is replaced.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace pictorun {

// Whether the new file is flushed to the disc before it takes the name: kept
// files are, files of the run's own temporary folder need not be.
enum class FileSync : uint8_t { kToDisc, kNone };

class CSafeFileWriter {
 public:
  // Opens the temporary file (or the special file) at once; check Ok().
  explicit CSafeFileWriter(const std::filesystem::path& path, FileSync sync = FileSync::kToDisc);
  // Without Commit, the temporary file is removed and the destination kept.
  ~CSafeFileWriter();
  CSafeFileWriter(const CSafeFileWriter&) = delete;
  CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

  bool Ok() const { return error_.empty(); }
  bool Write(const void* data, size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Flushes, closes and renames; false (with Error) when any step failed.
  bool Commit();
  // Why the file could not be written, such as "No space left on device".
  const std::string& Error() const { return error_; }

 private:
  void Fail(int error);
  void Discard();

  std::filesystem::path target_;  // the file that is replaced
  std::filesystem::path temp_;    // empty when writing in place
  int fd_ = -1;
  FileSync sync_;
  std::string error_;
};

// The whole file in one call; `error` (when given) says why it failed.
bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     FileSync sync = FileSync::kToDisc);
bool WriteFileSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error = nullptr,
                     FileSync sync = FileSync::kToDisc);

}  // namespace pictorun
