/*
 * Drives the page navigator by name and by position and checks which page is current and which
 * events were raised, in order. A change of page closes the shown page, runs its leave script and
 * then sets the new one. Entering the new page is a separate call, so the logs of the first two
 * tests hold no enter events.
 */
#include <gtest/gtest.h>

#include "player/shell/page_navigator.h"

namespace pictorun {
namespace {

class RecordingEvents : public IPageEvents {
 public:
  void ClosePage(CPage& page) override { log += "close " + page.name + ";"; }
  void RunLeaveScript(CPage& page) override { log += "leave " + page.name + ";"; }
  void EnterObjects(CPage& page) override { log += "enter " + page.name + ";"; }
  void PrepareMaster(CPage& page) override { log += "prepare " + page.name + ";"; }
  void PageEntered(CPage& page) override { log += "entered " + page.name + ";"; }
  std::string log;
};

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Menu", "Second", "Last"}) pages_.pages.push_back(std::make_unique<CPage>(name));
    pages_.currentPage = pages_.pages[0].get();
  }
  std::string Current() const { return pages_.currentPage ? pages_.currentPage->name : "(none)"; }
  CPageManager pages_;
  RecordingEvents events_;
  // Declared last, so that the pages and events it works on are built before it and destroyed
  // after it.
  CPageNavigator nav_{pages_, events_};
};

TEST_F(Navigation, ByName) {
  EXPECT_FALSE(nav_.GoToPage("LASTPAGE", true));  // no previous page yet
  // The flag lets the name match without regard to case: "second" finds Second with true, not with
  // false.
  EXPECT_FALSE(nav_.GoToPage("second", false));
  // The shown page is closed before the target is looked up, so even a failed change closes it.
  EXPECT_EQ(events_.log, "close Menu;close Menu;");
  events_.log.clear();
  EXPECT_TRUE(nav_.GoToPage("second", true));
  EXPECT_EQ(Current(), "Second");
  EXPECT_EQ(pages_.previousPageName, "Menu");
  EXPECT_EQ(events_.log, "close Menu;leave Menu;");
  // LASTPAGE stands for the page shown before, Menu here, not for the page called Last.
  EXPECT_TRUE(nav_.GoToPage("LASTPAGE", false));
  EXPECT_EQ(Current(), "Menu");
  events_.log.clear();
  EXPECT_TRUE(nav_.GoToPage("Menu", false));  // the shown page again: leave script and a change
  EXPECT_EQ(events_.log, "close Menu;leave Menu;");
}

TEST_F(Navigation, ByPosition) {
  struct Step {
    NavigationCode code;
    bool changed;
    const char* current;
  } steps[] = {
      {NavigationCode::kPrevious, false, "Menu"}, {NavigationCode::kFirst, false, "Menu"},
      {NavigationCode::kNext, true, "Second"},    {NavigationCode::kLast, true, "Last"},
      {NavigationCode::kNext, false, "Last"},     {NavigationCode::kLast, false, "Last"},
      {NavigationCode::kPrevious, true, "Second"}, {NavigationCode::kFirst, true, "Menu"},
  };
  // The steps build on each other: each starts from the page the one before it left current. Going
  // past either end changes nothing and returns false.
  for (const auto& step : steps) {
    EXPECT_EQ(nav_.Navigate(step.code), step.changed);
    EXPECT_EQ(Current(), step.current);
  }
  events_.log.clear();
  nav_.Navigate(NavigationCode::kFirst);
  EXPECT_EQ(events_.log, "close Menu;");  // no leave script when nothing changes
}

TEST_F(Navigation, EnteringPreparesMasterRecordsOnce) {
  nav_.EnterCurrentPage();
  nav_.EnterCurrentPage();
  // The master page and layer are prepared before the first page's objects are entered, and not
  // again on the second entry.
  EXPECT_EQ(events_.log,
            "prepare Master Page 000;prepare Master Layer 000;enter Menu;entered Menu;enter Menu;entered Menu;");
}

}  // namespace
}  // namespace pictorun
