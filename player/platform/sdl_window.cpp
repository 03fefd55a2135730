/*
 * Implements the player's window on the shared session. Create makes the hidden window and its
 * renderer, Show reveals it, and Present copies each frame into a texture that the session can
 * draw again on its own. Positions passed in and out by MoveTo and Frame refer to the outer frame,
 * whereas SDL counts from the client area, so the border insets convert between them.
 */
#include "player/platform/sdl_window.h"

#include <cstring>

namespace pictorun {

CSdlWindow::CSdlWindow(std::shared_ptr<CSdlSession> session) : s_(std::move(session)) {}

bool CSdlWindow::Create(const WindowLayout& layout) {
  // One window per session; a second call changes nothing.
  if (s_->window) return false;
  // SDL has no control over the minimise box; the desktop decides.
  const Uint32 flags = SDL_WINDOW_HIDDEN | (layout.titleBar ? 0 : SDL_WINDOW_BORDERLESS);
  s_->window = SDL_CreateWindow(layout.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(layout.clientWidth, 1), std::max(layout.clientHeight, 1), flags);
  if (!s_->window) return false;
  s_->renderer = SDL_CreateRenderer(s_->window, -1, 0);
  // Falls back to software drawing when SDL's default choice of renderer fails.
  if (!s_->renderer) s_->renderer = SDL_CreateRenderer(s_->window, -1, SDL_RENDERER_SOFTWARE);
  s_->pageWidth = layout.clientWidth;
  s_->pageHeight = layout.clientHeight;
  return s_->renderer != nullptr;
}

void CSdlWindow::SetTitle(std::string_view title) {
  if (s_->window) SDL_SetWindowTitle(s_->window, std::string(title).c_str());
}

// The rectangle holds four border thicknesses, not a position. They are all zero without a window
// or when the desktop does not tell.
CRect CSdlWindow::Insets() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!s_->window || SDL_GetWindowBordersSize(s_->window, &top, &left, &bottom, &right) != 0) return CRect{};
  return CRect{left, top, right, bottom};
}

CPoint CSdlWindow::ClientOrigin() {
  int x = 0, y = 0;
  if (s_->window) SDL_GetWindowPosition(s_->window, &x, &y);
  return CPoint{x, y};
}

// With the client at (100, 130), a size of 640 by 480 and insets of 1, 30, 1, 1, the frame is (99,
// 100, 741, 611).
CRect CSdlWindow::Frame() {
  int w = s_->pageWidth, h = s_->pageHeight;
  if (s_->window) SDL_GetWindowSize(s_->window, &w, &h);
  const CPoint origin = ClientOrigin();
  const CRect insets = Insets();
  return CRect{origin.x - insets.left, origin.y - insets.top, origin.x + w + insets.right,
               origin.y + h + insets.bottom};
}

// The inverse of Frame: p is the frame's corner, so moving to (99, 100) with those insets puts the
// client at (100, 130).
void CSdlWindow::MoveTo(CPoint p) {
  const CRect insets = Insets();
  if (s_->window) SDL_SetWindowPosition(s_->window, p.x + insets.left, p.y + insets.top);
}

void CSdlWindow::Show() {
  if (s_->window) SDL_ShowWindow(s_->window);
}

bool CSdlWindow::IsVisible() { return s_->window && (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_SHOWN); }

void CSdlWindow::Minimize() {
  if (s_->window) SDL_MinimizeWindow(s_->window);
}

bool CSdlWindow::IsMinimized() { return s_->window && (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_MINIMIZED); }

void CSdlWindow::Present(const FrameView& frame) {
  if (!s_->renderer || !frame.top || frame.width < 1 || frame.height < 1) return;
  // A texture has a fixed size, so a frame of another size needs a new one. The page size follows
  // it, since PageViewport must describe the texture being drawn.
  if (!s_->texture || frame.width != s_->pageWidth || frame.height != s_->pageHeight) {
    if (s_->texture) SDL_DestroyTexture(s_->texture);
    s_->texture = SDL_CreateTexture(s_->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    frame.width, frame.height);
    s_->pageWidth = frame.width;
    s_->pageHeight = frame.height;
    if (!s_->texture) return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(s_->texture, nullptr, &pixels, &pitch) != 0) return;
  const size_t rowBytes = size_t(frame.width) * 4;
  // Copied row by row because the texture's pitch and the frame's stride may each differ from the
  // bytes in a row.
  for (int32_t y = 0; y < frame.height; ++y)
    std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch), frame.top + y * frame.rowStride, rowBytes);
  SDL_UnlockTexture(s_->texture);
  s_->Redraw();
}

void CSdlWindow::SetCursor(std::shared_ptr<const CCursor> cursor) {
  if (!cursor) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  // Looked up by the image's address. The entry also keeps the image alive, so that address cannot
  // be reused by a different image while it is cached.
  auto it = s_->cursors.find(cursor.get());
  if (it == s_->cursors.end()) {
    // The surface only borrows the pixels; SDL makes the cursor from its own copy, so the surface
    // can be freed at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(cursor->pixels.data()), cursor->width, cursor->height, 32, cursor->width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* made = surface ? SDL_CreateColorCursor(surface, cursor->hotspot.x, cursor->hotspot.y) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    // The current cursor stays, and as nothing was cached, the next call tries again.
    if (!made) return;
    it = s_->cursors.emplace(cursor.get(), std::make_pair(cursor, made)).first;
  }
  SDL_SetCursor(it->second.second);
}

bool CSdlWindow::SetZOrder(ZOrder order) {
  // SDL2 cannot send a window to the bottom, so that order is refused.
  if (!s_->window || order == ZOrder::kBottom) return false;
  SDL_SetWindowAlwaysOnTop(s_->window, order == ZOrder::kTopmost ? SDL_TRUE : SDL_FALSE);
  return true;
}

bool CSdlWindow::SetFullScreen(bool on) {
  // The desktop variant keeps the screen's mode and includes the full-screen flag that
  // PageViewport tests, so the redraw below scales the page.
  if (!s_->window || SDL_SetWindowFullscreen(s_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  s_->Redraw();
  return true;
}

bool CSdlWindow::BringToFront() {
  if (!s_->window) return false;
  SDL_RaiseWindow(s_->window);
  return true;
}

bool CSdlWindow::SetClientSize(int32_t width, int32_t height) {
  if (!s_->window) return false;
  // Only the window changes size; the page keeps its own until Present brings a frame of another
  // size.
  SDL_SetWindowSize(s_->window, std::max(width, 1), std::max(height, 1));
  s_->Redraw();
  return true;
}

}  // namespace pictorun
