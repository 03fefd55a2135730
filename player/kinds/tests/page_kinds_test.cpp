// The walks that ask the kinds: page entry and exit with the run-time object
// a kind keeps for each object, and window timer ticks offered to the kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/kinds/kind_table.h"
#include "player/kinds/page_kinds.h"

namespace pictorun {
namespace {

// Code 9 is no kind: the stand-in takes its place for these tests.
constexpr int32_t kStandInCode = 9;

struct Log {
  std::vector<std::string> lines;
};

// A player of some kind: it says when it is made and when it goes.
class CPlayerRuntime final : public IKindRuntime {
 public:
  CPlayerRuntime(Log& log, std::string name) : log_(log), name_(std::move(name)) { log_.lines.push_back("made " + name_); }
  ~CPlayerRuntime() override { log_.lines.push_back("gone " + name_); }
  int ticks = 0;

 private:
  Log& log_;
  std::string name_;
};

// Makes a player at page entry, stops timer 77 at exit, and owns ticks of
// timer 77: each goes to the first shown object of its kind on the current page.
class CStandInKind final : public IObjectKind {
 public:
  explicit CStandInKind(Log& log) : log_(log) {}
  void EnterPage(IKindHost&, CPageObject& object) const override {
    log_.lines.push_back("enter " + object.name + (object.runtime.Empty() ? "" : " still holding"));
    object.runtime.Make<CPlayerRuntime>(log_, object.name);
  }
  void LeavePage(IKindHost& host, CPageObject& object) const override {
    log_.lines.push_back("leave " + object.name + (object.runtime.As<CPlayerRuntime>() ? " holding" : ""));
    host.StopTimer(77);
  }
  bool Tick(IKindHost&, CPageManager& pages, int32_t id) const override {
    if (id != 77 || !pages.currentPage) return false;
    for (const auto& object : pages.currentPage->objects)
      if (object->kind == kStandInCode && !object->hidden)
        if (CPlayerRuntime* player = object->runtime.As<CPlayerRuntime>()) {
          ++player->ticks;
          return true;
        }
    return false;
  }

 private:
  Log& log_;
};

struct Host : IKindHost {
  void Invalidate(const CRect&) override {}
  void StartTimer(int32_t, uint32_t) override {}
  void StopTimer(int32_t id) override { stopped.push_back(id); }
  void SetNumber(const std::string&, double) override {}
  std::string LocalFilePath(std::string_view) override { return {}; }
  std::string ShowFolder() override { return {}; }
  void ShowMessage(const std::string&) override {}
  std::vector<int32_t> stopped;
};

class PageKinds : public ::testing::Test {
 protected:
  CPageObject& Add(CPage& page, const std::string& name, int32_t kind, int32_t hiddenAtStart = 0) {
    page.objects.push_back(std::make_unique<CPageObject>());
    CPageObject& object = *page.objects.back();
    object.name = name;
    object.kind = kind;
    object.hiddenAtStart = hiddenAtStart;
    object.hidden = 1 - hiddenAtStart;
    object.state = 2;
    return object;
  }

  Log log_;
  CStandInKind kind_{log_};
  CKindStandIn standIn_{kStandInCode, kind_};
  Host host_;
};

TEST_F(PageKinds, EntryResetsTheObjectsAndTheirKindsKeepARuntimeUntilTheExit) {
  CPage page;
  CPageObject& a = Add(page, "A", kStandInCode, 1);
  CPageObject& box = Add(page, "Box", kKindRectangle);
  EnterPageObjects(host_, page);
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"enter A", "made A"}));
  EXPECT_EQ(a.hidden, 1);
  EXPECT_EQ(box.hidden, 0);
  EXPECT_EQ(a.state + box.state, 0);
  EXPECT_TRUE(box.runtime.Empty());
  // The kind still sees its run-time object while it leaves; it goes after.
  log_.lines.clear();
  LeavePageObjects(host_, page);
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"leave A holding", "gone A"}));
  EXPECT_EQ(host_.stopped, std::vector<int32_t>{77});
  EXPECT_TRUE(a.runtime.Empty());
}

TEST_F(PageKinds, APageEnteredAgainWithoutAnExitStartsFromNothing) {
  CPage page;
  Add(page, "A", kStandInCode);
  EnterPageObjects(host_, page);
  log_.lines.clear();
  EnterPageObjects(host_, page);
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"gone A", "enter A", "made A"}));
}

TEST_F(PageKinds, ARuntimeGoesWithItsObjectAndIsNeverCopied) {
  auto page = std::make_unique<CPage>();
  CPageObject& a = Add(*page, "A", kStandInCode);
  EnterPageObjects(host_, *page);
  CPageObject copy = a;
  EXPECT_TRUE(copy.runtime.Empty());
  copy = a;
  EXPECT_TRUE(copy.runtime.Empty());
  EXPECT_FALSE(a.runtime.Empty());
  log_.lines.clear();
  page.reset();  // the project goes
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"gone A"}));
}

TEST_F(PageKinds, ATickGoesToTheKindThatOwnsIt) {
  CPageManager pages;
  pages.masterPage = std::make_unique<CPage>();
  pages.masterLayer = std::make_unique<CPage>();
  pages.pages.push_back(std::make_unique<CPage>());
  CPage& shown = *pages.pages.back();
  pages.currentPage = &shown;
  Add(shown, "Hidden", kStandInCode, 1);
  CPageObject& playing = Add(shown, "Playing", kStandInCode);
  EnterPageObjects(host_, shown);
  EXPECT_FALSE(OfferTickToKinds(host_, pages, 78));
  EXPECT_TRUE(OfferTickToKinds(host_, pages, 77));
  EXPECT_EQ(playing.runtime.As<CPlayerRuntime>()->ticks, 1);
  // Without an object of its own the kind lets the tick pass.
  playing.hidden = 1;
  EXPECT_FALSE(OfferTickToKinds(host_, pages, 77));
}

}  // namespace
}  // namespace pictorun
