#pragma once
// The single-instance rule of standalone players: the first player of an
// instance name holds a per-user lock and listens on a local socket named from
// it; a second one finds the lock taken and hands its request to the first.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pictorun {

struct InstanceMessage {
  enum class Kind { kActivate, kPlaySound, kPlayVideo };
  Kind kind = Kind::kActivate;
  std::string path;  // the media path for kPlaySound and kPlayVideo
};

class CSingleInstance;

// What trying to be the one running copy found out: exactly one holds.
struct InstanceClaim {
  std::unique_ptr<CSingleInstance> instance;  // this copy is the one
  bool anotherRuns = false;                   // another copy holds the lock
  std::string failure;                        // no lock could be made, and why
};

class CSingleInstance {
 public:
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // Takes the lock of `instanceName`, kept in $XDG_RUNTIME_DIR or else in a
  // private folder "pictorun-UID" under $TMPDIR or /tmp.
  static InstanceClaim Acquire(const std::string& instanceName);

  // Hands a request to the player that holds the lock; false when none answers.
  static bool Send(const std::string& instanceName, const InstanceMessage& message);

  // Requests that arrived since the last call; never blocks.
  std::vector<InstanceMessage> Poll();

 private:
  CSingleInstance(int lockFd, int listenFd) : lockFd_(lockFd), listenFd_(listenFd) {}
  int lockFd_;
  int listenFd_;
};

}  // namespace pictorun
