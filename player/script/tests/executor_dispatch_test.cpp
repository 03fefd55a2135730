// The handler table, what a handler is given for its line, and the repaint of
// the area the commands changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/script/tests/executor_test_support.h"

namespace pictorun::testing {
namespace {

// Follows a command from the table that maps its opcode to a handler, through the context the
// handler is given, to the rectangle the host is asked to repaint. The first two tests call the
// table directly, while the later ones compile script text and run it on an executor over the fake
// host. CDispatchFixture registers its own handlers for Show, Hide and MatrixSet before a script
// runs. What they were given is then read from seen, and the repaints from host.log.
TEST(CommandDispatch, ClaimsOnlyCommandsThatRun) {
  CCommandDispatch dispatch;
  auto nothing = [](CommandContext&) { return CommandOutcome::kContinue; };
  EXPECT_TRUE(dispatch.Register(Op::Hide, nothing));
  EXPECT_TRUE(dispatch.Register(Op::PluginRun, nothing));
  for (int32_t opcode : {int32_t(kOpStatement), int32_t(kOpIf), int32_t(kOpComment), 105, 150, 239, -1,
                         int32_t(Op::WavePlay), int32_t(Op::CDPlay)})
    EXPECT_FALSE(dispatch.Register(opcode, nothing)) << opcode;
}

struct Counter {
  int calls = 0;
};

// The outcome differs from the kContinue that an unbound opcode gives, so the returned value also
// shows that this handler ran.
CommandOutcome Count(CommandContext&, Counter& counter) {
  ++counter.calls;
  return CommandOutcome::kEndRun;
}

CommandOutcome EndRun(CommandContext&) { return CommandOutcome::kEndRun; }

TEST(CommandDispatch, AHandlerIsBoundOverItsHost) {
  Counter counter;
  CCommandDispatch dispatch;
  EXPECT_TRUE(dispatch.Bind<Count>(Op::Show, counter));
  EXPECT_FALSE(dispatch.Bind<EndRun>(Op::CDPlay));
  EXPECT_TRUE(dispatch.Bound(Op::Show));
  EXPECT_FALSE(dispatch.Bound(Op::Hide));
  EXPECT_FALSE(dispatch.Bound(Op::CDPlay));
  EXPECT_FALSE(dispatch.Bound(239));

  CExecutorFixture f;
  CScriptLine line;
  line.opcode = Op::Show;
  std::string reference;
  CRect dirty;
  CommandContext context{f.executor, f.host.evaluator, line, reference, 1, nullptr, nullptr, dirty};
  EXPECT_EQ(dispatch.Dispatch(context), CommandOutcome::kEndRun);
  EXPECT_EQ(counter.calls, 1);
  // The context refers to line, so the next Dispatch sees Hide. Nothing is bound to it, and the
  // call gives kContinue.
  line.opcode = Op::Hide;
  EXPECT_EQ(dispatch.Dispatch(context), CommandOutcome::kContinue);
}

TEST(ExecutorNotices, CommandsWithoutAHandlerSayItOnceNamingTheirFirstLine) {
  CExecutorFixture f;
  f.AddPage("Menu");
  EXPECT_TRUE(f.RunText("x=1\nVideoPlay(\"Intro\")\nCDPlay()\nHide(\"Logo\")\nFor i=1 To 3\n"
                        "PluginRun(\"Clock\",\"Tick\")\nVideoPlay(\"Other\")\nNext i\ndone=1"));
  EXPECT_TRUE(f.RunText("VideoPlay(\"Intro\")\nSay(\"Hello\")"));
  EXPECT_EQ(f.host.notices,
            (std::vector<std::string>{
                "command VideoPlay: the command VideoPlay is not supported yet (first used in script line 2: "
                "VideoPlay(\"Intro\"))",
                "command PluginRun: the command PluginRun is not supported yet (first used in script line 6: "
                "PluginRun(\"Clock\",\"Tick\"))",
                "command Say: the command Say is not supported yet (first used in script line 2: Say(\"Hello\"))"}));
  EXPECT_EQ(f.Variables("done=1"), "done=1");
}

struct Seen {
  std::string reference;
  std::string object;
  std::string page;
};

class CDispatchFixture : public CExecutorFixture {
 public:
  CDispatchFixture() {
    // Menu is added first and so becomes the current page, where names without a page prefix are
    // looked up.
    CPage& menu = AddPage("Menu");
    AddObject(menu, "A", {}, CRect{10, 20, 30, 40});
    AddObject(menu, "B", {}, CRect{50, 60, 70, 80});
    AddObject(menu, "Cell", {}, CRect{0, 0, 5, 5});
    AddObject(AddPage("Help"), "Start", {}, CRect{1, 1, 2, 2});
    AddObject(*host.pages.masterPage, "Back", {}, CRect{0, 0, 9, 9});
    // Show marks its object's rectangle as changed; Hide records what it got.
    executor.Commands().Register(Op::Show, [](CommandContext& context) {
      if (context.object) context.AddDirty(context.object->rect);
      return CommandOutcome::kContinue;
    });
    auto record = [this](CommandContext& context) {
      // A null object or page is stored as "-", so a failed lookup can be compared as text like
      // the rest.
      seen.push_back({context.reference, context.object ? context.object->name : "-",
                      context.page ? context.page->name : "-"});
      return CommandOutcome::kContinue;
    };
    executor.Commands().Register(Op::Hide, record);
    executor.Commands().Register(Op::MatrixSet, record);
  }
  std::vector<Seen> seen;
};

class ExecutorDispatch : public ::testing::Test, public CDispatchFixture {};

// A text variable is replaced before the lookup, so target$ arrives as Help::Start. The page stays
// null unless the reference names one that exists, even when the object is found on the current
// page. For MatrixSet, Cell[k] finds the object Cell while the reference keeps its index as
// written; Hide looks for the whole text and finds nothing.
TEST_F(ExecutorDispatch, HandlerGetsTheExpandedReferenceItsObjectAndPage) {
  host.evaluator.SetText("target$", "Help::Start");
  host.evaluator.SetNumber("k", 1);
  EXPECT_TRUE(RunText("Hide(\"A\")\nHide(\"target$\")\nHide(\"Master Page::Back\")\nHide(\"nowhere::A\")\n"
                  "MatrixSet(\"Cell[k]\",\"1\")\nHide(\"Cell[k]\")"));
  const Seen expected[] = {{"A", "A", "-"},
                           {"Help::Start", "Start", "Help"},
                           {"Master Page::Back", "Back", "Master Page 000"},
                           {"nowhere::A", "-", "-"},
                           {"Cell[k]", "Cell", "-"},
                           {"Cell[k]", "-", "-"}};
  // Stops the test on a wrong count, because the loop below indexes expected by the size of seen.
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].reference, expected[i].reference) << i;
    EXPECT_EQ(seen[i].object, expected[i].object) << i;
    EXPECT_EQ(seen[i].page, expected[i].page) << i;
  }
}

