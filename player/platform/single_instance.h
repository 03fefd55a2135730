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

class CSingleInstance {
 public:
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // Takes the lock of `instanceName`. Null when another player holds it.
  static std::unique_ptr<CSingleInstance> Acquire(const std::string& instanceName);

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
