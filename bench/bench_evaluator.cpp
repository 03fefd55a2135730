// Script expressions as loops and timers run them: the same lines again and
// again (compiled once, then run from the cache), against compiling each time.
#include <benchmark/benchmark.h>

#include "player/script/evaluator.h"
#include "player/script/evaluator_parser.h"

namespace {

const char* const kLines[] = {
    "posx=posx+movx",
    "a$='Page '+char(n)+' of '+total$",
    "(i*3+7)/2 > limit & flag=1",
};

void BM_EvaluateCachedLine(benchmark::State& state) {
  pictorun::CEvaluator evaluator;
  evaluator.SetNumber("movx", 1);
  const char* line = kLines[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.EvaluateStatement(line));
}
BENCHMARK(BM_EvaluateCachedLine)->DenseRange(0, 2);

void BM_CompileLine(benchmark::State& state) {
  const char* line = kLines[state.range(0)];
  for (auto _ : state)
    benchmark::DoNotOptimize(pictorun::CompileExpression(line, pictorun::EvaluationMode::kStatement));
}
BENCHMARK(BM_CompileLine)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
