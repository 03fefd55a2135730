#pragma once
// What an object does because of its kind. The window, the composer and the
// mouse handling walk the objects and ask each one's kind; they never test a
// kind code themselves. Every hook defaults to "nothing": a kind without a
// look draws nothing, one without a shape of its own is hit on its whole
// rectangle, one without page entry work does nothing there, one that owns no
// timer lets every tick pass. One instance serves every object of its kind:
// what an object keeps at run time lives in the object, what only its kind
// understands (a player, a child window) in the object's `runtime`, made by
// EnterPage and let go after LeavePage (page_kinds.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/draw/dc.h"
#include "player/platform/geometry.h"
#include "player/present/present_host.h"
#include "player/project/page.h"
#include "player/project/page_manager.h"
#include "player/project/page_object.h"
#include "player/script/evaluator_host.h"

namespace pictorun {

// What a kind may ask of the player window: repaints and window timers (the
// present host), and the few services the kinds of today use.
class IKindHost : public IPresentHost {
 public:
  // A numeric script variable ("MXCOL").
  virtual void SetNumber(const std::string& name, double value) = 0;
  // A file of this machine for a project path; empty when there is none.
  virtual std::string LocalFilePath(std::string_view projectPath) = 0;
  // The show's own folder, as "<SrcDir>" names it.
  virtual std::string ShowFolder() = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The Shift, Control and Alt keys held with a key-down.
struct HeldModifiers {
  bool shift = false, control = false, alt = false;
};

class IObjectKind {
 public:
  virtual ~IObjectKind() = default;

  // ---- Look.
  // Draws a shown object; `r` is its rectangle moved by its draw offset. The
  // caller saves the device context before and restores it after.
  virtual void Draw(CDC&, CPageObject&, const CRect& /*r*/) const {}
  // Whether the look follows the object state (normal, hover, pressed), so
  // that a press and a release repaint the object.
  virtual bool ShowsState() const { return false; }
  // Whether a shown object hides what is drawn under it at the point.
  virtual bool Covers(const CPageObject& object, CPoint point) const { return object.rect.Normalized().Contains(point); }
  // Whether the object has a picture's scroll bars beside its rectangle
  // (when its image is larger than the view), drawn and used by the mouse.
  virtual bool HasScrollBars() const { return false; }

  // ---- Mouse.
  // Whether a shown object takes part in hit testing: by default when its
  // clickable flag is set (the visible flag is not asked).
  virtual bool TakesMouse(const CPageObject& object) const { return object.clickable != 0; }
  // Whether the point, known to lie inside the normalised rectangle `r`,
  // falls on the object's shape.
  virtual bool HitsShape(const CPageObject&, const CRect& /*r*/, CPoint) const { return true; }
  // Whether the object's cursor entry (kind value 6) shows while the mouse is over it.
  virtual bool ShowsCursor() const { return false; }
  // Whether a press drags the image inside the object instead of the window.
  virtual bool DragsImage(const CPageObject&) const { return false; }
  // A press on the object, and a release on it that completes a click; both
  // come before the object's own script.
  virtual void MouseDown(IKindHost&, CPageObject&, CPoint) const {}
  virtual void Clicked(IKindHost&, CPageObject&, CPoint) const {}

  // ---- Keys.
  // Whether the object answers a key-down of that name with those modifiers.
  virtual bool AnswersKey(const CPageObject&, std::string_view /*name*/, HeldModifiers) const { return false; }

  // ---- Page entry and exit, showing and hiding.
  // Entering the object's page, after its state and hidden value were reset
  // and its run-time object let go: the place to make a new one.
  virtual void EnterPage(IKindHost&, CPageObject&) const {}
  // Leaving the object's page: what was taken at entry is given back to the
  // window (timers, windows); the run-time object goes right after.
  virtual void LeavePage(IKindHost&, CPageObject&) const {}
  // Showing or hiding the object, also as a group's member: what runs while
  // it is shown starts or stops.
  virtual void ShownOrHidden(IPresentHost&, CPageObject&, bool /*hide*/) const {}
  // The objects a show, hide or move of this one applies to as well (a
  // group's members), found on its page; the shared group walk asks this.
  virtual void AddMembers(const CPage&, const CPageObject&, std::vector<CPageObject*>&) const {}

  // ---- Timers.
  // A window timer tick that the window does not handle itself is offered to
  // each kind once (kind_table.h); the kind that owns `id` finds its objects
  // on the pages in the order it needs, acts and answers true, which ends the
  // offer (a tick that ran a script may have changed the pages).
  virtual bool Tick(IKindHost&, CPageManager&, int32_t /*id*/) const { return false; }

  // ---- Commands.
  // Whether the object only gathers members (a group): moving it moves them
  // and its size stays; others are placed and sized by the move.
  virtual bool HasMembers() const { return false; }
  // A cell of an object made of cells (MatrixGet, MatrixSet), counted from 1:
  // nothing when the kind has no cells; a cell outside the object reads as 0
  // and is never written.
  virtual std::optional<int32_t> ReadCell(CPageObject&, int32_t /*column*/, int32_t /*row*/) const {
    return std::nullopt;
  }
  // Whether the kind has cells; the object then needs a repaint.
  virtual bool WriteCell(CPageObject&, int32_t /*column*/, int32_t /*row*/, int32_t /*value*/) const { return false; }

  // ---- Values.
  // The kind's own answer to an object query (objectx-like built-in
  // functions); none where the query means the same for every kind.
  virtual std::optional<double> Value(const CPageObject&, ObjectQuery) const { return std::nullopt; }
};

}  // namespace pictorun
