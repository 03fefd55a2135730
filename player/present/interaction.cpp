/*
 * Turns mouse and key events into object states, shown and hidden targets, drags, scripts and
 * actions. A move goes to the scroll bar, image drag or window drag in progress, else to hovering.
 * A press and its release walk the pages from the topmost down, and a click counts only when both
 * find the same object. Each page keeps its own hover, rollover and press pointers in
 * `page.interaction`, while this class holds the pressed object and the drags. Scripts and actions
 * run late in each handler because they may change pages or free objects.
 */
#include "player/present/interaction.h"

#include <algorithm>
#include <cstdint>

#include "player/kinds/kind_table.h"
#include "player/platform/saturating.h"
#include "player/platform/virtual_keys.h"
#include "player/present/hit_test.h"
#include "player/present/keyboard_objects.h"
#include "player/present/object_fade.h"
#include "player/present/object_visibility.h"
#include "player/present/picture_scroll.h"

namespace pictorun {

namespace {

CPageObject* FindTarget(const CPage& page, const std::string& name) {
  return name.empty() ? nullptr : page.FindObject(name, true);
}

// The cursor entry of the object under the mouse, 1 to 17, where its kind shows one.
int32_t ObjectCursor(const CPageObject& o) {
  const int32_t number = o.kindValue[5];
  return KindOf(o).ShowsCursor() && number >= 1 && number <= 17 ? number : 0;
}

CRect Add(const CRect& area, const CPageObject* o) { return o ? UnionRect(area, o->rect.Normalized()) : area; }

// Shifts `p` by the way from `from` to `to`: (10, 10) with a move from (50, 50) to (60, 45) gives
// (20, 5).
CPoint Moved(CPoint p, CPoint from, CPoint to) {
  return {Saturated(int64_t(p.x) + to.x - from.x), Saturated(int64_t(p.y) + to.y - from.y)};
}

}  // namespace

// An empty area must be dropped before it is inflated, since growing it would give a small
// rectangle to repaint.
void CInteraction::Invalidate(const CRect& area, int32_t grow) {
  if (!area.IsEmpty()) present_.Invalidate(area.Inflated(grow));
}

void CInteraction::Show(CPage& page, CPageObject& object, bool show) {
  ShowOrHideObject(present_, page, object, !show, false);
}

// `pressed_` points into the old project's objects, so it must be cleared before another mouse
// event uses it.
void CInteraction::Forget() {
  pressed_ = nullptr;
  imageDrag_ = false;
  windowDrag_ = false;
  scrollBars_.Forget();
}

// While `last_` is unset it differs from any point, so a first press or release also passes
// through `MouseMove`.
void CInteraction::SeenAt(CPoint point) {
  // The mouse always moves before it presses somewhere new; an events file
  // may say only where it pressed.
  if (last_ != point) MouseMove(point);
}

// ---- Moves ----

void CInteraction::MouseMove(CPoint point) {
  last_ = point;
  if (scrollBars_.Holding()) {
    scrollBars_.Move(host_.Pages(), point);
    return;
  }
  if (imageDrag_) {
    if (pressed_) {
      // The offset is computed from the values at the press, not from the previous move, so
      // clamping or lost moves do not add up. Pressed at (100, 50) with offset (0, 0), a move to
      // (80, 60) asks for (-20, 10).
      SetPictureScrollOffset(*pressed_, Moved(scrollAtPress_, pressPoint_, point));
      host_.InvalidateAll();
    }
    return;
  }
  if (windowDrag_) {
    // Screen positions are compared because client coordinates shift with the window as it moves.
    host_.MoveWindow(Moved(windowAtPress_, cursorAtPress_, host_.ClientToScreen(point)));
    return;
  }
  Hover(point);
}

void CInteraction::Hover(CPoint point) {
  CPageObject* found = nullptr;
  CPageObject* runScriptOf = nullptr;
  // A picture's scroll bar covers what lies beneath it, as an object would.
  const bool onScrollBar = FindPictureScrollBar(host_.Pages(), point).has_value();
  for (CPage* page : PagesByPrecedence(host_.Pages())) {
    // Pages under the one that found the object are covered there: what
    // they showed as hovered goes back to normal.
    CPageObject* hit = found || onScrollBar ? nullptr : HitTestPage(*page, point);
    if (!hit) {
      LeaveHover(*page);
      continue;
    }
    found = hit;
    runScriptOf = EnterHover(*page, *hit);
  }
  host_.SetObjectCursor(found ? ObjectCursor(*found) : 0);
  // Last: the script may change pages or replace the project.
  if (runScriptOf) host_.RunObjectScript(*runScriptOf, 2);
}

// Makes `found` the page's hovered object and returns the rollover target whose script is to run,
// or null. The script is left to `Hover`, which runs it once all pages are up to date.
CPageObject* CInteraction::EnterHover(CPage& page, CPageObject& found) {
  CPageInteraction& s = page.interaction;
  CPageObject* left = s.hover;
  if (&found == left) return nullptr;
  found.state = s.mouseDown ? 2 : 1;
  if (left) left->state = 0;
  CRect dirty = Add(Add(CRect{}, left), &found);
  bool rolloverChanged = false;
  // The old rollover ends before the new target is shown. If both objects name the same target,
  // the other order could hide it again.
  if (s.rollover) {
    dirty = Add(dirty, s.rollover);
    rolloverChanged = EndRollover(page, left);
  }
  CPageObject* runScriptOf = nullptr;
  // While a press keeps a target shown, moving onto another object starts no new rollover.
  if (CPageObject* target = s.pressShown ? nullptr : FindTarget(page, found.linkName)) {
    // Actions 0 to 2 show the target and differ only in how `EndRollover` later treats it; 3 hides
    // it. All four record it as the rollover.
    switch (found.rolloverAction) {
      case 0: case 1: case 2: case 3:
        Show(page, *target, found.rolloverAction != 3);
        s.rollover = target;
        dirty = Add(dirty, target);
        rolloverChanged = true;
        break;
      case 4:
        runScriptOf = target;
        break;
      default:
        break;
    }
  }
  s.hover = &found;
  Invalidate(dirty, rolloverChanged ? 3 : 2);
  return runScriptOf;
}

void CInteraction::LeaveHover(CPage& page) {
  CPageInteraction& s = page.interaction;
  if (!s.hover && !s.rollover) return;
  CRect dirty = Add(CRect{}, s.hover);
  if (s.hover) s.hover->state = 0;
  bool rolloverChanged = false;
  if (s.rollover) {
    dirty = Add(dirty, s.rollover);
    rolloverChanged = EndRollover(page, s.hover);
  }
  s.hover = nullptr;
  Invalidate(dirty, rolloverChanged ? 3 : 2);
}

// Callers check that a rollover exists, since the target is used without a null test. The result
// tells them whether it was changed, which widens the repaint margin from 2 to 3.
bool CInteraction::EndRollover(CPage& page, const CPageObject* left) {
  // What the object the mouse left asks of its rollover target: hide it (also
  // when no object is left), fade it out, or leave it as it is.
  CPageObject* target = page.interaction.rollover;
  page.interaction.rollover = nullptr;
  const int32_t action = left ? left->rolloverAction : 0;
  if (action == 0) {
    Show(page, *target, false);
    return true;
  }
  if (action == 1) {
    StartFadeOut(present_, page, *target);
    return true;
  }
  return false;
}

// ---- Presses ----

void CInteraction::DoubleClick(CPoint point) { MouseDown(point); }

void CInteraction::MouseDown(CPoint point) {
  // A drag whose release never arrived (it happened outside) is over.
  imageDrag_ = false;
  windowDrag_ = false;
  // This has to follow the clearing of the drag flags, or the move would be taken as one more step
  // of an old drag.
  SeenAt(point);
  // A scroll bar takes the press for itself: no object is pressed.
  if (scrollBars_.Press(host_.Pages(), point)) {
    pressed_ = nullptr;
    return;
  }
  CPageObject* pressed = nullptr;
  for (CPage* page : PagesByPrecedence(host_.Pages())) {
    pressed = HitTestPage(*page, point);
    // Pages above the hit are called with null, which closes their menus and clears their press;
    // the walk stops at the page that was hit.
    PressPage(*page, pressed, point);
    if (pressed) break;
  }
  pressPoint_ = point;
  pressed_ = pressed;
  if (pressed && KindOf(*pressed).DragsImage(*pressed)) {
    imageDrag_ = true;
    scrollAtPress_ = pressed->scrollOffset;
  } else if (!pressed && host_.WindowDragEnabled()) {
    windowDrag_ = true;
    cursorAtPress_ = host_.ClientToScreen(point);
    windowAtPress_ = host_.WindowPosition();
    return;
  }
  if (!pressed) return;
  // The kind reacts before the script, after which the object is not touched again.
  KindOf(*pressed).MouseDown(present_, *pressed, point);
  host_.RunObjectScript(*pressed, 1);
}

void CInteraction::PressPage(CPage& page, CPageObject* pressed, CPoint point) {
  CPageInteraction& s = page.interaction;
  CPageObject* target = pressed ? FindTarget(page, pressed->pressTargetName) : nullptr;
  // The press target is spared here. Were it a menu and hidden first, the toggle of action 10
  // would find it hidden and show it again.
  CloseMenus(page, target, point);
  s.pressed = pressed;
  if (!pressed) {
    s.mouseDown = false;
    return;
  }
  pressed->state = 2;
  s.mouseDown = true;
  // Gives the press position relative to the object's corner: (120, 80) on an object at (100, 50)
  // stores (20, 30).
  s.pressOffset = Moved(point, {pressed->rect.left, pressed->rect.top}, {});
  if (KindOf(*pressed).ShowsState()) Invalidate(pressed->rect.Normalized(), 2);
  if (target) ApplyPressAction(page, *pressed, *target);
}

// A menu is an object whose name contains "CBK_Menu", in exactly this case. A press inside it or
// within one pixel of its edge leaves it open.
void CInteraction::CloseMenus(CPage& page, const CPageObject* keep, CPoint point) {
  for (const auto& object : page.objects) {
    if (object.get() == keep || object->name.find("CBK_Menu") == std::string::npos) continue;
    const CRect r = object->rect.Normalized();
    if (r.Inflated(1).Contains(point)) continue;
    Show(page, *object, false);
    Invalidate(r, 2);
  }
}

void CInteraction::ApplyPressAction(CPage& page, CPageObject& pressed, CPageObject& target) {
  CPageInteraction& s = page.interaction;
  // Action 0 shows the target until the release, 8 shows it lastingly and 10 toggles it. Action 9
  // hides it at once when a second target name is set, otherwise it leaves the hiding to the
  // release through `pressShown`. Actions 1 to 7 go to the host and return, so the rollover below
  // stays as it is.
  switch (pressed.pressAction) {
    case 0:
      Show(page, target, true);
      s.pressShown = &target;
      break;
    case 8:
      Show(page, target, true);
      break;
    case 9:
      if (pressed.secondPressTargetName.empty()) {
        s.pressShown = &target;
      } else {
        Show(page, target, false);
      }
      break;
    case 10:
      Show(page, target, target.hidden != 0);
      break;
    case 1: case 2: case 3: case 4: case 5: case 6: case 7:
      host_.VideoPressAction(target, pressed.pressAction);
      return;
    default:
      return;
  }
  CRect dirty = Add(CRect{}, &target);
  // The rollover is hidden but its pointer kept, so that `ReleasePage` can bring it back.
  if (s.rollover) {
    Show(page, *s.rollover, false);
    dirty = Add(dirty, s.rollover);
  }
  Invalidate(dirty, 2);
}

// ---- Releases ----

void CInteraction::MouseUp(CPoint point) {
  // Comes before the drag checks so that a running drag still receives its final position.
  SeenAt(point);
  if (scrollBars_.Holding()) {
    scrollBars_.Release();
    return;
  }
  if (windowDrag_) {
    windowDrag_ = false;
    return;
  }
  // Unlike a window drag, an image drag does not return here: releasing on the same picture still
  // counts as a click.
  imageDrag_ = false;
  CPageObject* const pressed = pressed_;
  pressed_ = nullptr;
  CPageObject* released = nullptr;
  for (CPage* page : PagesByPrecedence(host_.Pages())) {
    CPageObject* found = HitTestPage(*page, point);
    ReleasePage(*page, found);
    if (found && found == pressed) {
      released = found;
      break;
    }
  }
  // A press elsewhere, or a release away from the pressed object: no action.
  if (!released) return;
  host_.CancelIdlePageTimer();
  // A false result ends the handling before `released` is used again.
  if (!PerformReleaseAction(*released)) return;
  KindOf(*released).Clicked(present_, *released, point);
  host_.RunObjectScript(*released, 2);
}

void CInteraction::ReleasePage(CPage& page, CPageObject* released) {
  CPageInteraction& s = page.interaction;
  CRect dirty;
  if (s.pressShown) {
    Show(page, *s.pressShown, false);
    dirty = Add(dirty, s.pressShown);
  }
  // The rollover target a press action hid comes back; one its object asks
  // to keep hidden (rollover action 3) stays hidden.
  if (s.rollover && released && released == s.pressed && released->rolloverAction != 3) {
    Show(page, *s.rollover, true);
    dirty = Add(dirty, s.rollover);
  }
  Invalidate(dirty, 2);
  s.pressed = nullptr;
  s.pressShown = nullptr;
  s.mouseDown = false;
  if (!released) return;
  // The mouse is still over the object, so it returns to the hover state and not to normal.
  released->state = 1;
  if (KindOf(*released).ShowsState()) Invalidate(released->rect.Normalized(), 2);
}

bool CInteraction::PerformReleaseAction(const CPageObject& released) {
  // Copies: the action may free the object (another project).
  const int32_t kind = released.actionKind;
  const std::string text1 = released.actionText1, text2 = released.actionText2;
  if (kind >= 1 && kind <= 4) {
    host_.RunOpenRequest(text1, text2, kind);
    return true;
  }
  // Tested ahead of the empty-text case, so a new-window request goes out even with an empty first
  // text.
  if (kind == 5 && text2 == "NEW_WINDOW") {
    host_.RunOpenRequest(text1, text2, kind);
    return true;
  }
  // With nothing to perform the result is still true, so the click and its script go ahead.
  if (kind == 5 && text1.empty()) return true;
  if (kind >= 5) return host_.PerformAction(kind, text1);
  return true;
}

// ---- Keys ----

void CInteraction::KeyDown(uint8_t key) {
  auto held = [this](uint8_t k) { return host_.IsKeyDown(k); };
  const std::string name = KeyName(key, held);
  const HeldModifiers modifiers{held(vk::kShift), held(vk::kControl), held(vk::kMenu)};
  if (CPageObject* object = FindKeyboardObject(host_.Pages(), name, modifiers)) host_.RunKeyboardScript(*object);
}

}  // namespace pictorun
