#pragma once
// What the mouse and keyboard handling needs from the player window: the
// pages, script runs, the actions that leave the page, the window itself.

#include <cstdint>
#include <string>

#include "player/platform/geometry.h"
#include "player/project/page_manager.h"
#include "player/project/page_object.h"

namespace pictorun {

class IInteractionHost {
 public:
  virtual ~IInteractionHost() = default;

  virtual CPageManager& Pages() = 0;

  // Runs script 1 (mouse down) or script 2 (click) of an object.
  virtual void RunObjectScript(CPageObject& object, int32_t number) = 0;
  // A keyboard object's click script, counted in the run-script depth: the
  // 50th nested run is refused with "Recursion in Script reached 50 levels.".
  virtual void RunKeyboardScript(CPageObject& object) = 0;

  // Release actions carried out by the window, with action text 1: 5 open
  // another project, 6 exit, 7 first, 8 last, 9 next, 10 previous page, 11
  // the page named by the text, 12 minimise. False when nothing more may
  // happen for this release: the window closed or the project was replaced.
  virtual bool PerformAction(int32_t actionKind, const std::string& text) = 0;
  // Starts a program or opens a document (action kinds 1 to 4), or opens a
  // project in a new player (5): the object's two action texts and the kind.
  virtual void RunOpenRequest(const std::string& file, const std::string& parameters, int32_t mode) = 0;
  // A release on the pressed object: a page timer waiting for "IF_IDLE" ends.
  virtual void CancelIdlePageTimer() = 0;
  // Press actions 1 to 7 on the press target, a video object: the video
  // operations 1, 3 and 2, a frame step (operation 16) forward for 4 and back
  // for 5, and the rate read (operation 9) and set (operation 7) to twice (6)
  // or half (7) of it.
  virtual void VideoPressAction(CPageObject& video, int32_t pressAction) = 0;

  // The whole client area needs repainting (a dragged image).
  virtual void InvalidateAll() = 0;

  // Moving the window by pressing where there is no object.
  virtual bool WindowDragEnabled() = 0;
  virtual CPoint ClientToScreen(CPoint client) = 0;
  virtual CPoint WindowPosition() = 0;
  virtual void MoveWindow(CPoint outerTopLeft) = 0;

  // The cursor entry of the object under the mouse, 1 to 17; 0 for none.
  virtual void SetObjectCursor(int32_t number) = 0;
  // Whether a key (Windows virtual-key code) is held at this moment.
  virtual bool IsKeyDown(uint8_t key) = 0;
};

}  // namespace pictorun
