// Script loops through the executor and the evaluator, against the same loops
// in Lua 5.4: arithmetic, text building and comparison, and built-in calls.
// Prints each loop's time, both results (they must agree) and the ratio.
//   bench_script [--benchmark_filter=TEXT] [--benchmark_repetitions=N] [LUA]
// TEXT keeps the loops whose name contains it (for profiling one loop); each
// loop's best of N runs is kept (3 by default); LUA defaults to /usr/bin/lua5.4.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "player/project/page_manager.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/script_compiler.h"
#include "player/script/script_executor.h"

namespace {

using namespace pictorun;

struct Loop {
  const char* name;
  const char* script;  // lines separated by "\r\n"
  const char* result;  // the variable both languages end with
  const char* lua;     // the same work in Lua, leaving the same global
};

const Loop kLoops[] = {
    {"arithmetic",
     "x=0\r\nFor i=1 To 1000000\r\nx=x+i*2\r\nNext i", "x",
     "x = 0\nfor i = 1, 1000000 do x = x + i * 2 end"},
    {"text",
     "s$='abc'\r\nn=0\r\nFor i=1 To 1000000\r\nt$=s$+'x'\r\nIf (t$='abcx')\r\nn=n+1\r\nEnd\r\nNext i", "n",
     "s = 'abc'\nn = 0\nfor i = 1, 1000000 do\n  t = s .. 'x'\n  if t == 'abcx' then n = n + 1 end\nend"},
    {"built-ins",
     "s$='hello'\r\ny=0\r\nFor i=1 To 1000000\r\ny=y+abs(i-500000)+int(i/3)+len(s$)\r\nNext i", "y",
     "s = 'hello'\ny = 0\nfor i = 1, 1000000 do\n"
     "  y = y + math.abs(i - 500000) + math.floor(i / 3) + string.len(s)\nend"},
};

struct Options {
  std::string lua = "/usr/bin/lua5.4";
  std::string filter;
  int repeats = 3;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  constexpr std::string_view kFilter = "--benchmark_filter=";
  constexpr std::string_view kRepetitions = "--benchmark_repetitions=";
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with(kFilter))
      options.filter = argument.substr(kFilter.size());
    else if (argument.starts_with(kRepetitions))
      options.repeats = std::max(1, std::atoi(argv[i] + kRepetitions.size()));
    else
      options.lua = argument;
  }
  return options;
}

// A window that never has messages, for runs that never wait, and a player
// for the built-ins.
class CBenchHost final : public IScriptHost, public IEvaluatorHost {
 public:
  CBenchHost() { evaluator.SetHost(this); }
  CPageManager pages;
  CEvaluator evaluator;

  CPoint CursorPosition() override { return {}; }
  bool IsMouseButtonDown(MouseButton) override { return false; }
  WindowMetrics Window() override { return {}; }
  ScreenMetrics Screen() override { return {}; }
  std::optional<double> ObjectValue(std::string_view, ObjectQuery) override { return std::nullopt; }

  bool WindowExists() override { return true; }
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
  bool AskYesNo(const std::string& text) override {
    ShowMessage(text);
    return true;
  }
  bool DispatchMessages() override { return true; }
  void YieldTimeSlice() override {}
  uint32_t TickCount() override { return 0; }
  void StartTimer(int32_t, uint32_t) override {}
  void StopTimer(int32_t) override {}
  void Invalidate(const CRect&) override {}
  void InvalidateAll() override {}
  void CloseAsOk() override {}
  CPageManager& PageManager() override { return pages; }
  CEvaluator& Evaluator() override { return evaluator; }
};

struct Timing {
  double seconds = 1e300;
  std::string result;
};

Timing RunOurs(const Loop& loop, int repeats) {
  EvaluatorExpressionChecker checker;
  CScriptCompiler compiler(checker, [](const std::string& m) { std::fprintf(stderr, "compile: %s\n", m.c_str()); });
  CScript script;
  compiler.Compile(script, loop.script);
  Timing best;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    CBenchHost host;
    CScriptRunState state;
    CScriptExecutor executor(host, state);
    auto start = std::chrono::steady_clock::now();
    executor.ExecuteScript(script);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best.seconds = std::min(best.seconds, elapsed.count());
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", host.evaluator.GetNumber(loop.result).value_or(-1));
    best.result = text;
  }
  return best;
}

// One Lua process times every loop with os.clock and prints
// "index seconds result" lines.
std::map<int, Timing> RunLua(const std::string& lua, const std::vector<size_t>& loops, int repeats) {
  std::ostringstream program;
  for (size_t i : loops) {
    program << "do local best = math.huge\n"
            << "for r = 1, " << repeats << " do\n"
            << "local t0 = os.clock()\n"
            << kLoops[i].lua << "\n"
            << "best = math.min(best, os.clock() - t0)\nend\n"
            << "print(" << i << ", best, string.format('%d', " << kLoops[i].result << "))\nend\n";
  }
  std::string path = "/tmp/pictorun_bench_script_" + std::to_string(getpid()) + ".lua";
  if (FILE* file = std::fopen(path.c_str(), "w")) {
    std::string text = program.str();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  std::map<int, Timing> timings;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((lua + " " + path).c_str(), "r"), pclose);
  if (pipe) {
    char line[256];
    while (std::fgets(line, sizeof line, pipe.get())) {
      std::istringstream in(line);
      int index;
      Timing timing;
      if (in >> index >> timing.seconds >> timing.result) timings[index] = timing;
    }
  }
  std::remove(path.c_str());
  return timings;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  std::vector<size_t> loops;
  for (size_t i = 0; i < std::size(kLoops); ++i)
    if (std::string_view(kLoops[i].name).find(options.filter) != std::string_view::npos) loops.push_back(i);
  std::map<int, Timing> luaTimings = RunLua(options.lua, loops, options.repeats);
  std::printf("%-10s %12s %12s %8s  %s\n", "loop", "ours (ms)", "lua (ms)", "ratio", "results");
  int status = 0;
  for (size_t i : loops) {
    Timing ours = RunOurs(kLoops[i], options.repeats);
    auto theirs = luaTimings.find(int(i));
    if (theirs == luaTimings.end()) {
      std::printf("%-10s %12.1f %12s %8s  %s\n", kLoops[i].name, ours.seconds * 1e3, "-", "-", ours.result.c_str());
      status = 1;
      continue;
    }
    const Timing& other = theirs->second;
    std::printf("%-10s %12.1f %12.1f %8.2f  %s %s %s\n", kLoops[i].name, ours.seconds * 1e3, other.seconds * 1e3,
                ours.seconds / other.seconds, ours.result.c_str(), ours.result == other.result ? "==" : "!=",
                other.result.c_str());
    if (ours.result != other.result) status = 1;
  }
  return status;
}
