#pragma once
// What the SDL backend's parts share: the SDL window, its renderer and the
// texture holding the last frame, so that input can map mouse positions to
// page pixels and the window can be redrawn when the desktop asks.

#include <map>
#include <memory>

#include <SDL.h>

#include "player/platform/cursor.h"
#include "player/platform/display_info.h"
#include "player/platform/viewport.h"

namespace pictorun {

class CSdlSession {
 public:
  CSdlSession() = default;
  ~CSdlSession();  // frees everything and quits SDL
  CSdlSession(const CSdlSession&) = delete;
  CSdlSession& operator=(const CSdlSession&) = delete;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;  // page size, the last frame presented
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;
  uint64_t startTicks = 0;
  // Cursors made for images already shown; the images are kept alive with them.
  std::map<const CCursor*, std::pair<std::shared_ptr<const CCursor>, SDL_Cursor*>> cursors;

  // Where the page lies in the window: at its own size in the top-left
  // corner, or scaled to fit the screen in full screen.
  Viewport PageViewport();
  // A window point in page pixels; points outside the page are kept as they
  // are in a window of the page's size (mouse capture), clamped otherwise.
  CPoint ToPage(int32_t x, int32_t y);
  // Draws the last frame again (after the desktop uncovered the window).
  void Redraw();
  DisplayInfo Display();
};

}  // namespace pictorun
