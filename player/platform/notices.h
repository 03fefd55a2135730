#pragma once
// Where the platform's own lines go: standard error and the run's trace. A
// notice ("notice: TEXT") is said at most once per kind and run.

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace pictorun {

struct OutputLines {
  // One line without its line feed. Defaults: standard error, and no trace.
  std::function<void(std::string_view)> error;
  // The trace writer adds the virtual time in front.
  std::function<void(std::string_view)> trace;
};

class CNotices {
 public:
  explicit CNotices(OutputLines out);

  // Writes "notice: TEXT" to standard error and the trace, unless a notice of
  // this kind was already given.
  void Notice(std::string_view kind, std::string_view text);
  bool Given(std::string_view kind) const { return given_.count(std::string(kind)) != 0; }

  const OutputLines& Out() const { return out_; }

 private:
  OutputLines out_;
  std::set<std::string> given_;
};

}  // namespace pictorun
