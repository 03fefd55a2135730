#pragma once
// What the benchmarks share: the CPU clock both sides of a comparison are
// timed on, the median of the samples, and this program's own path, for
// samples that must run in a fresh process.

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace pictorun {

// The CPU time this process has used, in seconds: other programs on a busy
// machine disturb it far less than wall time.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The running program, quoted for a shell command line; empty when unknown.
inline std::string QuotedSelf() {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return {};
  return "'" + std::string(self) + "'";
}

}  // namespace pictorun
