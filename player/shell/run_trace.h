#pragma once
// The trace of a run: one line per event of interest, each starting with the
// clock time in milliseconds. Texts from the project are converted from code
// page 1252 to UTF-8 on the way out.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace pictorun {

class CRunTrace {
 public:
  using Clock = std::function<int64_t()>;
  CRunTrace() = default;
  ~CRunTrace();
  CRunTrace(const CRunTrace&) = delete;
  CRunTrace& operator=(const CRunTrace&) = delete;

  // "-" is standard error; an empty path traces nothing. False when the file cannot be opened.
  bool Open(const std::string& path, Clock clock);
  bool Enabled() const { return file_ != nullptr; }

  void PageEnter(std::string_view page) { Line("page-enter " + Text(page)); }
  void PageLeave(std::string_view page) { Line("page-leave " + Text(page)); }
  void ScriptRun(std::string_view what) { Line("script-run " + Text(what)); }
  void Run(std::string_view program, std::string_view args) {
    Line("run " + Text(program) + (args.empty() ? "" : " " + Text(args)));
  }
  void Exit() { Line("exit"); }
  void Stop() { Line("stop"); }
  // Any line (UTF-8), with the time put in front; the platform writes its
  // message and notice lines through it.
  void Line(std::string_view text);

 private:
  static std::string Text(std::string_view projectText);

  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  Clock clock_;
};

}  // namespace pictorun