struct RepaintCase {
  const char* name;
  const char* script;
  std::vector<std::string> log;
};

// A is 10,20,30,40 and B is 50,60,70,80, so their union is 10,20,70,80, and one pixel more on each
// side gives 9,19,71,81. Return() repaints without that extra pixel. A loop pass starts with an
// empty area of its own: B, shown before the loop, is missing from the passes' repaints and comes
// last, or not at all when Return() leaves from inside.
const RepaintCase kRepaintCases[] = {
    {"the union grown by one pixel at the end", "Show(\"A\")\nShow(\"B\")\nShow(\"Missing\")",
     {"invalidate 9,19,71,81"}},
    {"nothing changed, nothing repainted", "x=1", {}},
    {"return repaints the area as it is", "Show(\"A\")\nReturn()\nShow(\"B\")", {"invalidate 10,20,30,40"}},
    {"refresh repaints and keeps the area", "Show(\"A\")\nRefresh()\nShow(\"B\")",
     {"invalidate 9,19,31,41", "invalidate 9,19,71,81"}},
    {"each body pass repaints its own area", "Show(\"B\")\nFor i=1 To 2\nShow(\"A\")\nNext i",
     {"invalidate 9,19,31,41", "invalidate 9,19,31,41", "invalidate 49,59,71,81"}},
    {"return in nested loops repaints once",
     "Show(\"B\")\nFor i=1 To 2\nFor j=1 To 2\nShow(\"A\")\nReturn()\nNext j\nNext i",
     {"invalidate 10,20,30,40"}},
};

class ExecutorRepaint : public ::testing::TestWithParam<RepaintCase>, public CDispatchFixture {};

TEST_P(ExecutorRepaint, InvalidatesTheChangedArea) {
  RunText(GetParam().script);
  EXPECT_EQ(host.log, GetParam().log);
  // A line the compiler rejected would become a comment and change nothing, which could pass for a
  // case that expects no repaint.
  EXPECT_EQ(failedLines, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ExecutorRepaint, ::testing::ValuesIn(kRepaintCases), [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace pictorun::testing
