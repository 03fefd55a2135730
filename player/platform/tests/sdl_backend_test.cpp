#include "player/platform/sdl_backend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <SDL.h>

namespace pictorun {
namespace {

// The probe below runs in a second copy of this program inside a private X
// server, where xdotool can click for real.
constexpr const char* kProbeVariable = "PICTORUN_SDL_PROBE";

TEST(SdlBackend, OpensAWindowTakesARealClickAndPresentsUnderXvfb) {
  if (std::getenv(kProbeVariable)) GTEST_SKIP() << "this is the probe's own run";
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  // The desktop libraries SDL loads (D-Bus, the GL driver) keep memory until
  // exit, which a leak-checking build would report as the probe's.
  const std::string command = std::string(kProbeVariable) +
                              "=1 ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                              "xvfb-run -a -s '-screen 0 800x600x24' '" +
                              self + "' --gtest_filter='SdlProbe.*' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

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
  if (!std::getenv(kProbeVariable)) GTEST_SKIP() << "runs only inside Xvfb, started by SdlBackend";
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
