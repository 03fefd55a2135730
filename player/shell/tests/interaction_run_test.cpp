// The mouse and the keyboard from an events file, end to end: scripts 1 and 2
// of pressed and released objects, release actions, rollovers, keyboard
// objects, matrices, groups and dragging.

#include <string>

#include "player/shell/tests/headless_fixture.h"

namespace pictorun {
namespace {

// Plays shows with scripted mouse and key events and checks what the clicks, rollovers and drags
// did. The helpers assemble objects and pages as JSON, always in a 300 x 200 window, so that the
// coordinates in the event strings can be read against the rectangles. In those strings "at" sets
// the virtual time and the events after it happen in the order written. Since variables are dumped
// only when the run ends, state in the middle of a run is read by objects whose scripts run on a
// key press and store what they see.
Json Button(const std::string& name, Json rect, Json fields = Json::object()) {
  Json o = {{"kind", 11}, {"name", name}, {"rect", std::move(rect)}, {"clickable", 1}};
  // A field given by the caller replaces the default of the same name as a whole; nested values
  // are not merged.
  o.update(fields);
  return o;
}

// Runs its script when the key arrives, whatever the mouse is over. Tests use it as a probe: a key
// event placed between two mouse events records the state at that point. The events write the key
// in lower case although the object names it in upper case.
Json KeyObject(const std::string& name, const std::string& key, Json script, Json fields = Json::object()) {
  Json o = {{"kind", 17}, {"name", name}, {"link_name", key}, {"transparent_1", 1}, {"script_2", std::move(script)}};
  o.update(fields);
  return o;
}

Json Show(Json pages, Json settings = Json::object(), Json layer = Json::object()) {
  // Written over the caller's settings, so a test cannot change the window size through them.
  settings.update({{"client_width", 300}, {"client_height", 200}});
  Json manager = {{"pages", std::move(pages)}};
  if (!layer.empty()) manager["master_layer"] = std::move(layer);
  return {{"settings", std::move(settings)}, {"page_manager", std::move(manager)}};
}

using InteractionRun = HeadlessRun;

TEST_F(InteractionRun, ReleaseActionsNavigateExitAndRun) {
  auto nav = [](const std::string& name, int kind, const std::string& text = "") {
    return Button(name, {0, 0, 20, 20}, {{"action_kind", kind}, {"action_text_1", text}, {"script_2", {"clicks=clicks+1"}}});
  };
  // Every page has its button in the same place, so the same click acts on whichever page is
  // current. The path is One, Two, Five, Four, Three and back to One, which uses each button once;
  // a wrong turn would show in the later visits too.
  Build(Show({Page("One", Json::array(), {nav("Next", 9)}), Page("Two", Json::array(), {nav("Last", 8)}),
              Page("Three", Json::array(), {nav("First", 7)}), Page("Four", Json::array(), {nav("ByName", 11, "three")}),
              Page("Five", Json::array(), {nav("Prev", 10)})}),
        "a.vld");
  PlayerRun run = Play(Path("a.vld"), "at 10\nclick 5 5\nat 20\nclick 5 5\nat 30\nclick 5 5\n"
                                      "at 40\nclick 5 5\nat 50\nclick 5 5\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // Next, last, previous, by name (in any case), first; each click script runs after the page change.
  const char* visits[] = {"10 page-enter Two\n", "20 page-enter Five\n", "30 page-enter Four\n",
                          "40 page-enter Three\n", "50 page-enter One\n"};
  for (const char* visit : visits) EXPECT_NE(run.trace.find(visit), std::string::npos) << run.trace;
  EXPECT_EQ(run.vars["clicks"], 5);

  // Unlike the page changes above, exiting must come before the button's own script and prevent
  // it, so after must stay unset.
  Json exit = Button("Quit", {0, 0, 20, 20}, {{"action_kind", 6}, {"script_2", {"after=1"}}});
  Json doc = Button("Doc", {30, 0, 50, 20}, {{"action_kind", 3}, {"action_text_1", "<SrcDir>\\read me.txt"}});
  // The second text makes the action start a separate run instead of loading in place. No
  // other.vld is built here, so the trace line alone shows that it was requested.
  Json player = Button("Player", {60, 0, 80, 20},
                       {{"action_kind", 5}, {"action_text_1", "<SrcDir>\\other.vld"}, {"action_text_2", "NEW_WINDOW"}});
  Json minimise = Button("Min", {90, 0, 110, 20}, {{"action_kind", 12}});
  // The key is sent after the click that minimises the window, so this also shows that a minimised
  // player still receives keys.
  Json look = KeyObject("Look", "M", {"m=isminimized()"});
  Build(Show({Page("P", Json::array(), {exit, doc, player, minimise, look})}), "b.vld");
  run = Play(Path("b.vld"), "at 10\nclick 40 5\nat 15\nclick 70 5\nclick 100 5\nkey m\n"
                            "at 20\nclick 5 5\nat 30\nclick 40 5\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.trace.find("10 run "), std::string::npos) << run.trace;
  EXPECT_NE(run.trace.find("read me.txt"), std::string::npos) << run.trace;
  EXPECT_NE(run.trace.find("15 run "), std::string::npos) << run.trace;
  EXPECT_NE(run.trace.find("other.vld"), std::string::npos) << run.trace;
  EXPECT_EQ(run.vars["m"], 1);
  EXPECT_NE(run.trace.find("20 exit\n"), std::string::npos) << run.trace;
  EXPECT_EQ(run.trace.find("\n30 "), std::string::npos) << run.trace;  // the player was gone
  EXPECT_FALSE(run.vars.contains("after"));
}

TEST_F(InteractionRun, OpenAnotherProjectInPlace) {
  Build(Show({Page("Second", {"y=x+1"})}), "Sub/Other.vld");
  Json open = Button("Open", {0, 0, 20, 20},
                     {{"action_kind", 5}, {"action_text_1", "<SrcDir>\\sub\\other.VLD"}, {"script_2", {"z=1"}}});
  Json missing = Button("Missing", {30, 0, 50, 20},
                        {{"action_kind", 5}, {"action_text_1", "<SrcDir>\\none.vld"}, {"script_2", {"w=1"}}});
  Json first = Page("First", {"x=41"}, {open, missing});
  // Counts the times the page is left: the click at 10 names a file that does not exist and the
  // one at 20 loads, yet both run this script, giving 2.
  first["leave_script"] = {"left=left+1"};
  Build(Show({first}), "menu.vld");
  // The failing click has to come first, because the successful load takes this page and its
  // buttons away.
  PlayerRun run = Play(Path("menu.vld"), "at 10\nclick 40 5\nat 20\nclick 5 5\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.vars["w"], 1);  // the file did not load: the click script still runs
  EXPECT_EQ(run.vars["left"], 2);  // the leave script runs before each load
  EXPECT_EQ(run.vars["y"], 42);
  EXPECT_FALSE(run.vars.contains("z"));  // the released object went with its project
  EXPECT_NE(run.trace.find("20 page-leave First\n"), std::string::npos) << run.trace;
  EXPECT_NE(run.trace.find("20 page-enter Second\n20 script-run Second enter\n"), std::string::npos) << run.trace;
}

TEST_F(InteractionRun, HoverShowsTheRolloverTargetAndActionFourRunsItsScript) {
  Json tip = {{"kind", 2}, {"name", "Tip"}, {"rect", {100, 100, 150, 150}}, {"hidden_at_start", 1}};
  Json shows = Button("Shows", {0, 0, 20, 20}, {{"link_name", "tip"}, {"rollover_action", 0}});
  // The mouse never goes near this object, so its script can run only through the rollover of
  // Runs.
  Json target = {{"kind", 4}, {"name", "Target"}, {"rect", {200, 0, 210, 10}}, {"script_2", {"ran=ran+1"}}};
  Json runs = Button("Runs", {30, 0, 50, 20}, {{"link_name", "Target"}, {"rollover_action", 4}});
  // Each press of V appends a digit. The four presses read 0, 1, 1 and 0, so v goes 0, 1, 11, 110;
  // the first zero leaves no trace in the number.
  Json look = KeyObject("Look", "V", {"v=v*10+isvisible(Tip)"});
  Build(Show({Page("P", Json::array(), {tip, shows, target, runs, look})}), "a.vld");
  PlayerRun run = Play(Path("a.vld"),
                       "at 10\nkey v\nmove 5 5\nkey v\nmove 6 6\nkey v\nmove 80 80\nkey v\n"
                       "at 20\nmove 40 5\nmove 41 5\nmove 80 80\nmove 40 5\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.vars["v"], 110);  // hidden, shown while over its object, hidden after
  EXPECT_EQ(run.vars["ran"], 2);  // once per arrival, not per move
  EXPECT_NE(run.trace.find("20 script-run P::Target 2\n"), std::string::npos) << run.trace;
}

TEST_F(InteractionRun, KeyboardScriptsNestFortyNineDeep) {
  // Each key's script waits, and while it waits the next key arrives.
  std::string events = "at 10\n";
  // All fifty keys arrive at the same moment. The first 49 nest inside each other's pauses and the
  // fiftieth is refused, so n stops at 49.
  for (int i = 0; i < 50; ++i) events += "key r\n";
  Build(Show({Page("P", Json::array(), {KeyObject("R", "R", {"n=n+1", "Pause(\"100\")"})})}), "a.vld");
  // Even taken one after another, 49 pauses of 100 make 4900, well within the limit, so the run is
  // not cut short while scripts still wait.
  PlayerRun run = Play("--run-for 10000 " + Path("a.vld"), events);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.vars["n"], 49);
  EXPECT_NE(run.output.find("message: Recursion in Script reached 50 levels."), std::string::npos) << run.output;
}

TEST_F(InteractionRun, MatrixCellsAndGroupTargets) {
  // Three cells each way in a 60 pixel square make cells of 20, counted from 1. The press at 145,
  // 119 is 45 and 19 pixels in, so column 3, row 1; the release at 101, 159 is 1 and 59 pixels in,
  // so column 1, row 3. Each script must see the cell of its own event.
  Json matrix = {{"kind", 19}, {"name", "M"}, {"rect", {100, 100, 160, 160}}, {"clickable", 1}, {"style_value", 3},
                 {"option_value", 3}, {"image_1", {{"width", 20}, {"height", 20}, {"fill", "#FF0000"}}},
                 {"script_1", {"c1=MXCOL", "r1=MXROW"}}, {"script_2", {"c2=MXCOL", "r2=MXROW"}}};
  Json a = {{"kind", 2}, {"name", "A"}, {"rect", {0, 100, 10, 110}}};
  Json b = {{"kind", 2}, {"name", "B"}, {"rect", {20, 100, 30, 110}}};
  // The group covers the whole window and is clickable, yet clicks must pass through it: those on
  // Toggle still arrive, and the one on empty ground must not set g.
  Json group = {{"kind", 10}, {"name", "G"},          {"rect", {0, 0, 300, 200}},
                {"clickable", 1}, {"string_list", {"A", "B"}}, {"script_2", {"g=1"}}};
  Json toggle = Button("Toggle", {0, 0, 20, 20}, {{"press_target_name", "G"}, {"press_action", 10}});
  // Adds how many of the two are visible as the next digit: 0 after the first click and 2 after
  // the second. Had the first click not hidden them, v would not end at 2.
  Json look = KeyObject("Look", "V", {"v=v*10+isvisible(A)+isvisible(B)"});
  Build(Show({Page("P", Json::array(), {matrix, a, b, group, toggle, look})}), "a.vld");
  PlayerRun run = Play(Path("a.vld"),
                       "at 10\ndown 145 119\nmove 101 159\nup 101 159\n"
                       "at 20\nclick 5 5\nkey v\nclick 5 5\nkey v\n"
                       "at 30\nclick 250 150\n");  // the group itself is never hit
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.vars["c1"], 3);
  EXPECT_EQ(run.vars["r1"], 1);
  EXPECT_EQ(run.vars["c2"], 1);
  EXPECT_EQ(run.vars["r2"], 3);
  EXPECT_EQ(run.vars["v"], 2);  // both hidden, then both shown
  EXPECT_FALSE(run.vars.contains("g"));
}

TEST_F(InteractionRun, DraggingTheWindowAndAnImage) {
  // The image is larger than its rectangle by 100 pixels across and 50 down, which leaves room for
  // the drag of 30 and 20 below without reaching an edge.
  Json picture = {{"kind", 3}, {"name", "Pic"}, {"rect", {100, 50, 200, 150}}, {"transformable", false},
                  {"image_1", {{"width", 200}, {"height", 150}, {"fill", "#00FF00"}}}};
  Json where = KeyObject("Where", "W", {"x=pubx()", "y=puby()", "sx=imagescrollx(Pic)", "sy=imagescrolly(Pic)"});
  Json quit = Button("Quit", {0, 0, 20, 20}, {{"action_kind", 6}});
  Build(Show({Page("P", Json::array(), {picture, where, quit})}, {{"title_bar", 0}}), "a.vld");
  // The window is centred on the 1920 x 1080 screen at (810, 440). The mouse
  // drags it 240 left and 170 up; the release lands over a button and does nothing.
  PlayerRun run = Play(Path("a.vld"),
                       "at 10\ndown 250 180\nmove 10 10\nup 10 10\n"
                       "at 20\ndown 150 100\nmove 130 90\nmove 120 80\nup 120 80\nkey w\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.trace.find("exit"), std::string::npos) << run.trace;
  EXPECT_EQ(run.vars["x"], 570);
  EXPECT_EQ(run.vars["y"], 270);
  // Only the whole way from press to release counts: 120 - 150 = -30 and 80 - 100 = -20, although
  // the drag took two moves.
  EXPECT_EQ(run.vars["sx"], -30);
  EXPECT_EQ(run.vars["sy"], -20);

  Build(Show({Page("P", Json::array(), {where})}, {{"title_bar", 1}}), "b.vld");
  PlayerRun framed = Play(Path("b.vld"), "at 10\ndown 250 180\nmove 300 200\nup 300 200\nkey w\n");
  // Gives the position of a framed window that no mouse has touched, so the comparison needs no
  // fixed number for where such a window is placed.
  Build(Show({Page("P", Json::array(), {where})}, {{"title_bar", 1}, {"drag_by_background", 0}}), "c.vld");
  PlayerRun still = Play(Path("c.vld"), "key w\n");
  EXPECT_EQ(framed.vars["x"], still.vars["x"]);  // a window with a title bar is moved by it only
}

TEST_F(InteractionRun, ReleaseOnTheButtonEndsAnIdlePageTimer) {
  Json b = Button("B", {0, 0, 20, 20});
  Build(Show({Page("One", {"PageTimer(\"1000\",\"IF_IDLE\")"}, {b}), Page("Two", Json::array())}), "a.vld");
  // This click hits only the background, so the page timer still fires at 1000.
  PlayerRun idle = Play("--run-for 1500 " + Path("a.vld"), "at 500\nclick 100 100\n");
  EXPECT_NE(idle.trace.find("1000 page-enter Two\n"), std::string::npos) << idle.trace;
  // The same click time, but on the button. The run goes on past 1000, so the missing page change
  // is not merely one that was still to come.
  PlayerRun busy = Play("--run-for 1500 " + Path("a.vld"), "at 500\nclick 5 5\n");
  EXPECT_EQ(busy.trace.find("page-enter Two"), std::string::npos) << busy.trace;
}

}  // namespace
}  // namespace pictorun
