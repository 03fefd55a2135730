#pragma once
// The mouse on a picture's scroll bars: an arrow scrolls a line at once and
// again while held, the track beside the thumb a page toward the mouse, the
// thumb follows the mouse until the release. A press on a bar keeps the
// mouse until the release; it runs none of the picture's scripts or actions.

#include <cstdint>

#include "player/platform/geometry.h"
#include "player/present/picture_scroll_bar.h"
#include "player/present/present_host.h"
#include "player/project/page_manager.h"

namespace pictorun {

// The window timer that repeats a held arrow or track, first after
// kScrollRepeatDelayMs, then every kScrollRepeatPeriodMs.
inline constexpr int32_t kScrollRepeatTimerId = 16418;
inline constexpr uint32_t kScrollRepeatDelayMs = 250, kScrollRepeatPeriodMs = 50;

class CPictureScrollBarMouse {
 public:
  explicit CPictureScrollBarMouse(IPresentHost& present) : present_(present) {}

  // A left press (or double click): true when it fell on a usable bar, which
  // then holds the mouse.
  bool Press(CPageManager& pages, CPoint point);
  bool Holding() const { return picture_ != nullptr; }
  // While holding: the thumb follows the mouse; a held arrow or track shows
  // pushed only while the mouse is over it.
  void Move(CPageManager& pages, CPoint point);
  void Release();
  // A tick of kScrollRepeatTimerId.
  void RepeatTick(CPageManager& pages);
  // The project was replaced: its pictures are gone.
  void Forget();

 private:
  // The held bar as it is now; none when its picture left the shown pages,
  // was hidden or lost the bar (which ends the hold).
  std::optional<PictureScrollBar> HeldBar(CPageManager& pages);
  // The pushed look follows whether the mouse is over the held part.
  void ShowPushed(const PictureScrollBar& bar);
  void Scroll(ScrollCode code, int64_t track = 0);
  void End();

  IPresentHost& present_;
  CPageObject* picture_ = nullptr;
  ScrollAxis axis_ = ScrollAxis::kHorizontal;
  ScrollBarPart part_ = ScrollBarPart::kNone;
  CPoint mouse_;
  int64_t grip_ = 0;  // where along the thumb the mouse took it
  bool repeating_ = false;
};

}  // namespace pictorun
