/*
 * Checks WaitSince against a fake script host whose time moves on with each dispatch. The result
 * tells whether the wait ran its full time, and the dispatch count tells how long it pumped.
 */
#include "player/shell/pumped_wait.h"

#include <gtest/gtest.h>

#include "player/script/tests/executor_fake_host.h"

namespace pictorun {
namespace {

using testing::CFakeScriptHost;

TEST(PumpedWait, PumpsUntilTheTimeHasPassed) {
  CFakeScriptHost host;
  CScriptExecutor executor(host, host.state);
  // At 2 ms a dispatch, 6 ms take three dispatches.
  host.msPerDispatch = 2;
  EXPECT_TRUE(WaitSince(executor, 0, 6));
  EXPECT_EQ(host.dispatches, 3);
  EXPECT_TRUE(WaitSince(executor, 0, 6));  // the time has passed already: no pump
  EXPECT_EQ(host.dispatches, 3);
}

TEST(PumpedWait, EndsOnAPageChangeAQuitOrTheStopFlag) {
  struct Case {
    const char* what;
    std::function<void(CFakeScriptHost&)> during;
  } cases[] = {
      {"page change", [](CFakeScriptHost& h) { h.state.Navigated(); }},
      {"quit", [](CFakeScriptHost& h) { h.quitAtDispatch = h.dispatches; }},
      {"close", [](CFakeScriptHost& h) { h.CloseAsOk(); }},
  };
  for (const Case& c : cases) {
    CFakeScriptHost host;
    CScriptExecutor executor(host, host.state);
    host.onDispatch = [&] {
      // The event strikes during the second dispatch; a final count of 2 proves that no further
      // pump followed.
      if (host.dispatches == 2) c.during(host);
    };
    EXPECT_FALSE(WaitSince(executor, 0, 101)) << c.what;
    EXPECT_EQ(host.dispatches, 2) << c.what;
  }
}

}  // namespace
}  // namespace pictorun
