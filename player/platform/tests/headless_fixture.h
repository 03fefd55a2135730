#pragma once
// A headless platform built from an events file, with standard error and the
// trace collected for inspection.

#include <memory>
#include <string>
#include <vector>

#include "player/platform/platform.h"

namespace pictorun::testing {

struct HeadlessRun {
  std::vector<std::string> errors;
  std::vector<std::string> trace;
  std::unique_ptr<CPlatform> platform;
};

// `events` must parse; `runFor` below 0 means no --run-for.
std::unique_ptr<HeadlessRun> StartHeadless(const std::string& events, int64_t runFor = -1,
                                           PlatformOptions options = {});

}  // namespace pictorun::testing
