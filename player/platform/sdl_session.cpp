/*
 * Holds the SDL objects the backend's parts share, and works out where the page lies in the
 * window. Redraw and ToPage both rely on PageViewport, so drawing and mouse mapping agree.
 */
#include "player/platform/sdl_session.h"

#include <algorithm>

namespace pictorun {

CSdlSession::~CSdlSession() {
  // Released from the dependent objects up: the texture belongs to the renderer, the renderer to
  // the window, and SDL_Quit must come last.
  for (auto& [image, entry] : cursors) SDL_FreeCursor(entry.second);
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

Viewport CSdlSession::PageViewport() {
  int w = pageWidth, h = pageHeight;
  if (window) SDL_GetWindowSize(window, &w, &h);
  // In a window the page keeps its pixels at the top-left corner, also after
  // a script has resized the window; only full screen scales it.
  if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) {
    Viewport v;
    v.pageWidth = std::max(pageWidth, 1);
    v.pageHeight = std::max(pageHeight, 1);
    v.target = CRect{0, 0, pageWidth, pageHeight};
    return v;
  }
  return FitPage(pageWidth, pageHeight, w, h);
}

CPoint CSdlSession::ToPage(int32_t x, int32_t y) {
  const Viewport v = PageViewport();
  // An unscaled page needs no mapping, so points left of or above it stay negative.
  if (v.target == CRect{0, 0, pageWidth, pageHeight}) return CPoint{x, y};
  return v.ToPage(CPoint{x, y});
}

void CSdlSession::Redraw() {
  if (!renderer) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // Clearing first leaves black wherever the page does not reach.
  SDL_RenderClear(renderer);
  if (texture) {
    const Viewport v = PageViewport();
    // A 640-pixel page drawn 1280 wide leaves no remainder and keeps sharp pixels; at 1440 the
    // remainder is 160, so it is smoothed.
    const bool wholeScale = v.target.Width() % std::max(pageWidth, 1) == 0;
    SDL_SetTextureScaleMode(texture, wholeScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect target{v.target.left, v.target.top, v.target.Width(), v.target.Height()};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
  }
  SDL_RenderPresent(renderer);
}

DisplayInfo CSdlSession::Display() {
  const int index = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  DisplayInfo info;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(index, &mode) == 0) {
    info.width = mode.w;
    info.height = mode.h;
    // Counts storage bytes, so a 24-bit colour format kept in four bytes reports 32.
    info.bitsPerPixel = SDL_BYTESPERPIXEL(mode.format) * 8;
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(index, &usable) == 0)
    info.workArea = CRect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
  else
    info.workArea = CRect{0, 0, info.width, info.height};
  return info;
}

}  // namespace pictorun
