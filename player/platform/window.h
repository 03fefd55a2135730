#pragma once
// The player window. A backend supplies IWindowDriver, a set of hooks; CWindow
// is what the player calls. Hooks a backend cannot honour answer false and the
// window says so once as a notice, so callers never ask which backend runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "player/platform/cursor.h"
#include "player/platform/display_info.h"
#include "player/platform/geometry.h"
#include "player/platform/notices.h"

namespace pictorun {

struct WindowLayout {
  int32_t clientWidth = 640;  // page pixels
  int32_t clientHeight = 480;
  std::string title;          // UTF-8
  bool titleBar = true;       // caption and border; without it a bare client area
  bool minimizeBox = false;
};

enum class ZOrder : uint8_t { kNormal, kTopmost, kBottom };

// Window coordinates and sizes a desktop can hold; shows and settings files
// may ask for anything, so positions and sizes are held to this.
inline constexpr int32_t kMaxWindowCoordinate = 32767;

// 32-bit page pixels 0x00RRGGBB (bytes B, G, R, unused: a Windows DIB row).
// `top` is the top row; rows are `rowStride` bytes apart, negative for a
// bottom-up DIB.
struct FrameView {
  const uint8_t* top = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  ptrdiff_t rowStride = 0;
};

class IWindowDriver {
 public:
  virtual ~IWindowDriver() = default;

  // Creates the window hidden, centred on the screen.
  virtual bool Create(const WindowLayout& layout) = 0;
  virtual void SetTitle(std::string_view title) = 0;
  // Outer edges on the screen, frame included.
  virtual CRect Frame() = 0;
  // The client area's top-left corner on the screen.
  virtual CPoint ClientOrigin() = 0;
  virtual void MoveTo(CPoint outerTopLeft) = 0;
  virtual void Show() = 0;
  virtual bool IsVisible() = 0;
  virtual void Minimize() = 0;
  virtual bool IsMinimized() = 0;
  // Shows the frame (page pixels; in full screen the driver scales it).
  virtual void Present(const FrameView& frame) = 0;
  // Null: the system's arrow.
  virtual void SetCursor(std::shared_ptr<const CCursor> cursor) = 0;

  // Optional hooks: false when the backend cannot do it.
  virtual bool SetZOrder(ZOrder order) { return false; }
  virtual bool SetFullScreen(bool on) { return false; }
  virtual bool BringToFront() { return false; }
  // A new client size (page pixels) keeping the outer top-left corner.
  virtual bool SetClientSize(int32_t width, int32_t height) { return false; }
};

class CWindow {
 public:
  CWindow(std::unique_ptr<IWindowDriver> driver, std::function<DisplayInfo()> display,
          CNotices& notices);

  bool Create(const WindowLayout& layout);
  // The client size follows SetClientSize.
  const WindowLayout& Layout() const { return layout_; }
  // The layout's title changes with it.
  void SetTitle(std::string_view title);

  CRect Frame() { return driver_->Frame(); }
  CPoint Position() { return TopLeft(driver_->Frame()); }
  // Client (page) pixels to screen pixels, as ClientToScreen; in full screen
  // the page's scale is not applied.
  CPoint ClientToScreen(CPoint client);
  void MoveTo(CPoint outerTopLeft);
  // Centres the outer window on the screen (not the work area), as CenterWindow.
  void CenterOnScreen();
  // Sizes the client area, keeping the position; the page stays at its own
  // size in the top-left corner.
  void SetClientSize(int32_t width, int32_t height);

  void Show() { driver_->Show(); }
  bool IsVisible() { return driver_->IsVisible(); }
  void Minimize() { driver_->Minimize(); }
  bool IsMinimized() { return driver_->IsMinimized(); }
  void SetZOrder(ZOrder order);
  ZOrder ZOrderAsked() const { return zOrder_; }
  void BringToFront();

  // The page fills the screen, scaled as viewport.h says; mouse events stay in
  // page pixels.
  void SetFullScreen(bool on);
  void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
  bool IsFullScreen() const { return fullScreen_; }

  // Set again on every mouse move, as WM_SETCURSOR does; repeating the same
  // cursor costs nothing.
  void SetCursor(std::shared_ptr<const CCursor> cursor);
  const std::shared_ptr<const CCursor>& Cursor() const { return cursor_; }
  void Present(const FrameView& frame) { driver_->Present(frame); }

 private:
  std::unique_ptr<IWindowDriver> driver_;
  std::function<DisplayInfo()> display_;
  CNotices& notices_;
  WindowLayout layout_;
  std::shared_ptr<const CCursor> cursor_;
  ZOrder zOrder_ = ZOrder::kNormal;
  bool fullScreen_ = false;

  static CPoint TopLeft(const CRect& r) { return CPoint{r.left, r.top}; }
};

}  // namespace pictorun
