/*
 * Runs the mouse hold on a scroll bar from press to release. Press finds the bar, notes the
 * picture, axis and part, and scrolls once for an arrow or track; Move drags the thumb or updates
 * the pushed look, and RepeatTick scrolls again. Both go through HeldBar, which recomputes the bar
 * and ends the hold when it is no longer usable. End clears the pushed look and stops the timer,
 * while Forget drops the picture without touching it.
 */
#include "player/present/picture_scroll_bar_mouse.h"

#include "player/present/hit_test.h"

namespace pictorun {
namespace {

bool OnShownPage(CPageManager& pages, const CPageObject* picture) {
  // Only addresses are compared, so the picture is not dereferenced here.
  for (CPage* page : PagesByPrecedence(pages))
    for (const auto& object : page->objects)
      if (object.get() == picture) return true;
  return false;
}

// The part under the mouse: none off the bar, whatever lies along it.
ScrollBarPart PartUnder(const PictureScrollBar& bar, CPoint point) {
  return bar.rect.Contains(point) ? ScrollBarPartAt(bar.layout, bar.Along(point)) : ScrollBarPart::kNone;
}

}  // namespace

bool CPictureScrollBarMouse::Press(CPageManager& pages, CPoint point) {
  // An earlier hold whose release never came is closed first, so its timer and pushed look do not
  // linger.
  End();
  const std::optional<PictureScrollBarHit> hit = FindPictureScrollBar(pages, point);
  if (!hit) return false;
  const std::optional<PictureScrollBar> bar = PictureScrollBarOf(*hit->picture, hit->axis);
  if (!bar) return false;
  picture_ = hit->picture;
  axis_ = hit->axis;
  // ShowPushed compares this position with the held part, so it must be set before that call.
  mouse_ = point;
  part_ = PartUnder(*bar, point);
  if (part_ == ScrollBarPart::kThumb) {
    // With the thumb starting at 40 and a press at 47 the grip is 7; a move to 60 then asks for a
    // thumb start of 53, so the thumb does not jump under the mouse.
    grip_ = bar->Along(point) - bar->layout.thumbStart;
    return true;
  }
  const std::optional<ScrollCode> code = ScrollCodeOf(part_);
  if (!code) return true;  // a track without a thumb: the bar keeps the mouse, nothing moves
  ShowPushed(*bar);
  Scroll(*code);
  present_.StartTimer(kScrollRepeatTimerId, kScrollRepeatDelayMs);
  return true;
}

void CPictureScrollBarMouse::Move(CPageManager& pages, CPoint point) {
  mouse_ = point;
  const std::optional<PictureScrollBar> bar = HeldBar(pages);
  if (!bar) return;
  if (part_ != ScrollBarPart::kThumb) {
    ShowPushed(*bar);
    return;
  }
  const int64_t thumbStart = bar->Along(point) - grip_;
  Scroll(ScrollCode::kThumbTrack, ScrollPositionForThumb(bar->layout, bar->range, thumbStart));
}

void CPictureScrollBarMouse::RepeatTick(CPageManager& pages) {
  const std::optional<PictureScrollBar> bar = HeldBar(pages);
  const std::optional<ScrollCode> code = ScrollCodeOf(part_);
  if (!bar || !code) return;
  // The first tick comes after the longer delay and switches the timer to the short period; the
  // flag keeps later ticks from restarting it.
  if (!repeating_) {
    repeating_ = true;
    present_.StartTimer(kScrollRepeatTimerId, kScrollRepeatPeriodMs);
  }
  ShowPushed(*bar);
  // A held track stops once the thumb has come under the mouse.
  if (PartUnder(*bar, mouse_) == part_) Scroll(*code);
}

void CPictureScrollBarMouse::Release() { End(); }

void CPictureScrollBarMouse::Forget() {
  // The picture may already be destroyed, so unlike End this must not read or write it.
  if (picture_) present_.StopTimer(kScrollRepeatTimerId);
  picture_ = nullptr;
  repeating_ = false;
}

std::optional<PictureScrollBar> CPictureScrollBarMouse::HeldBar(CPageManager& pages) {
  if (!picture_) return std::nullopt;
  std::optional<PictureScrollBar> bar;
  if (OnShownPage(pages, picture_) && HasUsableScrollBars(*picture_)) bar = PictureScrollBarOf(*picture_, axis_);
  // End writes to the picture, so one that merely left the shown pages must still exist; for
  // destroyed pictures Forget has to come first.
  if (!bar) End();
  return bar;
}

void CPictureScrollBarMouse::ShowPushed(const PictureScrollBar& bar) {
  const ScrollBarPart shown = PartUnder(bar, mouse_) == part_ ? part_ : ScrollBarPart::kNone;
  // Moves that do not change the look cause no repaint.
  if (PushedScrollBarPart(*picture_, axis_) == shown) return;
  SetPushedScrollBarPart(*picture_, axis_, shown);
  present_.Invalidate(bar.rect);
}

void CPictureScrollBarMouse::Scroll(ScrollCode code, int64_t track) {
  // Image and thumb both move, so the picture is repainted together with its bars.
  if (ScrollPicture(*picture_, axis_, code, track)) present_.Invalidate(PictureWithScrollBars(*picture_));
}

void CPictureScrollBarMouse::End() {
  if (!picture_) return;
  present_.StopTimer(kScrollRepeatTimerId);
  if (PushedScrollBarPart(*picture_, axis_) != ScrollBarPart::kNone) {
    SetPushedScrollBarPart(*picture_, axis_, ScrollBarPart::kNone);
    present_.Invalidate(PictureWithScrollBars(*picture_));
  }
  picture_ = nullptr;
  repeating_ = false;
}

}  // namespace pictorun
