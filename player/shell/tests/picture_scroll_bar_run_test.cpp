// A picture's scroll bars used with the mouse from an events file: a held
// arrow that repeats, the dragged thumb, a page step on the track, the bar
// covered by an object drawn above it, and the pushed look on screen.

#include <string>

#include "player/imaging/png_io.h"
#include "player/shell/tests/headless_fixture.h"

namespace pictorun {
namespace {

Json KeyObject(const std::string& key, Json script) {
  return {{"kind", 17}, {"name", "Key" + key}, {"link_name", key}, {"transparent_1", 1}, {"script_2", std::move(script)}};
}

// A 300 x 130 picture in a 200 x 100 rectangle at (20, 20): its horizontal
// bar spans x 20 to 220 at y 120 to 136, the vertical one y 20 to 120 at x
// 220 to 236. A button drawn above it covers x 100 to 130 of the horizontal bar.
Json ScrollShow() {
  Json picture = {{"kind", 3}, {"name", "Pic"}, {"rect", {20, 20, 220, 120}}, {"transformable", false},
                  {"clickable", 1}, {"script_1", {"down=down+1"}}, {"script_2", {"up=up+1"}},
                  {"image_1", {{"width", 300}, {"height", 130}, {"fill", "#00FF00"}}}};
  Json over = {{"kind", 11}, {"name", "Over"}, {"rect", {100, 115, 130, 140}}, {"clickable", 1},
               {"script_2", {"over=over+1"}}};
  Json objects = {picture, over};
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    objects.push_back(KeyObject(n, {"x" + n + "=imagescrollx(Pic)", "y" + n + "=imagescrolly(Pic)",
                                    "bars" + n + "=scrollbarsize(Pic)", "none" + n + "=scrollbarsize(Over)"}));
  }
  return {{"settings", {{"client_width", 300}, {"client_height", 200}, {"title_bar", 1}}},
          {"page_manager", {{"pages", {Page("P", Json::array(), objects)}}}}};
}

using PictureScrollBarRun = HeadlessRun;

TEST_F(PictureScrollBarRun, ArrowsThumbAndTrackScrollThePicture) {
  Build(ScrollShow(), "a.vld");
  PlayerRun run = Play(Path("a.vld"),
                       // The right arrow held for 420 ms: one step at once, repeats at 350, 400, 450 and 500.
                       "at 100\ndown 210 128\nat 520\nup 210 128\nkey 1\n"
                       // The thumb (x 39 to 151) dragged far right, then 28 pixels back: half-way.
                       "at 600\ndown 60 128\nmove 300 128\nup 300 128\nkey 2\n"
                       "at 700\ndown 180 128\nmove 152 128\nup 152 128\nkey 3\n"
                       // The track left of the thumb: a page back, to the start.
                       "at 800\nclick 50 128\nkey 4\n"
                       // The down arrow of the vertical bar.
                       "at 900\nclick 228 110\nkey 5\n"
                       // The button above the bar takes the press.
                       "at 1000\nclick 110 128\nkey 6\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const struct {
    const char* x;
    const char* y;
    int sx, sy;
  } expected[] = {{"x1", "y1", -5, 0}, {"x2", "y2", -100, 0}, {"x3", "y3", -50, 0},
                  {"x4", "y4", 0, 0},  {"x5", "y5", 0, -1},   {"x6", "y6", 0, -1}};
  for (const auto& e : expected) {
    EXPECT_EQ(run.vars[e.x], e.sx) << e.x;
    EXPECT_EQ(run.vars[e.y], e.sy) << e.y;
  }
  EXPECT_EQ(run.vars["over"], 1);
  // The bars' thickness; an object without bars has none.
  EXPECT_EQ(run.vars["bars1"], 16);
  EXPECT_EQ(run.vars["none1"], 0);
  // Presses on the bars are not presses on the picture.
  EXPECT_FALSE(run.vars.contains("down")) << run.trace;
  EXPECT_FALSE(run.vars.contains("up")) << run.trace;
}

TEST_F(PictureScrollBarRun, HeldArrowIsDrawnPushed) {
  Build(ScrollShow(), "a.vld");
  const std::string shot = Path("shot.png");
  PlayerRun run = Play("--screenshot " + shot + " " + Path("a.vld"), "at 100\ndown 210 128\nat 200\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::optional<CImageBuffer> frame = ReadPng(shot);
  ASSERT_TRUE(frame);
  auto at = [&](int32_t x, int32_t y) {
    const uint8_t* p = frame->Row(y) + size_t(x) * 3;
    return Rgb(p[0], p[1], p[2]);
  };
  EXPECT_EQ(at(204, 120), Rgb(128, 128, 128));  // the right arrow's flat edge
  EXPECT_EQ(at(20, 120), Rgb(192, 192, 192));   // the left arrow, raised
}

}  // namespace
}  // namespace pictorun
