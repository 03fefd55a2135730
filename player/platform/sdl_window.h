#pragma once
// The SDL backend's window hooks.

#include <memory>

#include "player/platform/sdl_session.h"
#include "player/platform/window.h"

namespace pictorun {

class CSdlWindow final : public IWindowDriver {
 public:
  explicit CSdlWindow(std::shared_ptr<CSdlSession> session);

  bool Create(const WindowLayout& layout) override;
  void SetTitle(std::string_view title) override;
  CRect Frame() override;
  CPoint ClientOrigin() override;
  void MoveTo(CPoint outerTopLeft) override;
  void Show() override;
  bool IsVisible() override;
  void Minimize() override;
  bool IsMinimized() override;
  void Present(const FrameView& frame) override;
  void SetCursor(std::shared_ptr<const CCursor> cursor) override;
  bool SetZOrder(ZOrder order) override;
  bool SetFullScreen(bool on) override;
  bool BringToFront() override;
  bool SetClientSize(int32_t width, int32_t height) override;

 private:
  // The desktop's frame around the client area (zero before it is shown).
  CRect Insets();

  std::shared_ptr<CSdlSession> s_;
};

}  // namespace pictorun
