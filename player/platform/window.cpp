/*
 * Passes window requests to one driver and keeps the state that goes with them: layout, z-order,
 * full-screen flag and cursor. A request the driver refuses ends in a notice, and the caller gets
 * no error. Size and full screen are recorded only once the driver accepts them, while title,
 * z-order and cursor are recorded before it is asked.
 */
#include "player/platform/window.h"

#include <algorithm>

namespace pictorun {

CWindow::CWindow(std::unique_ptr<IWindowDriver> driver, std::function<DisplayInfo()> display,
                 CNotices& notices)
    : driver_(std::move(driver)), display_(std::move(display)), notices_(notices) {}

bool CWindow::Create(const WindowLayout& layout) {
  layout_ = layout;
  return driver_->Create(layout);
}

void CWindow::SetTitle(std::string_view title) {
  layout_.title = std::string(title);
  driver_->SetTitle(title);
}

CPoint CWindow::ClientToScreen(CPoint client) {
  const CPoint origin = driver_->ClientOrigin();
  return CPoint{origin.x + client.x, origin.y + client.y};
}

void CWindow::MoveTo(CPoint outerTopLeft) {
  // The lower bound is one further from zero than the upper: 40000 is held to 32767 and -40000 to
  // -32768.
  auto held = [](int32_t v) { return std::clamp(v, -kMaxWindowCoordinate - 1, kMaxWindowCoordinate); };
  driver_->MoveTo(CPoint{held(outerTopLeft.x), held(outerTopLeft.y)});
}

void CWindow::CenterOnScreen() {
  const DisplayInfo display = display_();
  const CRect frame = driver_->Frame();
  // Each half is truncated by itself: a screen 1024 wide and a frame 301 wide give 512 - 150 =
  // 362. A frame larger than the screen gets a negative position.
  driver_->MoveTo(CPoint{display.width / 2 - frame.Width() / 2, display.height / 2 - frame.Height() / 2});
}

void CWindow::SetClientSize(int32_t width, int32_t height) {
  width = std::clamp(width, 0, kMaxWindowCoordinate);
  height = std::clamp(height, 0, kMaxWindowCoordinate);
  if (driver_->SetClientSize(width, height)) {
    layout_.clientWidth = width;
    layout_.clientHeight = height;
  } else {
    notices_.Notice("window-size", "this desktop cannot resize the window");
  }
}

void CWindow::SetZOrder(ZOrder order) {
  // Stored before the driver answers, so ZOrderAsked() gives the wish even when it was refused.
  zOrder_ = order;
  if (!driver_->SetZOrder(order))
    notices_.Notice("window-z-order", "this desktop cannot keep the window above or below other windows");
}

void CWindow::BringToFront() {
  if (!driver_->BringToFront())
    notices_.Notice("window-front", "this desktop cannot bring the window to the front");
}

void CWindow::SetFullScreen(bool on) {
  // The flag changes only on success, so after a refusal the same request reaches the driver
  // again.
  if (on == fullScreen_) return;
  if (driver_->SetFullScreen(on))
    fullScreen_ = on;
  else
    notices_.Notice("full-screen", "this desktop cannot show the window full screen");
}

void CWindow::SetCursor(std::shared_ptr<const CCursor> cursor) {
  // Compares the pointers, not the pictures: an equal cursor in another object is still sent to
  // the driver.
  if (cursor == cursor_) return;
  cursor_ = std::move(cursor);
  driver_->SetCursor(cursor_);
}

}  // namespace pictorun
