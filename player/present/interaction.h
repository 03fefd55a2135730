#pragma once
// The mouse and the keyboard on the shown pages: which object is under the
// mouse, object states (normal, hover, pressed), rollover and press targets,
// menus closed by a press elsewhere, release actions, what the kinds do on a
// press and a click,
// dragging a picture's image or the window, the pictures' scroll bars, and
// keyboard objects.

#include <cstdint>
#include <optional>

#include "player/kinds/object_kind.h"
#include "player/platform/geometry.h"
#include "player/present/interaction_host.h"
#include "player/present/picture_scroll_bar_mouse.h"
#include "player/present/present_host.h"
#include "player/project/page.h"

namespace pictorun {

class CInteraction {
 public:
  CInteraction(IKindHost& present, IInteractionHost& host) : present_(present), host_(host) {}

  // Points are client (page) pixels. A press, release or double click where
  // the mouse was not seen before counts as a move there first.
  void MouseMove(CPoint point);
  void MouseDown(CPoint point);
  void MouseUp(CPoint point);
  void DoubleClick(CPoint point);
  // A key-down with its Windows virtual-key code: the keyboard object for
  // the key's name and the held modifiers runs its click script.
  void KeyDown(uint8_t key);
  // A tick of kScrollRepeatTimerId: a held scroll-bar arrow or track repeats.
  void ScrollRepeatTick() { scrollBars_.RepeatTick(host_.Pages()); }

  // The project was replaced: nothing is pressed or dragged any more.
  void Forget();

 private:
  void Hover(CPoint point);
  CPageObject* EnterHover(CPage& page, CPageObject& found);
  void LeaveHover(CPage& page);
  bool EndRollover(CPage& page, const CPageObject* left);
  void PressPage(CPage& page, CPageObject* pressed, CPoint point);
  void CloseMenus(CPage& page, const CPageObject* keep, CPoint point);
  void ApplyPressAction(CPage& page, CPageObject& pressed, CPageObject& target);
  void ReleasePage(CPage& page, CPageObject* released);
  bool PerformReleaseAction(const CPageObject& released);
  void SeenAt(CPoint point);
  void Show(CPage& page, CPageObject& object, bool show);
  void Invalidate(const CRect& area, int32_t grow);

  IKindHost& present_;
  IInteractionHost& host_;
  CPictureScrollBarMouse scrollBars_{present_};

  std::optional<CPoint> last_;       // where the mouse was last seen
  CPageObject* pressed_ = nullptr;   // what the button went down on
  CPoint pressPoint_;
  bool imageDrag_ = false;
  CPoint scrollAtPress_;
  bool windowDrag_ = false;
  CPoint cursorAtPress_, windowAtPress_;  // screen pixels
};

}  // namespace pictorun
