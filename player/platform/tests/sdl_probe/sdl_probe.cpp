// Runs inside a private X server, started by the SdlBackend test, where
// xdotool can click for real.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "player/platform/platform.h"

namespace pictorun {
namespace {

// Pumps until an event of the kind arrives or five seconds pass.
PlatformEvent WaitFor(CEventLoop& loop, EventKind kind) {
  const int64_t deadline = loop.Now() + 5000;
  for (PlatformEvent e = loop.Next(deadline); e.kind != EventKind::kNone; e = loop.Next(deadline))
    if (e.kind == kind) return e;
  return PlatformEvent{};
}

void Click(CPoint screen) {
  const std::string command = "xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) +
                              " click 1";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST(SdlProbe, WindowClickAndFrame) {
  ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool is not installed (scripts/setup.sh installs it)";
  PlatformOptions options;
  options.configDir = ::testing::TempDir() + "/pictorun-sdl-probe";
  std::string error;
  std::unique_ptr<CPlatform> platform = CPlatform::Create(options, &error);
  ASSERT_TRUE(platform) << error;
  EXPECT_EQ(platform->Display().width, 800);
  EXPECT_EQ(platform->Display().height, 600);

  CWindow& window = platform->Window();
  CEventLoop& loop = platform->Events();
  ASSERT_TRUE(window.Create({200, 150, "probe", false, false}));
  window.Show();
  EXPECT_TRUE(window.IsVisible());
  std::vector<uint32_t> pixels(200 * 150, 0x00FF8000);
  window.Present({reinterpret_cast<const uint8_t*>(pixels.data()), 200, 150, 200 * 4});
  loop.Next(loop.Now() + 200);  // let the server map the window

  SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
  ASSERT_TRUE(sdlWindow);
  uint32_t shown = 0;
  const SDL_Rect one{5, 5, 1, 1};
  window.Present({reinterpret_cast<const uint8_t*>(pixels.data()), 200, 150, 200 * 4});
  ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(sdlWindow), &one, SDL_PIXELFORMAT_RGB888, &shown, 4), 0);
  EXPECT_EQ(shown & 0xFFFFFF, 0xFF8000u);

  const CPoint origin = window.ClientToScreen({0, 0});
  Click({origin.x + 37, origin.y + 21});
  const PlatformEvent down = WaitFor(loop, EventKind::kMouseDown);
  EXPECT_EQ(down.kind, EventKind::kMouseDown);
  EXPECT_EQ(down.point, (CPoint{37, 21}));
  EXPECT_EQ(WaitFor(loop, EventKind::kMouseUp).kind, EventKind::kMouseUp);
  // Full screen is left to viewport_test: without a window manager Xvfb never
  // makes a window full screen.
}

}  // namespace
}  // namespace pictorun
