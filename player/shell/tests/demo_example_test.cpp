// The bundled demo, played headless as a visitor would: its push buttons lead
// through every page in order, back again, and out of the show.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "player/shell/tests/headless_fixture.h"

namespace pictorun {
namespace {

using DemoRun = HeadlessRun;

std::vector<std::string> PagesEntered(const std::string& trace) {
  std::vector<std::string> pages;
  std::istringstream lines(trace);
  const std::string marker = " page-enter ";
  for (std::string line; std::getline(lines, line);)
    if (size_t at = line.find(marker); at != std::string::npos) pages.push_back(line.substr(at + marker.size()));
  return pages;
}

TEST_F(DemoRun, ButtonsLeadThroughEveryPage) {
  const fs::path demo = testing::BinaryDir() / "examples" / "demo.vld";
  ASSERT_TRUE(fs::exists(demo)) << demo << " is built by the examples target";
  // Next sits at the bottom right of every page but the last, where Quit
  // takes its place; Back at the bottom left.
  const std::string next = "click 540 350\n", back = "click 100 350\n";
  PlayerRun run = Play("'" + demo.string() + "'", next + next + next + back + next + next + next);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(PagesEntered(run.trace), (std::vector<std::string>{"Welcome", "Shapes", "Pictures", "Metafile",
                                                               "Pictures", "Metafile", "Scripts"}))
      << run.trace;
  EXPECT_EQ(run.trace.find("notice"), std::string::npos) << run.trace;
  EXPECT_NE(run.trace.find(" exit\n"), std::string::npos) << run.trace;
}

}  // namespace
}  // namespace pictorun
