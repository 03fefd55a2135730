/*
 * Parses event script text and builds a headless platform from it, reporting parse and creation
 * errors as test failures and collecting the platform's error and trace lines.
 */
#include "player/platform/tests/headless_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace pictorun::testing {

std::unique_ptr<HeadlessRun> StartHeadless(const std::string& events, int64_t runFor, PlatformOptions options) {
  auto run = std::make_unique<HeadlessRun>();
  const EventScriptParse parsed = ParseEventScript(events);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  options.headless = true;
  options.events = parsed.script;
  if (runFor >= 0) options.runFor = runFor;
  options.configDir = ::testing::TempDir() + "/pictorun-headless-config-" + std::to_string(::getpid());
  // Both callbacks hold this raw pointer, so the HeadlessRun must outlive its platform; platform
  // is its last member and is therefore destroyed before the vectors.
  HeadlessRun* r = run.get();
  options.out.error = [r](std::string_view line) { r->errors.emplace_back(line); };
  options.out.trace = [r](std::string_view line) { r->trace.emplace_back(line); };
  std::string error;
  run->platform = CPlatform::Create(std::move(options), &error);
  EXPECT_TRUE(run->platform) << error;
  return run;
}

}  // namespace pictorun::testing
