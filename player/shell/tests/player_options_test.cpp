/*
 * Checks that ParsePlayerOptions turns an argument list into options and the show's command line,
 * and reports a malformed list through a non-empty error text.
 */
#include <gtest/gtest.h>

#include "player/shell/player_options.h"

namespace pictorun {
namespace {

TEST(PlayerOptions, ParsesOptionsThenTheShowsCommandLine) {
  OptionsParse p = ParsePlayerOptions({"--headless", "--run-for", "5000", "--screen", "800x600", "--answer", "no",
                                       "--now", "2024-02-29 13:05:00", "My", "Show.vld$#Main", "Menu"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.runFor, 5000);
  EXPECT_EQ(p.options.screenWidth, 800);
  EXPECT_FALSE(p.options.answerYes);
  EXPECT_EQ(p.options.now, "2024-02-29 13:05:00");
  // The first argument that is not an option starts the command line; the three remaining words
  // are joined with single spaces, which restores a path that arrived split.
  EXPECT_EQ(p.options.commandLine, "My Show.vld$#Main Menu");
}

TEST(PlayerOptions, UsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"--run-for"}, {"--run-for", "soon"}, {"--screen", "800"}, {"--answer", "maybe"},
      {"--now", "yesterday"}, {"--bogus"}, {"--seed", "-1"},
  };
  for (const auto& args : bad) EXPECT_NE(ParsePlayerOptions(args).error, "") << args[0];
}

}  // namespace
}  // namespace pictorun
