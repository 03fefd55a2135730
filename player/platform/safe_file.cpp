/*
 * Replaces a file's contents through a temporary file and a rename, or writes straight into a
 * device or pipe. The constructor picks the mode, and an empty temp_ marks the in-place one. The
 * first failure stays in error_ and turns later writes and the rename into no-ops, so a caller may
 * check only Commit. Discard then releases whatever is left, from Commit or the destructor.
 */
#include "player/platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// A name beside the destination that no other writer picks: ".NAME.XXXXXX".
int CreateTemporary(const fs::path& target, fs::path& temp) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::minstd_rand random(seed() ^ static_cast<unsigned>(::getpid()));
  // Only a name already taken is worth another try; any other error returns at once with errno set
  // for the caller.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    temp = target.parent_path() / ("." + target.filename().string() + "." + suffix);
    // 0666 less the umask, as any new file of this user.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const fs::path& folder) {
  // An empty folder means the target was a bare file name, so the current directory is synced.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is durable once the folder is; nothing to undo if it fails
  ::close(fd);
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const fs::path& path, FileSync sync) : target_(path), sync_(sync) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      Fail(EISDIR);
      return;
    }
    if (!S_ISREG(existing.st_mode)) {
      fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd_ < 0) Fail(errno);
      return;
    }
    // stat followed symbolic links but rename does not, so without the resolved path the link
    // itself would be replaced.
    std::error_code ec;
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) target_ = std::move(resolved);
  }
  fd_ = CreateTemporary(target_, temp_);
  if (fd_ < 0) {
    Fail(errno);
    temp_.clear();
    return;
  }
  // A replaced file keeps its permissions.
  if (existing.st_mode != 0 && ::fchmod(fd_, existing.st_mode & 07777) != 0) Fail(errno);
}

CSafeFileWriter::~CSafeFileWriter() { Discard(); }

void CSafeFileWriter::Fail(int error) {
  if (error_.empty()) error_ = std::strerror(error);
}

void CSafeFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool CSafeFileWriter::Write(const void* data, size_t size) {
  if (!Ok()) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, bytes, size);
    // A signal before any byte was written is no failure. A short write moves on: 4096 of 10000
    // bytes taken leaves 5904 for the next round.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : EIO);
      return false;
    }
    bytes += n;
    size -= size_t(n);
  }
  return true;
}

// The order matters: data is synced before the rename, so the name never points at contents not
// yet on the disc.
bool CSafeFileWriter::Commit() {
  const bool sync = sync_ == FileSync::kToDisc && !temp_.empty();
  if (Ok() && sync && ::fsync(fd_) != 0) Fail(errno);
  if (fd_ >= 0) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) Fail(errno);
  }
  if (Ok() && !temp_.empty()) {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      Fail(errno);
    } else {
      // The temporary name is gone now, so Discard must not unlink it.
      temp_.clear();
      if (sync) SyncFolder(target_.parent_path());
    }
  }
  const bool ok = Ok();
  Discard();
  return ok;
}

bool WriteFileSafely(const fs::path& path, std::span<const uint8_t> bytes, std::string* error, FileSync sync) {
  CSafeFileWriter file(path, sync);
  const bool ok = file.Write(bytes.data(), bytes.size()) && file.Commit();
  if (!ok && error) *error = file.Error();
  return ok;
}

bool WriteFileSafely(const fs::path& path, std::string_view bytes, std::string* error, FileSync sync) {
  return WriteFileSafely(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error, sync);
}

}  // namespace pictorun
