#include "player/platform/single_instance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pictorun {
namespace {

// Instance names are GUIDs; anything else is reduced to safe characters.
std::string SafeName(const std::string& name) {
  std::string out;
  for (char c : name)
    out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
  return out;
}

// The folder of the lock files, opened: $XDG_RUNTIME_DIR, which the session
// makes and which must be this user's; without it "pictorun-UID" under
// $TMPDIR or /tmp, made here, which must be a real folder (no link) of this
// user that no one else may enter. -1 with `failure` set when neither will do.
int OpenLockFolder(std::string& failure) {
  const uid_t user = ::getuid();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const bool session = runtime && *runtime;
  std::string folder;
  int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  if (session) {
    folder = runtime;
  } else {
    const char* tmp = std::getenv("TMPDIR");
    folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/pictorun-" + std::to_string(user);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      failure = "cannot make " + folder + ": " + std::strerror(errno);
      return -1;
    }
    flags |= O_NOFOLLOW;
  }
  const int fd = ::open(folder.c_str(), flags);
  if (fd < 0) {
    failure = folder + " is no folder to keep a lock in: " + std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_uid != user) {
    failure = folder + " belongs to another user";
    ::close(fd);
    return -1;
  }
  // The session keeps its own folder private; the one made here is kept so.
  if (!session && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    failure = folder + " is open to other users";
    ::close(fd);
    return -1;
  }
  return fd;
}

// An abstract socket: no file to clean up, private to this machine's user by name.
sockaddr_un SocketAddress(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string id = "pictorun-" + std::to_string(::getuid()) + "-" + SafeName(name);
  id = id.substr(0, sizeof(address.sun_path) - 2);
  std::memcpy(address.sun_path + 1, id.data(), id.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + id.size());
  return address;
}

constexpr size_t kMaxMessage = 4096;

}  // namespace

InstanceClaim CSingleInstance::Acquire(const std::string& instanceName) {
  InstanceClaim claim;
  const int folder = OpenLockFolder(claim.failure);
  if (folder < 0) return claim;
  const std::string file = "pictorun-" + SafeName(instanceName) + ".lock";
  const int lockFd = ::openat(folder, file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  const int openError = errno;
  ::close(folder);
  if (lockFd < 0) {
    claim.failure = "cannot open the lock file " + file + ": " + std::strerror(openError);
    return claim;
  }
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) claim.anotherRuns = true;
    else claim.failure = "cannot lock " + file + ": " + std::strerror(errno);
    ::close(lockFd);
    return claim;
  }
  int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  socklen_t length;
  sockaddr_un address = SocketAddress(instanceName, length);
  if (listenFd >= 0 && (::bind(listenFd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
                        ::listen(listenFd, 8) != 0)) {
    ::close(listenFd);
    listenFd = -1;
  }
  claim.instance.reset(new CSingleInstance(lockFd, listenFd));
  return claim;
}

CSingleInstance::~CSingleInstance() {
  if (listenFd_ >= 0) ::close(listenFd_);
  ::close(lockFd_);
}

bool CSingleInstance::Send(const std::string& instanceName, const InstanceMessage& message) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  socklen_t length;
  sockaddr_un address = SocketAddress(instanceName, length);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
  if (ok) {
    // Only the player that holds the lock may answer: it runs as the same user.
    ucred peer{};
    socklen_t size = sizeof peer;
    ok = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
  }
  if (ok) {
    const char* kind = message.kind == InstanceMessage::Kind::kPlaySound   ? "sound"
                       : message.kind == InstanceMessage::Kind::kPlayVideo ? "video"
                                                                          : "activate";
    std::string text = std::string(kind) + "\n" + message.path.substr(0, kMaxMessage);
    ok = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  ::close(fd);
  return ok;
}

std::vector<InstanceMessage> CSingleInstance::Poll() {
  std::vector<InstanceMessage> messages;
  if (listenFd_ < 0) return messages;
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    ucred peer{};
    socklen_t size = sizeof peer;
    bool trusted = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
    std::string text;
    char buffer[1024];
    // The sender writes one short message and closes; a short wait bounds a stalled peer.
    timeval timeout{0, 200000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ssize_t n;
    while (trusted && text.size() < kMaxMessage + 16 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
      text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (!trusted) continue;
    size_t newline = text.find('\n');
    std::string kind = text.substr(0, newline);
    InstanceMessage message;
    if (kind == "sound") message.kind = InstanceMessage::Kind::kPlaySound;
    else if (kind == "video") message.kind = InstanceMessage::Kind::kPlayVideo;
    else if (kind != "activate") continue;
    if (newline != std::string::npos) message.path = text.substr(newline + 1);
    messages.push_back(std::move(message));
  }
  return messages;
}

}  // namespace pictorun
