// Script loops through the executor and the evaluator, against the same loops
// in Lua 5.4 run in this process: arithmetic, text building and comparison,
// and built-in calls. Both sides are timed on the process's CPU clock. The
// fair match is Lua with global variables, as this language's variables are
// all global (looked up by name); Lua with local variables (held in
// registers) is printed for reference. Prints each loop's median time, the
// results (they must agree) and the ratios.
//   bench_script [--benchmark_filter=TEXT] [--benchmark_repetitions=N]
// TEXT keeps the loops whose name contains it (for profiling one loop under
// callgrind); N runs of each loop are timed (5 by default).

#include <lua5.4/lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/cpu_clock.h"
#include "player/project/page_manager.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/script_compiler.h"
#include "player/script/script_executor.h"

namespace {

using namespace pictorun;

struct Loop {
  const char* name;
  const char* script;     // lines separated by "\r\n"
  const char* result;     // the variable the script ends with
  const char* luaGlobal;  // the same work in Lua with global variables, returning the result
  const char* luaLocal;   // and with local variables
};

const Loop kLoops[] = {
    {"arithmetic", "x=0\r\nFor i=1 To 1000000\r\nx=x+i*2\r\nNext i", "x",
     "x = 0\nfor i = 1, 1000000 do x = x + i * 2 end\nreturn x",
     "local x = 0\nfor i = 1, 1000000 do x = x + i * 2 end\nreturn x"},
    {"text", "s$='abc'\r\nn=0\r\nFor i=1 To 1000000\r\nt$=s$+'x'\r\nIf (t$='abcx')\r\nn=n+1\r\nEnd\r\nNext i", "n",
     "s = 'abc'\nn = 0\nfor i = 1, 1000000 do\n  t = s .. 'x'\n  if t == 'abcx' then n = n + 1 end\nend\nreturn n",
     "local s, n = 'abc', 0\nfor i = 1, 1000000 do\n  local t = s .. 'x'\n  if t == 'abcx' then n = n + 1 end\nend\n"
     "return n"},
    {"built-ins", "s$='hello'\r\ny=0\r\nFor i=1 To 1000000\r\ny=y+abs(i-500000)+int(i/3)+len(s$)\r\nNext i", "y",
     "s = 'hello'\ny = 0\nfor i = 1, 1000000 do\n"
     "  y = y + math.abs(i - 500000) + math.floor(i / 3) + string.len(s)\nend\nreturn y",
     "local s, y = 'hello', 0\nfor i = 1, 1000000 do\n"
     "  y = y + math.abs(i - 500000) + math.floor(i / 3) + string.len(s)\nend\nreturn y"},
};

struct Options {
  std::string filter;
  int repeats = 5;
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
  }
  return options;
}

std::string Format(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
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
  void Notice(std::string_view, std::string_view text) override {
    std::fprintf(stderr, "notice: %.*s\n", int(text.size()), text.data());
  }
  uint32_t TickCount() override { return 0; }
  void StartTimer(int32_t, uint32_t) override {}
  void StopTimer(int32_t) override {}
  void Invalidate(const CRect&) override {}
  void InvalidateAll() override {}
  void CloseAsOk() override {}
  CPageManager& PageManager() override { return pages; }
  CEvaluator& Evaluator() override { return evaluator; }
};

// The median of the runs' CPU times and the last run's result.
struct Timing {
  double seconds = 0;
  std::string result;
};

template <typename RunOnce>
Timing Time(int repeats, RunOnce runOnce) {
  std::vector<double> seconds;
  Timing timing;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    const double start = CpuSeconds();
    timing.result = runOnce();
    seconds.push_back(CpuSeconds() - start);
  }
  timing.seconds = Median(seconds);
  return timing;
}

Timing RunOurs(const Loop& loop, int repeats) {
  EvaluatorExpressionChecker checker;
  CScriptCompiler compiler(checker, [](const std::string& m) { std::fprintf(stderr, "compile: %s\n", m.c_str()); });
  CScript script;
  compiler.Compile(script, loop.script);
  return Time(repeats, [&] {
    CBenchHost host;
    CScriptRunState state;
    CScriptExecutor executor(host, state);
    executor.ExecuteScript(script);
    return Format(host.evaluator.GetNumber(loop.result).value_or(-1));
  });
}

// A fresh Lua state with the standard libraries; the chunk is compiled
// once, as ours is, and each run calls it.
Timing RunLua(const char* chunk, int repeats) {
  std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), lua_close);
  luaL_openlibs(lua.get());
  if (luaL_loadstring(lua.get(), chunk) != LUA_OK) return {0, lua_tostring(lua.get(), -1)};
  return Time(repeats, [&] {
    lua_pushvalue(lua.get(), -1);
    if (lua_pcall(lua.get(), 0, 1, 0) != LUA_OK) {
      std::string error = lua_tostring(lua.get(), -1);
      lua_pop(lua.get(), 1);
      return error;
    }
    const std::string result = Format(lua_tonumber(lua.get(), -1));
    lua_pop(lua.get(), 1);
    return result;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  std::printf("CPU time, median of %d runs; goal: ours <= 1.5 x Lua with globals\n", options.repeats);
  std::printf("%-10s %10s %18s %6s %17s %6s  %s\n", "loop", "ours (ms)", "Lua globals (ms)", "ratio",
              "Lua locals (ms)", "ratio", "results");
  int status = 0;
  for (const Loop& loop : kLoops) {
    if (std::string_view(loop.name).find(options.filter) == std::string_view::npos) continue;
    const Timing ours = RunOurs(loop, options.repeats);
    const Timing globals = RunLua(loop.luaGlobal, options.repeats);
    const Timing locals = RunLua(loop.luaLocal, options.repeats);
    const bool agree = ours.result == globals.result && ours.result == locals.result;
    std::printf("%-10s %10.1f %18.1f %6.2f %17.1f %6.2f  %s %s %s %s%s\n", loop.name, ours.seconds * 1e3,
                globals.seconds * 1e3, ours.seconds / globals.seconds, locals.seconds * 1e3,
                ours.seconds / locals.seconds, ours.result.c_str(), agree ? "==" : "!=", globals.result.c_str(),
                locals.result.c_str(), ours.seconds / globals.seconds > 1.5 ? "  over" : "");
    if (!agree) status = 1;
  }
  return status;
}
