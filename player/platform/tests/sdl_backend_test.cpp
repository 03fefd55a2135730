#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/test_dirs.h"

namespace pictorun {
namespace {

// The probe (tests/sdl_probe) is a program of its own, run inside a private X
// server where xdotool can click for real.
TEST(SdlBackend, OpensAWindowTakesARealClickAndPresentsUnderXvfb) {
  const std::string probe = (testing::BinaryDir() / "player/platform/sdl_probe").string();
  const std::string xvfb = (testing::SourceDir() / "tests/with_xvfb.sh").string();
  // The desktop libraries SDL loads (D-Bus, the GL driver) keep memory until
  // exit, which a leak-checking build would report as the probe's.
  const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" + xvfb +
                              "' 800x600x24 '" + probe + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
}  // namespace pictorun
