/*
 * Unpacks embedded entries to disk and remembers each path written, so that the destructor can
 * remove them.
 */
#include "player/shell/embedded_files.h"

#include <filesystem>

#include "player/platform/safe_file.h"

namespace pictorun {

CEmbeddedFileWriter::~CEmbeddedFileWriter() { DeleteAll(); }

void CEmbeddedFileWriter::WriteAll(std::vector<CEmbeddedFile>& store) {
  for (auto& entry : store) {
    if (entry.type <= CEmbeddedFile::kLastInMemoryType) continue;
    std::string shown = projectFolder_ + "\\" + entry.name;
    if (!entry.data.empty()) {
      bool ok = false;
      if (IsPlainFileName(entry.name)) {
        std::string path = folder_ + "/" + entry.name;
        ok = WriteFileSafely(path, entry.data, nullptr, FileSync::kNone);
        // Failed writes are not listed, so DeleteAll leaves their paths alone.
        if (ok) written_.push_back(path);
      }
      if (!ok && messages_) messages_("The temporary space is full.\nCannot write file:\n" + shown);
    }
    // Freed after a failure too; a second WriteAll then finds the entry empty and skips it.
    entry.data.clear();
    entry.data.shrink_to_fit();
  }
}

void CEmbeddedFileWriter::DeleteAll() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  for (const auto& path : written_) std::filesystem::remove(path, ignored);
  written_.clear();
}

}  // namespace pictorun
