/*
 * Checks CWindow over two drivers: the headless one, which keeps a virtual screen, and
 * CBareDriver, which implements the required hooks and nothing more. The headless tests follow the
 * window through creation, moving, full screen and resizing and compare the resulting rectangles.
 * The bare driver shows what CWindow does when a request cannot be met: it gives one notice per
 * kind and leaves its own state as it was.
 */
#include "player/platform/window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "player/platform/tests/headless_fixture.h"

namespace pictorun {
namespace {

using testing::StartHeadless;

TEST(HeadlessWindow, IsPlacedOnTheVirtualScreenAsOnARealOne) {
  PlatformOptions options;
  options.screenWidth = 1024;
  options.screenHeight = 768;
  auto run = StartHeadless("", -1, options);
  CWindow& window = run->platform->Window();
  ASSERT_TRUE(window.Create({700, 448, "Show", false, false}));
  // Centred: (1024 - 700) / 2 = 162 and (768 - 448) / 2 = 160.
  EXPECT_EQ(window.Frame(), (CRect{162, 160, 862, 608}));  // borderless and centred
  EXPECT_FALSE(window.IsVisible());
  window.Show();
  EXPECT_TRUE(window.IsVisible());
  window.MoveTo({-50, 3000});  // never clamped
  EXPECT_EQ(window.Position(), (CPoint{-50, 3000}));
  EXPECT_EQ(window.ClientToScreen({10, 10}), (CPoint{-40, 3010}));
  window.CenterOnScreen();
  EXPECT_EQ(window.Position(), (CPoint{162, 160}));
  window.SetFullScreen(true);
  EXPECT_TRUE(window.IsFullScreen());
  EXPECT_EQ(window.Frame(), (CRect{0, 0, 1024, 768}));
  // The virtual screen has no task bar, so the work area is the whole of it.
  EXPECT_EQ(run->platform->Display().workArea, (CRect{0, 0, 1024, 768}));
}

TEST(HeadlessWindow, ATitleBarAddsAClassicFrame) {
  auto run = StartHeadless("");
  CWindow& window = run->platform->Window();
  ASSERT_TRUE(window.Create({640, 480, "Show", true, true}));
  const CRect frame = window.Frame();
  // The frame takes 3 pixels at the left, right and bottom and 22 at the top: 640 + 6 = 646 and
  // 480 + 25 = 505.
  EXPECT_EQ(frame.Width(), 646);
  EXPECT_EQ(frame.Height(), 505);
  EXPECT_EQ(window.ClientToScreen({0, 0}), (CPoint{frame.left + 3, frame.top + 22}));
  window.SetClientSize(800, 600);  // the frame stays around it, the corner stays put
  EXPECT_EQ(window.Frame(), (CRect{frame.left, frame.top, frame.left + 806, frame.top + 625}));
  EXPECT_EQ(window.Layout().clientWidth, 800);
  EXPECT_EQ(window.Layout().clientHeight, 600);
  window.SetTitle("Renamed");
  EXPECT_EQ(window.Layout().title, "Renamed");
  window.SetCursor(GetBuiltinCursor(BuiltinCursor::kHand));
  EXPECT_EQ(window.Cursor(), GetBuiltinCursor(BuiltinCursor::kHand));
}

TEST(HeadlessPlatform, NeverStartsSdlVideoOrAudio) {
  auto run = StartHeadless("click 1 1");
  run->platform->Window().Create({100, 100, "x", true, false});
  run->platform->Window().Show();
  // The end of the script arrives as a stop event, which ends this loop.
  while (run->platform->Events().Next().kind != EventKind::kStop) {
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0u);
  // With these hints, SDL would choose its dummy drivers if something did start video or sound.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), "dummy");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), "dummy");
}

// A desktop that can do nothing optional.
class CBareDriver final : public IWindowDriver {
 public:
  bool Create(const WindowLayout&) override { return true; }
  void SetTitle(std::string_view) override {}
  CRect Frame() override { return frame; }
  CPoint ClientOrigin() override { return {frame.left, frame.top}; }
  // Moves the corner and keeps the size, so centring can be read back from the frame.
  void MoveTo(CPoint p) override { frame = {p.x, p.y, p.x + frame.Width(), p.y + frame.Height()}; }
  void Show() override {}
  bool IsVisible() override { return true; }
  void Minimize() override {}
  bool IsMinimized() override { return false; }
  void Present(const FrameView&) override {}
  // Counts the calls that get through CWindow, to show which ones it holds back.
  void SetCursor(std::shared_ptr<const CCursor>) override { ++cursorChanges; }
  CRect frame{0, 0, 101, 51};
  int cursorChanges = 0;
};

TEST(Window, MissingCapabilitiesAreNoticedOnceAndChangeNothing) {
  std::vector<std::string> errors;
  CNotices notices(OutputLines{[&](std::string_view line) { errors.emplace_back(line); }, {}});
  auto driver = std::make_unique<CBareDriver>();
  // Taken before the pointer is moved into the window, which then owns the driver; the reference
  // holds as long as the window lives.
  CBareDriver& bare = *driver;
  CWindow window(std::move(driver), [] { return DisplayInfo{}; }, notices);
  window.SetFullScreen(true);
  // Asks for full screen a second time by another route; both requests share one notice, as do the
  // two z-orders below.
  window.ToggleFullScreen();
  EXPECT_FALSE(window.IsFullScreen());
  window.SetZOrder(ZOrder::kTopmost);
  window.SetZOrder(ZOrder::kBottom);
  window.SetClientSize(300, 200);
  // Create was not called, so this is the default width, and the refused resize must not change
  // it.
  EXPECT_EQ(window.Layout().clientWidth, 640);
  EXPECT_EQ(errors, (std::vector<std::string>{"notice: this desktop cannot show the window full screen",
                                              "notice: this desktop cannot keep the window above or below other windows",
                                              "notice: this desktop cannot resize the window"}));
  window.CenterOnScreen();  // 1920 x 1080 by default; odd sizes round as CenterWindow does
  // Screen and window are halved separately: 960 - 50 = 910 and 540 - 25 = 515. Halving the
  // difference would give 909 and 514.
  EXPECT_EQ(window.Position(), (CPoint{910, 515}));
  const auto hand = GetBuiltinCursor(BuiltinCursor::kHand);
  window.SetCursor(hand);
  window.SetCursor(hand);
  window.SetCursor(nullptr);
  // The repeated hand is not passed on; the first hand and the change to null are.
  EXPECT_EQ(bare.cursorChanges, 2);
}

}  // namespace
}  // namespace pictorun
